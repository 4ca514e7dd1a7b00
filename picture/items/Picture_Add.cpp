/*
 * Turns one request into one HTML form. The action's branch fills v, a map of texts by column,
 * from fixed values and the Session or from the stored row; the folder query then completes the
 * defaults, and one long expression reads v back into the markup. The refusals and alerts have no
 * return after them, so the lines that follow count on those calls ending the page. The tabs, the
 * picture list and the preview are worked by client script.
 */
#include "picture/items/Picture_Add.h"


#include "cms/Channel.h"
#include "cms/ItemForm.h"
#include "cms/LeftPanel.h"
#include "cms/UploadArea.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Session.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::picture {

namespace {

// One escape for each place a value can stand, applied from the inside out: u for a part of an
// address, js for a quoted script string, a for an attribute. So js(u(id)) suits an address in a
// script element, a(js(x)) a script string inside onclick, and a(u(x)) an address in an attribute.
std::string a(const std::string& s) { return text::attrEncode(s); }
std::string js(const std::string& s) { return text::jsEncode(s); }
std::string u(const std::string& s) { return text::urlEncode(s); }
using cms::formCheckbox;

// Must equal the form's name in the markup below, which the onclick handlers also spell out as
// document.PictureForm.
constexpr const char* kForm = "PictureForm";

}  // namespace

