/*
 * Builds the add and edit forms of a channel folder and writes each as one string. writeAdd and
 * writeEdit gather their values into a View: the first from defaults and the parent's row, the
 * second from the folder's stored row. writePage turns that View into HTML, choosing fields by its
 * top and edit flags, and appends the output of scripts, which holds the preview and the checks
 * made before submitting. The database is read while the View is filled, so a refusal or a missing
 * row is dealt with before any of the form is written.
 */
#include "common/folders/FolderForm.h"

#include <cmath>

#include "common/folders/ChannelFolder.h"
#include "host/core/DateFunctions.h"
#include "host/core/Random.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

// Constant tables: loading the module must run no code of ours.
constexpr std::string_view kIndexNames[] = {"index.html",   "index.htm",    "index.shtm",
                                                   "index.shtml",  "default.html", "default.htm",
                                                   "default.shtm", "default.shtml", "index.asp"};
constexpr std::string_view kExtensions[] = {".html", ".htm", ".shtm", ".shtml", ".asp"};

// The value is encoded here but the name is not, so names must be fixed text. Callers pass raw
// values; encoding them beforehand would double the escapes.
std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + attrEncode(value) + "\">\n";
}

// Label and control go in as finished markup, since some labels hold tags; callers encode whatever
// part of them is data.
std::string row(std::string_view label, const std::string& control) {
  return "<tr><td width=\"30%\" align=\"right\">" + std::string(label) + "</td><td>" + control + "</td></tr>\n";
}

// The options must already be option tags, and extra is raw attribute text that needs its own
// leading space, as in " disabled".
std::string select(std::string_view name, const std::string& options, std::string_view extra = "") {
  return "<select name=\"" + std::string(name) + "\"" + std::string(extra) + ">\n" + options + "</select>";
}

// The clock is read once, so year, month and day belong to the same moment even around midnight.
FolderMarkup::Today today() {
  Variant now = Now();
  return {Year(now).lng(), Month(now).lng(), Day(now).lng()};
}

}  // namespace

// What one page shows; the engine writes it.
struct FolderForm::View {
  // hiddenFields and the option and template strings are finished markup that writePage inserts as
  // they are. The folder names, domain and order are plain text that it encodes, so the two kinds
  // must not be mixed.
  long channel = 0;
  bool top = true, edit = false;
  std::string formName, action, legend, word, itemWord, submit;
  std::string hiddenFields, parentOptions;
  std::string folderName, englishName;
  // The add page leaves this default, so a new top folder starts with its navigation shown.
  long topFlag = 1;
  std::string folderTemplates, articleTemplates, indexOptions, extOptions;
  // The add page keeps this value, and head writes the same 9 into its onload call; change both
  // together or the preview will not match the marked option.
  long scheme = 9;
  std::string domain, order;
};

std::string FolderForm::folderList(const std::string& folderId, long channel) {
  // Built on each request (one indexed query per level): a cached list
  // would keep offering deleted folders and miss new ones, and Application
  // values differ between the servers of one site.
  return p_.services().folderTree(folderId, static_cast<int>(channel));
}

std::vector<FolderMarkup::Template> FolderForm::templates(long channel, int type) {
  // Callers pass type 1 for a top folder's page, 2 for a lower folder's and 3 for the article
  // page. A channel with no templates of that type gives an empty vector.
  auto rs = p_.db().query(
      "SELECT TemplateID, TemplateName, IsDefault FROM QW_Template WHERE ChannelID = ? AND TemplateType = ? "
      "ORDER BY TemplateID",
      {Variant(channel), Variant(type)});
  std::vector<FolderMarkup::Template> out;
  for (; !rs->eof(); rs->moveNext())
    out.push_back({rs->field(0).lng(), rs->field(1).text(), equals(rs->field(2), Variant(1))});
  return out;
}

void FolderForm::writeAdd(long channel, const std::string& folderId, const std::string& formPage,
                          const std::string& word, const std::string& itemWord) {
  // The caller tests the add right; a visitor is refused here too, before
  // the templates or the parent folder are read.
  if (!p_.loggedIn()) p_.services().refuse(Services::Refusal::Close);
  View v;
  v.channel = channel;
  // The text "0" as folder ID means there is no parent; anything else is looked up as the parent
  // folder.
  v.top = folderId == "0";
  v.formName = "CreateFolderForm";
  v.action = formPage;
  v.legend = "创建新" + word;
  v.word = word;
  v.itemWord = itemWord;
  v.submit = " 确 定 ";
  std::optional<FolderRecord> parent;
  if (!v.top) {
    v.parentOptions = folderList(folderId, channel);
    parent = FolderRecord::find(p_.db(), folderId, channel);
  }
  // Stands in when there is no parent row, so the fields below need no test of their own. It has
  // to outlive pr, which may refer to it.
  FolderRecord none;
  const FolderRecord& pr = parent ? *parent : none;
  // The new folder lies one level below its parent: a parent with tj 2 gives 3, and without a
  // parent row the value is 1.
  v.hiddenFields = hidden("FolderID", folderId) + hidden("folder", pr.folder) + hidden("ts", pr.ts) +
                   hidden("tj", std::to_string(parent ? pr.tj + 1 : 1));
  // The 0 takes the place of the stored template ID that the edit page passes, since a new folder
  // has none yet.
  v.folderTemplates = FolderMarkup::templateOptions(templates(channel, v.top ? 1 : 2), 0,
                                                    "请先添加" + itemWord + "频道首页模板");
  v.articleTemplates = FolderMarkup::templateOptions(templates(channel, 3), 0, "请先添加" + itemWord + "页模板");
  v.indexOptions = FolderMarkup::nameOptions(kIndexNames, "index.htm", false);
  v.extOptions = FolderMarkup::nameOptions(kExtensions, ".html", false);
  // A lower folder takes over its parent's domain; writePage sends it as a hidden field instead of
  // showing an input.
  v.domain = v.top ? "" : pr.folderDomain;
  v.order = "0";
  writePage(v);
}

