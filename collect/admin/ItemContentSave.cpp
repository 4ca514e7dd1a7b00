/*
 * Stores the posted rules for cutting an article page and then tries them on one real article.
 * render() sets the order: save() writes the row, ItemRow reads it back, sample() cuts with what
 * is stored and showPreview() prints the result. All stages share one SaveMessages, which is
 * tested before the database write, the fetch and the preview, so a single bad field stops them
 * all. The sample address is the posted UrlTest or, when the edit twin only tests, the one
 * wholeItemSample() works out from the stored list and link rules.
 */
#include "collect/admin/ItemContentSave.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/ListProbe.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectMessages.h"
#include "cms/ContentCleaner.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/FilterRules.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/CodePage.h"
#include "host/page/StoredMarkup.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::htmlEncode;

// Used for a choice code outside its range and, in the add twin, for an item key that is empty or
// finds no row.
constexpr const char* kBadLink = "参数错误，请从有效链接进入";

// The text between two markers of `page`, or kFalse.
std::string cut(const std::string& page, const std::string& start, const std::string& end) {
  // body() works on copies, so whatever it does to the markers, the caller's strings stay as they
  // are.
  std::string s = start, e = end;
  return MarkerCut::body(Variant(page), s, e, false, false);
}

// kFalse is a string like any other, so a failed cut has to be tested for by itself, or it would
// be shown as an author or a keyword.
bool blank(const std::string& s) { return s == kFalse || trimmedText(Variant(s)).empty(); }

}  // namespace

// Filled by sample() only after title and content were cut, so a failed run leaves it at its
// defaults. date is a Variant because it can hold an empty string in place of a date.
struct ItemContentSave::Sample {
  std::string title, content, author, origin, keywords;
  Variant date;
};

// Gathers the complaints about all fields before giving up, so the user sees them together, and
// writes the row in one UPDATE. A message that render() has already put into m blocks the write as
// well.
void ItemContentSave::save(long itemId, SaveMessages& m) {
  const bool edit = twin_.edit;
  auto raw = [&](const char* n) { return request().Form(n).text(); };
  auto fixed = [&](const char* n) { return edit ? raw(n) : formField(n); };
  // A choice: -1 empty, else its number (raises on what is none).
  auto code = [&](const char* n) { return formField(n).empty() ? -1L : CLng(Variant(formField(n))).lng(); };
  // sample() fetches this address right after the write, so without it nothing is stored.
  m.check(formField("UrlTest").empty(), "参数错误，数据传递时发生错误");
  m.check(raw("TsString").empty(), "标题开始标记不能为空");
  m.check(raw("ToString").empty(), "标题结束标记不能为空");
  m.check(raw("CsString").empty(), "正文开始标记不能为空");
  m.check(raw("CoString").empty(), "正文结束标记不能为空");
  // Code 0 needs no further field, 1 needs both of its markers and 2 needs a fixed text. DateType
  // knows no 2 and answers it with kBadLink.
  const long date = code("DateType"), author = code("AuthorType"), from = code("CopyFromType"), key = code("KeyType"),
             paging = code("NewsPaingType");
  // One empty marker is enough to fail, as a cut needs both ends.
  auto pair = [&](const char* a, const char* b) { return raw(a).empty() || raw(b).empty(); };
  if (date == -1) m.add("请设置时间类型");
  else if (date == 1) m.check(pair("DsString", "DoString"), "请将时间的开始/结束标记填写完整");
  else if (date != 0) m.add(kBadLink);
  if (author == -1) m.add("请设置作者类型");
  else if (author == 1) m.check(pair("AsString", "AoString"), edit ? "请将作者开始/结束标记填写完整！" : "请将作者的开始/结束标记填写完整");
  else if (author == 2) m.check(fixed("AuthorStr").empty(), "请指定作者");
  else if (author != 0) m.add(kBadLink);
  if (from == -1) m.add("请设置来源类型");
  else if (from == 1) m.check(pair("FsString", "FoString"), edit ? "请将来源开始/结束标记填写完整！" : "请将来源的开始/结束标记填写完整！");
  else if (from == 2) m.check(fixed("CopyFromStr").empty(), "请指定来源");
  else if (from != 0) m.add(kBadLink);
  if (key == -1) m.add("请设置关键字类型");
  else if (key == 1) m.check(pair("KsString", "KoString"), edit ? "关键字开始/结束标记不能为空" : "关键字的开始/结束标记不能为空");
  else if (key == 2) m.check(fixed("KeyStr").empty(), "请指定关键字");
  else if (key != 0) m.add(kBadLink);
  const std::string pattern = fixed("NewsPaingStr");
  if (paging == -1) {
    m.add("请设置新闻分页类型");
  } else if (paging == 1) {
    m.check(pair("NPsString", "NPoString"), "分页开始/结束标记不能为空");
    // An empty pattern is allowed and makes sample() resolve the next link against the article
    // address. The length is taken in characters, not bytes, because the text may be multi-byte.
    m.check(!pattern.empty() && text::charCount(pattern) < ListProbe::kPatternMinimum,
            edit ? "新闻分页绝对链接设置不正确(至少15个字符)" : "分页绝对链接设置不正确(留空或者至少15个字符)");
  } else if (paging == 2) {
    // The edit twin's form offers this code, but it is turned down here and so does not reach the
    // row through this save.
    m.add("暂不支持手动设置分页类型");
  } else if (paging != 0) {
    m.add(kBadLink);
  }
  if (!m.empty()) return;
  // columns and values must grow in step: the nth name takes the nth placeholder, and the item key
  // comes last for the WHERE.
  std::vector<std::string> columns;
  std::vector<Variant> values;
  // Markers are stored exactly as posted, since blanks and line breaks at their ends are part of
  // the text to be found. They are written whatever the choices say, so a field posted empty also
  // empties its column.
  for (const char* c : {"TsString", "ToString", "CsString", "CoString", "DsString", "DoString", "AsString", "AoString",
                        "FsString", "FoString", "KsString", "KoString", "NPsString", "NPoString", "NewsPaingHtml"}) {
    columns.emplace_back(c);
    values.emplace_back(raw(c));
  }
  for (const char* c : {"AuthorStr", "CopyFromStr", "KeyStr", "NewsPaingStr"}) {
    columns.emplace_back(c);
    values.emplace_back(fixed(c));
  }
  // All five codes have passed their range checks by now, so the -1 for an empty choice cannot get
  // into the row.
  for (const auto& [c, v] : {std::pair{"DateType", date}, {"AuthorType", author}, {"CopyFromType", from},
                             {"KeyType", key}, {"NewsPaingType", paging}}) {
    columns.emplace_back(c);
    values.emplace_back(v);
  }
  std::string set;
  // Gives "TsString = ?, ToString = ?" and so on. The names come from the literals above; posted
  // text travels only as parameters.
  for (const std::string& c : columns) set += (set.empty() ? "" : ", ") + c + " = ?";
  values.emplace_back(itemId);
  // No row touched means an unknown key. It is raised instead of being added to m, since the form
  // itself was in order.
  if (items().execute("UPDATE QW_CollectItem SET " + set + " WHERE ItemID = ?", values) == 0)
    raise(err::General, "no collection item has this key");
}

