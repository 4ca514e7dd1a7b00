#include "common/generator/MediaPages.h"

#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/ScriptingContext.h"
#include "host/text/AsciiText.h"

namespace qw::common {

namespace {

const MediaKind kPictures{gen::kPagePictureContent, gen::kRefreshPictureID, "PicID", "PicDir",
                          "{$GetCorrelativePicture(", "PictureContentTemplate"};
const MediaKind kDownloads{gen::kPageDownLoadContent, gen::kRefreshDownLoadID, "DownID", "DownDir",
                           "{$GetCorrelativeDownLoad(", "DownLoadContentTemplate"};

std::string heldBack(std::string_view label) { return "[" + std::string(label.substr(1)); }

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

}  // namespace

const MediaKind& MediaPages::pictures() { return kPictures; }
const MediaKind& MediaPages::downloads() { return kDownloads; }

std::string MediaPages::withRelated(const MediaKind& kind, std::string text) {
  std::string back = heldBack(kind.related);
  if (text.find(back) == std::string::npos) return text;
  replaceAll(text, back, kind.related);
  return r_.replaceLabelFlag(text);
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
  std::string dirField = r_.config(kind.dirField);
  if (!dirField.empty() && (dirField.front() == '/' || dirField.front() == '\\')) dirField.erase(0, 1);
  page.dir = r_.config("InstallDir") + dirField + folder->field(1).text();
  std::string file = page.dir + trimmedText(rs.field("Fname"));
  size_t slash = file.rfind('/');
  r_.services().createListFolder(slash == std::string::npos ? std::string() : file.substr(0, slash));
  write(page);
}

}  // namespace qw::common
