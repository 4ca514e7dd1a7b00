/*
 * Builds the download form as one string and writes it at the end. The initial values are gathered
 * first, from fixed defaults, the Session and the folder when adding, or from the stored row when
 * editing; the folder is then checked, the pick lists are built, and small local helpers turn
 * values into inputs. Order matters: rights come before data, and the folder check comes before
 * its columns are read. The code after each refusal or alert counts on that call not returning.
 */
#include "download/items/Down_Add.h"

#include <vector>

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

namespace qw::download {

namespace {

// One short name for each place a value can stand: element text, attribute, script string and URL
// part. Where places are nested, the innermost is encoded first: a(js(x)) is a script string
// inside an attribute, and js(u(x)) a URL part inside a script string. Swapping the order would
// let the browser undo the wrong layer first.
std::string h(const std::string& s) { return text::htmlEncode(s); }
std::string a(const std::string& s) { return text::attrEncode(s); }
std::string js(const std::string& s) { return text::jsEncode(s); }
std::string u(const std::string& s) { return text::urlEncode(s); }

// The lines of a settings list, split at CR LF; every piece counts, empty ones too.
std::vector<std::string> lines(const std::string& list) {
  // "A\r\nB\r\n" gives "A", "B" and an empty piece, and an empty list gives one empty piece, so
  // callers that want nothing for an empty list must test for that first.
  std::vector<std::string> out;
  for (size_t from = 0;;) {
    const size_t at = list.find("\r\n", from);
    // The last piece has no CR LF after it, so it runs to the end of the text and ends the loop.
    out.push_back(list.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return out;
    from = at + 2;
  }
}

// The match with `chosen` is exact, so a stored value that has left the settings list marks no
// option, and the browser then shows the first one.
std::string options(const std::string& list, const std::string& chosen) {
  std::string out;
  // Without this test an empty list would yield one blank option, because lines() returns a piece
  // even for empty text.
  if (list.empty()) return out;
  for (const std::string& line : lines(list))
    out += "<option value=\"" + a(line) + "\"" + (line == chosen ? " selected" : "") + ">" + h(line) + "</option>";
  return out;
}

}  // namespace

void Down_Add::render() {
  write(cms::panelIdleScript());
  qw::Request& rq = request();
  const std::string action = trimmedText(rq.item("Action"));
  const std::string page = rq.item("page").text(), displayMode = rq.item("DisplayMode").text();
  const std::string keyWord = rq.item("KeyWord").text();
  // Any action other than Add or Edit leaves folderId empty and so ends at the folder check below.
  const bool add = action == "Add";
  db::RowTexts v;  // the form's initial values by column
  // These starting values serve the add form: the size box is blank and KB is marked. Edit
  // overwrites them from the row.
  std::string folderId, fnameType, fsoType = "1", sizeNumber, sizeUnit = "KB";
  long templateId = 0;
  if (add) {
    folderId = trimmedText(rq.item("FolderID"));
    // The bottom frame is pointed back at the folder view before the refusal, as the refusal sends
    // the main frame back to the list of that same folder.
    if (!services().allowed(3, "QWD10012")) {
      write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewDownFolder&FolderID=" +
            js(u(folderId)) + "';</script>");
      services().refuseTo("Down_Main.asp?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&ID=" + u(folderId));
    }
    // Verific and Comment at "1" tick their boxes, and FlagUrl at "0" opens the plain address list
    // instead of the mirror box. The folder's template and extension are added further down, once
    // the folder has been read.
    v = {{"Verific", "1"}, {"Comment", "1"}, {"Rank", "★★★"}, {"DownPT", "Win9x/NT/2000/XP"},
         {"YSDZ", "http://"}, {"ZCDZ", "http://"}, {"FlagUrl", "0"}, {"AddDate", Now().text()},
         {"Hits", "0"}, {"HitsByDay", "0"}, {"HitsByWeek", "0"}, {"HitsByMonth", "0"}};
    // The keys are column names in v as well as Session names, so one loop fills all three.
    for (const char* k : {"KeyWords", "Author", "Origin"}) v[k] = session().get(k).text();
  } else if (action == "Edit") {
    const std::string downId = trimmedText(rq.item("DownID"));
    if (!services().allowed(3, "QWD10013")) {
      // A keyword means the user came from a search, so the bottom frame returns to the search
      // view. Otherwise it returns to the download's folder, which has to be looked up because an
      // edit request carries the DownID; an unknown DownID gives an empty folder.
      if (keyWord.empty()) {
        auto rs = db().query("SELECT Tid FROM QW_DownLoad WHERE DownID = ?", {Variant(downId)});
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewDownFolder&FolderID=" +
              js(u(rs->eof() ? "" : trimmedText(rs->field(0)))) + "';</script>");
      } else {
        write("<script>parent.frames['BottomFrame'].location.href='../Split.asp?OpStr=下载管理 >> <font "
              "color=red>搜索下载结果</font>&ButtonSymbol=DownSearch';</script>");
      }
      services().refuse(Services::Refusal::Back);
    }
    auto rs = db().query("SELECT * FROM QW_DownLoad WHERE DownID = ?", {Variant(downId)});
    if (rs->eof()) services().alertGo("参数传递出错!", "Down_Main.asp");
    v = rs->rowTexts();
    // Trimming lets the later exact comparisons work, such as FlagUrl with "1" or a category with
    // its option. The description and the address list are kept exactly as stored.
    for (auto& [name, value] : v)
      if (!text::equalsNoCase(name, "DownContent") && !text::equalsNoCase(name, "DownUrls"))
        value = trimmedText(Variant(value));
    // The folder comes from the row, so a FolderID in an edit request has no effect.
    folderId = v["Tid"];
    // The size is a number and its unit, the last two characters ("12.5MB").
    const std::string size = v["DownSize"];
    // "12.5MB" gives the unit "MB" and, with that removed, the number "12.5". An empty size gives
    // an empty unit, which marks the MB button, since that button stands for everything but "KB".
    sizeUnit = Right(Variant(size), Variant(2L)).text();
    sizeNumber = sizeUnit.empty() ? size : Replace(Variant(size), Variant(sizeUnit), Variant("")).text();
    // A stored "0KB" shows as a blank box. The numeric test must come first, because CDbl raises
    // an error on text that is no number.
    if (IsNumeric(Variant(sizeNumber)) && CDbl(Variant(sizeNumber)).dbl() == 0) sizeNumber.clear();
    const std::string fname = v["Fname"];
    // The last dot counts: "a.b.html" gives ".html". A name without a dot gives an empty
    // extension.
    const size_t dot = fname.rfind('.');
    fnameType = dot == std::string::npos ? "" : trimmedText(Variant(fname.substr(dot)));
    fsoType = v["DownFsoType"];
    // CLng raises an error on text that is no number, so a blank or odd template value becomes 0
    // here.
    templateId = IsNumeric(Variant(v["TemplateID"])) ? CLng(Variant(v["TemplateID"])).lng() : 0;
  }
  const bool upload = services().allowed(3, "QWD10016");