// Replays the stored list and link rules and returns the address of the first article. Each
// failure returns an empty string and leaves a message in m, and it is m that the caller goes by.
std::string ItemContentSave::wholeItemSample(const ItemRow& r, SaveMessages& m) {
  const std::string address = ListProbe::firstAddress(r);
  const std::string page = HttpFetch::getPage(Variant(address));
  if (page == kFalse) {
    m.add("在获取:" + htmlEncode(address) + "网页源码时发生错误。");
    return {};
  }
  // Links are looked for inside the list area only, so a menu elsewhere on the page cannot supply
  // the first one.
  const std::string area = cut(page, r.text("LsString"), r.text("LoString"));
  if (area == kFalse) {
    m.add("在截取列表时发生错误。");
    return {};
  }
  const std::string links = MarkerCut::list(Variant(area), r.value("HsString"), r.value("HoString"), false, false);
  if (links == kFalse) {
    m.add("在获取链接列表时出错。");
    return {};
  }
  // list() joins the links with kArraySeparator. A lone link has no separator in it and ends here,
  // before the substr() below relies on one.
  if (links.find(kArraySeparator) == std::string::npos) {
    m.add("只发现一个有效链接？：" + htmlEncode(links));
    return {};
  }
  const std::string first = links.substr(0, links.find(kArraySeparator));
  // Type 1 puts the cut piece into the stored pattern: show.asp?id={$ID} with the piece 57 gives
  // show.asp?id=57. Otherwise the link is resolved against the list page it was found on.
  return trimmedText(Variant(r.number("HttpUrlType") == 1 ? ListProbe::replaceId(r.text("HttpUrlStr"), first)
                                                          : MarkerCut::definiteUrl(Variant(first), Variant(address))));
}

