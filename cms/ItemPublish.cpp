/*
 * Reads the item's row, works out where its first page belongs, hands the row to the generator and
 * then looks for that file. The published flag is written last, so an earlier exit leaves it as it
 * was. An error raised inside the try becomes the reason, while one from the final update reaches
 * the caller.
 */
#include "cms/ItemPublish.h"

#include "cms/ItemPages.h"
#include "host/com/Registry.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Server.h"
#include "host/page/Services.h"

namespace qw::cms {

namespace {
constexpr const char* kGenerator = "QW_Common.Refresh";
}

bool publishItem(PageComponent& page, const Channel& channel, std::string_view key, std::string& reason) {
  if (!com::Registry::instance().creatable(kGenerator)) {
    reason = "页面生成组件未安装";
    return false;
  }
  const Variant k{std::string(key)};
  const std::string table(channel.itemTable), keyColumn(channel.keyColumn);
  std::string first;
  try {
    // Table and column names can't be bound as parameters, so they come from the channel; the key
    // is bound.
    auto rs = page.db().query("SELECT * FROM " + table + " WHERE " + keyColumn + " = ?", {k});
    if (rs->eof()) {
      reason = std::string(channel.itemWord) + "不存在";
      return false;
    }
    auto folder = page.db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {rs->field(channel.folderColumn)});
    Services& s = page.services();
    const std::string dir = channelDirectory(s.config("InstallDir"), s.config(channel.dirField));
    // Empty content makes the list just the first page. Without a folder row, the path lies
    // directly in the channel directory.
    first = itemPageFiles(dir + (folder->eof() ? std::string() : folder->field(0).text()), rs->field("Fname").text(), "")
                .front();
    Variant generator(page.server().CreateObject(kGenerator));
    Variant row(rs);
    qw::call(generator, "Refresh" + std::string(channel.name) + "Content", row);
  } catch (const qw::Error& e) {
    reason = e.description();
    return false;
  }
  if (!page.services().fileExists(first)) {
    reason = "页面没有生成";
    return false;
  }
  page.db().execute("UPDATE " + table + " SET RefreshTF = 1 WHERE " + keyColumn + " = ?", {k});
  return true;
}

}  // namespace qw::cms
