/*
 * Builds the form page for the special-topic jobs. After the permission test, the channels and
 * their top-level folders are read once into a string of options, which both folder forms share.
 * Small helpers wrap the forms in table rows, and each form's action address carries the Types
 * and, except for the home page, the RefreshFlag by which RefreshTopicsSave picks its job.
 */
#include "common/publishing/RefreshTopics.h"

#include <utility>
#include <vector>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Shown beside both folder lists; it is markup and goes out as it stands.
constexpr const char* kHint =
    "<font color=\"red\">提示：</font><br><font color=\"red\">按住“CTRL”或“Shift”键可以进行多选</font>\n";

// A labelled row holding one form.
std::string formRow(std::string_view label, std::string_view form) {
  // Label and form are inserted without encoding, so callers pass finished markup, not text from
  // the database.
  return "<tr><td width=\"20%\" align=\"right\">" + std::string(label) + "</td><td>\n" + std::string(form) +
         "</td></tr>\n";
}

// One multiple-choice form. `types` becomes part of the action address and `options` must already
// be encoded, since nothing is encoded here. The select itself is named TempFolderID; the job
// reads the hidden FolderID, which CheckForm fills just before the form is sent.
std::string folderForm(std::string_view name, std::string_view types, std::string_view button,
                       const std::string& options) {
  return "<form accept-charset=\"GB18030\" name=\"" + std::string(name) + "\" method=\"post\" action=\"RefreshSpecialSave.asp?Types=" +
         std::string(types) +
         "&RefreshFlag=Folder\" onSubmit=\"return CheckForm(this);\">\n"
         "<input name=\"FolderID\" type=\"hidden\" id=\"FolderID\">\n"
         "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>\n"
         "<select name=\"TempFolderID\" size=\"8\" multiple style=\"width:300px\">\n" +
         options +
         "</select>\n</td><td valign=\"bottom\">&nbsp;<input type=\"submit\" name=\"Submit22\" value=\"" +
         std::string(button) + "\" class=\"buttonstyle\"><br>\n" + kHint + "</td></tr></table>\n</form>\n";
}

// A form with just a button, as the whole job is described by `action`. The page holds three forms
// with the name AllForm, so a script could not tell them apart by that name; none of the scripts
// written here refers to it.
std::string allForm(std::string_view action, std::string_view button) {
  return "<form accept-charset=\"GB18030\" name=\"AllForm\" method=\"post\" action=\"" + std::string(action) +
         "\">\n<input type=\"submit\" name=\"SubmitAll\" value=\"" + std::string(button) +
         "\" class=\"buttonstyle\">\n</form>\n";
}

std::string heading(std::string_view text) {
  return "<tr><td colspan=\"2\" class=\"TableTitle2\">" + std::string(text) + "</td></tr>\n";
}

}  // namespace

// Returns the options as encoded markup, ready to insert. A channel without folders still gets its
// own red line.
std::string RefreshTopics::channelSpecialFolderList() {
  // The channels are collected first, so that their recordset is finished before a folder query is
  // run for each of them.
  std::vector<std::pair<long long, std::string>> channels;
  for (auto rs = db().query("SELECT ChannelID, ChannelName FROM QW_Channel WHERE ChannelStatus = 1 ORDER BY ChannelID");
       !rs->eof(); rs->moveNext())
    channels.emplace_back(rs->field("ChannelID").int64(), rs->field("ChannelName").text());
  std::string out;
  for (const auto& [id, name] : channels) {
    // The channel line serves as a heading. Its value is the bare channel number, which CheckForm
    // recognises by its length and leaves out of the list.
    out += "<option value=\"" + std::to_string(id) + "\" style=\"color:red\">" + text::htmlEncode(name) + "</option>\n";
    // TN = '0' keeps the top-level folders and DelTF = 0 the live ones. The ID after FolderOrder
    // keeps the sequence fixed when two folders share an order number.
    for (auto rs = db().query("SELECT ID, FolderName FROM QW_Class WHERE ChannelID = ? AND TN = '0' AND DelTF = 0 "
                              "ORDER BY FolderOrder, ID",
                              {Variant(id)});
         !rs->eof(); rs->moveNext())
      out += "<option value=\"" + text::attrEncode(rs->field("ID").text()) + "\">&nbsp;&nbsp;&nbsp;" +
             text::htmlEncode(trimmedText(rs->field("FolderName"))) + "[专题]</option>\n";
  }
  return out;
}