// Expects m to be empty on entry, because a message found in it halfway ends the work. Title and
// content must be found; what is cut after them has a default to fall back on.
void ItemContentSave::sample(const ItemRow& r, long itemId, const std::string& address, SaveMessages& m, Sample& s) {
  const bool edit = twin_.edit;
  const std::string page = HttpFetch::getPage(Variant(address));
  if (page == kFalse) {
    m.add("在获取源码时发生错误：" + htmlEncode(address));
    return;
  }
  std::string title = cut(page, r.text("TsString"), r.text("ToString"));
  std::string content = cut(page, r.text("CsString"), r.text("CoString"));
  // The edit twin reports both failures with one text and stops. The add twin goes on, so that
  // each of them gets its own message.
  if (edit && (title == kFalse || content == kFalse)) {
    m.add("在截取新闻标题/正文的时候发生错误：" + htmlEncode(address));
    return;
  }
  if (title == kFalse)
    m.add("在截取标题的时候发生错误：" + htmlEncode(address));
  else
    title = TextCleaners::fpHtmlEnCode(Variant(title));
  // The edit twin encodes its title here because showPreview() prints it as it stands; the add
  // twin's title is encoded there.
  if (edit) title = TextCleaners::dvHtmlEncode(Variant(title));
  if (content == kFalse) {
    m.add("在截取正文的时候发生错误：" + htmlEncode(address));
  } else if (r.number("NewsPaingType") == 1) {
    // The article's further pages, up to the pipeline's bound.
    std::string current = page;
    // The count starts at 1 for the page already cut, so at most 99 more are fetched, and next
    // links that run in a circle still come to an end.
    for (int pages = 1; pages < 100; ++pages) {
      std::string ps = r.text("NPsString"), po = r.text("NPoString");
      const std::string link = MarkerCut::paging(Variant(current), ps, po, false, false);
      if (link == kFalse) break;
      const std::string pattern = r.text("NewsPaingStr");
      const std::string next = pattern.empty() ? MarkerCut::definiteUrl(Variant(link), Variant(address))
                                               : ListProbe::replaceId(pattern, link);
      if (next.empty() || next == kFalse) break;
      current = HttpFetch::getPage(Variant(next));
      // A further page that cannot be fetched or cut ends the joining without a message, and the
      // pieces joined so far are kept.
      const std::string piece = current == kFalse ? std::string(kFalse) : cut(current, r.text("CsString"), r.text("CoString"));
      if (piece == kFalse) break;
      // The stored text goes in front of each further piece: pages a, b and c become a, text, b,
      // text, c.
      content += r.text("NewsPaingHtml") + piece;
    }
  }
  if (!m.empty()) return;

  // Type 1 cuts from the first page, type 2 takes the stored text, and other types give an empty
  // string, which blank() then treats like a failed cut.
  auto picked = [&](long type, const char* s, const char* e, const char* fixedColumn) {
    const std::string v = type == 1 ? cut(page, r.text(s), r.text(e)) : type == 2 ? r.text(fixedColumn) : std::string();
    return v;
  };
  // The add twin always works as type 1. In the edit twin an empty column counts as 0, which keeps
  // the current time whatever DateType says; 2 empties the date.
  const long updateType = edit ? (r.text("UpdateType").empty() ? 0 : r.number("UpdateType")) : 1;
  s.date = Now();
  if (edit && updateType == 2) {
    s.date = Variant("");
  } else if (updateType == 1 && r.number("DateType") == 1) {
    const std::string d = cut(page, r.text("DsString"), r.text("DoString"));
    const Variant cleaned(d == kFalse ? std::string() : TextCleaners::fpHtmlEnCode(Variant(d)));
    // Text that is not found or is no date leaves the current time in place; IsDate() keeps such
    // text away from CDate().
    if (IsDate(cleaned)) s.date = CDate(cleaned);
  }
  const std::string a = picked(r.number("AuthorType"), "AsString", "AoString", "AuthorStr");
  s.author = blank(a) ? "佚名" : TextCleaners::fpHtmlEnCode(Variant(a));
  const std::string o = picked(r.number("CopyFromType"), "FsString", "FoString", "CopyFromStr");
  s.origin = blank(o) ? "不详" : TextCleaners::fpHtmlEnCode(Variant(o));
  const long keyType = r.number("KeyType");
  std::string k;
  // Uses the title as encoded above, before the filters have changed it.
  if (keyType == 0) k = TextCleaners::createKeyWord(Variant(title), 2);
  else if (keyType == 1) {
    const std::string cutKey = cut(page, r.text("KsString"), r.text("KoString"));
    k = cutKey == kFalse ? cutKey : TextCleaners::createKeyWord(Variant(TextCleaners::fpHtmlEnCode(Variant(cutKey))), 2);
  } else if (keyType == 2) {
    k = TextCleaners::fpHtmlEnCode(r.value("KeyStr"));
  }
  s.keywords = blank(k) ? std::string() : k;
  if (edit) {
    // The filters run before the picture step and the cleaner, so what they put in passes through
    // both. eof() is asked first because getRows() needs a current record.
    auto rs = items().query("SELECT * FROM QW_Filters WHERE Flag = ? ORDER BY FilterID", {Variant(true)});
    if (!rs->eof()) FilterRules::apply(rs->getRows(), itemId, title, content);
  }
  std::string files;
  // With false the pictures stay on the source site. The call is still needed, as relative picture
  // addresses would otherwise point into the console.
  bool saveFiles = false;
  content = ContentPictures::replaceSaveRemoteFile(context(), files, content, baseFolder(), "Test", saveFiles, address);
  s.title = title;
  // Cleaning comes last, so that it also covers the joined pages and the filters' changes.
  s.content = cms::ContentCleaner::clean(content);
}

