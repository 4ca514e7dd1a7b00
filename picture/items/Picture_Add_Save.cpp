#include "picture/items/Picture_Add_Save.h"

#include <optional>

#include "cms/Channel.h"
#include "cms/ItemPublish.h"
#include "cms/ItemSave.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Session.h"
#include "host/text/Escape.h"

namespace qw::picture {

namespace {

using cms::flagOn;
using cms::unquoted;

// The site address (WebUrl and InstallDir) in `text` made the site path of
// the installation folder, so copied pictures are stored as site paths that
// hold also on a site in a sub-folder.
std::string siteRooted(std::string text, const std::string& site, std::string install) {
  if (site.empty()) return text;
  if (install.empty() || install.front() != '/') install.insert(0, "/");
  if (install.back() != '/') install += '/';
  for (size_t at = text.find(site); at != std::string::npos; at = text.find(site, at + install.size()))
    text.replace(at, site.size(), install);
  return text;
}

}  // namespace

void Picture_Add_Save::render() {
  qw::Request& rq = request();
  const std::string action = unquoted(rq.Form("Action").text());
  const bool add = action == "Add";
  if (!add && action != "Edit") return;
  const cms::Channel& channel = cms::requiredOpenChannel(2);
  if (!services().allowed(2, add ? channel.rights.addItem : channel.rights.editItem))
    services().refuse(Services::Refusal::Back);
  Services& s = services();
  auto form = [&](const char* name) { return rq.Form(name).text(); };
  auto trimmed = [&](const char* name) { return trimmedText(rq.Form(name)); };

  const std::string title = unquoted(form("Title")), photoUrl = unquoted(form("PhotoUrl"));
  std::string content = trimmed("Content");
  std::string picUrls = unquoted(trimmed("PicUrls"));
  const std::string tid = unquoted(trimmed("Tid"));
  if (title.empty()) s.alertBack("图片名称不能为空!");
  if (photoUrl.empty()) s.alertBack("图片缩略图不能为空!");

  std::string messages;
  const bool folderOk =
      !tid.empty() &&
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ID = ? AND ChannelID = 2 AND DelTF = 0", {Variant(tid)})
              ->field(0)
              .lng() > 0;
  if (!folderOk) messages += "[图片类别]必选! \n";
  else if (add && db().query("SELECT COUNT(*) FROM QW_Photo WHERE Title = ? AND Tid = ?", {Variant(title), Variant(tid)})
                          ->field(0)
                          .lng() > 0)
    messages += "该类别已存在此篇图片! \n";
  const std::string addDateText = unquoted(form("AddDate"));
  if (!addDateText.empty() && !IsDate(Variant(addDateText))) messages += "[添加日期]格式不正确! \n";
  if (!messages.empty()) s.alertBack(messages);

  const Variant addDate = addDateText.empty() ? Now() : CDate(Variant(addDateText));
  const std::string templateId = trimmed("TemplateID");
  if (!templateId.empty() && !IsNumeric(Variant(templateId))) s.alertBack("图片模板选择错误!");
  std::string ext = unquoted(trimmed("Fnametype"));
  if (ext.empty()) ext = ".html";
  if (!cms::knownPageExtension(ext)) s.alertBack("生成的类型选择错误!");
  long fsoType = 1;
  if (const std::string q = trimmedText(rq.QueryString("PictureFsoType")); !q.empty()) {
    bool digits = q.size() <= 2;
    for (char c : q) digits = digits && c >= '0' && c <= '9';
    fsoType = digits ? std::stol(q) : 0;
    if (fsoType < 1 || fsoType > 10) s.alertBack("文件路径类型选择错误!");
  }
  // A counter that is not a whole number starts at 0.
  auto counter = [&](const char* name) {
    const Variant v(trimmed(name));
    return Variant(IsNumeric(v) ? CLng(v).lng() : 0L);
  };

  std::optional<Variant> rowId;
  std::string oldFname;
  if (!add) {
    auto rs = db().query("SELECT ID, Fname FROM QW_Photo WHERE PicID = ?", {Variant(trimmedText(rq.item("PicID")))});
    if (rs->eof()) s.alertBack("参数传递出错!");
    rowId = rs->field(0);
    oldFname = trimmedText(rs->field(1));
  }

  // Remote pictures onto the site; a failed copy keeps the addresses.
  std::string copyFailure;
  if (flagOn(form("BeyondSavePic"))) {
    try {
      const std::string folder = cms::remotePictureFolder(s);
      picUrls = siteRooted(s.replaceBeyondUrl(picUrls, folder), s.siteAddress(), s.config("InstallDir"));
      content = s.replaceBeyondUrl(content, folder);
    } catch (const qw::Error& e) {
      copyFailure = e.description();
    }
  }

  auto flag = [&](const char* name) { return Variant(static_cast<long>(flagOn(form(name)))); };
  const std::string keyWords = unquoted(form("KeyWords")), author = unquoted(form("Author")),
                    origin = unquoted(form("Origin"));
  std::vector<Variant> values{Variant(title),    Variant(photoUrl),   Variant(),         Variant(picUrls),
                              flag("Recommend"), flag("Rolls"),       flag("Strip"),     flag("Popular"),
                              flag("Verific"),   flag("Comment"),     Variant(tid),      Variant(keyWords),
                              Variant(author),   Variant(origin),     addDate,           Variant(unquoted(trimmed("Rank"))),
                              flag("Slide"),     flag("BeyondSavePic"),
                              Variant(templateId.empty() ? 0L : CLng(Variant(templateId)).lng()),
                              counter("Hits"),   counter("HitsByDay"), counter("HitsByWeek"), counter("HitsByMonth"),
                              Variant(fsoType)};
  constexpr const char* kColumns =
      "Title, PhotoUrl, PictureContent, PicUrls, Recommend, Rolls, Strip, Popular, Verific, Comment, Tid, KeyWords, "
      "Author, Origin, AddDate, Rank, Slide, BeyondSavePic, TemplateID, Hits, HitsByDay, HitsByWeek, HitsByMonth, "
      "PictureFsoType";

  std::string picId, failure;
  try {
    if (add) {
      values[2] = Variant(s.replaceInnerLink(content));
      values.emplace_back(s.itemFileName(Variant(fsoType), addDate, ext));
      values.emplace_back(sessionText("Name"));
      for (long constant : {0L, 0L, 1L}) values.emplace_back(constant);
      picId = cms::insertItem(db(), s, channel, std::string(kColumns) + ", Fname, PictureInput, RefreshTF, DelTF, OrderID",
                              std::move(values));
    } else {
      values[2] = Variant(content);
      std::string fname = oldFname;
      const size_t dot = fname.rfind('.');
      fname = (dot == std::string::npos ? fname : fname.substr(0, dot)) + ext;
      values.emplace_back(fname);
      cms::updateItem(db(), channel, std::string(kColumns) + ", Fname", std::move(values), *rowId);
      picId = trimmedText(rq.item("PicID"));
    }
  } catch (const qw::Error& e) {
    failure = e.description();
  }
  if (!failure.empty()) s.alertBack("保存失败:" + failure);

  if (add)
    for (auto [key, value] : {std::pair{"KeyWords", &keyWords}, {"Author", &author}, {"Origin", &origin}})
      session().set(key, Variant(*value));
  if (!copyFailure.empty()) s.alert("图片已保存,远程图片没有保存:" + copyFailure);
  if (flagOn(form("Makehtml"))) {
    std::string reason;
    if (!cms::publishItem(*this, channel, picId, reason)) s.alert("图片已保存,发布失败:" + reason);
  }

  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string mode = u(form("DisplayMode")), page = u(form("Page")), folder = u(tid);
  const bool detail = s.config("ShowDetail") == "1";
  const std::string left =
      "parent.frames['LeftFrame'].LeftInfoFrame.location.href='Picture_Left.asp?StatusFlag=1&Type=0&ID=" + folder + "';";
  const std::string toolbar =
      "parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewPictureFolder&FolderID=" + folder +
      "';";
  std::string script = "<script> parent.frames['MainFrame'].focus();";
  if (add) {
    script += "if (confirm('成功提示:\\n\\n添加图片完成,继续添加图片吗?')){" + std::string(detail ? left : "") +
              "location.href='Picture_add.asp?DisplayMode=" + mode + "&FolderID=" + folder + "&Action=Add';}else{ "
              "location.href='Picture_main.asp?DisplayMode=" + mode + "&ID=" + folder + "';" + toolbar +
              (detail ? left : "") + "}";
  } else if (!form("KeyWord").empty()) {
    script += "alert('图片修改成功!');location.href='Picture_main.asp?DisplayMode=" + mode + "&Page=" + page +
              "&KeyWord=" + u(form("KeyWord")) + "&SearchType=" + u(form("SearchType")) + "&StartDate=" +
              u(form("StartDate")) + "&EndDate=" + u(form("EndDate")) +
              "';parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=PictureSearch&OpStr=图片管理 "
              ">> <font color=red>搜索结果</font>';";
  } else {
    script += "alert('图片修改成功!');" + std::string(detail ? left : "") + "location.href='Picture_main.asp?DisplayMode=" +
              mode + "&Page=" + page + "&ID=" + folder + "';" + toolbar;
  }
  write(script + "</script>");
}

}  // namespace qw::picture
