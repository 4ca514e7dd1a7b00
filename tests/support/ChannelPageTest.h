// ChannelPageTest: what the channel modules' page tests share: a fresh site
// (SiteFixture), an administrator's Session values for the channel, folders
// of any channel, and the channel's pages run by name. A module's fixture
// derives from it, links its page table in SetUpTestSuite and adds its own
// rows (articles, picture groups).
//
//     class PicturePageTest : public qw::test::ChannelPageTest {
//      protected:
//       PicturePageTest() : ChannelPageTest("QW_Picture", "Picture", "PicturePower") {}
//     };
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ConsoleLogin.h"
#include "tests/support/SiteFixture.h"

namespace qw::test {

class ChannelPageTest : public ::testing::Test {
 protected:
  // `module` names the program identifiers ("QW_Article"), `folder` the
  // console folder ("Article"), `power` the channel's Session right.
  ChannelPageTest(std::string module, std::string folder, std::string power)
      : module_(std::move(module)), folder_(std::move(folder)), power_(std::move(power)) {}

  void asSuper() { logInSuper(f.session(), power_); }
  // An administrator holding the channel as `power` ("2": by the codes
  // `powers`; "0": not at all).
  void asEditor(const std::string& powers, const std::string& power = "2") {
    logInEditor(f.session(), powers, power_, power);
  }
  void loggedOut() { logOut(f.session(), power_); }

  // A folder `id` of `channel` below `parent` ("0": top) whose directory is `name`.
  void folder(const std::string& id, const std::string& parent, const std::string& name, int channel,
              const std::string& created = "2024-01-01 00:00:00") {
    std::string ts = id + ",", dir = name + "/";
    long tj = 1;
    if (parent != "0") {
      ts = f.scalar("SELECT TS FROM QW_Class WHERE ID = ?", {Variant(parent)}).text() + id + ",";
      dir = f.scalar("SELECT Folder FROM QW_Class WHERE ID = ?", {Variant(parent)}).text() + name + "/";
      tj = f.scalar("SELECT TJ FROM QW_Class WHERE ID = ?", {Variant(parent)}).lng() + 1;
    }
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ, CreateDate) VALUES (?, ?, ?, ?, ?, "
           "?, ?, ?)",
           {Variant(id), Variant(channel), Variant("folder " + name), Variant(dir), Variant(parent), Variant(ts),
            Variant(tj), Variant(created)});
  }
  long long count(const std::string& sql, const std::vector<Variant>& params = {}) {
    return f.scalar(sql, params).lng();
  }

  // The channel's page `page` ("Article_Main"), by GET or POST.
  PageResult get(const std::string& page, Fields query = {}) {
    return f.harness().run(module_ + "." + page,
                           PageRequest{.path = "/admin/" + folder_ + "/" + page + ".asp", .query = std::move(query)});
  }
  PageResult post(const std::string& page, Fields form, Fields query = {}) {
    return f.harness().run(module_ + "." + page, PageRequest{.method = "POST",
                                                             .path = "/admin/" + folder_ + "/" + page + ".asp",
                                                             .query = std::move(query),
                                                             .form = std::move(form)});
  }
  std::filesystem::path disk(const std::string& sitePath) { return f.siteRoot() / sitePath.substr(1); }
  void putFile(const std::string& sitePath) {
    std::filesystem::create_directories(disk(sitePath).parent_path());
    std::ofstream(disk(sitePath)) << "x";
  }

  SiteFixture f;

 private:
  std::string module_, folder_, power_;
};

}  // namespace qw::test
