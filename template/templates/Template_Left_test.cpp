/*
 * Fetches the menu page under different logins and checks it by searching the HTML text. The
 * helpers cut out the markup before a caption and look there for the click handler, so the tests
 * depend on the exact attribute order and spelling that the page writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

namespace {

class TemplateLeftTest : public TemplatePageTest {
 protected:
  // A wrong status is recorded without stopping the test, so the later searches still run on
  // whatever text came back.
  std::string menu() {
    auto r = get("Template_Left");
    EXPECT_EQ(r.status, 200);
    return r.text;
  }
  // The row of an entry: from its row's opening tag to its caption.
  static std::string rowOf(const std::string& page, const std::string& caption) {
    // The closing span tag matters: the same words also stand in the breadcrumb, but followed by a
    // font tag. For a caption used in several groups, such as 内容页模板, the first one is taken.
    size_t at = page.find(">" + caption + "</span>");
    if (at == std::string::npos) return "";
    // Inner rows are plain <tr> tags, so the backward search lands on the outer row that carries
    // the Disabled mark. Where a group shares one row, the slice also holds the entries before
    // this one.
    size_t row = page.rfind("<tr AllParentID", at);
    return page.substr(row, at - row);
  }
  static bool clickable(const std::string& page, const std::string& caption) {
    // A caption that is not on the page gives an empty row and so counts as not clickable.
    return rowOf(page, caption).find("onClick=\"SelectObjItem(this,") != std::string::npos;
  }
};

TEST_F(TemplateLeftTest, SuperAdministratorSeesEveryEntryWithItsPage) {
  const std::string page = menu();
  EXPECT_NE(page.find("<title>模板标签管理</title>"), std::string::npos);
  for (const char* entry : {"系统函数标签", "自由标签", "系统JS管理", "自由JS管理", "网站首页模板", "专题页模板"})
    EXPECT_TRUE(clickable(page, entry)) << entry;
  EXPECT_NE(page.find("SelectObjItem(this,'标签管理 >> <font color=red>自由标签</font>','FreeLabel',"
                      "'Label_Main.asp?LabelType=1');"),
            std::string::npos);
  EXPECT_NE(page.find("SelectObjItem(this,'模板标签管理 >> 图片中心模板 >> 栏目模板','Template',"
                      "'Template_Main.asp?ChannelID=2&TemplateType=2');"),
            std::string::npos);
  // The template subgroups start closed, the label and snippet groups open.
  EXPECT_NE(page.find("<tr AllParentID=\"TemplateLastCommon\" ParentID=\"TemplateLastCommon\" style=\"display:none\">"),
            std::string::npos);
  EXPECT_EQ(page.find("ParentID=\"QW_LabelManage\" style=\"display:none\""), std::string::npos);
  // Covers the template subtree's row only; label and snippet rows spell the mark Disabled.
  EXPECT_EQ(page.find(" DISABLED"), std::string::npos);
}

// Each entry needs its own right, and every right of the area the module key.
TEST_F(TemplateLeftTest, EntriesFollowTheRights) {
  // The third case shows that the module key is matched without regard to case; the fourth holds
  // two rights but no module key, and so opens nothing.
  struct Case {
    const char* powers;
    bool sysLabel, freeLabel, sysJs, freeJs, templates;
  } cases[] = {
      {"QWTL10004,QWTemplatePower", false, false, false, true, false},
      {"QWTL10003,QWTemplatePower", false, false, true, false, false},
      {"QWTL10002,qwtemplatepower", false, true, false, false, false},
      {"QWTL10001,QWTL10005", false, false, false, false, false},
      {"QWTL10005,QWTemplatePower", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.powers);
    asEditor(c.powers);
    const std::string page = menu();
    EXPECT_EQ(clickable(page, "系统函数标签"), c.sysLabel);
    EXPECT_EQ(clickable(page, "自由标签"), c.freeLabel);
    EXPECT_EQ(clickable(page, "系统JS管理"), c.sysJs);
    EXPECT_EQ(clickable(page, "自由JS管理"), c.freeJs);
    // The greyed mark has to agree with the missing click handler for the same entry.
    EXPECT_EQ(rowOf(page, "自由JS管理").find(" Disabled") == std::string::npos, c.freeJs);
    for (const char* entry : {"网站首页模板", "内容页模板", "专题首页模板"}) EXPECT_EQ(clickable(page, entry), c.templates);
    // Without the template right the subtree is greyed and no subgroup caption
    // reacts, while the fold icons still work.
    EXPECT_EQ(page.find("ParentID=\"QW_TemplateManage\" DISABLED>") == std::string::npos, c.templates);
    EXPECT_EQ(page.find("ShowChildClass('TemplateLastPic')") == std::string::npos, !c.templates);
    EXPECT_NE(page.find("ClickImgEvent(this,'TemplateLastPic')"), std::string::npos);
  }
}

}  // namespace

}  // namespace qw::tmpl::test
