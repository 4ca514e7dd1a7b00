// publishWholeSite: the whole site published from the console's publishing
// section by clicks, as an editor publishes it: the home page, every
// channel's items and folders with their chained runs, the topics' home
// page, every topic and every channel's topic pages. Fails the test (with
// gtest assertions; call it under ASSERT_NO_FATAL_FAILURE) when a run does
// not reach its end text or a document of an open window answered 400 or
// above. For the browser tests of the published site.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Browser.h"
#include "tests/support/Console.h"

namespace qw::test {

inline void publishWholeSite(Console& c) {
  Browser& b = c.browser();
  auto run = [&](const std::string& button, const std::string& endText) {
    ASSERT_TRUE(c.runToEnd(button, endText)) << c.mainFrameText();
  };
  c.section(1);
  c.menu("发布站点首页");
  c.in({"MainFrame"});
  ASSERT_TRUE(b.waitUntil("document.body && document.body.innerText.indexOf('网站首页发布成功')>=0")) << b.pageSource();
  for (const char* channel : {"文章中心发布", "图片中心发布", "下载中心发布"}) {
    SCOPED_TRACE(channel);
    c.menu(channel);
    ASSERT_NO_FATAL_FAILURE(run("input[name=SubmitAll]", "结束"));
    c.menu(channel);
    ASSERT_NO_FATAL_FAILURE(run("input[name=Submit2222]", "结束"));
  }
  c.menu("专题发布管理");
  c.click({"MainFrame"}, "form[action$='Types=Index'] input[name=SubmitAll]");
  c.in({"MainFrame"});
  ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('专题首页发布成功')>=0")) << b.pageSource();
  for (const char* form : {"Types=Special&RefreshFlag=All", "Types=ChannelSpecial&RefreshFlag=All"}) {
    c.menu("专题发布管理");
    ASSERT_NO_FATAL_FAILURE(run(std::string("form[action$='") + form + "'] input[name=SubmitAll]", "结束"));
  }
  for (const auto& d : c.documents()) EXPECT_LT(d.status, 400) << d.url;
}

}  // namespace qw::test
