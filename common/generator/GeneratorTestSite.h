// Test support for the page generator: a site fixture with the module's
// classes linked in, and a stand-in label-function component that records
// the labels it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Pages.h"
#include "common/generator/Refresh.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::test {

// Answers GetLinkList (8 values) with "[GetLinkList:v1|...|v8]", GetLocation
// (6 values) by raising an error, and GetArticleList (20 values) with
// "<li>list</li>", GetStripArticle (11 values) with a label text; counts its calls in the request's item "StubCalls".
class LabelStub : public qw::PageComponent {
 public:
  const MemberTable& members() const override {
    using M = Members<LabelStub>;
    static const MemberTable t(protocolMembers(), {
                                                      M::method("GetLinkList", &LabelStub::Echo, 8),
                                                      M::method("GetLocation", &LabelStub::Fail, 6),
                                                      M::method("GetArticleList", &LabelStub::List, 20),
                                                      M::method("GetStripArticle", &LabelStub::Label, 11),
                                                  });
    return t;
  }
  Variant Echo(Args a) {
    count();
    std::string out = "[GetLinkList:";
    for (size_t i = 0; i < a.size(); ++i) out += (i ? "|" : "") + a[i].text();
    a[0] = Variant("changed");  // a member may change its copies
    return Variant(out + "]");
  }
  Variant Fail(Args) {
    count();
    raise(err::General, "the renderer failed", "LabelStub");
  }
  Variant List(Args) {
    count();
    return Variant("<li>list</li>");
  }
  Variant Label(Args) {
    count();
    return Variant("{$GetLinkList(9,9,9,9,9,9,9,9)}");
  }

 private:
  void count() {
    auto& items = context().items();
    items.set("StubCalls", Variant(items.get("StubCalls").lng() + 1));
  }
};

class GeneratorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }
  void TearDown() override { qw::test::SiteFixture::useLinked<RefreshFunction>("QW_Common.RefreshFunction"); }

  // Label functions answer from LabelStub for the rest of the test.
  static void useLabelStub() { qw::test::SiteFixture::useLinked<LabelStub>("QW_Common.RefreshFunction"); }

  Refresh& refresh(qw::test::SitePage& page) {
    auto r = std::dynamic_pointer_cast<Refresh>(page.create("QW_Common.Refresh"));
    if (!r) raise(err::TypeMismatch, "QW_Common.Refresh is not the linked class", "GeneratorTest");
    return *r;
  }

  qw::test::SiteFixture f;
};

}  // namespace qw::common::test
