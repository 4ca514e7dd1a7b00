/*
 * Drives the component layer through a real module file: creation by identifier, calls by member
 * name, argument passing and registration. The fixture registers the test module into a registry
 * file in its own temporary directory and then loads that file into the process-wide Registry, in
 * that order, because loading reads what registration wrote. The array test needs no module and
 * calls a small Dispatch class defined here.
 */
#include <gtest/gtest.h>

#include "host/com/Registry.h"
#include "host/http/PageMap.h"
#include "tests/support/TestSupport.h"

#include <fstream>

using namespace qw;

namespace {

std::string testModulePath() { return (test::buildDir() / "lib" / "qwtestmodule.so").string(); }

class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_ = (dir_ / "registry").string();
    std::string error;
    // A failed registration is fatal here, so gtest skips the test body instead of reporting
    // follow-on errors about an unknown class.
    ASSERT_TRUE(com::Registry::registerModule(testModulePath(), registry_, false, error)) << error;
    com::Registry::instance().loadFile(registry_);
  }
  test::TempDir dir_;
  std::string registry_;
};

TEST_F(ComTest, CreatesAcrossModulesWithPropertiesAndWriteBack) {
  auto& reg = com::Registry::instance();
  // The case differs from the registered "QW_Test.Counter", so this passes only if lookup ignores
  // case.
  EXPECT_TRUE(reg.creatable("qw_test.COUNTER"));
  EXPECT_FALSE(reg.creatable("QW_Test.Missing"));
  ObjectRef c = reg.create("QW_Test.Counter");
  c->put("value", Variant(41));
  EXPECT_EQ(c->get("VALUE").lng(), 41);
  // Converting the object to text reads the entry with the empty name in Counter's member table.
  EXPECT_EQ(Variant(c).str(), "41");  // default member
  EXPECT_EQ(Variant(c).typeName(), "Counter");
  EXPECT_EQ(Variant(ObjectRef()).typeName(), "Nothing");

  Variant x = 1;
  c->call("Bump", x);
  EXPECT_EQ(x.lng(), 2);  // by reference: written back
  Variant y = 1;
  EXPECT_EQ(c->call("BumpCopy", y).lng(), 2);
  EXPECT_EQ(y.lng(), 1);  // by value: the caller's copy is untouched

  // The module creates another component through the registry.
  Variant other = c->call("Create", "QW_Test.Counter");
  ASSERT_TRUE(other.isObject());
  EXPECT_NE(other.obj(), c);
}

// A component that writes the first element of the array it is given.
class ArrayWriter : public Dispatch {
 public:
  const MemberTable& members() const override {
    using M = Members<ArrayWriter>;
    // Both names run the same C++ method and only the AllByVal flag differs, so the test below
    // compares argument passing and nothing else.
    static const MemberTable t{M::method("SetFirst", &ArrayWriter::SetFirst, 1),
                               M::method("SetFirstCopy", &ArrayWriter::SetFirst, 1, AllByVal)};
    return t;
  }
  Variant SetFirst(Args a) {
    a[0].arrayForWrite().at(0) = "written";
    return a[0];
  }
};

// A by-reference argument is the caller's array; a by-value one and the
// caller's other copies are not touched.
TEST(Dispatch, ArrayArgumentsByReferenceShareAndByValueCopy) {
  auto w = std::make_shared<ArrayWriter>();
  Variant mine = Variant::arrayOf({Variant("a")});
  // This copy is taken before the write; it would read "written" if the write went through to an
  // array shared between copies.
  Variant kept = mine;
  w->call("SetFirst", mine);
  EXPECT_EQ(mine.arr()->at(0).str(), "written");
  EXPECT_EQ(kept.arr()->at(0).str(), "a");

  Variant other = Variant::arrayOf({Variant("b")});
  Variant result = w->call("SetFirstCopy", other);
  EXPECT_EQ(other.arr()->at(0).str(), "b");
  EXPECT_EQ(result.arr()->at(0).str(), "written");
}

TEST_F(ComTest, ErrorsForUnknownMembersCountsAndIdentifiers) {
  ObjectRef c = com::Registry::instance().create("QW_Test.Counter");
  try {
    c->call("Nope");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::NoSuchMember);
  }
  try {
    c->call("Bump");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::WrongArgumentCount);
  }
  try {
    com::Registry::instance().create("No.Such");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::CannotCreateObject);
  }
}

TEST_F(ComTest, UnregisterRemovesOnlyThatModulesLines) {
  std::string error;
  ASSERT_TRUE(com::Registry::registerModule(testModulePath(), registry_, true, error)) << error;
  std::ifstream in(registry_);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all.find("QW_Test.Counter"), std::string::npos);
}

TEST_F(ComTest, RegistrationWritesAndRemovesTheModulesPageLines) {
  const std::string map = (dir_ / "pages.map").string();
  auto read = [&] {
    std::ifstream in(map);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  ASSERT_TRUE(com::startPageMap(map));
  const std::string header = read();
  std::string error;
  ASSERT_TRUE(com::Registry::registerModule(testModulePath(), registry_, false, error, map)) << error;
  http::PageMap pages;
  ASSERT_TRUE(pages.load(map));
  const http::PageEntry* counter = pages.find("/test/counter.asp");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->progId, "QW_Test.Counter");
  // The module's row gives nullptr for the member, and the loaded entry reads "Execute".
  EXPECT_EQ(counter->member, "Execute");

  // Unregistering must give back the exact text read before registration, so a leftover blank line
  // or marker would also fail the test.
  ASSERT_TRUE(com::Registry::registerModule(testModulePath(), registry_, true, error, map)) << error;
  EXPECT_EQ(read(), header);
}

}  // namespace
