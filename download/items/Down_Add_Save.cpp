#include "download/items/Down_Add_Save.h"

#include <optional>

#include "cms/Channel.h"
#include "cms/ItemPublish.h"
#include "cms/ItemSave.h"
#include "cms/SavedMarkup.h"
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
  const long fsoType = cms::filePathCode(s, rq.QueryString("DownFsoType").text());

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
  std::vector<Variant> values{Variant(title),
                              Variant(form("DownVerSion")),
                              Variant(form("DownLB")),
                              Variant(form("DownYY")),
                              Variant(form("DownSQ")),
                              Variant(form("DownPT")),
                              Variant(size + unit),
                              Variant(form("YSDZ")),
                              Variant(form("ZCDZ")),
                              Variant(form("JYMM")),
                              Variant(form("PhotoUrl")),
                              Variant(form("BigPhoto")),
                              Variant(),
                              Variant(static_cast<long>(mirrors)),
                              Variant(mirrors ? form("ServerUrls") : trimmed("DownUrls")),
                              flag("Recommend"),
                              flag("Popular"),
                              flag("Verific"),
                              flag("Comment"),
                              Variant(tid),
                              Variant(keyWords),
                              Variant(author),
                              Variant(origin),
                              addDate,
                              Variant(trimmed("rank")),
                              Variant(templateId.empty() ? 0L : CLng(Variant(templateId)).lng()),
                              cms::postedCounter(form("Hits")),
                              cms::postedCounter(form("HitsByDay")),
                              cms::postedCounter(form("HitsByWeek")),
                              cms::postedCounter(form("HitsByMonth")),
                              Variant(fsoType)};
  constexpr const char* kColumns =
      "Title, DownVersion, DownLB, DownYY, DownSQ, DownPT, DownSize, YSDZ, ZCDZ, JYMM, PhotoUrl, BigPhoto, "
      "DownContent, FlagUrl, DownUrls, Recommend, Popular, Verific, Comment, Tid, KeyWords, Author, Origin, AddDate, "
      "Rank, TemplateID, Hits, HitsByDay, HitsByWeek, HitsByMonth, DownFsoType";

  std::string downId, failure;
  try {
    if (add) {
      values[12] = Variant(cms::savedMarkup(*this, s.replaceInnerLink(content)));
      values.emplace_back(s.itemFileName(Variant(fsoType), addDate, ext));
      values.emplace_back(sessionText("Name"));
      for (long constant : {0L, 0L, 1L}) values.emplace_back(constant);
      downId = cms::insertItem(db(), s, channel, std::string(kColumns) + ", Fname, DownInput, RefreshTF, DelTF, OrderID",
                               std::move(values));
    } else {
      values[12] = Variant(cms::savedMarkup(*this, content));
      // One extension rule for the channels: the text from the last "." is replaced.
      values.emplace_back(cms::withExtension(oldFname, ext));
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

  const cms::SaveReturn back{.add = add,
                             .folder = tid,
                             .displayMode = form("DisplayMode"),
                             .page = form("Page"),
                             .keyWord = form("KeyWord"),
                             .searchType = form("SearchType"),
                             .startDate = form("StartDate"),
                             .endDate = form("EndDate"),
                             .detail = s.config("ShowDetail") == "1",
                             .folderSymbol = "ViewDownFolder",
                             .searchSymbol = "DownSearch"};
  write(cms::saveAnswerScript(channel, back));
}

}  // namespace qw::download
