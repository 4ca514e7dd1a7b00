/*
 * Posts identifiers to the System_Server page through SettingsPageTest and checks the text of the
 * answer. Each test first picks a login, then calls probe, which fills the classname field and
 * returns the whole page. A factory registered in the shared component registry counts its own
 * calls, which is how the tests can tell a lookup from a creation.
 */
#include "common/settings/System_Server.h"

#include <atomic>

#include "common/settings/SettingsPageTest.h"
#include "host/com/Registry.h"

namespace qw::test {
namespace {

class ProbeTest : public SettingsPageTest {
 protected:
  PageResult probe(const std::string& name) {
    return run("QW_Common.System_Server", {.method = "POST",
                                            .path = "/admin/System/system_server.asp",
                                            .form = {{"classname", name}}});
  }
};

// The denied answer must also lack the page's own heading, so a refusal followed by the normal
// output would fail here.
TEST_F(ProbeTest, RefusedWithoutTheCode) {
  loginWith("QWSystemPower,QWST10007");
  auto r = probe("Scripting.FileSystemObject");
  EXPECT_TRUE(r.contains(kDenied));
  EXPECT_FALSE(r.contains("组件支持情况"));
}

// The lower-case case shows that the lookup ignores case while the answer echoes the name as
// typed, less the outer spaces. A name of spaces trims to nothing and gets no result section.
TEST_F(ProbeTest, AnswersTheTypedName) {
  loginSuper();
  struct Case {
    const char* typed;
    const char* answer;
  } cases[] = {
      {"Scripting.FileSystemObject", "<font color=green>恭喜！该服务器支持Scripting.FileSystemObject组件。</font>"},
      {"  scripting.filesystemobject  ", "<font color=green>恭喜！该服务器支持scripting.filesystemobject组件。</font>"},
      {"No.Such.Component", "<font color=red>很遗憾，该服务器不支持No.Such.Component组件！</font>"},
      {"<b>x", "很遗憾，该服务器不支持&lt;b&gt;x组件！"},
  };
  for (const auto& c : cases) {
    auto r = probe(c.typed);
    EXPECT_TRUE(r.contains(c.answer)) << c.typed;
  }
  EXPECT_FALSE(probe("   ").contains("检查结果"));
}

TEST_F(ProbeTest, ProbingCreatesNothing) {
  // Static, so the capture-free factory can reach the counter and the counter outlives this test
  // body.
  static std::atomic<int> made{0};
  com::Registry::instance().addBuiltin("Test.ProbeCounter", [] {
    ++made;
    return ObjectRef(std::make_shared<common::System_Server>());
  });
  loginSuper();
  // The name must be found first; otherwise a count of zero would prove nothing.
  EXPECT_TRUE(probe("Test.ProbeCounter").contains("恭喜！该服务器支持Test.ProbeCounter组件。"));
  EXPECT_EQ(made.load(), 0);
}

TEST_F(ProbeTest, TablesMarkTheHostsComponents) {
  loginSuper();
  auto r = probe("");
  EXPECT_TRUE(r.contains("&nbsp;Scripting.FileSystemObject<font color=\"#888888\">&nbsp;(FSO 文本文件读写)</font></td>"
                         "<td><b>√</b></td><td></td>"));
  EXPECT_TRUE(r.contains("&nbsp;adodb.connection<font color=\"#888888\">&nbsp;(ACCESS 数据库)</font></td><td><b>√</b>"));
  // A component without a caption still gets the grey font element, and the cross goes into the
  // second mark cell.
  EXPECT_TRUE(r.contains("&nbsp;MSWC.AdRotator<font color=\"#888888\">&nbsp;</font></td><td></td>"
                         "<td><font color=\"red\"><b>×</b></font></td>"));
  EXPECT_TRUE(r.contains("　其他常见组件"));
  // The two row heights add up to the eighteen components, 11 + 7.
  EXPECT_EQ(count(r.text, "height=\"22\""), 11u);
  EXPECT_EQ(count(r.text, "height=\"18\""), 7u);
}

}  // namespace
}  // namespace qw::test
