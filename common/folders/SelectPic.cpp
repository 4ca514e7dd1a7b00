/*
 * Writes the file picker dialog as one page: a folder select, a tool bar, two frames and an
 * address field, followed by the script that ties them together. render checks the login, reads
 * the request, settles the start folder and upload permission, then builds the markup in a single
 * string. The server's part ends there; after that the script moves the list frame between
 * folders, opens the upload dialog and hands the chosen address back to the opener.
 */
#include "common/folders/SelectPic.h"

#include "cms/UploadArea.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

// The script closes the window itself, since the refused user gets no dialog with a button to do
// so.
constexpr std::string_view kRefusal = "<script>alert('对不起，权限不足!');window.close();</script>";

// A tool-bar cell that takes the raised border while the mouse is over it.
std::string tool(std::string_view image, std::string_view size, std::string_view title, std::string_view onClick,
                 std::string_view id = {}) {
  // The size text follows the closing quote of src or id directly, so a caller's size has to begin
  // with a space, as " width=\"21\"" does; empty leaves the picture at its own size.
  std::string img = "<img src=\"" + std::string(image) + "\"";
  if (!id.empty()) img += " id=\"" + std::string(id) + "\"";
  // Title and script are written as they stand inside double-quoted attributes. The script passed
  // in must therefore use single quotes, as frames['FolderList'] does.
  img += std::string(size) + " title=\"" + std::string(title) + "\" border=\"0\" onClick=\"" +
         std::string(onClick) + "\">";
  // The ImgOver class is defined in the style block that render writes; a page using this cell
  // without it would show no border.
  return "<td width=\"25\" align=\"center\" onMouseOver=\"this.className='ImgOver';\" "
         "onMouseOut=\"this.className='';\">" +
         img + "</td>";
}

}  // namespace

std::string SelectPic::startFolder(std::string_view installDir, std::string_view opened) {
  // The early return also guarantees a non-empty installDir below, which folder.back() needs.
  if (installDir == "/" || installDir.empty()) return std::string(opened);
  std::string folder(installDir);
  // Drops one of two meeting slashes: "/cms/" with "/upfiles" gives "/cms/upfiles", not
  // "/cms//upfiles". With nothing opened, "/cms/" stays as it is.
  if (!opened.empty() && opened.front() == '/' && folder.back() == '/') folder.pop_back();
  return folder + std::string(opened);
}

