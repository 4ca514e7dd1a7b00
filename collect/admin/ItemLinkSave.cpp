/*
 * Stores how article links are cut out of a list page, shows the links these rules find and asks
 * for the rules that will cut the articles. render() calls save(), reads the row back and hands it
 * to test(), whose links go to showContentForm(). The stages share one SaveMessages: once it holds
 * a message, nothing more is stored and an error page takes the place of the form. The first link
 * travels on in the hidden field UrlTest, which the next step fetches as its sample.
 */
#include "collect/admin/ItemLinkSave.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/ListProbe.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/page/Request.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

}  // namespace

// Checks all the fields before it decides, then writes them in one UPDATE. A link type that is not
// a number raises out of CLng() instead of adding a message.
void ItemLinkSave::save(long itemId, SaveMessages& m) {
  const std::string hs = request().Form("HsString").text(), ho = request().Form("HoString").text();
  const std::string typeText = formField("HttpUrlType"), pattern = formField("HttpUrlStr");
  m.check(hs.empty(), "链接开始标记不能为空");
  m.check(ho.empty(), "链接结束标记不能为空");
  // Stays 0 when no type was posted, but the message added for that ends the save before the 0
  // could be stored.
  long type = 0;
  if (typeText.empty()) {
    m.add("请选择链接处理类型");
  } else {
    type = CLng(Variant(typeText)).lng();
    if (type == 1) {
      // Unlike the paging patterns, this one may not be empty: type 1 builds its links from it. An
      // empty and a too short pattern get different texts.
      if (pattern.empty())
        m.add(twin_.edit ? "请设置绝对链接地址" : "绝对链接字符设置不能为空");
      else
        m.check(text::charCount(pattern) < ListProbe::kPatternMinimum,
                twin_.edit ? "绝对链接地址设置不正确(至少15个字符)" : "绝对链接字符设置不正确(15个字符以上)");
    }
  }
  if (!m.empty()) return;
  std::string set = "HsString = ?, HoString = ?, HttpUrlType = ?";
  std::vector<Variant> values{Variant(hs), Variant(ho), Variant(type)};
  // For other types the column is left out, so a pattern stored earlier survives the change of
  // type. The value has to be added together with its placeholder, ahead of the item key.
  if (type == 1) {
    set += ", HttpUrlStr = ?";
    values.emplace_back(pattern);
  }
  values.emplace_back(itemId);
  // No row touched means that the key is unknown, which is raised because no field of the form
  // could correct it.
  if (items().execute("UPDATE QW_CollectItem SET " + set + " WHERE ItemID = ?", values) == 0)
    raise(err::General, "no collection item has this key");
}

// Fetches the first list page, cuts its list area and then the links within it, and returns them
// as full addresses. A failure gives an empty vector and a message in m. A success gives at least
// one entry, since the loop stores a piece before it looks for the end.
std::vector<std::string> ItemLinkSave::test(const ItemRow& r, SaveMessages& m) {
  const std::string address = ListProbe::firstAddress(r);
  const std::string page = HttpFetch::getPage(Variant(address));
  if (page == kFalse) {
    m.add("在获取:" + htmlEncode(address) + "网页源码时发生错误。");
    return {};
  }
  std::string start = r.text("LsString"), end = r.text("LoString");
  const std::string area = MarkerCut::body(Variant(page), start, end, false, false);
  if (area == kFalse) {
    m.add("在截取列表时发生错误。");
    return {};
  }
  const std::string cut = MarkerCut::list(Variant(area), r.value("HsString"), r.value("HoString"), false, false);
  if (cut == kFalse) {
    m.add(twin_.edit ? "在分析：" + htmlEncode(address) + "新闻列表时发生错误！" : std::string("在获取链接列表时出错。"));
    return {};
  }
  std::vector<std::string> links;
  const bool rebuilt = r.number("HttpUrlType") == 1;
  // Splits the joined links. For a, separator, b the first round stores a and moves behind the
  // separator; the second finds no other, stores b and stops. A lone link takes one round.
  for (size_t at = 0;;) {
    const size_t sep = cut.find(kArraySeparator, at);
    const std::string piece = cut.substr(at, sep == std::string::npos ? std::string::npos : sep - at);
    // Type 1 does not treat the piece as an address but puts it into the stored pattern; otherwise
    // it is resolved against the list page.
    links.push_back(rebuilt ? ListProbe::replaceId(r.text("HttpUrlStr"), piece)
                            : MarkerCut::definiteUrl(Variant(piece), Variant(address)));
    if (sep == std::string::npos) break;
    // Steps over the whole separator, whatever its length.
    at = sep + kArraySeparator.size();
  }
  return links;
}