void FolderForm::writeEdit(long channel, const std::string& folderId, const std::string& itemWord,
                           const FolderEditRights& rights) {
  if (!p_.loggedIn()) p_.services().refuse(Services::Refusal::Close);
  auto row = FolderRecord::find(p_.db(), folderId, channel);
  if (!row) {
    p_.write("参数错误!");
    return;
  }
  // The row is read first because the code of the right depends on the folder as stored, not on
  // anything the request says about it.
  if (!p_.services().allowed(channel, rights.codeFor(*row))) p_.services().refuse(Services::Refusal::Close);
  View v;
  v.channel = channel;
  v.top = row->isTop();
  v.edit = true;
  v.word = v.top ? "频道" : "栏目";
  v.formName = "EditFolderForm";
  // The form posts back to the script that showed it, and the hidden action field with the value
  // edit travels along.
  v.action = p_.request().ServerVariables("SCRIPT_NAME").text();
  v.legend = "编辑" + v.word;
  v.itemWord = itemWord;
  v.submit = " 编 辑 ";
  if (!v.top) v.parentOptions = folderList(row->tn, channel);
  v.hiddenFields = hidden("ParentID", row->tn) + hidden("FolderID", row->id) + hidden("action", "edit");
  v.folderName = row->folderName;
  v.englishName = row->englishName();
  v.topFlag = row->topFlag;
  v.folderTemplates = FolderMarkup::templateOptions(templates(channel, v.top ? 1 : 2), row->folderTemplateID,
                                                    "请先添加模板");
  v.articleTemplates = FolderMarkup::templateOptions(templates(channel, 3), row->articleTemplateID,
                                                     "请先添加" + itemWord + "模板");
  v.indexOptions = FolderMarkup::nameOptions(kIndexNames, row->folderFsoIndex, true);
  v.extOptions = FolderMarkup::nameOptions(kExtensions, row->articleFnameType, true);
  v.scheme = row->articleFsoType;
  v.domain = row->folderDomain;
  v.order = std::to_string(row->folderOrder);
  writePage(v);
  // Closed last, since the folder row, the parent list and the template queries have all used the
  // connection by now.
  p_.closeDb();
}

// The add page starts its preview from onload with scheme 9. The edit page passes false, because
// scripts writes a call with the stored scheme instead.
std::string FolderForm::head(const std::string& title, bool loadPreview) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
         "<title>" + htmlEncode(title) + "</title>\n"
         "<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\">\n"
         "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n"
         "<body scroll=\"no\" topmargin=\"0\" leftmargin=\"0\"" +
         std::string(loadPreview ? " onload=\"SelectArticleFsoType('9');\"" : "") + ">\n";
}

