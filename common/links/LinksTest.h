// LinksTest: the fixture of the friend-link, announcement, inner-link and
// log page tests: a fresh site whose page identifiers create the classes
// linked into the test program, logins, rows, and a stand-in for the page
// generator ("QW_Common.Refresh", built elsewhere) that records the passes
// the public pages make.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/Pages.h"
#include "host/com/Dispatch.h"
#include "host/core/Variant.h"
#include "host/db/Recordset.h"
#include "host/core/StringFunctions.h"
#include "host/page/PageComponent.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;
using qw::test::SiteFixture;

// The generator's members the public pages call, as this stand-in answers
// them: template 7 and 8 are fixed texts with labels (kTemplate empty makes
// them blank), every pass appends its name, the announcement labels take
// the recordset's fields by position, and the list pass shows the request's
// RefreshType.
class RefreshStandIn : public PageComponent {
 public:
  static inline std::string template7 = "<h1>{$GetAnnounceTitle}</h1>{$GetAnnounceAuthor}|{$GetAnnounceDate}|{$GetAnnounceContent}";
  static inline std::string template8 = "<body>{$GetLinkDetail}</body>";

  std::string_view className() const override { return "Refresh"; }
  const MemberTable& members() const override {
    using M = Members<RefreshStandIn>;
    static const MemberTable t(protocolMembers(),
                               {M::method("GetTemplateContent", &RefreshStandIn::GetTemplateContent, 1),
                                M::method("ReplaceGeneralLabelContent", &RefreshStandIn::General, 1),
                                M::method("ReplaceAllLabel", &RefreshStandIn::AllLabel, 1),
                                M::method("ReplaceLableFlag", &RefreshStandIn::LabelFlag, 1),
                                M::method("ReplaceListContent", &RefreshStandIn::ListContent, 1),
                                M::method("ReplaceAnnounceContent", &RefreshStandIn::AnnounceContent, 2)});
    return t;
  }

 private:
  Variant GetTemplateContent(Args a) { return Variant(a[0].lng() == 7 ? template7 : template8); }
  static Variant pass(Args a, const char* name) {
    a[0] = Variant(a[0].text() + "[" + name + "]");
    return a[0];
  }
  Variant General(Args a) { return pass(a, "general"); }
  Variant AllLabel(Args a) { return pass(a, "labels"); }
  Variant LabelFlag(Args a) { return pass(a, "functions"); }
  Variant ListContent(Args a) {
    return pass(a, ("list:" + context().items().get("RefreshType").text()).c_str());
  }
  Variant AnnounceContent(Args a) {
    std::string s = a[1].text();
    const char* labels[] = {"{$GetAnnounceTitle}", "{$GetAnnounceAuthor}", "{$GetAnnounceDate}", "{$GetAnnounceContent}"};
    for (int i = 0; i < 4; ++i) {
      Variant field = qw::call(a[0], "Fields", Variant(i));
      s = Replace(Variant(s), labels[i], qw::get(field, "Value").text()).text();
    }
    a[1] = Variant(s);
    return a[1];
  }
};

struct LinksTest : ::testing::Test {
  SiteFixture f;

  LinksTest() {
    SiteFixture::useLinked(kPageTable);
    SiteFixture::useLinked<RefreshStandIn>("QW_Common.Refresh");
  }

  PageResult get(std::string_view progId, Fields query = {}, std::string remote = "127.0.0.1") {
    return f.harness().run(progId, PageRequest{.query = std::move(query), .remoteAddr = std::move(remote)});
  }
  PageResult post(std::string_view progId, Fields form, Fields query = {}, std::string remote = "127.0.0.1") {
    return f.harness().run(progId, PageRequest{.method = "POST", .query = std::move(query), .form = std::move(form),
                                               .remoteAddr = std::move(remote)});
  }
  void login(const std::string& powerList) {
    f.harness().newSession();
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(powerList == "*" ? 1 : 0));
    f.session().set("PowerList", Variant(powerList == "*" ? "" : powerList));
  }
  void loginSuper() { login("*"); }
  void logout() { f.harness().newSession(); }

  long long folder(const std::string& name) {
    f.exec("INSERT INTO QW_LinkFolder (FolderName, Description, AddDate) VALUES (?, '', CURRENT_TIMESTAMP)", {name});
    return f.scalar("SELECT FolderID FROM QW_LinkFolder WHERE FolderName = ?", {name}).int64();
  }
  // A link row as stored; the password hash comes from the pages, so these
  // rows hold none.
  long long link(const std::string& name, long long folderId, int verific = 1, int locked = 0,
                 const std::string& url = "http://example.com/") {
    f.exec("INSERT INTO QW_Link (SiteName, FolderID, WebMaster, Email, PassWord, Url, Logo, LinkType, Hits, Recommend, "
           "Locked, Verific, AddDate, Description) VALUES (?, ?, 'w', '@', '', ?, 'http://', 0, 0, 0, ?, ?, "
           "CURRENT_TIMESTAMP, '')",
           {name, Variant(folderId), url, Variant(locked), Variant(verific)});
    return f.scalar("SELECT LinkID FROM QW_Link WHERE SiteName = ?", {name}).int64();
  }
  Variant linkField(long long id, const std::string& column) {
    return f.scalar("SELECT " + column + " FROM QW_Link WHERE LinkID = ?", {Variant(id)});
  }
  long long count(const std::string& table) { return f.scalar("SELECT COUNT(*) FROM " + table).int64(); }
};

}  // namespace qw::common::test
