/*
 * Checks a posted download form and stores it as a new or changed row. Faults in folder, title and
 * date are gathered and told together, later ones one at a time; after that the values are laid
 * out in column order and handed to cms::storeItemRow, whose returned key goes to
 * cms::finishItemSave. Nothing is stored until every check has passed, and the code after each
 * alert counts on that call not returning.
 */
#include "download/items/Down_Add_Save.h"

#include <optional>

#include "cms/Channel.h"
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
  // At least one digit and at most one dot are needed: ".5" and "5." pass, while "", ".", "1.2.3"
  // and "1e3" do not.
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
  // Any other action ends here with an empty page, before the channel or the rights are looked at.
  if (!add && action != "Edit") return;
  const cms::Channel& channel = cms::requiredOpenChannel(3);
  if (!services().allowed(3, add ? channel.rights.addItem : channel.rights.editItem))
    services().refuse(Services::Refusal::Back);
  Services& s = services();
  auto form = [&](const char* name) { return unquoted(rq.Form(name).text()); };
  auto trimmed = [&](const char* name) { return trimmedText(Variant(form(name))); };

  const std::string title = form("title");
  const std::string tid = trimmed("tid");
  // An empty title is told at once, and again among the gathered faults.
  if (title.empty()) s.writeAlertBack("下载名称不能为空!");

  std::string messages;
  // The folder must belong to the download channel and not be marked deleted. An empty ID is ruled
  // out first, which saves the query.
  const bool folderOk =
      !tid.empty() &&
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ID = ? AND ChannelID = 3 AND DelTF = 0", {Variant(tid)})
              ->field(0)
              .lng() > 0;
  if (!folderOk) messages += "[下载类别]必选! \n";
  // The duplicate test needs a title and a valid folder, and runs only when adding, since an
  // edited download would find its own row.
  if (title.empty()) messages += "[下载标题]不能为空! \n";
  else if (folderOk && add && db().query("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = ? AND Tid = ?", {Variant(title), Variant(tid)})
                          ->field(0)
                          .lng() > 0)
    messages += "该类别已存在此项下载! \n";
  const std::string addDateText = trimmed("AddDate");
  // A blank date is no fault; it becomes the current time below.
  if (!addDateText.empty() && !IsDate(Variant(addDateText))) messages += "[添加日期]格式不正确! \n";
  // A size that is no plain number of 0 or more ("abc", "-1") is stored as 0.
  std::string size = trimmed("DownSize");
  if (!plainSize(size)) size = "0";
  // This must come before CDate, which raises an error on text that is no date.
  if (!messages.empty()) s.alertBack(messages);

  const Variant addDate = addDateText.empty() ? Now() : CDate(Variant(addDateText));
  std::string unit = trimmed("SizeUnit");
  // Anything but "MB" counts as KB. The unit thus has exactly two characters, which the form
  // relies on when it splits "12.5MB" again.
  if (unit != "MB") unit = "KB";
  const std::string templateId = trimmed("TemplateID");
  // A blank template passes and is stored as 0; other text must be numeric for the CLng call
  // below.
  if (!templateId.empty() && !IsNumeric(Variant(templateId))) s.alertBack("下载模板选择错误!");
  std::string ext = trimmed("fnametype");
  if (ext.empty()) ext = ".html";
  if (!cms::knownPageExtension(ext)) s.alertBack("生成的类型选择错误!");
  const long fsoType = cms::filePathCode(s, rq.QueryString("DownFsoType").text());

  // Both stay empty for a new download. For an edit they hold the row's ID and its present file
  // name, read before the row is changed.
  std::optional<Variant> rowId;
  std::string oldFname;
  if (!add) {
    auto rs = db().query("SELECT ID, Fname FROM QW_DownLoad WHERE DownID = ?", {Variant(trimmedText(rq.item("DownID")))});
    if (rs->eof()) s.alertBack("参数传递出错!");
    rowId = rs->field(0);
    oldFname = trimmedText(rs->field(1));
  }

  const bool mirrors = flagOn(form("FlagUrl"));
  // The description is taken straight from the request, not through `form`, so unquoted is not
  // applied to it.
  const std::string content = trimmedText(rq.Form("Content"));
  auto flag = [&](const char* name) { return Variant(static_cast<long>(flagOn(form(name)))); };
  const std::string keyWords = form("KeyWords"), author = form("author"), origin = form("Origin");
  // The values match kColumns by position, 31 of each, so a column added or moved in one list
  // needs the same change in the other. The empty value at index 12 stands in the DownContent
  // place, with the text itself passed separately as content; contentAt must follow if that place
  // moves.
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

  // The values are moved out here and must not be used afterwards. An edit passes its DownID as
  // key, an add an empty one.
  const std::string downId =
      cms::storeItemRow(*this, channel, add,
                        {.columns = kColumns,
                         .values = std::move(values),
                         .contentAt = 12,
                         .content = content,
                         .fsoType = fsoType,
                         .addDate = addDate,
                         .ext = ext,
                         .inputColumn = "DownInput",
                         .rowId = rowId.value_or(Variant()),
                         .oldFname = oldFname,
                         .key = add ? "" : trimmedText(rq.item("DownID"))});
  // Runs after the row is stored because it needs the key. The posted MakeHtml box decides the
  // publish flag passed along.
  cms::finishItemSave(*this, channel, downId, {keyWords, author, origin}, flagOn(form("MakeHtml")), "下载",
                      cms::postedReturn(form, add, tid, s.config("ShowDetail") == "1", "ViewDownFolder", "DownSearch"));
}

}  // namespace qw::download
