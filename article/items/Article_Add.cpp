/*
 * Builds the console form on which an article is added or edited. The render method tests the
 * right for the action, gathers the starting values in one map, from defaults and the session or
 * from the stored row, and then looks up the folder. The folder supplies the section's topics and,
 * for a new article, the template and page type. The option lists are built from these values, and
 * the finished form is written in one piece. It posts to Article_add_save.asp, so nothing is
 * stored here.
 */
#include "article/items/Article_Add.h"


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
#include "host/text/Escape.h"

namespace qw::article {

namespace {

// Encodes text that stands between tags.
std::string h(const std::string& s) { return text::htmlEncode(s); }
// Encodes an attribute value. It is applied last when the value is itself a script or an address,
// since the browser undoes this layer first.
std::string a(const std::string& s) { return text::attrEncode(s); }
// Escapes text for a string inside a script. Within an attribute the order is a(js(x)), as for the
// picture picker below.
std::string js(const std::string& s) { return text::jsEncode(s); }
// Encodes one value of an address. It goes innermost, as in js(u(x)): first the query value, then
// the script string around it.
std::string u(const std::string& s) { return text::urlEncode(s); }

// Each entry serves as the option's value and as its background. A stored colour is compared as
// text, so #ff0000 would not select #FF0000.
constexpr const char* kColours[] = {"#000000", "#FFFFFF", "#008000", "#800000", "#808000",
                                    "#000080", "#800080", "#808080", "#FFFF00", "#00FF00",
                                    "#00FFFF", "#FF00FF", "#FF0000", "#0000FF", "#008080"};
using cms::formCheckbox;

// Ties the shared quick picks to this page's form, so callers name just the text box, the fixed
// choices and the current value.
std::string picks(const char* box, std::vector<std::string> fixed, const std::string& admin, const std::string& value,
                  std::vector<std::string> skip) {
  return cms::quickPicks("NewsForm", box, fixed, admin, value, skip);
}

}  // namespace

// The statement is run as given and has no place for bound values, so pass fixed text. The target
// is the box that takes the choice; the keyword list passes null, while the author, origin and
// editor lists name theirs.
std::string Article_Add::dictionary(const char* sql, const char* selectName, const char* target, int width) {
  return cms::dictionaryList(db(), sql, "NewsForm", selectName, target, width);
}

// The order matters: the right is tested first, then the values are loaded, then the folder is
// checked, and output of the form comes last. The steps after each refusal or alert count on that
// call ending the request, for they use the row or folder without testing it again.
void Article_Add::render() {
  write(cms::panelIdleScript());
  qw::Request& rq = request();
  // Compared exactly with Add and Edit. Any other value skips both branches, leaves the folder key
  // empty and so ends in the message about choosing a folder.
  const std::string action = trimmedText(rq.item("Action"));
  const std::string page = rq.item("page").text(), displayMode = rq.item("DisplayMode").text();
  const std::string keyWord = rq.item("KeyWord").text();
  std::string folderId;
  // For a new article columns such as Title and PicUrl are not filled in, so reading one has to
  // give an empty text.
  db::RowTexts v;  // the form's initial values by column
  bool add = action == "Add";
  // Add takes these from the folder, Edit from the article's own row.
  std::string fnameType, fsoType = "1";
  long templateId = 0;
  // The administrator's name is offered as a quick pick for the author and for the editor.
  const std::string admin = sessionText("Name");
  if (add) {
    // Read from the query string alone, unlike the values above, which may come from any part of
    // the request.
    folderId = trimmedText(rq.QueryString("FolderID"));
    if (!services().allowed(1, "QWA10012")) {
      // Puts the bottom frame back to the folder's buttons before the refusal, as it may already
      // show those of the form.
      write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewFolder&FolderID=" +
            js(u(folderId)) + "';</script>");
      // Leads back to the list with the same display mode, page and folder.
      services().refuseTo("Article_Main.asp?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&ID=" +
                          u(folderId));
    }
    v = {{"Hits", "0"}, {"Comment", "1"}, {"Verific", "1"}, {"Rank", "★★★"}, {"ChangesUrl", "http://"},
         {"AddDate", Now().text()}};
    // These five start from the session entries of the same names instead of a fixed default.
    for (const char* k : {"KeyWords", "Author", "Origin", "Editor", "SpecialID"}) v[k] = session().get(k).text();
  } else if (action == "Edit") {
    const std::string newsId = trimmedText(rq.item("NewsID"));
    if (!services().allowed(1, "QWA10013")) {
      // An empty keyword means that the user came from a folder, so the bottom frame needs that
      // folder; otherwise it goes back to the buttons of the search results.
      if (keyWord.empty()) {
        // The request carries the article's key but not its folder, so the folder is looked up
        // here. If the article is gone, an empty folder key is sent instead of reading a row that
        // does not exist.
        auto rs = db().query("SELECT Tid FROM QW_Article WHERE NewsID = ?", {Variant(newsId)});
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewFolder&FolderID=" +
              js(u(rs->eof() ? "" : rs->field(0).text())) + "';</script>");
      } else {
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?OpStr=文章管理 >> <font "
              "color=red>搜索文章结果</font>&ButtonSymbol=ArticleSearch';</script>");
      }
      services().refuse(Services::Refusal::Back);
    }
    auto rs = db().query("SELECT * FROM QW_Article WHERE NewsID = ?", {Variant(newsId)});
    // Must come before rowTexts, which needs a current row.
    if (rs->eof()) services().alertGo("参数传递出错!", "Article_main.asp");
    v = rs->rowTexts();
    folderId = v["Tid"];
    // Trims just the columns listed; the others, ArticleContent among them, keep their blanks as
    // stored.
    for (const char* k : {"NewsID", "Title", "SubTitle", "PicUrl", "KeyWords", "Author", "Origin", "Editor", "Hits"})
      v[k] = trimmedText(Variant(v[k]));
    if (v["Changes"] == "1") {
      v["ChangesUrl"] = v["ArticleContent"];
      v["ArticleContent"] = "&nbsp;";
    } else {
      v["ChangesUrl"] = "http://";
    }
    const std::string fname = v["Fname"];
    // Takes the last dot, so i1.html gives .html and a.b.htm gives .htm; a name without a dot
    // gives an empty type.
    const size_t dot = fname.rfind('.');
    fnameType = dot == std::string::npos ? "" : fname.substr(dot);
    fsoType = v["ArticleFsoType"];
    // The test keeps CLng from being given an empty or non-numeric text; such a value counts as
    // template 0.
    templateId = IsNumeric(Variant(v["TemplateID"])) ? CLng(Variant(v["TemplateID"])).lng() : 0;
    v["BeyondSavePic"] = "0";
  }
  // Decides just whether the upload frame appears under the picture address; the rest of the form
  // works without it.
  const bool upload = services().allowed(1, "QWA10016");

  // The channel is part of the condition, so the key of a picture folder finds nothing here.
  auto folder = db().query(
      "SELECT TS, TN, ArticleTemplateID, ArticleFnameType, ArticleFsoType FROM QW_Class WHERE ID = ? AND ChannelID = 1",
      {Variant(folderId)});
  // Also stops an edit whose article names a folder that no longer exists. Past this point the
  // folder row can be read freely.
  if (folderId.empty() || folder->eof()) services().alertGo("提示信息:\n\n您没有选择文章目录!", "Article_main.asp");
  // A new article inherits template, page type and folder style from its folder; a folder without
  // a template gives 0. An edited article keeps its own values set above.
  if (add) {
    templateId = folder->field(2).isNull() ? 0 : folder->field(2).lng();
    fnameType = folder->field(3).text();
    fsoType = folder->field(4).text();
  }
  const std::string ts = folder->field(0).text(), parentId = folder->field(1).text();
  // TS lists folder keys, each followed by a comma, starting at the top: A,A1, gives A. A text
  // without a comma would be taken whole, because substr then runs to the end.
  const std::string topFolder = ts.substr(0, ts.find(','));
  const std::string tree = services().folderTree(folderId, 1);
  // The topics of the folder's section, newest first.
  std::string specials;
  // Both sides of the comparison are trimmed, so padding in a stored key does not lose the
  // selection. For a new article the key comes from the session, and it selects nothing if that
  // topic belongs to another section.
  const std::string chosenSpecial = trimmedText(Variant(v["SpecialID"]));
  for (auto rs = db().query("SELECT ID, SpecialName FROM QW_Special WHERE ChannelID = 1 AND FolderID = ? "
                            "ORDER BY SpecialAddDate DESC",
                            {Variant(topFolder)});
       !rs->eof(); rs->moveNext())
    specials += "<option value=\"" + a(rs->field(0).text()) + "\"" +
                (trimmedText(rs->field(0)) == chosenSpecial ? " selected" : "") + ">" + h(rs->field(1).text()) +
                "</option>";

  // The last argument is the text that asks the user to add an article template first.
  const std::string templates = cms::templateOptions(db(), 1, templateId, "请先添加文章模板");
  const std::string upDir = services().channelUpFilesDir(1);
  // Just the text 1 counts as ticked; an unset column counts as not ticked.
  auto on = [&](const char* k) { return v[k] == "1"; };

  // The heading is marked as selected from the start. When a stored colour marks a second option,
  // the browser takes the last one marked, so the stored colour wins.
  std::string colours = "<select name=\"TitleFontColor\"><option value=\"\" selected>颜色</option>"
                        "<option value=\"\">默认</option>";
  for (const char* c : kColours)
    colours += std::string("<option value=\"") + c + "\" style=\"background-color:" + c + "\"" +
               (v["TitleFontColor"] == c ? " selected" : "") + "></option>";
  colours += "</select>";
  std::string fontType = "<select name=\"TitleFontType\">";
  // Empty and 0 are different choices: empty is the caption for nothing chosen, 0 asks for the
  // regular style outright.
  for (auto [value, caption] : {std::pair{"", "字形"}, {"1", "粗体"}, {"2", "斜体"}, {"3", "粗+斜"}, {"0", "规则"}})
    fontType += std::string("<option value=\"") + value + "\"" + (v["TitleFontType"] == value ? " selected" : "") +
                ">" + caption + "</option>";
  fontType += "</select>";
  std::string titleType = "<select name=\"TitleType\">";
  // Value and caption are the same text, so what is stored is the prefix as the reader sees it.
  for (const char* t : {"", "[图文]", "[组图]", "[推荐]", "[注意]"})
    titleType += std::string("<option value=\"") + t + "\"" + (v["TitleType"] == t ? " selected" : "") + ">" + t +
                 "</option>";
  titleType += "</select>";
  const std::string rank = cms::rankList(v["Rank"]);

  // Encodes the value itself, so pass raw text; encoding it beforehand would double it. The name
  // is not encoded and has to be fixed text.
  auto hidden = [](const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" id=\"" + name + "\" value=\"" + a(value) + "\">";
  };
  // The keyword, search type, dates, page and display mode travel as hidden fields to the save
  // page. The article's text sits in the hidden field Content, whose name is passed to the editor
  // frame. Slide is ticked just when an edited article has both PicNews and Slide at 1: with
  // PicNews 0 and Slide 1 it shows unticked. The options to save pictures and to publish at once
  // start unticked in both modes. The dictionary lists are queried while this text is being
  // joined.
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>添加文章</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<style type=\"text/css\">#ArticleList, #CreateFolder { padding: 3px 12px; border: 1px solid #b8c2cc; "
      "border-bottom: 0; } td.Selected { background: #fff; font-weight: bold; } td.Default { background: #e6ebf0; "
      "}</style>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../Common/ArticleAdd.JS\"></script>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" onkeydown=\"if (event.keyCode==83 && event.ctrlKey) SubmitFun();\">\n"
      "<form accept-charset=\"GB18030\" name=\"NewsForm\" method=\"post\""
      " action=\"Article_add_save.asp?ArticleFsoType=" + a(u(fsoType)) +
      "\" onsubmit=\"return(SubmitFun())\">\n" +
      hidden("NewsID", add ? "" : v["NewsID"]) + hidden("Action", add ? "Add" : "Edit") +
      hidden("Content", add ? "" : v["ArticleContent"]) + hidden("Page", page) + hidden("DisplayMode", displayMode) +
      hidden("ParentID", parentId) + hidden("KeyWord", keyWord) + hidden("SearchType", rq.item("SearchType").text()) +
      hidden("StartDate", rq.item("StartDate").text()) + hidden("EndDate", rq.item("EndDate").text()) +
      "\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tableBorder\">\n"
      "<tr><td width=\"90\" align=\"right\"><font color=red>文章标题</font></td><td>" + titleType +
      "<input name=\"title\" type=\"text\" size=\"55\" style=\"background-image:url(../Images/rule.gif)\" value=\"" +
      a(v["Title"]) + "\"><font color=red>*</font>" + colours + fontType +
      formCheckbox("ShowComment", "显示评论链接", on("ShowComment")) + "</td></tr>\n"
      "<tr><td align=\"right\">文章副标题</td><td><input name=\"subtitle\" type=\"text\" size=\"85\" value=\"" +
      a(v["SubTitle"]) + "\">" + formCheckbox("PicNews", "转为图片文章", on("PicNews"), false, "ShowPicNews();", true) +
      "</td></tr>\n<tr id=\"trpic\" style=\"display:none\"><td align=\"right\">图片地址</td><td><input name=\"PicUrl\" "
      "id=\"PicUrl\" type=\"text\" size=\"80\" value=\"" + a(v["PicUrl"]) +
      "\"><input type=\"button\" class=\"buttonstyle\" value=\"选择图片...\" onclick=\"OpenThenSetValue('" +
      a(js(cms::UploadArea::pickerAddress("../Dialog/", 1, upDir))) +
      "',550,290,window,document.NewsForm.PicUrl);\">" +
      (upload ? "<br><font color=blue>上传图片</font><iframe name=\"UpPhotoFrame\" id=\"UpPhotoFrame\" "
                "src=\"Article_UpPhotoForm.asp\" frameborder=\"0\" scrolling=\"no\" width=\"100%\" height=\"32\"></iframe>"
              : "") +
      "</td></tr>\n<tr><td colspan=\"2\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td id=\"ArticleList\" class=\"Selected\" style=\"cursor:hand\" onclick=\"ChangeFolder(this);\">文章内容</td>"
      "<td id=\"CreateFolder\" class=\"Default\" style=\"cursor:hand\" onclick=\"ChangeFolder(this);\">文章属性</td>"
      "<td>&nbsp;" + formCheckbox("Changes", "使用转向链接", on("Changes"), false, "ChangesNews();", true) +
      formCheckbox("Recommend", "推荐", on("Recommend")) + formCheckbox("Rolls", "滚动", on("Rolls")) +
      formCheckbox("Strip", "头条", on("Strip")) + formCheckbox("Popular", "热门", on("Popular")) +
      formCheckbox("Verific", "已审核", on("Verific")) + formCheckbox("Comment", "允许评论", on("Comment")) +
      formCheckbox("Slide", "幻灯", !add && on("PicNews") && on("Slide"), add || !on("PicNews")) +
      formCheckbox("BeyondSavePic", "存图", false) + formCheckbox("MakeHtml", "立即发布", false) +
      "</td></tr></table></td></tr>\n"
      "<tr id=\"ContentArea\"><td colspan=\"2\"><iframe name=\"ArticleContent\" id=\"ArticleContent\" "
      "src=\"../Editor.asp?ID=Content&style=1&ChannelID=1\" frameborder=\"0\" width=\"100%\" height=\"360\"></iframe>"
      "</td></tr>\n<tr id=\"AttributeArea\" style=\"display:none\"><td colspan=\"2\"><table width=\"100%\" border=\"0\" "
      "cellpadding=\"2\" cellspacing=\"1\">\n"
      "<tr id=\"ContentLink\" style=\"display:none\"><td width=\"90\" align=\"right\">链接地址:</td><td>"
      "<input name=\"ChangesUrl\" type=\"text\" size=\"40\" title=\"输入文章的链接url\" value=\"" + a(v["ChangesUrl"]) +
      "\"> 效果如下示例:<font color=red>本文章是链接外部文章内容。链接地址为：http://www.example.com/</font></td></tr>\n"
      "<tr><td align=\"right\">所属栏目:</td><td><select name=\"tid\" id=\"tid\">" + tree + "</select></td></tr>\n"
      "<tr><td align=\"right\">所属专题:</td><td><input name=\"Special1\" type=\"text\" size=\"60\" readonly>"
      "<select name=\"SpecialID\" style=\"width:150px\" onchange=\"document.NewsForm.Special1.value="
      "(this.options[this.selectedIndex].text=='清空'?'':this.options[this.selectedIndex].text);\">"
      "<option value=\"\" selected></option><option value=\"\" style=\"color:red\">清空</option>" + specials +
      "</select></td></tr>\n"
      "<tr><td align=\"right\">关键字:</td><td><input name=\"KeyWords\" type=\"text\" size=\"60\" value=\"" +
      a(v["KeyWords"]) + "\">" +
      dictionary("SELECT KeyText FROM QW_KeyWords WHERE ChannelID = 1 ORDER BY AddDate DESC", "SelKeyWords", nullptr, 150) +
      "</td></tr>\n<tr><td align=\"right\">文章作者:</td><td><input name=\"author\" type=\"text\" size=\"60\" value=\"" +
      a(v["Author"]) + "\">" + picks("author", {"未知", "佚名"}, admin, v["Author"], {"", "未知", "佚名", admin}) +
      dictionary("SELECT OriginName FROM QW_Origin WHERE ChannelID = 1 AND OriginType = 1 ORDER BY AddDate DESC",
                 "SelAuthor", "author", 100) +
      "</td></tr>\n<tr><td align=\"right\">文章来源:</td><td><input name=\"Origin\" type=\"text\" size=\"60\" value=\"" +
      a(v["Origin"]) + "\">" +
      picks("Origin", {"不详", "本站原创", "互联网"}, "", v["Origin"], {"", "不详", "本站原创", "互联网"}) +
      dictionary("SELECT OriginName FROM QW_Origin WHERE ChannelID = 1 AND OriginType = 0 ORDER BY AddDate DESC",
                 "selOrigin", "Origin", 100) +
      "</td></tr>\n<tr><td align=\"right\">责任编辑:</td><td><input name=\"Editor\" type=\"text\" size=\"60\" value=\"" +
      a(v["Editor"]) + "\">" + picks("Editor", {"未知", "佚名"}, admin, v["Editor"], {"", "未知", admin}) +
      dictionary("SELECT OriginName FROM QW_Origin WHERE ChannelID = 1 AND OriginType = 2 ORDER BY AddDate DESC",
                 "selEditor", "Editor", 100) +
      "</td></tr>\n<tr><td align=\"right\">添加日期:</td><td><input name=\"AddDate\" type=\"text\" size=\"60\" readonly "
      "value=\"" + a(v["AddDate"]) + "\"><span style=\"cursor:hand\" onclick=\"OpenThenSetValue('../Dialog/"
      "DateDialog.asp?shownow=true',200,110,window,document.NewsForm.AddDate);document.NewsForm.AddDate.focus();\">"
      "<img src=\"../Images/date.gif\" width=\"20\" height=\"20\" border=\"0\" title=\"选择日期\" align=\"absmiddle\">"
      "</span></td></tr>\n<tr><td align=\"right\">文章等级:</td><td>" + rank +
      " 请为文章评定阅读等级</td></tr>\n<tr><td align=\"right\">初始点击数:</td><td><input name=\"Hits\" type=\"text\" "
      "size=\"30\" value=\"" + a(v["Hits"]) + "\"> 文章浏览数作弊</td></tr>\n"
      "<tr><td align=\"right\">文章模板:</td><td><select name=\"TemplateID\">" + templates +
      "</select> 生成的类型：" + services().pageExtensionChooser(fnameType) + "</td></tr>\n"
      "</table></td></tr>\n</table>\n</form>\n</body>\n</html>\n";
  // All lookups are finished by now, so an error in one of them cannot leave half a form in the
  // output.
  write(out);
}

}  // namespace qw::article
