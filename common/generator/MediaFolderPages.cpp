/*
 * Builds the index page, or the paged files, of a picture or download folder. Both public members
 * pass a Kind to the shared build, which expands the folder's template and writes the result below
 * the installation folder. The generation context carries data both ways: build sets the page's
 * type and folder before the labels run, and afterwards takes the paged list from it.
 */
#include "common/generator/MediaFolderPages.h"

#include "common/generator/FolderPages.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "host/core/StringFunctions.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"

namespace qw::common {

// Holds all that differs between the two kinds of folder, so build needs no branch on the kind.
struct MediaFolderPages::Kind {
  std::string_view pageType;    // RefreshType
  std::string_view pagedLabel;  // "{$GetLastPictureList("
  std::string_view dirField;    // "PicDir"
  std::string_view handBack;    // PagePictureList
};

namespace {
constexpr std::string_view kMarker = "{PageListStr}";
}

void MediaFolderPages::build(const Kind& kind, Args a) {
  const db::Recordset& row = Refresh::rowOf(a[0]);
  GenerationContext g = r_.generation();
  g.set(gen::kRefreshType, Variant(std::string(kind.pageType)));
  g.set(gen::kRefreshFolderID, Variant(trimmedText(row.field("ID"))));
  g.set(gen::kRefreshChannelHomeFlag, Variant(trimmedText(row.field("TN")) == "0"));

  std::string t = r_.templateContent(row.field("FolderTemplateID"));
  if (trimmedText(Variant(t)).empty()) t = "模板不存在!";
  StoredLabels labels(r_);
  t = labels.replaceAllLabel(labels.replaceGeneralLabels(t));
  // The label pass replaces the paged label, so the marker is set before it to keep its place in
  // the template.
  text::replaceAll(t, kind.pagedLabel, std::string(kMarker) + std::string(kind.pagedLabel));
  t = r_.replaceLabelFlag(t);

  std::string folderPart = row.field("Folder").text(), index = trimmedText(row.field("FolderFsoIndex"));
  // The folder part may be empty, but both names are checked before a folder is made or a file
  // written.
  if ((!folderPart.empty() && !Refresh::isPlainRelativePath(folderPart)) || !Refresh::isPlainRelativePath(index))
    raise(err::InvalidProcedureCall, "the page's folder or file name leaves its folder", "Refresh");
  std::string channel = r_.configFolder(kind.dirField), domain = trimmedText(row.field("FolderDomain"));
  std::string dir = r_.config("InstallDir") + channel + folderPart;
  if (dir.empty() || dir.back() != '/') dir += '/';
  r_.makeFolder(dir);

  std::string pages = g.text(kind.handBack);
  if (!pages.empty() && t.find(kMarker) != std::string::npos) {
    FolderPages(r_).writePagedList(pages, trimmedText(Variant(r_.siteDomain() + channel + folderPart)), index, t, dir,
                                   domain, true);
    // Removed after use, so a later build in the same context does not take this folder's list for
    // its own.
    g.remove(kind.handBack);
  } else {
    // Without a list to page, the marker must not reach the single file.
    text::replaceAll(t, kMarker, "");
    r_.writeSiteFile(dir + index, r_.published() + r_.replaceRA(t, domain));
  }
}

Variant MediaFolderPages::RefreshPictureFolder(Args a) {
  static constexpr Kind kPictures{gen::kPagePictureFolder, "{$GetLastPictureList(", "PicDir", gen::kPagePictureList};
  build(kPictures, a);
  return {};
}

Variant MediaFolderPages::RefreshDownLoadFolder(Args a) {
  static constexpr Kind kDownloads{gen::kPageDownLoadFolder, "{$GetLastDownLoadList(", "DownDir",
                                   gen::kPageDownLoadList};
  build(kDownloads, a);
  return {};
}

}  // namespace qw::common