// The row is read again after the save, so test() works with the stored rules. m is asked after
// each stage because load, recheck, login and test() report through it.
void ItemLinkSave::render() {
  requireRight("QWCL10001");
  // The texts are matched by position, so their order must stay as RecheckTexts expects it.
  static constexpr ListProbe::RecheckTexts kTexts{
      "列表开始标记不能为空！", "列表结束标记不能为空！", "列表索引页不能为空！", "索引分页开始、结束标记不能为空！",
      "索引分页重定向设置不正确！", "批量生成原字符串不能为空！", "批量生成的范围不正确！", "批量生成的范围只能是数字！",
      "索引分页不能为空！", "请选择返回上一步设置索引分页类型", "请将登录信息填写完整"};
  SaveMessages m;
  const std::string idText = twin_.edit ? field("ItemID") : formField("ItemID");
  // Ends here because CLng() below needs a number to convert.
  if (idText.empty()) {
    write(CollectMessages::errorPage(twin_.edit ? "<br><li>参数错误，项目ID不能为空</li>"
                                                : "<br><li>参数错误，请从有效链接进入</li>"));
    return;
  }
  const long itemId = CLng(Variant(idText)).lng();
  const bool saving = !twin_.edit || field("Action") == "SaveEdit";
  if (saving) save(itemId, m);
  ItemRow r;
  if (m.empty()) {
    if (!r.load(items(), itemId)) m.add("参数错误，项目ID不能为空");
    if (twin_.edit) {
      ListProbe::recheck(r, m, kTexts);
      // The order of the conditions matters: logIn() stands last, so no login is tried for rules
      // that failed the check, during a save, or for an item that needs none.
      if (m.empty() && !saving && r.number("LoginType") == 1 && !ListProbe::logIn(items(), itemId, r))
        m.add("登录网站时发生错误，请确认登录信息的正确性！");
    }
  }
  std::vector<std::string> links;
  if (m.empty()) links = test(r, m);
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }
  showContentForm(r, itemId, links);
}