void Picture_Add::render() {
  write(cms::panelIdleScript());
  const cms::Channel& channel = cms::requiredOpenChannel(2);
  qw::Request& rq = request();
  const std::string action = trimmedText(rq.item("Action"));
  const std::string page = rq.item("page").text(), displayMode = rq.item("DisplayMode").text();
  const std::string keyWord = rq.item("KeyWord").text();
  // The match is exact. An action that is neither Add nor Edit leaves folderId empty and so ends
  // at the folder check below.
  const bool add = action == "Add";
  std::string folderId, fnameType, fsoType = "1";
  long templateId = 0;
  db::RowTexts v;  // the form's initial values by column
  const std::string admin = sessionText("Name");
  if (add) {
    folderId = trimmedText(rq.item("FolderID"));
    if (!services().allowed(2, channel.rights.addItem)) {
      // Sends the bottom frame back to ViewPictureFolder, since the refusal below leads to
      // Picture_Main.asp for the same folder and not to this form.
      write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewPictureFolder&FolderID=" +
            js(u(folderId)) + "';</script>");
      services().refuseTo("Picture_Main.asp?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&ID=" + u(folderId));
    }
    // Comment and Verific start as "1", so on() ticks just these two property boxes for a new
    // group.
    v = {{"Hits", "0"}, {"HitsByDay", "0"}, {"HitsByWeek", "0"}, {"HitsByMonth", "0"}, {"Comment", "1"},
         {"Verific", "1"}, {"Rank", "★★★"}, {"AddDate", Now().text()}};
    for (const char* k : {"KeyWords", "Author", "Origin"}) v[k] = session().get(k).text();
  } else if (action == "Edit") {
    auto rs = db().query("SELECT * FROM QW_Photo WHERE PicID = ?", {Variant(trimmedText(rq.item("PicID")))});
    if (rs->eof()) services().alertGo("参数传递出错!", "Picture_Main.asp");
    v = rs->rowTexts();
    // The folder is taken from the row, so a FolderID in the request has no effect on an edit.
    folderId = v["Tid"];
    if (!services().allowed(2, channel.rights.editItem)) {
      // A keyword is taken to mean that the administrator came from a search, so the bottom frame
      // gets the search buttons; without one it gets those of the folder.
      if (keyWord.empty())
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewPictureFolder&"
              "FolderID=" + js(u(folderId)) + "';</script>");
      else
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?OpStr=图片管理 >> <font "
              "color=red>搜索图片结果</font>&ButtonSymbol=PictureSearch';</script>");
      services().refuse(Services::Refusal::Back);
    }
    // on() and the empty test on PhotoUrl compare whole texts, so padding is trimmed off the
    // columns first. The description and the picture list keep their stored text, whatever the
    // case of their column names.
    for (auto& [k, value] : v)
      if (!text::equalsNoCase(k, "PictureContent") && !text::equalsNoCase(k, "PicUrls"))
        value = trimmedText(Variant(value));
    // The extension runs from the last dot: "a.b.html" has it at 3 and gives ".html". A name
    // without a dot gives an empty text, because substr throws when it is started at npos.
    const size_t dot = v["Fname"].rfind('.');
    fnameType = dot == std::string::npos ? "" : v["Fname"].substr(dot);
    fsoType = v["PictureFsoType"];
    templateId = IsNumeric(Variant(v["TemplateID"])) ? CLng(Variant(v["TemplateID"])).lng() : 0;
  }
  const bool upload = services().allowed(2, channel.rights.upload);

  // The fields are read by position below: 0 is TN, 1 to 3 are the defaults for template,
  // extension and path code. The condition on ChannelID makes a folder of another channel look
  // missing.
  auto folder = db().query(
      "SELECT TN, ArticleTemplateID, ArticleFnameType, ArticleFsoType FROM QW_Class WHERE ID = ? AND ChannelID = 2",
      {Variant(folderId)});
  // Must come before the first field() call. It also stops an edit whose row names a folder that
  // is gone.
  if (folderId.empty() || folder->eof()) services().alertGo("提示信息:\n\n您没有选择图片目录!", "Picture_Main.asp");
  // Only a new group takes the folder's settings; an edited one keeps the three values read from
  // its row.
  if (add) {
    templateId = folder->field(1).isNull() ? 0 : folder->field(1).lng();
    fnameType = trimmedText(folder->field(2));
    fsoType = folder->field(3).text();
  }
  const std::string parentId = folder->field(0).text();
  const std::string tree = services().folderTree(folderId, 2);
  const std::string upDir = services().channelUpFilesDir(2);
  // Ticked only for exactly "1"; any other text leaves the box empty.
  auto on = [&](const char* k) { return v[k] == "1"; };
  // Only the value is escaped; name goes in as it stands and must be a literal that needs no
  // escaping.
  auto hidden = [](const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" id=\"" + name + "\" value=\"" + a(value) + "\">";
  };
  // The caption is used twice, as the label and inside the quoted argument of CheckNumber in
  // onblur, and is escaped in neither place, so it must hold no quotes.
  auto counterBox = [&](const char* caption, const char* name) {
    return std::string(caption) + "<input name=\"" + name + "\" type=\"text\" size=\"8\" value=\"" + a(v[name]) +
           "\" onblur=\"CheckNumber(this,'" + caption + "');\"> ";
  };
  const std::string tab = upload ? " onclick=\"ChangeFolder(this);\"" : "";
  // An empty PhotoUrl would give a picture without an address, so the placeholder text takes its
  // place. A stored address goes through StoredAddress::picture because it is not the console's
  // own.
  const std::string preview =
      add || v["PhotoUrl"].empty() ? "<br><br><br>图片预览区" : text::StoredAddress::picture(v["PhotoUrl"], "border='0'");
  const std::string picker = cms::UploadArea::pickerAddress("../Dialog/", 2, upDir);

  // The script variable PicUrls is set before PictureAdd.JS loads, while the hidden field PicUrls
  // starts empty and is what the save page reads, so client script has to fill it. The path code
  // travels in the action address because the save reads it from the query string. GB18030 can
  // encode all of Unicode; characters outside a narrower form charset would be posted as numeric
  // references. Without the upload right the tab only alerts, and the TPSCArea row stays but holds
  // no frame.
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>添加图片</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<style type=\"text/css\">#ArticleList, #TPSC, #GJXX { padding: 3px 12px; border: 1px solid #b8c2cc; "
      "border-bottom: 0; } td.Selected { background: #fff; font-weight: bold; } td.Default { background: #e6ebf0; "
      "}</style>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\">var PicUrls='" + js(add ? "" : v["PicUrls"]) + "';</script>\n"
      "<script language=\"JavaScript\" src=\"../Common/PictureAdd.JS\"></script>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" onkeydown=\"if (event.keyCode==83 && event.ctrlKey) { SubmitFun(); "
      "return false; }\">\n"
      "<form accept-charset=\"GB18030\" name=\"PictureForm\" method=\"post\""
      " action=\"Picture_add_save.asp?PictureFsoType=" + a(u(fsoType)) +
      "\" onsubmit=\"return(SubmitFun())\">\n" +
      hidden("PicID", add ? "" : v["PicID"]) + hidden("Action", action) +
      hidden("Content", add ? "" : v["PictureContent"]) + hidden("Page", page) + hidden("DisplayMode", displayMode) +
      hidden("ParentID", parentId) + hidden("KeyWord", keyWord) + hidden("SearchType", rq.item("SearchType").text()) +
      hidden("StartDate", rq.item("StartDate").text()) + hidden("EndDate", rq.item("EndDate").text()) +
      "\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tableBorder\">\n"
      "<tr><td width=\"90\" align=\"right\"><font color=red>图片名称</font></td><td><input name=\"title\" type=\"text\" "
      "size=\"55\" value=\"" + a(v["Title"]) + "\"><font color=red>*</font></td></tr>\n"
      "<tr><td align=\"right\">所属栏目</td><td><select name=\"tid\" id=\"tid\">" + tree + "</select></td></tr>\n"
      "<tr><td align=\"right\">图片属性</td><td>" +
      formCheckbox("Recommend", "推荐", on("Recommend")) + formCheckbox("Rolls", "滚动", on("Rolls")) +
      formCheckbox("Strip", "头条", on("Strip")) + formCheckbox("Popular", "热门", on("Popular")) +
      formCheckbox("Verific", "已审核", on("Verific")) + formCheckbox("Comment", "允许评论", on("Comment")) +
      formCheckbox("Slide", "幻灯", on("Slide")) + formCheckbox("BeyondSavePic", "存图", false) +
      formCheckbox("MakeHtml", "立即发布", false) + "</td></tr>\n"
      "<tr><td align=\"right\">缩 略 图</td><td><input name=\"PhotoUrl\" id=\"PhotoUrl\" type=\"text\" size=\"55\" "
      "value=\"" + a(v["PhotoUrl"]) + "\" onblur=\"PreViewPic(this.value);\"><font color=red>*</font>"
      "<input type=\"button\" name=\"PhotoButton\" class=\"buttonstyle\" value=\"选择图片地址...\" onclick=\"OpenThenSetValue('" +
      a(js(picker)) + "',550,290,window,document.PictureForm.PhotoUrl);PreViewPic(document.PictureForm.PhotoUrl.value);\">"
      "</td></tr>\n"
      "<tr><td align=\"right\" valign=\"top\">图片地址</td><td><table border=\"0\" cellpadding=\"0\" cellspacing=\"2\"><tr>"
      "<td valign=\"top\"><select name=\"PicUrl\" id=\"PicUrl\" size=\"8\" style=\"width:360px\" onclick=\"PreViewPic(1);\" "
      "ondblclick=\"EditPicUrl();\"></select></td><td valign=\"top\">"
      "<input type=\"button\" name=\"button1\" class=\"buttonstyle\" value=\"选择图片地址...\" onclick=\"OpenThenSetValue('" +
      a(js(picker)) + "',550,290,window,document.PictureForm.TempPicUrl);AddPicUrl();\"><br>"
      "<input type=\"button\" name=\"button2\" class=\"buttonstyle\" value=\"添加外部地址...\" onclick=\"AddPictureUrl();\"><br>"
      "<input type=\"button\" name=\"button3\" class=\"buttonstyle\" value=\"修改选中项的地址\" onclick=\"EditPicUrl();\"><br>"
      "<input type=\"button\" name=\"button4\" class=\"buttonstyle\" value=\"移除选中项的地址\" onclick=\"DelPicUrl();\">" +
      hidden("TempPicUrl", "") + hidden("PicUrls", "") +
      "</td><td valign=\"top\"><div id=\"PicViewArea\" style=\"width:180px;height:130px;overflow:auto;border:1px solid "
      "#b8c2cc;text-align:center\">" + preview + "</div></td></tr></table></td></tr>\n"
      "<tr><td colspan=\"2\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td id=\"ArticleList\" class=\"Selected\" style=\"cursor:hand\" onclick=\"ChangeFolder(this);\">图片简介</td>" +
      (upload ? "<td id=\"TPSC\" class=\"Default\" style=\"cursor:hand\"" + tab + ">上传图片</td>"
              : std::string("<td id=\"TPSC\" class=\"Default\" style=\"cursor:hand\" title=\"对不起,你没有上传权限\" "
                            "onclick=\"alert('对不起,你没有上传图片的权限');\">上传图片</td>")) +
      "<td id=\"GJXX\" class=\"Default\" style=\"cursor:hand\" onclick=\"ChangeFolder(this);\">高级选项</td>"
      "</tr></table></td></tr>\n"
      "<tr id=\"ContentArea\"><td colspan=\"2\"><iframe name=\"PictureContent\" id=\"PictureContent\" "
      "src=\"../Editor.asp?ID=Content&style=0&ChannelID=2\" frameborder=\"0\" width=\"100%\" height=\"300\"></iframe>"
      "</td></tr>\n<tr id=\"TPSCArea\" style=\"display:none\"><td colspan=\"2\">" +
      (upload ? "<iframe name=\"UpPhotoFrame\" id=\"UpPhotoFrame\" src=\"Picture_UpForm.asp\" frameborder=\"0\" "
                "width=\"100%\" height=\"300\"></iframe>"
              : "") +
      "</td></tr>\n<tr id=\"AttributeArea\" style=\"display:none\"><td colspan=\"2\"><table width=\"100%\" border=\"0\" "
      "cellpadding=\"2\" cellspacing=\"1\">\n"
      "<tr><td width=\"90\" align=\"right\">关键字:</td><td><input name=\"KeyWords\" type=\"text\" size=\"60\" value=\"" +
      a(v["KeyWords"]) + "\"> &lt;= " +
      cms::dictionaryList(db(), "SELECT KeyText FROM QW_KeyWords WHERE ChannelID = 2 ORDER BY AddDate DESC", kForm,
                          "SelKeyWords", nullptr, 150) +
      "</td></tr>\n<tr><td align=\"right\">图片作者:</td><td><input name=\"author\" type=\"text\" size=\"40\" value=\"" +
      a(v["Author"]) + "\"> &lt;= " +
      cms::quickPicks(kForm, "author", {"未知", "佚名"}, admin, v["Author"], {"", "未知", "佚名", admin}) +
      cms::dictionaryList(db(), "SELECT OriginName FROM QW_Origin WHERE ChannelID = 2 AND OriginType = 1 ORDER BY "
                                "AddDate DESC",
                          kForm, "SelAuthor", "author", 100) +
      "</td></tr>\n<tr><td align=\"right\">图片来源:</td><td><input name=\"Origin\" type=\"text\" size=\"40\" value=\"" +
      a(v["Origin"]) + "\"> &lt;= " +
      cms::quickPicks(kForm, "Origin", {"不详", "本站原创", "互联网"}, "", v["Origin"], {"", "不详", "本站原创", "互联网"}) +
      cms::dictionaryList(db(), "SELECT OriginName FROM QW_Origin WHERE ChannelID = 2 AND OriginType = 0 ORDER BY "
                                "AddDate DESC",
                          kForm, "selOrigin", "Origin", 100) +
      "</td></tr>\n<tr><td align=\"right\">添加日期:</td><td><input name=\"AddDate\" type=\"text\" size=\"40\" readonly "
      "value=\"" + a(v["AddDate"]) + "\"><span style=\"cursor:hand\" onclick=\"OpenThenSetValue('../Dialog/"
      "DateDialog.asp?shownow=true',200,110,window,document.PictureForm.AddDate);document.PictureForm.AddDate.focus();\">"
      "<img src=\"../Images/date.gif\" width=\"20\" height=\"20\" border=\"0\" title=\"选择日期\" align=\"absmiddle\">"
      "</span></td></tr>\n<tr><td align=\"right\">图片等级:</td><td>" + cms::rankList(v["Rank"]) +
      " 请为图片评定推荐等级</td></tr>\n<tr><td align=\"right\">图片浏览数:</td><td>" +
      counterBox("本日：", "HitsByDay") + counterBox("本周：", "HitsByWeek") + counterBox("本月：", "HitsByMonth") +
      counterBox("总计：", "Hits") + "</td></tr>\n"
      "<tr><td align=\"right\">图片模板:</td><td><select name=\"TemplateID\">" +
      cms::templateOptions(db(), 2, templateId, "请先添加图片模板") + "</select> 生成的类型：" +
      services().pageExtensionChooser(fnameType) + "</td></tr>\n"
      "</table></td></tr>\n</table>\n</form>\n</body>\n</html>\n";
  // Written in one go, after the last helper that reads the database, so a query that throws
  // leaves no half form behind.
  write(out);
}

}  // namespace qw::picture