void SelectPic::render() {
  if (!loggedIn()) {
    write(kRefusal);
    // The refusal has to be written before the response is ended, and both come before any setting
    // or request value is read.
    response().End();
  }
  const std::string installDir = services().config("InstallDir");
  const int channel = cms::UploadArea::channelNumber(services().requestValue("ChannelID"));
  const std::string opened = services().requestValue("CurrPath");
  // This value is only passed on, URL-encoded in the frame's address and script-escaped in a page
  // variable; it does not alter the start folder.
  const std::string showVirtualPath = services().requestValue("ShowVirtualPath");
  // The answer picks the script behind the upload button: UpFile() or an alert giving the refusal.
  // The button itself is shown in both cases.
  const bool uploads = cms::UploadArea::mayUpload(services(), channel);
  const std::string currPath = startFolder(installDir, opened);
  // Each value is URL-encoded on its own, so an "&" or "=" in a path cannot split the query. The
  // finished address is escaped again as a whole where it is put into the iframe's src.
  const std::string list = "FolderFileList.asp?ChannelID=" + std::to_string(channel) +
                           "&CurrPath=" + text::urlEncode(currPath) +
                           "&ShowVirtualPath=" + text::urlEncode(showVirtualPath);

  // The order inside the script matters. SetFileUrl sets window.returnValue before it closes the
  // window, because closing runs CheckReturnValue, which turns anything but a string into ''. The
  // opener is called inside a try, so a failure there still lets the dialog close. UpFile
  // remembers the folder at the moment of opening and checks every 300 ms whether the upload
  // dialog is gone; ListReloaded keeps the list from being loaded a second time.
  std::string out =
      "<html>\n<head>\n<title>选择文件</title>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<style type=\"text/css\">\n"
      "input[type=button]{width:5em}\n"
      "body,td,table{font-family:\"宋体\",\"SimSun\",\"WenQuanYi Zen Hei\",sans-serif;font-size:9pt}\n"
      "body{background-color:ButtonFace;margin:4px}\n"
      ".ImgOver{border-top:1px solid #FFFFFF;border-left:1px solid #FFFFFF;"
      "border-right:1px solid #999999;border-bottom:1px solid #999999}\n"
      "</style>\n<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n"
      "<body onUnload=\"CheckReturnValue();\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\">\n"
      "<tr><td><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td nowrap width=\"60\">选择目录：</td><td><select id=\"FolderSelectList\" name=\"select\" "
      "style=\"width:100%\" onChange=\"ChangeFolder(this.value);\">\n<option value=\"" +
      attrEncode(currPath) + "\" selected>" + htmlEncode(currPath) + "</option>\n</select></td>" +
      tool("../Images/Folder/R.gif", "", "关闭预览区", "ChangeViewArea(this);", "Img1") +
      tool("../Images/Folder/Back.gif", " width=\"21\" height=\"22\"", "返回上一级目录",
           "frames['FolderList'].OpenParentFolder();") +
      tool("../Images/Folder/AddFolder.gif", " width=\"19\" height=\"17\"", "添加新目录",
           "frames['FolderList'].AddFolderOperation();") +
      tool("../Images/Folder/Upfiles.gif", " width=\"21\" height=\"22\"", "上传新文件",
           uploads ? "UpFile();" : "alert('系统设定此模块不允许上传文件或你没有上传文件的权限');") +
      "</tr></table></td></tr>\n"
      "<tr><td><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td width=\"70%\"><iframe name=\"FolderList\" id=\"FolderList\" src=\"" +
      text::addressEncode(list) +
      "\" width=\"100%\" height=\"290\" frameborder=\"1\" scrolling=\"yes\" "
      "style=\"display:block;box-sizing:border-box\"></iframe></td>"
      "<td id=\"ViewArea\" width=\"30%\"><iframe name=\"PreviewArea\" id=\"PreviewArea\" src=\"Preview.asp\" "
      "width=\"100%\" height=\"290\" frameborder=\"1\" scrolling=\"auto\" "
      "style=\"display:block;box-sizing:border-box\"></iframe></td></tr></table></td></tr>\n"
      "<tr><td>URL地址：<input type=\"text\" name=\"FileUrl\" id=\"FileUrl\" style=\"width:65%\"> "
      "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onClick=\"SetFileUrl();\"> "
      "<input type=\"button\" name=\"Submit2\" value=\" 取 消 \" onClick=\"window.close();\"></td></tr>\n"
      "</table>\n</body>\n</html>\n"
      "<script language=\"JavaScript\">\nvar ChannelID=" +
      std::to_string(channel) + ";\nvar ShowVirtualPath='" + jsEncode(showVirtualPath) +
      "';\nvar displayBar=true;\n"
      "function ChangeFolder(FolderName)\n{\n"
      " frames['FolderList'].location.href='FolderFileList.asp?CurrPath='+ConsoleQueryValue(FolderName);\n}\n"
      // The list again at the folder it shows (an upload may have added
      // files): the upload dialog asks for it as it closes, or, closed
      // otherwise, the picker does when it sees the dialog gone.
      "var ListReloaded=false;\n"
      "function ReloadFolderList()\n{\n ListReloaded=true;\n ChangeFolder(frames['FolderList'].CurrPath);\n}\n"
      "function UpFile()\n{\n var Path=frames['FolderList'].CurrPath;\n"
      " var Dlg=OpenWindow('Frame.asp?ChannelID='+ChannelID+'&PageTitle=上传文件&FileName=UpFileForm.asp&Path='"
      "+ConsoleQueryValue(Path),400,200,window);\n"
      " if (!Dlg) return;\n ListReloaded=false;\n"
      " var Timer=setInterval(function(){ if (Dlg.closed) { clearInterval(Timer); if (!ListReloaded) ChangeFolder(Path); } },300);\n}\n"
      "function SetFileUrl()\n{\n var Url=document.getElementById('FileUrl').value;\n"
      " if (Url=='') { alert('请填写Url地址'); return; }\n window.returnValue=Url;\n"
      " try { if (window.opener && typeof(window.opener.SetDialogValue)=='function') window.opener.SetDialogValue(Url); }"
      " catch (e) {}\n window.close();\n}\n"
      "function CheckReturnValue()\n{\n if (typeof(window.returnValue)!='string') window.returnValue='';\n}\n"
      "function ChangeViewArea(obj)\n{\n var Area=document.getElementById('ViewArea');\n"
      " if (displayBar) { Area.style.display='none'; obj.src='../Images/Folder/L.gif'; obj.title='打开预览区'; displayBar=false; }\n"
      " else { Area.style.display=''; obj.src='../Images/Folder/R.gif'; obj.title='关闭预览区'; displayBar=true; }\n}\n"
      "</script>\n";
  write(out);
}

}  // namespace qw::common
