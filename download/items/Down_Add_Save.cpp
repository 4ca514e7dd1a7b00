#include "download/items/Down_Add_Save.h"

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

namespace qw::download {

namespace {

using cms::flagOn;
using cms::unquoted;

// Whether `s` is a plain decimal number of 0 or more ("12", "12.5").
bool plainSize(const std::string& s) {
  bool digit = false, dot = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !dot) dot = true;
    else return false;
  }
  return digit;
}

}  // namespace

void Down_Add_Save::render() {
  qw::Request& rq = request();
  const std::string action = unquoted(rq.Form("Action").text());
  const bool add = action == "Add";
  if (!add && action != "Edit") return;
  const cms::Channel& channel = cms::requiredOpenChannel(3);
  if (!services().allowed(3, add ? channel.rights.addItem : channel.rights.editItem))
    services().refuse(Services::Refusal::Back);
  Services& s = services();
  auto form = [&](const char* name) { return unquoted(rq.Form(name).text()); };
  auto trimmed = [&](const char* name) { return trimmedText(Variant(form(name))); };

  const std::string title = form("title");
  const std::string tid = trimmed("tid");
  if (title.empty()) s.alertBack("下载名称不能为空!");

  std::string messages;
  const bool folderOk =
      !tid.empty() &&
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ID = ? AND ChannelID = 3 AND DelTF = 0", {Variant(tid)})
              ->field(0)
              .lng() > 0;
  if (!folderOk) messages += "[下载类别]必选! \n";
  else if (add && db().query("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = ? AND Tid = ?", {Variant(title), Variant(tid)})
                          ->field(0)
                          .lng() > 0)
    messages += "该类别已存在此项下载! \n";
  const std::string addDateText = trimmed("AddDate");
  if (!addDateText.empty() && !IsDate(Variant(addDateText))) messages += "[添加日期]格式不正确! \n";
  // A size that is no plain number of 0 or more ("abc", "-1") is stored as 0.
  std::string size = trimmed("DownSize");
  if (!plainSize(size)) size = "0";
  if (!messages.empty()) s.alertBack(messages);

  const Variant addDate = addDateText.empty() ? Now() : CDate(Variant(addDateText));
  std::string unit = trimmed("SizeUnit");
  if (unit != "MB") unit = "KB";
  const std::string templateId = trimmed("TemplateID");
  if (!templateId.empty() && !IsNumeric(Variant(templateId))) s.alertBack("下载模板选择错误!");
  std::string ext = trimmed("fnametype");
  if (ext.empty()) ext = ".html";
  if (!cms::knownPageExtension(ext)) s.alertBack("生成的类型选择错误!");
  long fsoType = 1;
  if (const std::string q = trimmedText(rq.QueryString("DownFsoType")); !q.empty()) {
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
    auto rs = db().query("SELECT ID, Fname FROM QW_DownLoad WHERE DownID = ?", {Variant(trimmedText(rq.item("DownID")))});
    if (rs->eof()) s.alertBack("参数传递出错!");
    rowId = rs->field(0);
    oldFname = trimmedText(rs->field(1));
  }

  const bool mirrors = flagOn(form("FlagUrl"));
  const std::string content = trimmedText(rq.Form("Content"));
  auto flag = [&](const char* name) { return Variant(static_cast<long>(flagOn(form(name)))); };
  const std::string keyWords = form("KeyWords"), author = form("author"), origin = form("Origin");
  std::vector<Variant> values{Variant(title), Variant(form("DownVerSion")), Variant(form("DownLB")),
                              Variant(form("DownYY")), Variant(form("DownSQ")), Variant(form("DownPT")),
                              Variant(size + unit), Variant(form("YSDZ")), Variant(form("ZCDZ")),
                              Variant(form("JYMM")), Variant(form("PhotoUrl")), Variant(form("BigPhoto")),
                              Variant(), Variant(static_cast<long>(mirrors)),
                              Variant(mirrors ? form("ServerUrls") : trimmed("DownUrls")), flag("Recommend"),
                              flag("Popular"), flag("Verific"), flag("Comment"), Variant(tid), Variant(keyWords),
                              Variant(author), Variant(origin), addDate, Variant(trimmed("rank")),
                              Variant(templateId.empty() ? 0L : CLng(Variant(templateId)).lng()), counter("Hits"),
                              counter("HitsByDay"), counter("HitsByWeek"), counter("HitsByMonth"), Variant(fsoType)};
  constexpr const char* kColumns =
      "Title, DownVersion, DownLB, DownYY, DownSQ, DownPT, DownSize, YSDZ, ZCDZ, JYMM, PhotoUrl, BigPhoto, "
      "DownContent, FlagUrl, DownUrls, Recommend, Popular, Verific, Comment, Tid, KeyWords, Author, Origin, AddDate, "
      "Rank, TemplateID, Hits, HitsByDay, HitsByWeek, HitsByMonth, DownFsoType";

  std::string downId, failure;
  try {
    if (add) {
      values[12] = Variant(s.replaceInnerLink(content));
      values.emplace_back(s.itemFileName(Variant(fsoType), addDate, ext));
      values.emplace_back(sessionText("Name"));
      for (long constant : {0L, 0L, 1L}) values.emplace_back(constant);
      downId = cms::insertItem(db(), s, channel, std::string(kColumns) + ", Fname, DownInput, RefreshTF, DelTF, OrderID",
                               std::move(values));
    } else {
      values[12] = Variant(content);
      // One extension rule for the channels: the text from the last "." is replaced.
      std::string fname = oldFname;
      const size_t dot = fname.rfind('.');
      if (dot != std::string::npos) fname = fname.substr(0, dot) + ext;
      values.emplace_back(fname);
      cms::updateItem(db(), channel, std::string(kColumns) + ", Fname", std::move(values), *rowId);
      downId = trimmedText(rq.item("DownID"));
    }
  } catch (const qw::Error& e) {
    failure = e.description();
  }
  if (!failure.empty()) s.alertBack("保存失败:" + failure);

  if (add)
    for (auto [key, value] : {std::pair{"KeyWords", &keyWords}, {"Author", &author}, {"Origin", &origin}})
      session().set(key, Variant(*value));
  if (flagOn(form("MakeHtml"))) {
    std::string reason;
    if (!cms::publishItem(*this, channel, downId, reason)) s.alert("下载已保存,发布失败:" + reason);
  }

  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string mode = u(form("DisplayMode")), page = u(form("Page")), folder = u(tid);
  const bool detail = s.config("ShowDetail") == "1";
  const std::string left =
      "parent.frames['LeftFrame'].LeftInfoFrame.location.href='Down_Left.asp?StatusFlag=1&Type=0&ID=" + folder + "';";
  const std::string toolbar =
      "parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewDownFolder&FolderID=" + folder + "';";
  std::string script = "<script> parent.frames['MainFrame'].focus();";
  if (add) {
    script += "if (confirm('成功提示:\\n\\n添加下载完成,继续添加下载吗?')){" + std::string(detail ? left : "") +
              "location.href='Down_add.asp?DisplayMode=" + mode + "&FolderID=" + folder + "&Action=Add';}else{ "
              "location.href='Down_main.asp?DisplayMode=" + mode + "&ID=" + folder + "';" + toolbar +
              (detail ? left : "") + "}";
  } else if (!form("KeyWord").empty()) {
    script += "alert('下载修改成功!');location.href='Down_main.asp?DisplayMode=" + mode + "&Page=" + page +
              "&KeyWord=" + u(form("KeyWord")) + "&SearchType=" + u(form("SearchType")) + "&StartDate=" +
              u(form("StartDate")) + "&EndDate=" + u(form("EndDate")) +
              "';parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=DownSearch&OpStr=下载管理 "
              ">> <font color=red>搜索结果</font>';";
  } else {
    script += "alert('下载修改成功!');" + std::string(detail ? left : "") + "location.href='Down_main.asp?DisplayMode=" +
              mode + "&Page=" + page + "&ID=" + folder + "';" + toolbar;
  }
  write(script + "</script>");
}

}  // namespace qw::download
