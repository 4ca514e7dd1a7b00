/*
 * Builds a channel's publishing page as one string and writes it at the end. The small helpers
 * nest: form() wraps the controls and the address of the run, and row() puts that form beside its
 * label. render() settles the channel and the rights first, then derives the few texts that the
 * forms share, and last adds the rows and the check scripts. What a form starts is told by Types
 * and RefreshFlag in its address.
 */
#include "common/publishing/RefreshHtml.h"

#include <string>

#include "common/generator/Refresh.h"
#include "common/publishing/PublishChannels.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/TypeFunctions.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr const char* kHint =
    "<br><font color=\"red\">提示：</font><font color=\"red\">按住\"CTRL\"或\"Shift\"键可以进行多选</font>";

// CheckForm quotes each chosen value and cuts the last comma: 12 and 15 give " '12', '15'," and
// then " '12', '15'" in FolderID. It reaches the fields through the form it is handed, so one
// function serves both folder forms, which must keep the names TempFolderID and FolderID.
// CheckTotalNumber tests only for an empty field.
constexpr const char* kScripts = R"(<script language="JavaScript">
function CheckForm(FormObj)
{
  var Str = '';
  for (var i = 0; i < FormObj.TempFolderID.options.length; i++)
  {
    if (FormObj.TempFolderID.options[i].selected) Str = Str + " '" + FormObj.TempFolderID.options[i].value + "',";
  }
  if (Str == '')
  {
    alert('请选择您要发布的(栏目)频道!');
    return false;
  }
  FormObj.FolderID.value = Str.substr(0, Str.length - 1);
  return true;
}
function CheckTotalNumber()
{
  if (document.ArticleNewForm.TotalNum.value == '')
  {
    alert('请填写新闻数量');
    document.ArticleNewForm.TotalNum.focus();
    return false;
  }
  return true;
}
</script>
)";

// One form row: the label cell and the controls.
std::string row(const std::string& label, const std::string& controls) {
  // Both texts go in as markup, so a caller must encode what needs it beforehand.
  return "<tr class=\"TableBody1\"><td width=\"20%\" align=\"right\">" + label + "</td><td>" + controls + "</td></tr>\n";
}

// `query` must end with an ampersand, because ChannelID is joined straight on to it. `channel`
// must already be encoded for an address inside an attribute.
std::string form(std::string_view name, std::string_view query, const std::string& channel, std::string_view onSubmit,
                 const std::string& body) {
  std::string out = "<form accept-charset=\"GB18030\" name=\"" + std::string(name) + "\" method=\"post\" action=\"RefreshHtmlSave.asp?" +
                    std::string(query) + "ChannelID=" + channel + "\"";
  // The handler text must begin with "return": without it the false of a check script would not
  // stop the form.
  if (!onSubmit.empty()) out += " onSubmit=\"" + std::string(onSubmit) + "\"";
  return out + ">\n" + body + "</form>\n";
}

// `field` must name an input of the form DateForm, since the script finds it as
// document.DateForm.StartDate or document.DateForm.EndDate.
std::string dateButton(std::string_view field) {
  const std::string f(field);
  return "<img src=\"../Images/date.gif\" alt=\"选择日期\" title=\"选择日期\" style=\"cursor:pointer\" "
         "onClick=\"OpenThenSetValue('../Dialog/DateDialog.asp?shownow=false',230,110,window,document.DateForm." +
         f + ");document.DateForm." + f + ".focus();\">";
}

}  // namespace