  // The channel is part of the condition, so a folder ID of another channel finds no row and is
  // treated like a missing folder. The same row supplies the defaults for an added download.
  auto folder = db().query("SELECT ArticleTemplateID, ArticleFnameType, ArticleFsoType FROM QW_Class WHERE ID = ? AND "
                           "ChannelID = 3",
                           {Variant(folderId)});
  if (folderId.empty() || folder->eof()) services().alertGo("提示信息:\n\n您没有选择下载目录!", "Down_Main.asp");
  // Only a new download takes these from the folder; an edited one keeps its own template,
  // extension and path setting even if the folder's have changed since.
  if (add) {
    templateId = folder->field(0).isNull() ? 0 : folder->field(0).lng();
    fnameType = trimmedText(folder->field(1));
    fsoType = folder->field(2).text();
  }
  const std::string tree = services().folderTree(folderId, 3);

  std::string categories, languages, licences, platforms;
  // With no settings row the three selects stay empty and no platform links are written, but the
  // form still opens.
  if (auto p = db().query("SELECT DownLB, DownYY, DownSQ, DownPT FROM QW_DownParam ORDER BY ID LIMIT 1"); !p->eof()) {
    categories = options(p->field(0).text(), v["DownLB"]);
    languages = options(p->field(1).text(), v["DownYY"]);
    licences = options(p->field(2).text(), v["DownSQ"]);
    // Platforms become links, not options, because DownPT is a free text box that the links help
    // to fill. The emptiness test avoids a single blank link, for the same reason as in options().
    if (const std::string list = p->field(3).text(); !list.empty())
      for (const std::string& line : lines(list))
        platforms += "<a href=\"javascript:SetDownPT('" + a(js(line)) + "');\">" + h(line) + "</a>/";
  }

  // The template ID is settled by now for both actions, so this must stay below the folder
  // defaults.
  const std::string templates = cms::templateOptions(db(), 3, templateId, "请先添加下载模板");
  const std::string rank = cms::rankList(v["Rank"]);

