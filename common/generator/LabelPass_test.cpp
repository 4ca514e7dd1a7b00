// The function-label pass: what a label in a template turns into, and how
// a call text reaches the label functions.
#include <gtest/gtest.h>

#include "common/generator/GeneratorTestSite.h"

namespace qw::common::test {
namespace {

using LabelPassTest = GeneratorEngineTest;

const std::string kEight = "[GetLinkList:1|2|3|4|5|6|7|8]";

TEST_P(LabelPassTest, LabelsBecomeWhatTheirFunctionReturns) {
  useLabelStub();
  struct Case {
    const char* in;
    std::string want;
  } cases[] = {
      {"a{$GetLinkList(1,2,3,4,5,6,7,8)}b", "a" + kEight + "b"},
      {"{$getlinklist(1,2,3,4,5,6,7,8)}", kEight},                               // any case
      {"{$GetLinkList(1,2,3,4,5,6,7)}", "标签参数溢出！"},                       // seven values
      {"{$GetLinkList(1,2,3,4,5,6,7,8,9)}", "标签参数溢出！"},                   // nine
      {"{$GetLinkList(1,2,3,4,5,6,7,8a,b)}", "标签参数溢出！"},                  // a comma inside a value
      {"<{$NoSuchLabel(1)}>", "<>"},                                             // unknown name
      {"<{$ GetLinkList(1,2,3,4,5,6,7,8)}>", "<>"},                              // blank before the name
      {"<{$GetLinkList (1,2,3,4,5,6,7,8)}>", "<>"},                              // blank before "("
      {"<{$(1,2)}>", "<>"},                                                      // empty name
      {"<{$GetFolderPath(1,true)}>", "<>"},                                      // a helper is no label
      {"{$GetSiteName} {$GetLinkList}", "{$GetSiteName} {$GetLinkList}"},        // no parentheses
      {"{$GetLinkList(\"1\",2,3,4,5,6,7,\"8\")}", kEight},                       // quotes go
      {"{$GetLinkList(1,2,3,\r\n4,5,6,7,8)}", kEight},                           // CR LF goes
      {"{$GetLinkList(1,2,3,\n4,5,6,7,8)}", "[GetLinkList:1|2|3|\n4|5|6|7|8]"},  // a lone LF stays
      {"{$GetLinkList(1,2,3,4,5,6,7,8) trailing}", kEight},                      // text after ")"
      {"{$GetLinkList(1,2,3,4,5,6,7,)}", "[GetLinkList:1|2|3|4|5|6|7|]"},        // an empty value counts
      {"{$GetLinkList( 1,2,3,4,5,6,7,8 )}", "[GetLinkList: 1|2|3|4|5|6|7|8 ]"},  // nothing trimmed
      {"{$GetLinkList(1,$,3,4,5,6,7,8)}", "{$GetLinkList(1,$,3,4,5,6,7,8)}"},    // "$": no label
      {"{$GetLinkList(1,{,3,4,5,6,7,8)}", "{$GetLinkList(1,{,3,4,5,6,7,8)}"},    // "{": no label
      {"{$GetLinkList(1,},3,4,5,6,7,8)}", "{$GetLinkList(1,},3,4,5,6,7,8)}"},    // "}" ends it, no ")"
      {"{$GetLinkList(1,2,3,4,5,6,7,8", "{$GetLinkList(1,2,3,4,5,6,7,8"},        // never closed
      {"{$GetLinkList(1,2,3,4,5,6,7,8}", "{$GetLinkList(1,2,3,4,5,6,7,8}"},      // no ")"
      {"{$GetLinkListx}", "{$GetLinkListx}"},
      {"{$GetLocation(1,2,3,4,5,6)}|{$GetLinkList(1,2,3,4,5,6,7,8)}",  // a failing function stays
       "{$GetLocation(1,2,3,4,5,6)}|" + kEight},
      {"{$X({$GetLinkList(1,2,3,4,5,6,7,8)})}", "{$X(" + kEight + ")}"},  // nested: only the inner
      {"", ""},
  };
  for (const auto& c : cases) {
    auto page = f.page();
    EXPECT_EQ(refresh(page).replaceLabelFlag(c.in), c.want) << c.in;
  }
}

TEST_P(LabelPassTest, EachOccurrenceCallsItsFunctionAndResultsAreNotScannedAgain) {
  useLabelStub();
  auto page = f.page();
  Refresh& r = refresh(page);
  std::string three =
      "x{$GetLinkList(1,2,3,4,5,6,7,8)}y{$GetLinkList(1,2,3,4,5,6,7,8)}z{$GetLinkList(1,2,3,4,5,6,7,8)}";
  EXPECT_EQ(r.replaceLabelFlag(three), "x" + kEight + "y" + kEight + "z" + kEight);
  EXPECT_EQ(page.context().items().get("StubCalls").lng(), 3);
  // A result that holds a label keeps it as it came...
  std::string strip = "{$GetStripArticle(1,2,3,4,5,6,7,8,9,10,11)}";
  EXPECT_EQ(r.replaceLabelFlag(strip), "{$GetLinkList(9,9,9,9,9,9,9,9)}");
  // ...unless the same label text comes later in the template itself.
  EXPECT_EQ(r.replaceLabelFlag(strip + "{$GetLinkList(9,9,9,9,9,9,9,9)}"),
            "[GetLinkList:9|9|9|9|9|9|9|9][GetLinkList:9|9|9|9|9|9|9|9]");
}

TEST_P(LabelPassTest, TheDispatcherByName) {
  useLabelStub();
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  EXPECT_EQ(qw::call(r, "ChangeLableToFunction", "GetLinkList,1,2,3,4,5,6,7,8").str(), kEight);
  EXPECT_EQ(qw::call(r, "ChangeLableToFunction", "GETLINKLIST,1,2").str(), "标签参数溢出！");
  EXPECT_EQ(qw::call(r, "ChangeLableToFunction", "").str(), "");
  EXPECT_EQ(qw::call(r, "ChangeLableToFunction", ",1,2,3,4,5,6,7,8").str(), "");
  EXPECT_EQ(qw::call(r, "ChangeLableToFunction", "Nothing,1").str(), "");
  // The dispatcher lets the member's error through; the label pass keeps the label.
  EXPECT_THROW(qw::call(r, "ChangeLableToFunction", "GetLocation,1,2,3,4,5,6"), qw::Error);
  Variant content("{$GetLinkList(1,2,3,4,5,6,7,8)}");
  EXPECT_EQ(qw::call(r, "ReplaceLableFlag", content).str(), kEight);
  EXPECT_EQ(content.str(), "{$GetLinkList(1,2,3,4,5,6,7,8)}") << "the argument is left unchanged";
}

TEST_P(LabelPassTest, LabelMembersTheLabelFunctionsPublishTakeTheTablesCount) {
  // The real label-function component: every label member it publishes
  // takes exactly the table's number of values.
  RefreshFunction functions;
  for (const auto& fn : cms::labelFunctions()) {
    if (const Member* m = functions.members().find(fn.name, MemberKind::Method)) {
      EXPECT_EQ(static_cast<size_t>(m->params), fn.paramCount()) << fn.name;
    }
  }
}

QW_GENERATOR_ENGINES(LabelPassTest);

}  // namespace
}  // namespace qw::common::test
