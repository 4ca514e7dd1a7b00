/*
 * Lists the subfolders and files of one upload folder as an HTML page, after carrying out at most
 * one requested file operation. Both entries, render and Operate, go through show, which refuses a
 * request without a login, creates the file-system object, runs operate if asked, places the
 * requested path and then builds the page. The operation comes before the listing so that the rows
 * show its effect. File-system errors are caught by ignoreErrors and gathered in one flag that
 * ends in an alert after the page. The session value CurrPath carries the start folder between
 * requests.
 */
#include "common/folders/FolderFileList.h"

#include <functional>

#include "cms/UploadArea.h"
#include "host/fs/File.h"
#include "host/fs/Folder.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using cms::UploadArea;
using cms::UploadPlace;
using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

constexpr std::string_view kRefusal = "<script>alert('对不起，权限不足!');window.close();</script>";
constexpr std::string_view kConfigAlert =
    "<Script> alert('系统检测到网站信息配置有误,请检查!');window.close()</Script>";

constexpr std::string_view kOutside = "目录不在上传文件夹之内!";
constexpr std::string_view kRootRefused = "上传根目录不能删除、新建或重命名!";
// At run time this text holds one real backslash, so it must reach the script through jsEncode, as
// refusedAlert does with each reason.
constexpr std::string_view kBadName = "名称不合法,不能为空,也不能含有\\/:等字符!";
constexpr std::string_view kNoUploadRight = "系统设定此模块不允许上传文件或你没有上传文件的权限";
constexpr std::string_view kTypeRefused = "文件扩展名不在此模块允许的类型之内!";

std::string refusedAlert(std::string_view why) {
  return "<script>alert('错误提示:\\n\\n" + jsEncode(why) + "');</script>";
}

// Serves both virtual paths (the root tests) and disk paths (the operations), so neither side may
// pass a folder that already ends in a slash.
std::string joined(const std::string& folder, std::string_view name) { return folder + "/" + std::string(name); }

// The folder one level above `currPath` as the client script goes up.
std::string parentOf(const std::string& currPath, const std::string& installDir) {
  // "/up/a" gives "/up". "/up" has nothing before its only slash, so the install directory without
  // its last character is used: "/site/" gives "/site", and "/" gives an empty parent, which show
  // takes as no way up.
  if (currPath.empty()) return "";
  size_t slash = currPath.rfind('/');
  std::string parent = slash == std::string::npos ? "" : currPath.substr(0, slash);
  if (parent.empty()) parent = installDir.substr(0, installDir.size() - 1);
  return parent;
}

}  // namespace

const MemberTable& FolderFileList::members() const {
  using M = Members<FolderFileList>;
  // Built once, on the first call, on top of the members that every page has. The last number is
  // the argument count: CheckFileShowTF reads a[0] and a[1].
  static const MemberTable t(pageMembers(), {M::method("CheckFileShowTF", &FolderFileList::CheckFileShowTF, 2),
                                             M::method("Operate", &FolderFileList::Operate, 0)});
  return t;
}

bool FolderFileList::fileShown(std::string_view allowed, std::string_view ext) {
  // The empty test is needed because find reports an empty string at position 0 of any text, which
  // would make a file without an extension count as shown.
  return !ext.empty() && allowed.find(ext) != std::string_view::npos;
}

Variant FolderFileList::CheckFileShowTF(Args a) { return Variant(fileShown(a[0].text(), a[1].text())); }

Variant FolderFileList::Operate(Args) {
  show(true);
  return {};
}

std::string FolderFileList::queryOrForm(std::string_view name) {
  Variant v = request().QueryString(name);
  if (v.isEmpty()) v = request().Form(name);
  return v.text();
}

