#include "common/generator/MediaPages.h"

#include "common/generator/ArticlePages.h"
#include "common/generator/PageWrites.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "common/services/SiteCache.h"
#include "cms/LabelSyntax.h"
#include "cms/SiteFile.h"
#include "host/core/BuildCount.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/ScriptingContext.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The tables the pages show rows of (see MediaKind::shownTables).
constexpr std::string_view kPictureTables[] = {"QW_Class", "QW_Label", "QW_JSFile", "QW_Photo"};
constexpr std::string_view kDownloadTables[] = {"QW_Class",    "QW_Label",     "QW_JSFile",
                                                "QW_DownLoad", "QW_DownParam", "QW_DownServer"};
constexpr std::string_view kWholeTables[] = {"QW_Config"};

constexpr MediaKind kPictures{"QW_Photo",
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
                           "{$GetPictureHitsByMonth}"},
                          "{$GetPictureOrigin}",
                          kPictureTables};
constexpr MediaKind kDownloads{"QW_DownLoad",
                           "3",
                           gen::kPageDownLoadContent,
                           gen::kRefreshDownLoadID,
                           "DownID",
                           "DownDir",
                           "{$GetCorrelativeDownLoad(",
                           "DownLoadContentTemplate",
                           "GetDownHits.asp?",
                           "&DownID=",
                           {"{$GetDownHits}", "{$GetDownHitsByDay}", "{$GetDownHitsByWeek}", "{$GetDownHitsByMonth}"},
                           "{$GetDownOrigin}",
                           kDownloadTables};

std::string heldBack(std::string_view label) { return "[" + std::string(label.substr(1)); }

// Whether the function labels of `text` (a template with its stored and
// site-wide labels in) are all location trails, whose output comes from
// the configuration and the folders alone.
bool locationOnly(std::string_view text) {
  std::string call;
  for (std::string_view label : cms::functionLabelMatches(text)) {
    if (!cms::functionCallText(label, call)) continue;  // no call: it stays as written
    const std::string lower = text::asciiLower(call);
    if (lower.substr(0, lower.find(',')) != "getlocation") return false;
  }
  return true;
}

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
  // The first of the folder's approved items on that side of NowID in date
  // order (ties by row number), from the folder's order (kept while no item
  // of the channel changes).
  auto order = sitecache::itemOrder(r_.context(), r_.db(), kind.table, folder);
  const sitecache::ArticleOrder::Link* link = prev ? order->prev(nowId.dbl()) : order->next(nowId.dbl());
  if (!link) return "没有了";
  return "<a href=\"" + text::addressEncode(r_.folderPath(folder) + link->fname) + "\" title=\"" +
         text::attrEncode(link->title) + "\">" + text::htmlEncode(link->title) + "</a>";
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

void MediaPages::write(Page& page, const std::string& name, std::string_view text) {
  const std::string disk = r_.server().MapPath(page.dir + name);
  page.writes->write(disk, text);
  page.files.diskPaths.push_back(disk);
}

