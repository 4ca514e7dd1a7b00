// ConsoleTestSite: a fresh site whose console pages and Common object are
// the classes linked into the test program, with helpers to log in and to
// run one console page.
#pragma once

#include <string>

#include "common/console/Admin_Index.h"
#include "common/console/Convention_Left.h"
#include "common/console/Foot.h"
#include "common/console/Frame.h"
#include "common/console/Head.h"
#include "common/console/Left.h"
#include "common/console/Main.h"
#include "common/console/Split.h"
#include "common/services/Common.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::testing {

struct ConsoleTestSite {
  qw::test::SiteFixture f;

  ConsoleTestSite() {
    using F = qw::test::SiteFixture;
    F::useLinked<Common>("QW_Common.Common");
    F::useLinked<Admin_Index>("QW_Common.Admin_Index");
    F::useLinked<Head>("QW_Common.Head");
    F::useLinked<Split>("QW_Common.Split");
    F::useLinked<Left>("QW_Common.Left");
    F::useLinked<Main>("QW_Common.Main");
    F::useLinked<Foot>("QW_Common.Foot");
    F::useLinked<Frame>("QW_Common.Frame");
    F::useLinked<Convention_Left>("QW_Common.Convention_Left");
  }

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
