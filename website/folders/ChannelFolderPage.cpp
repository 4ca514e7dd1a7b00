/*
 * Serves the folder add and edit forms of the channels from one class, with the differences held
 * as rows of a constant table. The class name picks the row at construction, OnStartPage supplies
 * the request context, and Execute then branches on the row's kind. The markup comes from the
 * ChannelFolder component that Execute creates.
 */
#include "website/folders/ChannelFolderPage.h"

#include <string>

#include "host/core/Error.h"
#include "host/core/StringFunctions.h"

namespace qw::site {

namespace {

using Kind = ChannelFolderPage::Kind;

// The edit row leaves both words and the save page empty because showEdit passes none of them on.
constexpr ChannelFolderPage::Page kPages[] = {
    {kArticleCreateFolder, Kind::Add, 1, "QWA10001", "QWA10004", "频道", "栏目", "Article_CreateFolderSave.asp", "文章"},
    {kPictureCreateFolder, Kind::Add, 2, "QWP10001", "QWP10004", "频道", "目录", "Picture_CreateFolderSave.asp", "图片"},
    {kDownCreateFolder, Kind::Add, 3, "QWD10001", "QWD10004", "频道", "目录", "Down_CreateFolderSave.asp", "下载"},
    {kArticleFolderEdit, Kind::Edit, 1, "QWA10002", "QWA10005", "", "", "", "文章"},
};

Variant channelNumber(int n) { return Variant(static_cast<int16_t>(n)); }

}  // namespace

// The constructor dereferences the result at once, so a class name without a row must not reach
// it.
const ChannelFolderPage::Page* ChannelFolderPage::page(std::string_view className) {
  for (const auto& p : kPages)
    if (p.className == className) return &p;
  return nullptr;
}

const MemberTable& ChannelFolderPage::members() const {
  using M = Members<ChannelFolderPage>;
  static const MemberTable t{M::method("Execute", &ChannelFolderPage::Execute, 0)};
  return t;
}

Variant ChannelFolderPage::Execute(Args) {
  if (!ctx_) raise(err::General, "the page was used outside a request", std::string(className()));
  std::string folderId = Trim(Variant(ctx_->Request().item("FolderID").text())).text();
  Variant folders(ctx_->Server().CreateObject("QW_Common.ChannelFolder"));
  if (page_.kind == Kind::Add)
    showAdd(folders, folderId.empty() ? "0" : folderId);
  else
    showEdit(folders, folderId);
  return {};
}

void ChannelFolderPage::showAdd(Variant& folders, const std::string& folderId) {
  // For channel 1, "0" gives QWA10001 and "频道", while "12" gives QWA10004 and "栏目".
  bool top = folderId == "0";
  Variant common(ctx_->Server().CreateObject("QW_Common.Common"));
  std::string code(top ? page_.topCode : page_.subCode);
  if (!qw::call(common, "ReturnPowerResult", channelNumber(page_.channel), code).boolean()) {
    // There is no return after End(): it alone has to keep a refused request from reaching
    // GetAddChannelFolder below.
    qw::call(common, "ReturnErr", Variant(0), "");
    ctx_->Response().End();
  }
  qw::call(folders, "GetAddChannelFolder", channelNumber(page_.channel), folderId, std::string(page_.savePage),
           std::string(top ? page_.topWord : page_.subWord), std::string(page_.itemWord));
}

void ChannelFolderPage::showEdit(Variant& folders, const std::string& folderId) {
  qw::call(folders, "GetEditFolder", channelNumber(page_.channel), folderId, std::string(page_.itemWord),
           std::string(page_.topCode), std::string(page_.subCode));
}

}  // namespace qw::site