void RefreshHtml::render() {
  const std::string channelId = field("ChannelID");
  // Channels 1 to 4 test their right; another number tests none and names
  // no channel (an empty noun, no folders: no folder belongs to such a
  // number, and none of another channel is shown without its right). A
  // value that is no number is a fault of the caller.
  const publishing::PublishChannel* channel = publishing::publishChannel(channelId);
  // The login is tested before the number check, so a visitor without a login gets the refusal and
  // not the type error.
  if (!loggedIn()) services().refuse(Services::Refusal::Back);
  if (!channel && !IsNumeric(Variant(channelId)))
    raise(err::TypeMismatch, "ChannelID is not a number", "RefreshHtml");
  if (channel && !services().allowed(0, channel->code)) services().refuse(Services::Refusal::Back);

  // A known channel uses the number from the table. Any other text that passed as a number is
  // encoded for the address and then for the attribute: "7" stays "7", while the plus sign of "+7"
  // would otherwise be read as a space.
  const std::string number = channel ? std::to_string(channel->number) : text::attrEncode(text::urlEncode(channelId));
  const std::string noun(channel ? channel->noun : "");
  // One tree is fetched and put into both folder lists below, so they offer the same folders.
  const std::string options = channel ? services().folderTree("0", channel->number) : "";
  // Preset for both dates. Sent unchanged, the form covers the whole of today, because the run
  // counts the end date as a full day.
  const std::string today = text::attrEncode(FormatDateTime(Date(), vbShortDate).text());
  // Closes the value attribute and the tag of a submit button, so the text in front of it must end
  // inside an open value attribute.
  const std::string submit = "\" class=\"buttonstyle\">";

  std::string s =
      "<html>\n<head>\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>生成内容页管理</title>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" oncontextmenu=\"return false;\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
      "<tr><th class=\"TableTitle\">" + noun + "中心发布管理</th></tr>\n</table>\n";
  // With the publishing time on every page, no page is ever left as it was.
  if (Refresh::timesEveryPage(services().config("PublishInfo")))
    s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n"
         "<tr class=\"TableBody1\"><td><font color=\"red\">注意：</font>网站参数中的“页面发布时顶部信息”不是“0”，"
         "每个页面都带有它的发布时间，所以每次发布都会重新生成并改写所有页面。在网站参数中填写“0”后，"
         "没有改变的页面将不再重写。</td></tr>\n</table>\n";

  s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n"
       "<tr><td colspan=\"2\" class=\"TableTitle2\">发布" + noun + "内容页操作</td></tr>\n";
  // The preset 50 is also what the run assumes when TotalNum arrives empty.
  s += row("发布最新上传的",
           form("ArticleNewForm", "Types=Content&RefreshFlag=New&", number, "return CheckTotalNumber();",
                "<input name=\"TotalNum\" type=\"text\" id=\"TotalNum\" value=\"50\" size=\"8\" "
                "onBlur=\"CheckNumber(this,'" + noun + "');\"> 篇" + noun +
                    " <input type=\"submit\" name=\"Submit2\" value=\" 发 布 &gt;&gt;" + submit + "\n"));
  // The date fields are read-only to typing; the picture button beside each one opens the date
  // dialog for it.
  s += row("按日期发布",
           form("DateForm", "Types=Content&RefreshFlag=Date&", number, "",
                "从 <input name=\"StartDate\" type=\"text\" id=\"StartDate\" value=\"" + today + "\" size=\"12\" readonly> " +
                    dateButton("StartDate") + " 到 <input name=\"EndDate\" type=\"text\" id=\"EndDate\" value=\"" + today +
                    "\" size=\"12\" readonly> " + dateButton("EndDate") + " 的" + noun +
                    " <input type=\"submit\" name=\"Submit23\" value=\" 发 布 &gt;&gt;" + submit + "\n"));
  // The list itself is for the eye and the script: the run reads the hidden FolderID, which stays
  // empty until CheckForm fills it on sending.
  s += row("按" + noun + "栏目发布",
           form("ClassForm", "Types=Content&RefreshFlag=Folder&", number, "return CheckForm(this);",
                "<input name=\"FolderID\" type=\"hidden\" id=\"FolderID\">\n<select name=\"TempFolderID\" size=\"8\" multiple "
                "style=\"width:260px\">\n" + options + "</select>\n<input type=\"submit\" name=\"Submit22\" value=\" 发布选中栏目的" +
                    noun + " &gt;&gt;" + submit + kHint + "\n"));
  s += row("发布所有" + noun + "页面",
           form("AllForm", "Types=Content&RefreshFlag=All&", number, "",
                "<input type=\"submit\" name=\"SubmitAll\" value=\"发布所有页面 &gt;&gt;" + submit + "\n"));
  s += "</table>\n";

  s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n"
       "<tr><td colspan=\"2\" class=\"TableTitle2\">发布栏目(频道）操作</td></tr>\n";
  // Differs from the folder form above in Types=Folder: here the pages of the chosen folders are
  // built, there the items inside them.
  s += row("栏目(频道）发布",
           form("FolderForm", "Types=Folder&RefreshFlag=Folder&", number, "return CheckForm(this);",
                "<input name=\"FolderID\" type=\"hidden\" id=\"FolderID\">\n<select name=\"TempFolderID\" size=\"10\" multiple "
                "style=\"width:260px\">\n" + options + "</select>\n<input type=\"submit\" name=\"Submit222\" value=\" 发布选中栏目(频道) &gt;&gt;" +
                    submit + kHint + "\n"));
  s += row("发布全部栏目",
           form("FolderAllForm", "Types=Folder&RefreshFlag=All&", number, "",
                "<input type=\"submit\" name=\"Submit2222\" value=\" 发布全部栏目(频道) &gt;&gt;" + submit + "\n"));
  s += "</table>\n</body>\n</html>\n";
  // The functions are called only when a form is sent, so it is enough that they come last on the
  // page.
  s += kScripts;
  write(s);
}

}  // namespace qw::common