// Builds the whole page in one string and writes it at the end. The edit twin fills the fields
// from the row, the add twin leaves them empty.
void ItemLinkSave::showContentForm(const ItemRow& r, long itemId, const std::vector<std::string>& links) {
  const bool edit = twin_.edit;
  auto stored = [&](const char* name) { return edit ? r.text(name) : std::string(); };
  // -1 matches no button, so an edited item without a stored choice shows none checked and the
  // next step asks for it. The add twin starts with 0 everywhere.
  auto code = [&](const char* name) { return edit ? (r.text(name).empty() ? -1 : r.number(name)) : 0L; };
  // Markers are pieces of markup themselves. Without the encoding, one that holds a closing
  // textarea tag would end the field early.
  auto area = [&](const char* name, int rows) {
    return std::string("<textarea name=\"") + name + "\" id=\"" + name + "\" cols=\"49\" rows=\"" +
           std::to_string(rows) + "\">" + htmlEncode(stored(name)) + "</textarea>";
  };
  auto input = [&](const char* name, int size) {
    return std::string("<input type=\"text\" name=\"") + name + "\" id=\"" + name + "\" size=\"" +
           std::to_string(size) + "\" value=\"" + attrEncode(stored(name)) + "\">";
  };
  // group ties a row to one code of a choice so that ShowGroup() can find it; rows without a group
  // stay visible.
  auto tr = [](const std::string& caption, const std::string& cell, const std::string& group = {}, bool shown = true) {
    return "<tr class=\"tdbg\"" + (group.empty() ? std::string() : " group=\"" + group + "\"") +
           (shown ? "" : " style=\"display:none\"") + "><td width=\"20%\" align=\"right\">" + caption + "</td><td>" +
           cell + "</td></tr>\n";
  };
  // A choice and the rows of its codes (group "<name><code>").
  auto choice = [&](const char* name, const char* caption,
                    std::initializer_list<std::pair<int, const char*>> options) {
    std::string cell;
    // Each button passes its own code to the script, so a click shows the rows of that code and
    // hides the choice's other rows.
    for (const auto& [v, label] : options)
      cell += std::string("<input type=\"radio\" name=\"") + name + "\" value=\"" + std::to_string(v) + "\"" +
              (code(name) == v ? " checked" : "") + " onclick=\"ShowGroup('" + name + "'," + std::to_string(v) +
              ");\">" + label + " ";
    return tr(caption, cell);
  };
  // Sets the first state of a row by the same rule as the script, so the page opens in agreement
  // with the checked button.
  auto shownFor = [&](const char* name, int v) { return code(name) == v; };
  // Builds the group name the script compares with: KeyType and 2 give KeyType2.
  auto g = [](const char* name, int v) { return std::string(name) + std::to_string(v); };

  std::string out = WizardTwin::head() + twin_.stepBar(4) + "<form accept-charset=\"GB18030\" name=\"form1\" id=\"form1\" method=\"post\" action=\"" +
                    twin_.page(5) +
                    "\">\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" "
                    "class=\"border\">\n";
  out += tr("标题开始标记：", area("TsString", 3)) + tr("标题结束标记：", area("ToString", 3));
  out += tr("正文开始标记：", area("CsString", 5)) + tr("正文结束标记：", area("CoString", 5));
  // No row belongs to the group DateType0, so choosing 0 hides both marker rows.
  out += choice("DateType", "时&nbsp; 间&nbsp; 设&nbsp; 置：", {{0, "不作设置"}, {1, "设置标签"}});
  out += tr("时间开始标记：", area("DsString", 3), g("DateType", 1), shownFor("DateType", 1)) +
         tr("时间结束标记：", area("DoString", 3), g("DateType", 1), shownFor("DateType", 1));
  out += choice("AuthorType", "作&nbsp; 者&nbsp; 设&nbsp; 置：", {{0, "不作设置"}, {1, "设置标签"}, {2, "指定作者"}});
  out += tr("作者开始标记：", area("AsString", 3), g("AuthorType", 1), shownFor("AuthorType", 1)) +
         tr("作者结束标记：", area("AoString", 3), g("AuthorType", 1), shownFor("AuthorType", 1)) +
         tr("请指定作者：", input("AuthorStr", 30), g("AuthorType", 2), shownFor("AuthorType", 2));
  out += choice("CopyFromType", "来&nbsp; 源&nbsp; 设&nbsp; 置：", {{0, "不作设置"}, {1, "设置标签"}, {2, "指定来源"}});
  out += tr("来源开始标记：", area("FsString", 3), g("CopyFromType", 1), shownFor("CopyFromType", 1)) +
         tr("来源结束标记：", area("FoString", 3), g("CopyFromType", 1), shownFor("CopyFromType", 1)) +
         tr("请指定来源：", input("CopyFromStr", 30), g("CopyFromType", 2), shownFor("CopyFromType", 2));
  out += choice("KeyType", "关键字词设置：", {{0, "标题生成"}, {1, "标签生成"}, {2, "自定义关键字"}});
  out += tr("关键词开始标记：", area("KsString", 3), g("KeyType", 1), shownFor("KeyType", 1)) +
         tr("关键词结束标记：", area("KoString", 3), g("KeyType", 1), shownFor("KeyType", 1)) +
         tr("请指定关键：", input("KeyStr", 30) + (edit ? "" : " 多个关键字用“|”隔开，如：新闻|IT"), g("KeyType", 2),
            shownFor("KeyType", 2));
  if (edit)
    out += choice("NewsPaingType", "正文分页设置：", {{0, "不作设置"}, {1, "设置标签"}, {2, "手动设置"}});
  else
    out += choice("NewsPaingType", "正文分页设置：", {{0, "不作设置"}, {1, "设置标签"}});
  // The pattern may stay empty, as the next step then resolves the cut link itself. NewsPaingHtml
  // is the text it puts between the joined pages.
  out += tr("下页开始标记：", area("NPsString", 3), g("NewsPaingType", 1), shownFor("NewsPaingType", 1)) +
         tr("下页结束标记：", area("NPoString", 3), g("NewsPaingType", 1), shownFor("NewsPaingType", 1)) +
         tr("分页绝对链接：",
            input("NewsPaingStr", 58) + (edit ? "" : "<br>格式：http://www.example.com/news/show.asp?page={$ID}"),
            g("NewsPaingType", 1), shownFor("NewsPaingType", 1)) +
         tr("分页链接字符：", input("NewsPaingHtml", 58), g("NewsPaingType", 1), shownFor("NewsPaingType", 1));
  if (edit)
    out += tr("手&nbsp; 动&nbsp; 设&nbsp; 置：",
              "<input type=\"text\" name=\"NewsPaingStr2\" size=\"58\" value=\"预留功能\">", g("NewsPaingType", 2),
              shownFor("NewsPaingType", 2));
  // front() may not be called on an empty vector, hence the test before it.
  out += "<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"><input type=\"button\" value=\"上&nbsp;一&nbsp;步\" "
         "onclick=\"history.back();\"> <input type=\"submit\" name=\"Submit\" value=\"下&nbsp;一&nbsp;步\"></td></tr>\n"
         "</table>\n<input type=\"hidden\" name=\"UrlTest\" value=\"" +
         attrEncode(links.empty() ? std::string() : links.front()) + "\">\n" + twin_.carry(itemId) + "</form>\n";
  out += std::string("<br>\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" "
                     "class=\"border\">\n<tr class=\"title\"><td align=\"center\" height=\"22\"><b>") +
         (edit ? "列 表 新 闻 链 接 测 试" : "列 表  链 接 测 试") + "</b></td></tr>\n<tr class=\"tdbg\"><td>" +
         "以下是分析后所得到的新闻绝对链接地址，请查看是否正确。下一步将抽取第一条新闻进行测试，在填写以上标记时尽量不要使用第一条新闻" +
         (edit ? "" : "。") + "<br>\n";
  // Address and visible text both come from the remote page, so each goes through its own
  // escaping.
  for (const std::string& link : links)
    out += text::StoredAddress::link(link, htmlEncode(link), "target=\"_blank\"") + "<br>\n";
  // The selector takes the rows whose group begins with the name, then the full group is compared:
  // DateType with 1 shows DateType1. This works as long as no choice name is the beginning of
  // another.
  out += "</td></tr>\n</table>\n<script language=\"JavaScript\">\nfunction ShowGroup(name,v){var rows="
         "document.querySelectorAll('tr[group^=\"'+name+'\"]');for(var i=0;i<rows.length;i++)"
         "rows[i].style.display=(rows[i].getAttribute('group')==name+v)?'':'none';}\n</script>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::collect
