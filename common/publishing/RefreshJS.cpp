/*
 * Builds the form page on which an administrator picks the system snippet folders to publish. The
 * permission test comes first, then the folder tree is turned into one string of option elements,
 * and the page is written in a single call around that string. The tree is read recursively, one
 * query per folder listed, starting from parent "0". The browser script packs the chosen values
 * into the hidden FolderID field, which RefreshJSSave takes apart again.
 */
#include "common/publishing/RefreshJS.h"

#include <utility>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Levels 1 to 32 are listed; folders deeper than that are left out of the list without a message.
constexpr int kMaxDepth = 32;  // a folder row naming its own descendant as parent ends here

}  // namespace

// Appends the options depth first: each folder is followed at once by its own subtree, so the flat
// list reads as a tree. The caller starts at depth 1, and `out` is only added to.
void RefreshJS::folderOptions(const std::string& parentId, int depth, std::string& out) {
  if (depth > kMaxDepth) return;
  // The whole level is read before the recursion starts. The recordset is then finished before the
  // next level's query runs, and the size of the list tells which folder is the last one.
  std::vector<std::pair<std::string, std::string>> folders;
  for (auto rs = db().query("SELECT ID, FolderName FROM QW_LabelFolder WHERE FolderType = 2 AND ParentID = ? "
                            "ORDER BY AddDate DESC, ID",
                            {Variant(parentId)});
       !rs->eof(); rs->moveNext())
    folders.emplace_back(rs->field("ID").text(), rs->field("FolderName").text());
  for (size_t i = 0; i < folders.size(); ++i) {
    std::string marks;
    // Top-level folders get no marks. At depth 3 the loop runs once, so the last folder of a level
    // gets one bar and then the corner "└", and the others get one bar and "├".
    if (depth > 1) {
      for (int d = 0; d < depth - 2; ++d) marks += "&nbsp;&nbsp;│";
      marks += i + 1 == folders.size() ? "&nbsp;&nbsp;└ " : "&nbsp;&nbsp;├ ";
    }
    out += "<option value=\"" + text::attrEncode(folders[i].first) + "\">" + marks + text::htmlEncode(folders[i].second) +
           "</option>\n";
    folderOptions(folders[i].first, depth + 1, out);
  }
}

void RefreshJS::render() {
  // No return follows, so the page relies on refuse to end the request.
  if (!services().allowed(0, "QWRF10007")) services().refuse(Services::Refusal::Back);
  std::string options = "<option value=\"0\" style=\"color:red\">根目录</option>\n";
  folderOptions("0", 1, options);
  // CheckForm turns chosen values 0 and 7 into " '0', '7'": each gets a blank, quotes and a comma,
  // and the last comma is cut off. The separators must stay ones that publishing::folderIds
  // strips.
  write("<html>\n<head>\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>生成JS管理</title>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\">\nfunction CheckForm(FormObj)\n{\n  var Str = '';\n"
        "  for (var i = 0; i < FormObj.TempFolderID.options.length; i++)\n  {\n"
        "    if (FormObj.TempFolderID.options[i].selected) Str = Str + \" '\" + FormObj.TempFolderID.options[i].value + \"',\";\n"
        "  }\n  if (Str == '')\n  {\n    alert('请选择您要发布的频道JS!');\n    return false;\n  }\n"
        "  FormObj.FolderID.value = Str.substr(0, Str.length - 1);\n  return true;\n}\n</script>\n</head>\n"
        "<body topmargin=\"0\" leftmargin=\"0\" oncontextmenu=\"return false;\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><th class=\"TableTitle\">系统JS发布管理</th></tr>\n</table>\n"
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><td colspan=\"2\" class=\"TableTitle2\">发布系统JS操作</td></tr>\n"
        "<tr><td width=\"20%\" align=\"right\">按系统JS目录发布</td><td>\n"
        "<form accept-charset=\"GB18030\" name=\"ClassForm\" method=\"post\" action=\"RefreshJSSave.asp?RefreshFlag=Folder\" onSubmit=\"return CheckForm(this);\">\n"
        "<input name=\"FolderID\" type=\"hidden\" id=\"FolderID\">\n"
        "<select name=\"TempFolderID\" size=\"12\" multiple style=\"width:260px\">\n" +
        options +
        "</select>\n<input type=\"submit\" name=\"Submit22\" value=\" 发布选中目录的JS &gt;&gt;\" class=\"buttonstyle\">\n"
        "<font color=\"red\">提示：</font><font color=\"red\">按住“CTRL”或“Shift”键可以进行多选</font>\n</form>\n</td></tr>\n"
        "<tr><td align=\"right\">发布所有系统JS</td><td>\n"
        "<form accept-charset=\"GB18030\" name=\"AllForm\" method=\"post\" action=\"RefreshJSSave.asp?RefreshFlag=All\">\n"
        "<input type=\"submit\" name=\"SubmitAll\" value=\"发布所有系统JS &gt;&gt;\" class=\"buttonstyle\">\n</form>\n"
        "</td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
