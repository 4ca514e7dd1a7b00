// TopicPageTest: the fixture of the special-topic pages' tests: a fresh
// site with the module's classes linked in, the super administrator logged
// in, two top folders (A of the article channel, P of the picture channel)
// and two topic-page templates (1 "topic", 2 "default", the default).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/Error.h"
#include "special/Pages.h"
#include "tests/support/ConsoleLogin.h"
#include "tests/support/SiteFixture.h"

namespace qw::special::test {
using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

// Text the refusal tests look for in a page's output, whether the page refuses by going back or by
// closing the dialog.
inline constexpr const char* kRefused = "你没有此项操作的权限";

// GoogleTest builds a new fixture object for each test, so rows, folders and logins made through
// `f` in one test are not carried to the next by the object.
class TopicPageTest : public ::testing::Test {
 protected:
  // Runs once, before the first test's fixture is built, so the page table is in place when `f` is
  // constructed.
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }

  // Type 6 templates are cleared first, which frees them for the two rows added here and leaves
  // template 2 as the one default of that type.
  void SetUp() override {
    asSuper();
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) VALUES "
           "('A', 1, 'folder A', 'A/', '0', 'A,', 1), ('P', 2, 'folder P', 'P/', '0', 'P,', 1)");
    f.exec("DELETE FROM QW_Template WHERE TemplateType = 6");
    f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, IsDefault) VALUES (1, 'topic', 6, 0), "
           "(2, 'default', 6, 1)");
  }

  void asSuper() { qw::test::logInSuper(f.session()); }
  // `powers` is a comma-separated list of rights, such as "QWSPPower,QWSP10002"; an empty string
  // logs in an editor who holds none.
  void asEditor(const std::string& powers) { qw::test::logInEditor(f.session(), powers); }
  // The channel is fixed at 1 whatever `folder` says, so a topic put in "P" serves as one outside
  // folder A. Columns not named here, such as SpecialNote, keep their defaults.
  void topic(const std::string& id, const std::string& name, const std::string& eName, const std::string& folder = "A",
             long templateId = 1) {
    f.exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID, FsoSpecialIndex, "
           "Creater) VALUES (?, 1, ?, ?, ?, ?, 'Index.html', 'admin')",
           {Variant(id), Variant(folder), Variant(name), Variant(eName), Variant(templateId)});
  }
  void article(const std::string& key, const std::string& special, int deleted = 0) {
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, SpecialID, DelTF) VALUES (?, 'A', ?, ?, ?)",
           {Variant(key), Variant("title " + key), Variant(special), Variant(deleted)});
  }
  std::string specialOf(const std::string& key) {
    return f.scalar("SELECT SpecialID FROM QW_Article WHERE NewsID = ?", {Variant(key)}).text();
  }
  long long count(const std::string& sql) { return f.scalar(sql).lng(); }
  void mkdir(const std::string& sitePath) { std::filesystem::create_directories(f.siteRoot() / sitePath); }

  // The method follows from the form: one field or more makes a POST, none a GET, so a POST with
  // an empty form can't be made here.
  PageResult run(const std::string& page, Fields query, Fields form = {}) {
    const bool post = !form.empty();
    return f.harness().run("QW_Special." + page, PageRequest{.method = post ? "POST" : "GET",
                                                             .path = "/admin/Special/" + page + ".asp",
                                                             .query = std::move(query),
                                                             .form = std::move(form)});
  }
  // A valid add post, with `changes` applied.
  PageResult add(Fields changes = {}) {
    Fields form{{"Action", "AddSpecial"},   {"channelID", "7"},          {"FolderID", "A"},
                {"SpecialName", "春节特辑"}, {"SpecialEName", "spring2026"}, {"TemplateID", "1"},
                {"FsoSpecialIndex", "Index.html"}, {"SpecialAddDate", "2026-01-11 10:00:00"},
                {"SpecialNote", "  note  "}};
    // A change to a known field replaces its value, and an unknown name is appended. A field can
    // be emptied this way but not left out.
    for (auto& [k, v] : changes) {
      bool found = false;
      for (auto& [k2, v2] : form)
        if (k2 == k) v2 = v, found = true;
      if (!found) form.emplace_back(k, v);
    }
    return run("Special_Add", {}, form);
  }

  qw::test::SiteFixture f;
};

}  // namespace qw::special::test
