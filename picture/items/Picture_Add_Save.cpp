/*
 * Checks a posted picture group, stores it and hands over to the steps that follow a save. The
 * checks stop the page through alertBack or refuse, which have no return after them; only then are
 * remote pictures copied, so a refused post copies nothing. storeItemRow takes the columns and
 * values as two parallel lists and gives the group's id, which finishItemSave needs together with
 * the publish flag.
 */
#include "picture/items/Picture_Add_Save.h"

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

namespace qw::picture {

namespace {

using cms::flagOn;
using cms::unquoted;

// The site address (WebUrl and InstallDir) in `text` made the site path of
// the installation folder, so copied pictures are stored as site paths that
// hold also on a site in a sub-folder.
std::string siteRooted(std::string text, const std::string& site, std::string install) {
  // find("") matches at every position, so an empty site would make the loop below insert without
  // end.
  if (site.empty()) return text;
  // Leaves install with a slash at both ends: "" becomes "/", "cms" becomes "/cms/". The first
  // test also makes back() legal.
  if (install.empty() || install.front() != '/') install.insert(0, "/");
  if (install.back() != '/') install += '/';
  // The search goes on behind the inserted text, so that text is not matched again: a hit at 3
  // with "/sub/" continues from 8.
  for (size_t at = text.find(site); at != std::string::npos; at = text.find(site, at + install.size()))
    text.replace(at, site.size(), install);
  return text;
}

}  // namespace

void Picture_Add_Save::render() {
  qw::Request& rq = request();
  const std::string action = unquoted(rq.Form("Action").text());
  const bool add = action == "Add";
  // Another action ends as an empty page, before the channel is asked for.
  if (!add && action != "Edit") return;
  const cms::Channel& channel = cms::requiredOpenChannel(2);
  if (!services().allowed(2, add ? channel.rights.addItem : channel.rights.editItem))
    services().refuse(Services::Refusal::Back);
  Services& s = services();
  // The names asked for differ from the form's in case (Title for title, Tid for tid, Makehtml for
  // MakeHtml), so this relies on Form ignoring it.
  auto form = [&](const char* name) { return rq.Form(name).text(); };
  auto trimmed = [&](const char* name) { return trimmedText(rq.Form(name)); };

  const std::string title = unquoted(form("Title")), photoUrl = unquoted(form("PhotoUrl"));
  std::string content = trimmed("Content");
  std::string picUrls = unquoted(trimmed("PicUrls"));
  const std::string tid = unquoted(trimmed("Tid"));
  if (title.empty()) s.alertBack("图片名称不能为空!");
  if (photoUrl.empty()) s.alertBack("图片缩略图不能为空!");

  std::string messages;
  // An empty tid skips the query; a folder marked in DelTF counts as missing.
  const bool folderOk =
      !tid.empty() &&
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ID = ? AND ChannelID = 2 AND DelTF = 0", {Variant(tid)})
              ->field(0)
              .lng() > 0;
  // The duplicate test needs a valid folder and runs on add alone, so an edit can keep its own
  // title.
  if (!folderOk) messages += "[图片类别]必选! \n";
  else if (add && db().query("SELECT COUNT(*) FROM QW_Photo WHERE Title = ? AND Tid = ?", {Variant(title), Variant(tid)})
                          ->field(0)
                          .lng() > 0)
    messages += "该类别已存在此篇图片! \n";
  const std::string addDateText = unquoted(form("AddDate"));
  if (!addDateText.empty() && !IsDate(Variant(addDateText))) messages += "[添加日期]格式不正确! \n";
  if (!messages.empty()) s.alertBack(messages);

  // IsDate above has passed any text that reaches CDate; an empty date means now.
  const Variant addDate = addDateText.empty() ? Now() : CDate(Variant(addDateText));
  const std::string templateId = trimmed("TemplateID");
  if (!templateId.empty() && !IsNumeric(Variant(templateId))) s.alertBack("图片模板选择错误!");
  std::string ext = unquoted(trimmed("Fnametype"));
  // Filled before the test, so a post without an extension is not refused.
  if (ext.empty()) ext = ".html";
  if (!cms::knownPageExtension(ext)) s.alertBack("生成的类型选择错误!");
  const long fsoType = cms::filePathCode(s, rq.QueryString("PictureFsoType").text());

  // Stays empty on add; value_or then hands storeItemRow an empty Variant.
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
    // Each text is assigned only once its calls have returned, and the save goes on after a
    // qw::Error; the reason is kept for the alert that follows the store.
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
  // Values and kColumns pair by position, 24 of each, so a change to one needs the same change in
  // the other. The empty Variant at index 2 holds the place of PictureContent, which contentAt
  // names; a column put before it moves that number.
  std::vector<Variant> values{Variant(title),
                              Variant(photoUrl),
                              Variant(),
                              Variant(picUrls),
                              flag("Recommend"),
                              flag("Rolls"),
                              flag("Strip"),
                              flag("Popular"),
                              flag("Verific"),
                              flag("Comment"),
                              Variant(tid),
                              Variant(keyWords),
                              Variant(author),
                              Variant(origin),
                              addDate,
                              Variant(unquoted(trimmed("Rank"))),
                              flag("Slide"),
                              flag("BeyondSavePic"),
                              Variant(templateId.empty() ? 0L : CLng(Variant(templateId)).lng()),
                              cms::postedCounter(form("Hits")),
                              cms::postedCounter(form("HitsByDay")),
                              cms::postedCounter(form("HitsByWeek")),
                              cms::postedCounter(form("HitsByMonth")),
                              Variant(fsoType)};
  constexpr const char* kColumns =
      "Title, PhotoUrl, PictureContent, PicUrls, Recommend, Rolls, Strip, Popular, Verific, Comment, Tid, KeyWords, "
      "Author, Origin, AddDate, Rank, Slide, BeyondSavePic, TemplateID, Hits, HitsByDay, HitsByWeek, HitsByMonth, "
      "PictureFsoType";

  const std::string picId =
      cms::storeItemRow(*this, channel, add,
                        {.columns = kColumns,
                         .values = std::move(values),
                         .contentAt = 2,
                         .content = content,
                         .fsoType = fsoType,
                         .addDate = addDate,
                         .ext = ext,
                         .inputColumn = "PictureInput",
                         .rowId = rowId.value_or(Variant()),
                         .oldFname = oldFname,
                         .key = add ? "" : trimmedText(rq.item("PicID"))});
  // Told after the store, when the row exists, and through alert rather than alertBack, since
  // finishItemSave still has to run.
  if (!copyFailure.empty()) s.alert("图片已保存,远程图片没有保存:" + copyFailure);
  cms::finishItemSave(*this, channel, picId, {keyWords, author, origin}, flagOn(form("Makehtml")), "图片",
                      cms::postedReturn(form, add, tid, s.config("ShowDetail") == "1", "ViewPictureFolder",
                                        "PictureSearch"));
}

}  // namespace qw::picture
