/*
 * Exercises the dictionary both through its C++ methods and by member name through call, put and
 * get, the path that also covers the member table. The tests pin insertion order, key equality by
 * mode and kind, the adding read of a missing item, and the error numbers. Two helpers turn a
 * raised Error into its number and a returned array into strings, so that results compare with
 * plain literals.
 */
#include <gtest/gtest.h>

#include "host/fs/Dictionary.h"

using namespace qw;
using fs::Dictionary;

namespace {

// Gives 0 when nothing is raised. Another exception type passes through and fails the test.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// Each element goes through str(), so the numbers 2, 10 and 30 compare as texts.
std::vector<std::string> texts(const Variant& arr) {
  std::vector<std::string> out;
  for (const Variant& v : arr.arr()->data) out.push_back(v.str());
  return out;
}

TEST(Dictionary, KeepsInsertionOrderThroughLateBoundMembers) {
  auto d = std::make_shared<Dictionary>();
  d->call("Add", "b", 2);
  d->call("Add", "a", 1);
  d->call("Add", "c", 3);
  d->put("Item", "a", 10);          // replaces, keeps the place
  d->put("Key", "b", "bb");         // renames, keeps the place
  d->call("Remove", "c");
  d->call("Add", "c", 30);
  EXPECT_EQ(texts(d->call("Keys")), (std::vector<std::string>{"bb", "a", "c"}));
  EXPECT_EQ(texts(d->call("Items")), (std::vector<std::string>{"2", "10", "30"}));
  EXPECT_EQ(d->get("Count").lng(), 3);
  EXPECT_EQ(d->get("", "a").lng(), 10);  // default member
  EXPECT_TRUE(d->call("Exists", "bb").boolean());
  EXPECT_FALSE(d->call("Exists", "b").boolean());
  d->call("RemoveAll");
  EXPECT_EQ(d->get("Count").lng(), 0);
}

TEST(Dictionary, ReadingAMissingItemAddsIt) {
  Dictionary d;
  EXPECT_TRUE(d.item("x").isEmpty());
  EXPECT_TRUE(d.exists("x"));
  EXPECT_EQ(d.size(), 1u);
  EXPECT_EQ(d.find("y"), nullptr);  // find adds nothing
  EXPECT_EQ(d.size(), 1u);
}

// Each row gives a mode, a key to add and a key to look up. Rows with 1 and "1" show that text
// mode does not merge kinds; Empty, Null and "" also stay apart.
TEST(Dictionary, KeyIdentityByModeAndKind) {
  struct Case {
    int mode;
    Variant a, b;
    bool same;
  } cases[] = {
      {0, Variant(1), Variant("1"), false},
      {1, Variant(1), Variant("1"), false},
      {0, Variant(1), Variant(1.0), true},
      {0, Variant(int16_t(7)), Variant(7L), true},
      {0, Variant("Abc"), Variant("abc"), false},
      {1, Variant("Abc"), Variant("aBC"), true},
      {1, Variant("ÄÖ"), Variant("äö"), true},
      {1, Variant("中文"), Variant("中文"), true},
      {0, Variant(), Variant(""), false},
      {0, Variant(), Variant::Null, false},
      {0, Variant::date(45000), Variant(45000), false},
  };
  for (const Case& c : cases) {
    // A new dictionary per row is needed, as the mode can be set only while it is empty.
    Dictionary d;
    d.setCompareMode(c.mode);
    d.add(c.a, 1);
    EXPECT_EQ(d.exists(c.b), c.same) << c.a.text() << " / " << c.b.text() << " mode " << c.mode;
  }
}

// Both objects are empty dictionaries, so only their addresses tell them apart.
TEST(Dictionary, ObjectsAreKeysByIdentity) {
  Dictionary d;
  auto a = std::make_shared<Dictionary>(), b = std::make_shared<Dictionary>();
  d.add(Variant(a), "a");
  EXPECT_TRUE(d.exists(Variant(a)));
  EXPECT_FALSE(d.exists(Variant(b)));
}

// The failing calls leave "k" and "j" in place, which the later checks rely on: the rename needs
// both keys, and the mode change must meet a non-empty dictionary.
TEST(Dictionary, Errors) {
  auto d = std::make_shared<Dictionary>();
  d->call("Add", "k", 1);
  d->call("Add", "j", 2);
  EXPECT_EQ(errorOf([&] { d->call("Add", "k", 2); }), Dictionary::KeyExists);
  EXPECT_EQ(errorOf([&] { d->call("Remove", "nope"); }), Dictionary::ElementNotFound);
  EXPECT_EQ(errorOf([&] { d->put("Key", "nope", "x"); }), Dictionary::ElementNotFound);
  EXPECT_EQ(errorOf([&] { d->put("Key", "k", "j"); }), Dictionary::KeyExists);
  EXPECT_EQ(errorOf([&] { d->put("CompareMode", 1); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([&] { d->call("Add", Variant::array1(1), 1); }), err::TypeMismatch);
  d->call("RemoveAll");
  d->put("CompareMode", 1);
  EXPECT_EQ(d->get("CompareMode").lng(), 1);
  // "K" against "k" shows that the new mode is really in use, not just reported back.
  d->call("Add", "K", 1);
  EXPECT_EQ(errorOf([&] { d->call("Add", "k", 2); }), Dictionary::KeyExists);
}

}  // namespace