// The right is checked before the request is read or the row is written, and that order must stay.
// The add twin saves on every call, the edit twin only with its action.
void ItemContentSave::render() {
  requireRight("QWCL10001");
  SaveMessages m;
  const std::string idText = twin_.edit ? field("ItemID") : formField("ItemID");
  if (twin_.edit && idText.empty()) {
    write(CollectMessages::errorPage("<br><li>参数错误，项目ID不能为空</li>"));
    return;
  }
  if (!twin_.edit) m.check(idText.empty(), kBadLink);
  // 0 stands for an empty key in the add twin. The message added just above keeps it from reaching
  // the database.
  const long itemId = idText.empty() ? 0 : CLng(Variant(idText)).lng();
  const bool saving = !twin_.edit || field("Action") == "SaveEdit";
  if (saving) save(itemId, m);
  ItemRow r;
  std::string address = formField("UrlTest");
  if (m.empty()) {
    // The row is read again after the save, so the test uses what is stored and not what was
    // posted.
    if (!r.load(items(), itemId)) m.add(twin_.edit ? "参数错误，找不到该项目" : kBadLink);
    if (twin_.edit) {
      static constexpr ListProbe::RecheckTexts kTexts{
          "列表开始标记不能为空！", "列表结束标记不能为空！", "列表索引页不能为空！", "索引分页开始、结束标记不能为空！",
          "索引分页重定向设置不正确！", "批量生成原字符串不能为空！", "批量生成的范围不正确！",
          "批量生成的范围只能是数字！", "索引分页不能为空！", "请选择索引分页类型",
          "您要采集的网站需要登录！请将登录信息填写完整"};
      ListProbe::recheck(r, m, kTexts);
      m.check(r.text("HsString").empty() || r.text("HoString").empty(), "链接开始/结束标记不能为空！");
      // m is asked again after the login, so that a failed login does not lead to a fetch of the
      // list page.
      if (!saving && m.empty()) {
        if (r.number("LoginType") == 1 && !ListProbe::logIn(items(), itemId, r))
          m.add("登录网站时发生错误，请确认登录信息的正确性！");
        if (m.empty()) address = wholeItemSample(r, m);
      }
    }
  }
  Sample s;
  if (m.empty()) sample(r, itemId, address, m, s);
  // Nothing has gone out before this point, so the error page cannot end up behind half a preview.
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }
  showPreview(s, itemId);
}

// The sample article's frame: collected markup, kept from the console's
// Referer (StoredMarkup).
constexpr std::string_view kPreviewLook = "width=\"95%\" height=\"350\" frameborder=\"1\"";

// Shows the sample and carries the item key on to the attributes page. The collected content goes
// into a frame of its own, apart from the console's markup.
void ItemContentSave::showPreview(const Sample& s, long itemId) {
  const bool edit = twin_.edit;
  write(WizardTwin::head(edit ? "采集系统" : "数据采集系统") + twin_.stepBar(5) +
        "<table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\">\n<tr><td "
        "align=\"center\"><font size=\"4\"><b>" +
        (edit ? s.title : htmlEncode(s.title)) + "</b></font></td></tr>\n<tr><td align=\"center\">作者：" +
        htmlEncode(s.author) + "&nbsp;&nbsp;来源：" + htmlEncode(s.origin) + "&nbsp;&nbsp;更新时间：" +
        htmlEncode(s.date.text()) +
        "</td></tr>\n<tr><td>" + StoredMarkup::framed(s.content, kPreviewLook).markup() + "</td></tr>\n<tr><td><b>关键字：" + htmlEncode(s.keywords) +
        "</b></td></tr>\n</table>\n<form accept-charset=\"GB18030\" name=\"form1\" method=\"post\" action=\"Collect_ItemAttribute.asp\">\n" +
        twin_.carry(itemId) +
        "<p align=\"center\"><input type=\"button\" value=\"上&nbsp;一&nbsp;步\" onclick=\"history.back();\"> "
        "<input type=\"submit\" name=\"Submit\" value=\"下&nbsp;一&nbsp;步\"></p>\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::collect