void RefreshTopics::render() {
  if (!services().allowed(0, "QWRF10006")) services().refuse(Services::Refusal::Back);
  // Read once and used in both folder forms, so the two lists are the same and the queries are not
  // repeated.
  const std::string options = channelSpecialFolderList();
  // CheckForm takes only values longer than two characters. Choosing channel "1" alone therefore
  // leaves Str empty and brings up the alert. This depends on channel numbers having at most two
  // digits and folder IDs at least three characters. CheckTotalNumber tests only for an empty
  // field; whether the text is a whole number is decided in RefreshTopicsSave, where an empty
  // TotalNum counts as 20, the same as the value filled in here.
  write("<html>\n<head>\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>生成专题管理</title>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\">\nfunction CheckTotalNumber()\n{\n"
        "  if (document.SpecialNewForm.TotalNum.value == '')\n  {\n    alert('请填写专题数量');\n"
        "    document.SpecialNewForm.TotalNum.focus();\n    return false;\n  }\n  return true;\n}\n"
        "function CheckForm(FormObj)\n{\n  var Str = '';\n"
        "  for (var i = 0; i < FormObj.TempFolderID.options.length; i++)\n  {\n"
        "    var Option = FormObj.TempFolderID.options[i];\n"
        "    if (Option.selected && Option.value.length > 2) Str = Str + \" '\" + Option.value + \"',\";\n"
        "  }\n  if (Str == '')\n  {\n    alert('请选择您要发布的频道专题!');\n    return false;\n  }\n"
        "  FormObj.FolderID.value = Str.substr(0, Str.length - 1);\n  return true;\n}\n</script>\n</head>\n"
        "<body topmargin=\"0\" leftmargin=\"0\" oncontextmenu=\"return false;\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><th class=\"TableTitle\">专题发布管理</th></tr>\n</table>\n"
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n" +
        heading("发布专题页操作") +
        formRow("发布最新上传的",
                "<form accept-charset=\"GB18030\" name=\"SpecialNewForm\" method=\"post\" action=\"RefreshSpecialSave.asp?Types=Special&RefreshFlag=New\" "
                "onSubmit=\"return CheckTotalNumber();\">\n"
                "<input name=\"TotalNum\" type=\"text\" id=\"TotalNum\" value=\"20\" size=\"8\" "
                "onBlur=\"CheckNumber(this,'专题数量');\"> 个专题\n"
                "<input type=\"submit\" name=\"Submit2\" value=\" 发 布 &gt;&gt;\" class=\"buttonstyle\">\n</form>\n") +
        formRow("按频道分类发布", folderForm("ClassForm", "Special", " 发布选中的专题 &gt;&gt;", options)) +
        formRow("发布所有专题页", allForm("RefreshSpecialSave.asp?Types=Special&RefreshFlag=All", "发布所有专题 &gt;&gt;")) +
        heading("发布终级频道专题汇总页操作") +
        formRow("按频道分类发布",
                folderForm("ChannelSpecialForm", "ChannelSpecial", " 发布选中的频道专题汇总页 &gt;&gt;", options)) +
        formRow("发布所有频道专题汇总页", allForm("RefreshSpecialSave.asp?Types=ChannelSpecial&RefreshFlag=All",
                                                   "发布所有频道专题汇总页 &gt;&gt;")) +
        heading("发布专题首页操作") +
        formRow("发布专题首页", allForm("RefreshSpecialSave.asp?Types=Index", "发布专题首页 &gt;&gt;")) +
        "</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