void FolderForm::writePage(const View& v) {
  const std::string& w = v.itemWord;
  std::string out = head(v.legend, !v.edit);
  // The page is declared gb2312, but the form posts in GB18030, a superset, so characters outside
  // gb2312 can still be sent as themselves.
  out += "<form accept-charset=\"GB18030\" name=\"" + v.formName + "\" method=\"post\" action=\"" + text::addressEncode(v.action) + "\">\n";
  out += "<fieldset><legend>" + htmlEncode(v.legend) + "</legend>\n" + v.hiddenFields;
  out += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n";
  // Browsers do not submit a disabled select, so on the edit page the parent ID travels in the
  // hidden ParentID field and this list is for display.
  if (!v.top)
    out += row("父栏目：", select(v.edit ? "TreeParentID" : "parentID", v.parentOptions, v.edit ? " disabled" : "") +
                              (v.edit ? " 不能改" : ""));
  out += row(htmlEncode(v.word) + "名称：",
             "<input name=\"FolderName\" type=\"text\" size=\"30\" title=\"请输入栏目名称\" value=\"" +
                 attrEncode(v.folderName) + "\"> 概括性的说明文字");
  // The disabled input is not submitted either, so an edit posts no English name.
  if (v.edit)
    out += row("英文名称：", "<input name=\"Folder_add\" id=\"folder_add\" type=\"text\" size=\"30\" disabled value=\"" +
                                attrEncode(v.englishName) + "\">");
  else
    out += row("英文名称：",
               "<input name=\"FolderEname\" type=\"text\" size=\"30\" "
               "title=\"英文名称：不能带\\/：*？“ &lt; &gt; | 等特殊符号\"> 不能改");
  // Any stored flag other than 1 marks the second button, so one of the two is checked whatever
  // the row holds.
  if (v.top)
    out += row(v.edit ? "是否显示频道顶部导航：" : "频道顶部导航：",
               std::string("<input type=\"radio\" name=\"TopFlag\" value=\"1\"") + (v.topFlag == 1 ? " checked" : "") +
                   ">显示 <input type=\"radio\" name=\"TopFlag\" value=\"0\"" + (v.topFlag != 1 ? " checked" : "") +
                   ">不显示");
  out += row(v.top ? "频道首页模板：" : "栏目模板：", select("FolderTemplateID", v.folderTemplates));
  out += row("生成的" + htmlEncode(v.word) + (v.edit ? "首页名称： " : "首页文件："), select("FolderFsoIndex", v.indexOptions));
  out += row(htmlEncode(w) + "页模板：", select("ArticleTemplateID", v.articleTemplates));
  out += row("生成的" + htmlEncode(w) + "页扩展名：", select("ArticleFnameType", v.extOptions));
  out += row(v.edit ? std::string("生成格式：") : htmlEncode(w) + "生成路径格式：",
             select("ArticleFsoType", FolderMarkup::schemeOptions(v.scheme, today()),
                    " style=\"width:200px\" onchange=\"SelectArticleFsoType(this.value);\""));
  out += "<tr><td colspan=\"2\" align=\"center\"><b><span id=\"ShowAS1\"></span></b></td></tr>\n";
  // Both branches give the form a FolderDomain field, so the post carries one for a lower folder
  // too.
  if (v.top)
    out += row(v.edit ? "绑定域名：" : "绑定域名<font color=red>(子域名)</font><br><font color=blue>仅对第一级栏目有效</font>",
               "<input name=\"FolderDomain\" type=\"text\" size=\"30\" value=\"" + attrEncode(v.domain) +
                   "\"> 如：http://news.example.com/");
  else
    out += hidden("FolderDomain", v.domain);
  out += row(htmlEncode(v.word) + "系号：", "<input name=\"FolderOrder\" id=\"FolderOrder2\" type=\"text\" value=\"" +
                                              attrEncode(v.order) + "\"> 请输入1000以内的" + htmlEncode(v.word) + "系号");
  out += "<tr><td colspan=\"2\" align=\"center\"><input type=\"button\" name=\"Submit\" value=\"" + v.submit +
         "\" onclick=\"CheckForm();\"> <input type=\"button\" name=\"Submit2\" value=\" 取 消 \" "
         "onclick=\"window.close();\"></td></tr>\n</table>\n</fieldset>\n</form>\n";
  out += FolderMarkup::notes(w);
  out += "</body>\n</html>\n";
  // Appended after the form, so the form and the preview span exist when the script runs.
  out += scripts(v);
  p_.write(out);
}

std::string FolderForm::scripts(const View& v) {
  // One length for every random part of the preview: 5 to 14 characters.
  long n = static_cast<long>(std::floor(10 * Rnd().dbl() + 5));
  // Rnd gives a value from 0 up to but not including 1: 0 leads to 5, 0.73 to floor(12.3) = 12,
  // and 0.99 to 14.
  std::string digits = p_.services().randomDigits(static_cast<int>(n));
  std::string chars = p_.services().randomLetters(static_cast<int>(n));
  std::string domain = p_.services().channelDomain(static_cast<int>(v.channel));
  std::string word = jsEncode(v.word), f = "document." + v.formName;
  std::string out = "<script language=\"JavaScript\">\n";
  // This call stands before the preview functions in the text, which works because a function
  // declared anywhere in a script block is known from the block's start.
  if (v.edit) out += "SelectArticleFsoType('" + std::to_string(v.scheme) + "');\n";
  out += FolderMarkup::previewScript(v.formName, domain, today(), digits, chars);
  // The checks run in order, and the first that fails returns before the submit.
  out += "function CheckForm()\n{\n var form=" + f + ";\n";
  out += " if (form.FolderName.value==''){alert('请输入" + word + "的中文名称!');form.FolderName.focus();return;}\n";
  out += " if (form.FolderName.value.length>50){alert('" + word +
         "中文名称不能超过25个汉字(50个英文字符)!');form.FolderName.focus();return;}\n";
  // The edit form has no FolderEname input, so writing these checks there would stop CheckForm
  // with a script error.
  if (!v.edit) {
    out += " if (form.FolderEname.value==''){alert('请输入" + word + "的英文名称!');form.FolderEname.focus();return;}\n";
    out += " if (!CheckEnglishStr(form.FolderEname,'" + word + "的英文名称')) return;\n";
  }
  out += " if (!CheckNumber(form.FolderOrder,'" + word + "系号')) return;\n";
  // The browser collects the values at submit, so the reset after it clears the inputs without
  // touching what is sent.
  out += " form.submit();\n form.reset();\n}\n</script>\n";
  return out;
}

}  // namespace qw::common