FolderFileList::Outcome FolderFileList::operate(const UploadArea& area, Variant& fso) {
  const std::string type = queryOrForm("Type");
  const bool delFolder = type == "DelFolder", delFile = type == "DelFile", addFolder = type == "AddFolder",
             fileRename = type == "FileReName", folderRename = type == "FolderReName";
  // An unknown or missing Type returns an empty Outcome, so show just lists the folder with no
  // alert.
  if (!(delFolder || delFile || addFolder || fileRename || folderRename)) return {};
  const std::string path = queryOrForm("Path");
  std::string first, second;  // the names the operation needs
  if (delFile) first = queryOrForm("FileName");
  if (fileRename) first = queryOrForm("OldFileName"), second = queryOrForm("NewFileName");
  if (folderRename) first = queryOrForm("OldPathName"), second = queryOrForm("NewPathName");
  // An empty field that the operation needs skips it without a word.
  if (path.empty() || ((delFile || fileRename || folderRename) && first.empty()) ||
      ((fileRename || folderRename) && second.empty()))
    return {};

  // From here on the tests and the disk path use the placed path, not the raw field. For a delete
  // or rename of a file, or a folder rename, it is the containing folder, which may itself be a
  // root.
  auto place = area.locate(path);
  if (!place) return {refusedAlert(kOutside)};
  if ((delFolder || addFolder) && place->isRoot()) return {refusedAlert(kRootRefused)};
  // Deleting a folder takes everything below it, so a folder that contains another upload root is
  // refused as well as a root itself.
  if (delFolder && area.holdsRoot(place->path)) return {refusedAlert(kRootRefused)};
  if (!first.empty() && !UploadArea::singleName(first)) return {refusedAlert(kBadName)};
  if (!second.empty() && !UploadArea::singleName(second)) return {refusedAlert(kBadName)};
  // AddFolder has no name field: the new name is the last segment of the path, "new" in
  // "/up/a/new".
  if (addFolder && !UploadArea::singleName(place->path.substr(place->path.rfind('/') + 1)))
    return {refusedAlert(kBadName)};
  // Both full paths are tested, because renaming a root away and renaming another folder onto a
  // root's path would each upset the root.
  if (folderRename && (area.holdsRoot(joined(place->path, first)) || area.holdsRoot(joined(place->path, second))))
    return {refusedAlert(kRootRefused)};
  // The right is judged by the root the path was placed in, not by a channel number the request
  // may carry.
  const int channel = place->root.channel;
  if (!UploadArea::mayUpload(services(), channel)) return {refusedAlert(kNoUploadRight)};
  // Only the new name is held against the list; the old name's extension plays no part.
  if (fileRename && !UploadArea::listed(second, services().channelUploadTypes(channel, 0)))
    return {refusedAlert(kTypeRefused)};

  // A placed path can still have no disk path; an empty result must stop here, or the joined names
  // below would start at "/".
  const std::string disk = UploadArea::diskPath(server(), *place);
  if (disk.empty()) return {refusedAlert(kOutside)};
  auto exists = [&](const char* member, const std::string& p) { return qw::call(fso, member, p).boolean(); };
  Outcome out;
  // The chosen operation is stored, not run, so that the single ignoreErrors call below covers its
  // existence tests as well as the change itself.
  std::function<void()> step;
  if (delFolder) {
    // A folder that is already gone is passed over silently. The false argument means no force, so
    // a read-only entry raises an error and sets the failure flag.
    step = [&] {
      if (exists("FolderExists", disk)) qw::call(fso, "DeleteFolder", disk, false);
    };
  } else if (delFile) {
    step = [&] {
      std::string file = joined(disk, first);
      if (exists("FileExists", file)) qw::call(fso, "DeleteFile", file, false);
    };
  } else if (addFolder) {
    // An existing folder is answered with an alert of its own and is not counted as a failure.
    step = [&] {
      if (exists("FolderExists", disk))
        out.alert = "<script>alert('目录已经存在');</script>";
      else
        qw::call(fso, "CreateFolder", disk);
    };
  } else if (fileRename) {
    // The rename is done by assigning the file object's Name, so the file stays in its folder. A
    // missing source or a taken new name leaves everything as it is, without an alert.
    step = [&] {
      std::string from = joined(disk, first);
      if (exists("FileExists", from) && !exists("FileExists", joined(disk, second)))
        qw::put(qw::call(fso, "GetFile", from), "Name", second);
    };
  } else {
    step = [&] {
      std::string from = joined(disk, first);
      if (exists("FolderExists", from) && !exists("FolderExists", joined(disk, second)))
        qw::put(qw::call(fso, "GetFolder", from), "Name", second);
    };
  }
  // The step captured out by reference, so an alert it set is kept; an error it raised becomes the
  // failed flag.
  out.failed = !ignoreErrors(step);
  return out;
}

std::string FolderFileList::listing(Variant& fso, const std::string& diskFolder, bool& failed) {
  std::string rows;
  // The caller must set failed to false first: the lambda runs before the right side of the || is
  // read, so a size error noted inside it survives a run that otherwise succeeds. Rows built
  // before an error are kept.
  failed = !ignoreErrors([&] {
    auto folder = as<fs::Folder>(qw::call(fso, "GetFolder", diskFolder));
    if (!folder) raise(err::ObjectRequired, "the file-system object gave no folder", "FolderFileList");
    auto subFolders = folder->subFolders();  // the range must outlive the loop
    for (const auto& sub : *subFolders) {
      std::string name = sub->name();
      unsigned long long size = 0;
      // A subfolder whose size cannot be read is still listed, with size 0, and the loop goes on;
      // the flag brings the alert later.
      if (!ignoreErrors([&] { size = sub->size(); })) failed = true;
      rows += "<tr><td><table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr title=\"双击鼠标进入此目录\">"
              "<td><img src=\"../images/Folder/folderclosed.gif\" width=\"24\" height=\"22\"></td><td>"
              "<span class=\"FolderItem\" Path=\"" +
              attrEncode(name) + "\" onDblClick=\"OpenFolder(this);\">" + htmlEncode(name) +
              "</span></td></tr></table></td><td align=\"center\">文件夹</td><td align=\"center\">" +
              std::to_string(size) + "</td></tr>\n";
    }
    auto files = folder->files();
    // Nothing guards a single file here, so an error on its type or size ends the listing after
    // the rows already built.
    for (const auto& file : *files) {
      std::string name = file->name();
      rows += "<tr title=\"双击鼠标选择此文件\"><td><span class=\"FolderItem\" File=\"" + attrEncode(name) +
              "\" onDblClick=\"SetFile(this);\" onClick=\"SelectFile(this);\">" + htmlEncode(name) +
              "</span></td><td align=\"center\">" + htmlEncode(file->type()) + "</td><td align=\"center\">" +
              std::to_string(file->size()) + "字节</td></tr>\n";
    }
  }) || failed;
  return rows;
}

