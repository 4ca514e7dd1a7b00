#include "common/generator/MediaPages.h"

#include "common/generator/ArticlePages.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/ScriptingContext.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

const MediaKind kPictures{"QW_Photo",
                          "2",
                          gen::kPagePictureContent,
                          gen::kRefreshPictureID,
                          "PicID",
                          "PicDir",
                          "{$GetCorrelativePicture(",
                          "PictureContentTemplate",
                          "GetPictureHits.asp?",
                          "&PictureID=",
                          {"{$GetPictureHits}", "{$GetPictureHitsByDay}", "{$GetPictureHitsByWeek}",
                           "{$GetPictureHitsByMonth}"}};
const MediaKind kDownloads{"QW_DownLoad",
                           "3",
                           gen::kPageDownLoadContent,
                           gen::kRefreshDownLoadID,
                           "DownID",
                           "DownDir",
                           "{$GetCorrelativeDownLoad(",
                           "DownLoadContentTemplate",
                           "GetDownHits.asp?",
                           "&DownID=",
                           {"{$GetDownHits}", "{$GetDownHitsByDay}", "{$GetDownHitsByWeek}", "{$GetDownHitsByMonth}"}};

std::string heldBack(std::string_view label) { return "[" + std::string(label.substr(1)); }

using text::replaceAll;

}  // namespace

const MediaKind& MediaPages::pictures() { return kPictures; }
const MediaKind& MediaPages::downloads() { return kDownloads; }

std::string MediaPages::withRelated(const MediaKind& kind, std::string text) {
  std::string back = heldBack(kind.related);
  if (text.find(back) == std::string::npos) return text;
  replaceAll(text, back, kind.related);
  return r_.replaceLabelFlag(text);
}

std::string MediaPages::prevNext(const MediaKind& kind, const Variant& nowId, const Variant& tid, const Variant& type) {
  std::string t = trimmedText(type);
  if (t != "Prev" && t != "Next") return "";
  bool prev = t == "Prev";
  std::string folder = trimmedText(tid);
  auto rs = r_.db().query("SELECT Title, Fname FROM " + std::string(kind.table) + " WHERE Tid = ? AND ID " +
                              (prev ? "<" : ">") + " ? AND Verific = 1 AND DelTF = 0 ORDER BY AddDate " +
                              (prev ? "DESC" : "ASC") + " LIMIT 1",
                          {Variant(folder), Variant(nowId.dbl())});
  if (rs->eof()) return "没有了";
  std::string title = rs->field(size_t{0}).text();
  return "<a href=\"" + text::addressEncode(r_.folderPath(folder) + rs->field(1).text()) + "\" title=\"" +
         text::attrEncode(title) + "\">" + text::htmlEncode(title) + "</a>";
}

void MediaPages::hitCounters(const MediaKind& kind, std::string& text, const db::Recordset& row) {
  std::string base = text::addressEncode(r_.siteDomain()) + "Common/" + std::string(kind.hitPage);
  std::string id = text::urlEncodeUtf8(row.field(kind.keyColumn).text());
  bool counted = false;
  for (size_t i = 0; i < 4; ++i) {
    if (text.find(kind.hits[i]) == std::string::npos) continue;
    std::string query = (counted ? "" : "Action=Count&") + std::string("GetFlag=") + std::to_string(i);
    counted = true;
    replaceAll(text, kind.hits[i],
               "<Script Language=\"Javascript\" Src=\"" + base + query + std::string(kind.hitKey) + id + "\"></Script>");
  }
}

void MediaPages::commentLabels(const MediaKind& kind, std::string& text, const db::Recordset& row) {
  bool comments = row.field("Comment").text() == "1";
  std::string site = text::addressEncode(r_.siteDomain()), tid = row.field("Tid").text(),
              id = row.field(kind.keyColumn).text();
  if (text.find("{$GetShowComment}") != std::string::npos)
    replaceAll(text, "{$GetShowComment}",
               comments ? "<Script Language=\"Javascript\" Src=\"" + site + "Common/GetComment.asp?ChannelID=" +
                              std::string(kind.channel) + "&ClassID=" + text::urlEncodeUtf8(tid) + "&InfoID=" +
                              text::urlEncodeUtf8(id) + "\"></Script>"
                        : "");
  if (text.find("{$GetWriteComment}") != std::string::npos)
    replaceAll(text, "{$GetWriteComment}", comments ? ArticlePages::commentForm(kind.channel, tid, id, site) : "");
}

void MediaPages::build(const MediaKind& kind, db::Recordset& rs, const std::function<void(Page&)>& write) {
  std::string tid = trimmedText(rs.field("Tid")), templateId = rs.field("TemplateID").text();
  GenerationContext g = r_.generation();
  g.set(gen::kRefreshType, Variant(std::string(kind.pageType)));
  g.set(gen::kRefreshFolderID, Variant(tid));
  g.set(kind.itemKey, Variant(trimmedText(rs.field(kind.keyColumn))));

  std::string t = r_.templateContent(rs.field("TemplateID"));
  if (trimmedText(Variant(t)).empty()) t = "模板不存在!";
  StoredLabels labels(r_);
  t = labels.replaceAllLabel(t);
  Page page;
  if (t.find(kind.related) != std::string::npos) {
    replaceAll(t, kind.related, heldBack(kind.related));
    page.text = r_.replaceLabelFlag(labels.replaceGeneralLabels(t));
  } else {
    // The expansion is kept for the next item of this folder and template
    // within the request (a publishing run builds many).
    auto& items = r_.context().items();
    std::string key = tid + "\n" + templateId, keyName = std::string(kind.cache) + "Key";
    std::string keptText = items.get(kind.cache).text();
    if (items.get(keyName).text() == key && !keptText.empty()) {
      page.text = keptText;
    } else {
      page.text = r_.replaceLabelFlag(labels.replaceGeneralLabels(t));
      items.set(keyName, Variant(key));
      items.set(kind.cache, Variant(page.text));
    }
  }
  page.paged = t.find("{$GetPictureByPage}") != std::string::npos;

  auto folder = r_.db().query("SELECT FolderDomain, Folder FROM QW_Class WHERE ID = ?", {Variant(tid)});
  if (folder->eof()) raise(err::General, "the item's folder does not exist", "Refresh");
  page.folderDomain = trimmedText(folder->field(size_t{0}));
  std::string folderPart = folder->field(1).text(), fname = trimmedText(rs.field("Fname"));
  // Names from the database stay below the channel's folder.
  if ((!folderPart.empty() && !Refresh::isPlainRelativePath(folderPart)) || !Refresh::isPlainRelativePath(fname))
    raise(err::InvalidProcedureCall, "the page's folder or file name leaves its folder", "Refresh");
  page.dir = r_.config("InstallDir") + r_.configFolder(kind.dirField) + folderPart;
  std::string file = page.dir + fname;
  r_.makeFolder(file.substr(0, file.rfind('/') + 1));
  write(page);
}

}  // namespace qw::common
