/*
 * Shows the subfolders and template files of one folder as an HTML page for a picker dialog.
 * render refuses a request without a login, settles the current path, opens that folder through
 * the file-system object and builds a row for each subfolder and each file whose extension passes
 * the filter. The script at the end of the page marks the chosen entry, opens subfolders by
 * requesting the page again with a longer path, and keeps the parent window's folder list in step.
 */
#include "common/folders/FolderList.h"

#include "cms/TemplatePickerPath.h"
#include "host/core/StringFunctions.h"
#include "host/fs/File.h"
#include "host/fs/Folder.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;
using text::htmlEncode;

// Written in lower case to match what extensionOf returns.
constexpr std::string_view kTemplateTypes = "htm,html,shtml";

std::string dateText(double serial) { return htmlEncode(Variant::date(serial).text()); }

}  // namespace

// "Index.HTM" gives "htm" and "a.b.html" gives "html". A name without a dot comes back whole in
// lower case, and a name ending in a dot gives an empty string.
std::string FolderList::extensionOf(const std::string& name) {
  size_t dot = name.rfind('.');
  return LCase(Variant(dot == std::string::npos ? name : name.substr(dot + 1))).text();
}

void FolderList::render() {
  // Only an administrator may look into the template folder.
  if (!loggedIn()) services().refuse(Services::Refusal::Close);
  // The request field is only a proposal: the path returned here is the one that is opened on disk
  // and handed to the client script.
  const std::string currPath = cms::TemplatePickerPath::current(*this, field("CurrPath"));
  std::string progId = services().config("FsoObjName");
  if (progId.empty()) progId = "Scripting.FileSystemObject";
  Variant fso(server().CreateObject(progId));
  // Nothing here catches errors, so a folder that cannot be opened ends render with an error
  // instead of an empty list.
  Variant folderObj = qw::call(fso, "GetFolder", server().MapPath(currPath));
  auto folder = as<fs::Folder>(folderObj);
  // The program ID comes from the settings, so the object behind it may not yield the expected
  // folder type; without this test the loops would use a null pointer.
  if (!folder) raise(err::ObjectRequired, "the file-system object gave no folder", "FolderList");

  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\">\n"
      // The marked entry must stand out: it is the dialog's choice.
      "<style>.FolderItem,.FolderSelectItem{padding:1px 3px;cursor:default;white-space:nowrap}"
      ".FolderSelectItem{background:#316ac5;color:#ffffff}</style>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" scroll=\"yes\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\n<tr>"
      "<td align=\"center\" class=\"sort\" height=\"20\"><font color=\"#000000\">名称</font></td>"
      "<td align=\"center\" class=\"sort\" height=\"20\"><font color=\"#000000\">类型</font></td>"
      "<td align=\"center\" class=\"sort\" height=\"20\"><font color=\"#000000\">修改日期</font></td></tr>\n";
  auto subFolders = folder->subFolders();  // the range must outlive the loop
  for (const auto& sub : *subFolders) {
    std::string name = sub->name();
    // The Path attribute holds the bare name; OpenFolder in the script joins it to CurrPath.
    out += "<tr title=\"双击鼠标进入此目录\"><td><img src=\"../Images/Folder/folderclosed.gif\" width=\"24\" "
           "height=\"22\" align=\"absmiddle\"><span class=\"FolderItem\" Path=\"" +
           attrEncode(name) + "\" onclick=\"SelectFolder(this);\" ondblclick=\"OpenFolder(this);\">" +
           htmlEncode(name) + "</span></td><td align=\"center\">目录</td><td align=\"center\">" +
           dateText(sub->dateLastModified()) + "</td></tr>\n";
  }
  auto files = folder->files();
  for (const auto& file : *files) {
    std::string name = file->name();
    // Subfolders are listed without a filter, but a file with another extension is skipped before
    // its row is begun.
    if (!services().fileShown(kTemplateTypes, extensionOf(name))) continue;
    // A click marks the file and stores its name in this frame; a double click then calls the
    // parent window's own SelectFile.
    out += "<tr title=\"单击选择文件\"><td><img src=\"../Images/Folder/Blank.gif\" width=\"3%\" height=\"1\">"
           "<span class=\"FolderItem\" File=\"" +
           attrEncode(name) + "\" onclick=\"SelectFile(this);\" ondblclick=\"parent.SelectFile();\">" +
           htmlEncode(name) + "</span></td><td align=\"center\">" + htmlEncode(file->type()) +
           "</td><td align=\"center\">" + dateText(file->dateLastModified()) + "</td></tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  // OpenFolder adds a slash unless the current path is "/": "/" and "a" give "/a", while "/T" and
  // "a" give "/T/a". Setting location.href does not stop the running function, so AddFolderList
  // still runs; it selects the path if the parent's list has it and appends it otherwise.
  out += "<script language=\"JavaScript\">\nvar CurrPath='" + text::jsEncode(currPath) +
         "';\nvar FileName='';\n"
         "function MarkItem(Obj)\n{\n var spans=document.getElementsByTagName('span');\n"
         " for (var i=0;i<spans.length;i++) if (spans[i].className=='FolderSelectItem') spans[i].className='FolderItem';\n"
         " Obj.className='FolderSelectItem';\n}\n"
         "function SelectFile(Obj)\n{\n MarkItem(Obj);\n FileName=Obj.getAttribute('File');\n}\n"
         "function SelectFolder(Obj)\n{\n MarkItem(Obj);\n}\n"
         "function OpenFolder(Obj)\n{\n var Path=(CurrPath=='/')?CurrPath+Obj.getAttribute('Path'):CurrPath+'/'+"
         "Obj.getAttribute('Path');\n location.href='FolderList.asp?CurrPath='+Path;\n"
         " AddFolderList(parent.document.getElementById('FolderSelectList'),Path,Path);\n}\n"
         "function AddFolderList(SelectObj,Label,LabelContent)\n{\n if (!SearchOptionExists(SelectObj,Label))\n {\n"
         "  var o=document.createElement('option');\n  o.text=Label;\n  o.value=LabelContent;\n"
         "  SelectObj.options.add(o);\n  SelectObj.selectedIndex=SelectObj.options.length-1;\n }\n}\n"
         "function SearchOptionExists(Obj,SearchText)\n{\n for (var i=0;i<Obj.options.length;i++)\n"
         "  if (Obj.options[i].text==SearchText) {Obj.selectedIndex=i;return true;}\n return false;\n}\n"
         "</script>\n";
  // The page goes out in one piece, so an error while reading the folder leaves no half-built
  // table behind.
  write(out);
}

}  // namespace qw::common