void MediaPages::build(const MediaKind& kind, db::Recordset& rs,
                       const std::function<uint64_t(const Page&, uint64_t)>& shown,
                       const std::function<void(Page&)>& write) {
  std::string tid = trimmedText(rs.field("Tid")), templateId = rs.field("TemplateID").text();
  GenerationContext g = r_.generation();
  g.set(gen::kRefreshType, Variant(std::string(kind.pageType)));
  g.set(gen::kRefreshFolderID, Variant(tid));
  g.set(kind.itemKey, Variant(trimmedText(rs.field(kind.keyColumn))));

  std::string t = r_.templateContent(rs.field("TemplateID"));
  if (trimmedText(Variant(t)).empty()) t = "模板不存在!";

  auto folders = sitecache::folders(r_.context(), r_.db());
  const sitecache::FolderRow* folder = folders->find(tid);
  if (!folder) raise(err::General, "the item's folder does not exist", "Refresh");
  Page page;
  page.folderDomain = trimmedText(Variant(folder->domain));
  std::string folderPart = folder->folder, fname = trimmedText(rs.field("Fname"));
  // Names from the database stay below the channel's folder.
  if ((!folderPart.empty() && !Refresh::isPlainRelativePath(folderPart)) || !Refresh::isPlainRelativePath(fname))
    raise(err::InvalidProcedureCall, "the page's folder or file name leaves its folder", "Refresh");
  page.dir = r_.config("InstallDir") + r_.configFolder(kind.dirField) + folderPart;
  std::string file = page.dir + fname;

  // The page's record (see the header): its whole inputs first.
  const std::string comment = r_.published(), day = Date().text();
  uint64_t signature = 0;
  for (std::string_view part : {std::string_view(kind.table), std::string_view(t), std::string_view(day),
                                std::string_view(comment), std::string_view(tid), std::string_view(templateId),
                                std::string_view(rs.field("ID").text()),
                                std::string_view(trimmedText(rs.field(kind.keyColumn)))})
    signature = publishedpages::mix(signature, part);
  const publishedpages::Inputs inputs{kWholeTables, kind.shownTables, signature};
  page.files = {r_.server().siteRoot().string(), {file}, {}, {}};
  const publishedpages::Found found = publishedpages::find(r_.context(), r_.db(), inputs, page.files);
  if (found.current) return;

  // The expanded template. A settled one (its function labels all location
  // trails) is made of the template's text, the folder and the stamped rows
  // alone, so it is kept between requests under their stamps, keyed by the
  // template's text as fetched; its first character says whether the
  // template asked for page mode.
  bool related = false, settled = false;
  const std::string expanded = sitecache::keptText(
      r_.context(), r_.db(), {"QW_Config", "QW_Class", "QW_Label", "QW_JSFile"},
      "media-page\n" + std::string(kind.table) + "\n" + tid + "\n" + t, [&](bool& keep) {
        // The template's text is part of the request's key too, so that a
        // template edited during the request is never kept under another text.
        const std::string textMark = std::to_string(publishedpages::mix(0, t));
        StoredLabels labels(r_);
        t = labels.replaceAllLabel(t);
        const std::string paged = t.find("{$GetPictureByPage}") != std::string::npos ? "1" : "0";
        if (t.find(kind.related) != std::string::npos) {
          related = true;
          keep = false;
          replaceAll(t, kind.related, heldBack(kind.related));
          return paged + r_.replaceLabelFlag(labels.replaceGeneralLabels(t));
        }
        // The expansion is kept for the next item of this folder and template
        // within the request (a publishing run builds many).
        auto& items = r_.context().items();
        std::string key = tid + "\n" + templateId + "\n" + textMark, keyName = std::string(kind.cache) + "Key",
                    settledName = std::string(kind.cache) + "Settled";
        std::string kept = items.get(kind.cache).text();
        if (items.get(keyName).text() == key && !kept.empty()) {
          settled = items.get(settledName).text() == "1";
        } else {
          const std::string general = labels.replaceGeneralLabels(t);
          // A label that failed (a database error, say) stays as written:
          // such an expansion serves this request and is never kept.
          bool failed = false;
          kept = r_.replaceLabelFlag(general, &failed);
          settled = locationOnly(general) && !failed;
          items.set(keyName, Variant(key));
          items.set(kind.cache, Variant(kept));
          items.set(settledName, Variant(settled ? "1" : "0"));
        }
        keep = settled;
        return paged + kept;
      },
      &settled);
  page.paged = expanded.front() == '1';
  page.text = expanded.substr(1);

  // A page that draws on the related items or the origin's dictionary row
  // is built every time.
  const bool recorded = !related && r_.readsAreCurrent() &&
                        (page.text.find(kind.origin) == std::string::npos || trimmedText(rs.field("Origin")).empty());
  uint64_t hash = 0;
  if (recorded) {
    using publishedpages::mix;
    hash = shown(page, publishedpages::mixRow(
                           mix(mix(mix(mix(0, page.text), folderPart), page.folderDomain), r_.folderPath(tid)), rs));
    if (found.found && found.shown == hash) {
      publishedpages::confirm(r_.context(), r_.db(), inputs, page.files, found);
      return;
    }
  }

  countPageBuilt();
  r_.makeFolder(file.substr(0, file.rfind('/') + 1));
  PageWrites writes(r_.context());
  page.writes = &writes;
  write(page);
  page.writes = nullptr;
  if (recorded) writes.note(r_.db(), inputs, hash, page.files, settled);
}

}  // namespace qw::common