  const std::string upDir = services().channelUpFilesDir(3);
  const std::string admin = sessionText("Name");
  // The mode decides what DownUrls means: with mirrors it is the file name shown in the ServerUrls
  // box, otherwise it is the address list handled by the client script.
  const bool mirrors = v["FlagUrl"] == "1";
  auto on = [&](const char* k) { return v[k] == "1"; };
  // The name is written unescaped, so it must be a plain literal; only the value is escaped.
  auto hidden = [](const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" id=\"" + name + "\" value=\"" + a(value) + "\">";
  };
  // Field name and column are separate because they can differ: "author" shows Author and
  // "DownVerSion" shows DownVersion. The save page reads the field names, so their spelling must
  // match there. This local name does not disturb text::jsEncode below, as a name before :: is
  // looked up among namespaces and types only.
  auto text = [&](const char* name, const char* column, int size, const char* more = "") {
    return std::string("<input name=\"") + name + "\" type=\"text\" size=\"" + std::to_string(size) + "\" value=\"" +
           a(v[column]) + "\"" + more + ">";
  };
  // Returns script for an onclick attribute in double quotes, so `then` must contain no double
  // quote. The picture button then copies the chosen address to BigPhoto; the address button
  // receives it in TempDownUrl and calls AddDownUrl to add it to the list.
  auto picker = [&](const char* folderName, const char* field, const char* then) {
    return "OpenThenSetValue('" + a(js(cms::UploadArea::pickerAddress("../Dialog/", 3, upDir + folderName))) +
           "',550,290,window,document.DownForm." + field + ");" + then;
  };
  // DownFsoType travels in the action's query string, so the save page must read it from there and
  // not from the posted fields. Stored addresses reach the client through the script variable,
  // while the hidden DownUrls field starts blank. All three tabs and both address modes are
  // written at once with the inactive ones hidden, so switching needs no new request and every
  // field is posted whichever tab is open. Without the upload right both upload frames are left
  // out, but the address pickers remain.
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>添加下载</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<style type=\"text/css\">#ArticleList, #TPSC, #GJXX { padding: 3px 12px; border: 1px solid #b8c2cc; "
      "border-bottom: 0; cursor: hand; } td.Selected { background: #fff; font-weight: bold; } td.Default { "
      "background: #e6ebf0; }</style>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\">var DownUrls='" + text::jsEncode(add ? "" : v["DownUrls"]) + "';</script>\n"
      "<script language=\"JavaScript\" src=\"../Common/DownAdd.JS\"></script>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" onkeydown=\"if (event.keyCode==83 && event.ctrlKey) SubmitFun();\">\n"
      "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td valign=\"top\">\n"
      "<form accept-charset=\"GB18030\" name=\"DownForm\" method=\"post\""
      " action=\"Down_add_save.asp?DownFsoType=" + a(u(fsoType)) +
      "\" onsubmit=\"return(SubmitFun())\">\n" +
      hidden("DownID", add ? "" : v["DownID"]) + hidden("Action", action) + hidden("Content", v["DownContent"]) +
      hidden("Page", page) + hidden("DisplayMode", displayMode) + hidden("KeyWord", keyWord) +
      hidden("SearchType", rq.item("SearchType").text()) + hidden("StartDate", rq.item("StartDate").text()) +
      hidden("EndDate", rq.item("EndDate").text()) +
      "\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tableBorder\">\n"
      "<tr><td width=\"90\" align=\"right\"><font color=red>下载名称</font></td><td>" + text("title", "Title", 60) +
      " 版本号 " + text("DownVerSion", "DownVersion", 12) + "<font color=red>*</font></td></tr>\n"
      "<tr><td align=\"right\">所属栏目</td><td><select name=\"tid\" id=\"tid\">" + tree + "</select> 下载属性 " +
      cms::formCheckbox("Recommend", "推荐", on("Recommend")) + cms::formCheckbox("Popular", "热门", on("Popular")) +
      cms::formCheckbox("Verific", "已审核", on("Verific")) + cms::formCheckbox("Comment", "允许评论", on("Comment")) +
      cms::formCheckbox("MakeHtml", "立即发布", false) + "</td></tr>\n"
      "<tr><td align=\"right\">下载性质</td><td>类别:<select name=\"DownLB\">" + categories +
      "</select> 语言:<select name=\"DownYY\">" + languages + "</select> 授权:<select name=\"DownSQ\">" + licences +
      "</select> 文件大小:<input name=\"DownSize\" type=\"text\" size=\"9\" value=\"" + a(sizeNumber) + "\">"
      "<input type=\"radio\" name=\"SizeUnit\" value=\"KB\"" + (sizeUnit == "KB" ? " checked" : "") + ">KB"
      "<input type=\"radio\" name=\"SizeUnit\" value=\"MB\"" + (sizeUnit == "KB" ? "" : " checked") + ">MB</td></tr>\n"
      "<tr><td align=\"right\">系统平台：</td><td>" + text("DownPT", "DownPT", 79) +
      "<br><font color=\"#808080\">平台选择 " + platforms + "</font></td></tr>\n"
      "<tr><td align=\"right\">下载图片</td><td>" + text("PhotoUrl", "PhotoUrl", 80) + hidden("BigPhoto", v["BigPhoto"]) +
      "<input type=\"button\" name=\"Submit\" class=\"buttonstyle\" value=\"选择图片地址...\" onclick=\"" +
      picker("/DownPhoto", "PhotoUrl", "document.DownForm.BigPhoto.value=document.DownForm.PhotoUrl.value;") +
      "\"></td></tr>\n" +
      (upload ? "<tr><td align=\"right\" valign=\"top\"><font color=blue>上传图片</font></td><td><iframe "
                "name=\"UpPhotoFrame\" id=\"UpPhotoFrame\" src=\"Down_UpPhotoForm.asp\" frameborder=\"0\" scrolling=\"no\" "
                "width=\"100%\" height=\"60\"></iframe></td></tr>\n"
              : "") +
      "<tr><td colspan=\"2\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td id=\"ArticleList\" class=\"Selected\" onclick=\"ChangeFolder(this);\">下载简介</td>"
      "<td class=\"ToolBarButtonLine\" width=\"2\"></td>"
      "<td id=\"TPSC\" class=\"Default\" onclick=\"ChangeFolder(this);\">下载地址</td>"
      "<td class=\"ToolBarButtonLine\" width=\"2\"></td>"
      "<td id=\"GJXX\" class=\"Default\" onclick=\"ChangeFolder(this);\">高级选项</td></tr></table></td></tr>\n"
      "<tr id=\"ContentArea\"><td colspan=\"2\"><iframe name=\"DownContent\" id=\"DownContent\" "
      "src=\"../Editor.asp?ID=Content&style=0&ChannelID=3\" frameborder=\"0\" scrolling=\"no\" width=\"100%\" "
      "height=\"330\"></iframe></td></tr>\n"
      "<tr id=\"TPSCArea\" style=\"display:none\"><td colspan=\"2\"><table width=\"100%\" border=\"0\" "
      "cellpadding=\"2\" cellspacing=\"1\">\n"
      "<tr><td><font color=blue>下载地址连接方式-></font>"
      "<input type=\"radio\" name=\"FlagUrl\" value=\"0\"" + (mirrors ? "" : " checked") +
      " onclick=\"SetFlagUrl(0);\">默认方式<input type=\"radio\" name=\"FlagUrl\" value=\"1\"" +
      (mirrors ? " checked" : "") + " onclick=\"SetFlagUrl(1);\">镜像服务器方式</td></tr>\n"
      "<tr id=\"ServerArea\"" + (mirrors ? "" : " style=\"display:none\"") +
      "><td>下载地址（文件名）：<input name=\"ServerUrls\" type=\"text\" size=\"60\" value=\"" +
      a(mirrors ? v["DownUrls"] : "") + "\"><br>假设您的文件目录是<font color=red>\"Down\\QW_2006.exe\"</font>,则输入"
      "<font color=red>\"Down/QW_2006.exe\"</font>即可,前台显示方式如：<ul><li><a href=\"#\">电信镜像</a></li>"
      "<li><a href=\"#\">网通镜像</a></li><li><a href=\"#\">教育网镜像</a></li></ul></td></tr>\n"
      "<tr id=\"DefaultArea\"" + (mirrors ? " style=\"display:none\"" : "") +
      "><td>下载地址<br><select name=\"DownUrl\" id=\"DownUrl\" size=\"2\" style=\"width:480px;height:93px\" "
      "ondblclick=\"SetPhotoUrl();\"></select><br>"
      "<input type=\"button\" name=\"button1\" class=\"buttonstyle\" value=\"选择下载地址...\" onclick=\"" +
      picker("/DownUrl", "TempDownUrl", "AddDownUrl();") + "\">"
      "<input type=\"button\" name=\"button2\" class=\"buttonstyle\" value=\"添加外部地址...\" onclick=\"AddWBDownUrl();\">"
      "<input type=\"button\" name=\"button3\" class=\"buttonstyle\" value=\"修改选中项的地址\" onclick=\"EditDownUrl();\">"
      "<input type=\"button\" name=\"button4\" class=\"buttonstyle\" value=\"移除选中项的地址\" onclick=\"DelDownUrl();\">" +
      hidden("TempDownUrl", "") + hidden("DownUrls", "") + "</td></tr>\n" +
      (upload ? "<tr><td><iframe name=\"UpPhotoFrame\" id=\"UpFileFrame\" src=\"Down_UpForm.asp\" frameborder=\"0\" "
                "scrolling=\"auto\" width=\"100%\" height=\"150\"></iframe></td></tr>\n"
              : "<tr><td></td></tr>\n") +
      "</table></td></tr>\n"
      "<tr id=\"AttributeArea\" style=\"display:none\"><td colspan=\"2\"><table width=\"100%\" border=\"0\" "
      "cellpadding=\"2\" cellspacing=\"1\">\n"
      "<tr><td width=\"90\" align=\"right\">关键字:</td><td>" + text("KeyWords", "KeyWords", 60) + "&lt;=" +
      cms::dictionaryList(db(), "SELECT KeyText FROM QW_KeyWords WHERE ChannelID = 3 ORDER BY AddDate DESC", "DownForm",
                          "SelKeyWords", nullptr, 150) +
      "</td></tr>\n<tr><td align=\"right\">作者/开发商:</td><td>" + text("author", "Author", 60) + "&lt;=" +
      cms::quickPicks("DownForm", "author", {"未知", "佚名"}, admin, v["Author"], {"", "未知", "佚名", admin}) +
      cms::dictionaryList(db(), "SELECT OriginName FROM QW_Origin WHERE ChannelID = 3 AND OriginType = 1 ORDER BY AddDate DESC",
                          "DownForm", "SelAuthor", "author", 100) +
      "</td></tr>\n<tr><td align=\"right\">下载来源:</td><td>" + text("Origin", "Origin", 60) + "&lt;=" +
      cms::quickPicks("DownForm", "Origin", {"不详", "本站原创", "互联网"}, "", v["Origin"],
                      {"", "不详", "本站原创", "互联网"}) +
      cms::dictionaryList(db(), "SELECT OriginName FROM QW_Origin WHERE ChannelID = 3 AND OriginType = 0 ORDER BY AddDate DESC",
                          "DownForm", "selOrigin", "Origin", 100) +
      "</td></tr>\n<tr><td align=\"right\">演示地址:</td><td>" + text("YSDZ", "YSDZ", 60) + "</td></tr>\n"
      "<tr><td align=\"right\">注册地址:</td><td>" + text("ZCDZ", "ZCDZ", 60) + "</td></tr>\n"
      "<tr><td align=\"right\">解压密码:</td><td>" + text("JYMM", "JYMM", 60) + "</td></tr>\n"
      "<tr><td align=\"right\">添加日期:</td><td>" + text("AddDate", "AddDate", 60, " readonly") +
      "<span style=\"cursor:hand\" onclick=\"OpenThenSetValue('../Dialog/DateDialog.asp?shownow=true',200,110,window,"
      "document.DownForm.AddDate);document.DownForm.AddDate.focus();\"><img src=\"../Images/date.gif\" width=\"20\" "
      "height=\"20\" border=\"0\" title=\"选择日期\" align=\"absmiddle\"></span></td></tr>\n"
      "<tr><td align=\"right\">下载等级:</td><td>" + rank + " 请为下载评定推荐等级</td></tr>\n"
      "<tr><td align=\"right\">下载浏览数:</td><td>本日：" + text("HitsByDay", "HitsByDay", 10) + " 本周：" +
      text("HitsByWeek", "HitsByWeek", 10) + " 本月：" + text("HitsByMonth", "HitsByMonth", 10) + " 总计：" +
      text("Hits", "Hits", 10) + "</td></tr>\n"
      "<tr><td align=\"right\">下载模板:</td><td><select name=\"TemplateID\">" + templates + "</select> 生成的类型：" +
      services().pageExtensionChooser(fnameType) + "</td></tr>\n"
      "</table></td></tr>\n</table>\n</form>\n</td></tr></table>\n</body>\n</html>\n";
  // The form goes out in one piece, so a request that ends early sends none of it.
  write(out);
}

}  // namespace qw::download
