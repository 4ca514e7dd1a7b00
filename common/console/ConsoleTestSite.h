// ConsoleTestSite: a fresh site whose page identifiers (the module's page
// table) create the classes linked into the test program, with helpers to
// log in and to run one console page.
#pragma once

#include <string>

#include "common/Pages.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::testing {

struct ConsoleTestSite {
  qw::test::SiteFixture f;

  ConsoleTestSite() { qw::test::SiteFixture::useLinked(kPageTable); }

  // Logs in with exactly these values (the channel rights and the rights list
  // are cleared unless given).
  void login(const std::string& name, const std::string& super, const std::string& powerList = "",
             const Variant& article = Variant(), const Variant& picture = Variant(),
             const Variant& download = Variant()) {
    auto& s = f.session();
    s.set("Name", Variant(name));
    s.set("SuperTF", Variant(super));
    s.set("PowerList", Variant(powerList));
    s.set("ArticlePower", article);
    s.set("PicturePower", picture);
    s.set("DownLoadPower", download);
  }

  qw::test::PageResult run(const char* progId, qw::test::PageRequest req = {},
                           std::string_view member = "Execute") {
    return f.harness().run(progId, req, member);
  }
};

}  // namespace qw::common::testing
