#include "article/items/ArticlePublish.h"

#include "cms/Channel.h"
#include "cms/ItemPages.h"
#include "host/com/Registry.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Server.h"
#include "host/page/Services.h"

namespace qw::article {

namespace {
constexpr const char* kGenerator = "QW_Common.Refresh";
}

bool publishArticle(PageComponent& page, std::string_view newsId, std::string& reason) {
  if (!com::Registry::instance().creatable(kGenerator)) {
    reason = "页面生成组件未安装";
    return false;
  }
  const Variant key{std::string(newsId)};
  std::string first;
  try {
    auto rs = page.db().query("SELECT * FROM QW_Article WHERE NewsID = ?", {key});
    if (rs->eof()) {
      reason = "文章不存在";
      return false;
    }
    auto folder = page.db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {rs->field("Tid")});
    Services& s = page.services();
    const std::string dir = cms::channelDirectory(s.config("InstallDir"), s.config(cms::requiredOpenChannel(1).dirField));
    first = cms::itemPageFiles(dir + (folder->eof() ? std::string() : folder->field(0).text()),
                               rs->field("Fname").text(), "")
                .front();
    Variant generator(page.server().CreateObject(kGenerator));
    Variant row(rs);
    qw::call(generator, "RefreshArticleContent", row);
  } catch (const qw::Error& e) {
    reason = e.description();
    return false;
  }
  if (!page.services().fileExists(first)) {
    reason = "页面没有生成";
    return false;
  }
  page.db().execute("UPDATE QW_Article SET RefreshTF = 1 WHERE NewsID = ?", {key});
  return true;
}

}  // namespace qw::article