void FolderFileList::show(bool operating) {
  // The login is not tested again further down, so End has to stop the request here.
  if (!loggedIn()) {
    write(kRefusal);
    response().End();
  }
  bool failed = false;
  std::string progId = services().config("FsoObjName");
  if (progId.empty()) progId = "Scripting.FileSystemObject";
  Variant fso;
  // If the object cannot be created, fso stays empty; the failed flag then keeps operate, the
  // existence test and the listing from using it.
  if (!ignoreErrors([&] { fso = Variant(server().CreateObject(progId)); })) failed = true;
  const UploadArea area = UploadArea::of(services());

  Outcome op;
  if (operating && !failed) op = operate(area, fso);
  failed = failed || op.failed;

  const std::string requested = services().requestValue("CurrPath");
  const std::string showVirtualPath = services().requestValue("ShowVirtualPath");
  const bool channelGiven = UploadArea::channelNumber(services().requestValue("ChannelID")) != 0;

  auto place = area.locate(requested);
  std::string diskFolder = place ? UploadArea::diskPath(server(), *place) : "";
  const bool accepted = !diskFolder.empty();
  // A path that could not be placed is kept as requested, so that the client script still gets it,
  // through jsEncode.
  const std::string currPath = place ? place->path : requested;
  const std::string parentPath = parentOf(currPath, area.installDir());
  // This must come before canBack is worked out: a request with a channel makes its own folder the
  // start folder and so gets no way up from it.
  if (channelGiven && accepted) session().set("CurrPath", Variant(currPath));
  // With "/up/a" as the start folder, "/up/a/b" can go back to "/up/a", while "/up/a" itself
  // cannot go higher.
  const bool canBack = currPath != sessionText("CurrPath") && !parentPath.empty() && currPath != area.siteFolder();

  // A root, or the picker's start folder, that is not there yet (nothing
  // was uploaded to it) is an empty folder, not a fault of the site's
  // settings.
  bool missingRoot = false;
  // Other missing folders skip this test and fail in listing instead, which brings the
  // configuration alert.
  if (accepted && !failed && (place->isRoot() || currPath == sessionText("CurrPath")))
    failed = !ignoreErrors([&] { missingRoot = !qw::call(fso, "FolderExists", diskFolder).boolean(); });

  std::string rows;
  if (accepted && !failed && !missingRoot) {
    bool listFailed = false;
    rows = listing(fso, diskFolder, listFailed);
    failed = failed || listFailed;
  }

  std::string out = op.alert;
  if (!requested.empty() && !accepted) out += refusedAlert(kOutside);
  out += "<html>\n<head>\n<title>文件和目录列表</title>\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
         "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\">\n"
         // The marked entry must stand out: it is the dialog's choice.
         "<style>.FolderItem,.FolderSelectItem{padding:1px 3px;cursor:default;white-space:nowrap}"
         ".FolderSelectItem{background:#316ac5;color:#ffffff}</style>\n</head>\n"
         "<body topmargin=\"0\" leftmargin=\"0\" onClick=\"SelectFolder();\">\n"
         "<table width=\"99%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\">\n<tr>"
         "<td width=\"30%\" height=\"20\" align=\"center\" class=\"sort\">名称</td>"
         "<td width=\"40%\" height=\"20\" align=\"center\" class=\"sort\">类型</td>"
         "<td height=\"20\" align=\"center\" class=\"sort\">大小</td></tr>\n";
  if (canBack)
    out += "<tr title=\"上级目录" + attrEncode(parentPath) +
           "\"><td><img src=\"../Images/arrow.gif\" width=\"24\" height=\"22\"><span onClick=\"SelectUpFolder(this);\" "
           "onDblClick=\"OpenParentFolder();\">返回上级目录</span></td><td></td><td></td></tr>\n";
  out += rows;
  out += "</table>\n</body>\n</html>\n";
  // A path that was asked for and refused has had its own alert above. With no path asked for, the
  // blame falls on the settings.
  if (failed || (requested.empty() && !accepted)) out += kConfigAlert;
  // The variables are written ahead of the two script files, so they are set by the time those
  // files load.
  out += "\n<script language=\"JavaScript\">\nvar CurrPath='" + jsEncode(currPath) + "';\nvar Hypothesized='" +
         jsEncode(area.installDir()) + "';\nvar ShowVirtualPath='" + jsEncode(showVirtualPath) +
         "';\nvar ParentPath='" + jsEncode(parentPath) + "';\nvar CanBackFlag=" + (canBack ? "1" : "0") +
         ";\n</script>\n<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
         "<script language=\"JavaScript\" src=\"../Common/FolderFIleList.JS\"></script>\n";
  write(out);
}

}  // namespace qw::common
