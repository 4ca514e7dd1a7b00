/*
 * Saves the basic settings of an item and then shows the form for its list rules. The render
 * method drives both twins: read gathers the fields, check validates them and fills in derived
 * values, and insert or update stores them. A shared SaveMessages decides the way on, since each
 * step runs only while it is empty and one exit turns its messages into the error page. The edit
 * twin can also open the list form without saving, when the Action is not "SaveEdit".
 */
#include "collect/admin/ItemBasicSave.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/ArticleStore.h"
#include "collect/engine/CollectMessages.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// The order matters: Basic::login uses the same indexes, and check, insert and update treat index
// 3 as LoginPass. Moving a name means changing those places too.
constexpr const char* kLoginColumns[] = {"LoginUrl", "LoginPostUrl", "LoginUser", "LoginPass", "LoginFalse"};

std::string textInput(const char* name, const std::string& value, int size = 50, int max = 200) {
  return std::string("<input name=\"") + name + "\" type=\"text\" id=\"" + name + "\" size=\"" + std::to_string(size) +
         "\" maxlength=\"" + std::to_string(max) + "\" value=\"" + attrEncode(value) + "\">";
}

// The value is HTML-encoded here, so a stored marker such as "</textarea>" shows as text and does
// not end the field.
std::string area(const char* name, const std::string& value) {
  return std::string("<textarea name=\"") + name + "\" id=\"" + name + "\" cols=\"49\" rows=\"7\">" +
         htmlEncode(value) + "</textarea>";
}

// Caption and cell are taken as finished markup, so callers encode the values. The id lets
// ShowPaing find the row, and shown sets its state when the page opens.
std::string row(const std::string& caption, const std::string& cell, const char* id = nullptr, bool shown = true) {
  return std::string("<tr class=\"tdbg\"") + (id ? std::string(" id=\"") + id + "\"" : "") +
         (shown ? "" : " style=\"display:none\"") + "><td width=\"20%\" align=\"right\">" + caption + "</td><td>" +
         cell + "</td></tr>\n";
}

}  // namespace

// The text members hold the fields as read; channelNumber, loginNumber and folder are filled in by
// check. Insert and update use those derived values, so check must run first.
struct ItemBasicSave::Basic {
  std::string itemName, webName, webUrl, channel, classId, specialId, loginType, itemDemo;
  std::string login[5];
  long channelNumber = 0, loginNumber = 0;
  std::string folder;
};

ItemBasicSave::Basic ItemBasicSave::read() {
  Basic b;
  // The add twin reads the request with quotes removed; the edit twin the
  // posted form as posted. Both trim, but for LoginType (add) and ItemDemo
  // (edit).
  auto get = [&](const char* name, bool trim) {
    const std::string v = twin_.edit ? request().Form(name).text() : services().requestValue(name);
    return trim ? trimmedText(Variant(v)) : v;
  };
  b.itemName = get("ItemName", true);
  b.webName = get("WebName", true);
  b.webUrl = get("WebUrl", true);
  b.channel = get("ChannelID", true);
  b.classId = get("ClassID", true);
  b.specialId = get("SpecialID", true);
  b.loginType = get("LoginType", twin_.edit);
  for (int i = 0; i < 5; ++i) b.login[i] = get(kLoginColumns[i], true);
  b.itemDemo = get("ItemDemo", !twin_.edit);
  return b;
}

// Adds a message per failed rule and goes on, so that the user sees several faults at once. It
// also changes b, setting the channel number, folder, topic and login number. The stored item is
// null for an add or an unknown key.
void ItemBasicSave::check(Basic& b, SaveMessages& m, const ItemRow* stored) {
  m.check(b.itemName.empty(), "项目名称不能为空");
  m.check(b.webName.empty(), "网站名称不能为空");
  if (twin_.edit) m.check(b.webUrl.empty(), "网站网址不能为空");
  if (!ItemRow::channelAccepted(db(), b.channel))
    m.add("未指定频道");
  else
    b.channelNumber = ItemRow::kArticleChannel;
  // After a refused channel channelNumber is still 0, so the folder is looked up under channel 0.
  if (b.classId.empty()) {
    m.add("未指定栏目");
  } else if (const auto folder = ItemRow::folder(db(), b.channelNumber, b.classId)) {
    b.folder = *folder;
  } else {
    m.add("找不到指定的栏目");
  }
  // The edit twin always resets the topic to "0"; the add twin does so only for an empty one.
  if (twin_.edit || b.specialId.empty()) b.specialId = "0";
  const auto type = ItemRow::key(b.loginType);
  if (!type) {
    m.add(twin_.edit ? "请选择网站登录类型" : "请选择登录类型");
    return;
  }
  b.loginNumber = *type;
  // The login fields matter for type 1 only; with another type they are neither checked nor
  // stored.
  if (b.loginNumber != 1) return;
  bool complete = true;
  for (int i = 0; i < 5; ++i) {
    // An empty password is accepted when the item already has one. An edit with the other four
    // fields filled then passes, while an add, with no stored item, needs all five.
    const bool keptPass = i == 3 && stored && !stored->text("LoginPass").empty();
    if (b.login[i].empty() && !keptPass) complete = false;
  }
  m.check(!complete, twin_.edit ? "网站登录信息不完整" : "请将登录参数填写完整");
}

// Returns the new key, or 0 with a message in m when the name is taken. Columns and values are
// built before the transaction opens, which keeps the time under the lock short.
long ItemBasicSave::insert(const Basic& b, SaveMessages& m) {
  std::vector<std::string> columns{"ItemName", "WebName", "WebUrl", "ChannelID", "ChannelDir", "ClassID", "SpecialID",
                                   "LoginType"};
  std::vector<Variant> values{Variant(b.itemName), Variant(b.webName),   Variant(b.webUrl),    Variant(b.channelNumber),
                              Variant(b.folder),   Variant(b.classId),   Variant(b.specialId), Variant(b.loginNumber)};
  // An empty remark is left out, so the column gets the table's own default.
  if (!b.itemDemo.empty()) {
    columns.emplace_back("ItemDemo");
    values.emplace_back(b.itemDemo);
  }
  if (b.loginNumber == 1)
    for (int i = 0; i < 5; ++i) {
      columns.emplace_back(kLoginColumns[i]);
      // The password is sealed on its way into the statement; the other four login fields are
      // stored as they are.
      values.emplace_back(i == 3 ? crypto::SecretBox::seal(b.login[i]) : b.login[i]);
    }
  std::string names, marks;
  for (const std::string& c : columns) {
    names += (names.empty() ? "" : ", ") + c;
    marks += marks.empty() ? "?" : ", ?";
  }
  db::Connection& c = items();
  c.beginTrans();
  try {
    // One writer of new items at a time: the name test and the insert see
    // the same table.
    ArticleStore::lockFolder(c, "QW_CollectItem");
    long id = 0;
    // A taken name is not an exception: the message is added, and the transaction is still
    // committed, with nothing inserted, to end it.
    if (!c.query("SELECT ItemID FROM QW_CollectItem WHERE ItemName = ?", {Variant(b.itemName)})->eof()) {
      m.add("存在相同的项目名称");
    } else {
      c.execute("INSERT INTO QW_CollectItem (" + names + ") VALUES (" + marks + ")", values);
      // Reads the key back by name inside the same transaction. The test above found no row of
      // that name, so the highest key is that of the row just inserted.
      id = c.query("SELECT MAX(ItemID) FROM QW_CollectItem WHERE ItemName = ?", {Variant(b.itemName)})->field(0).lng();
    }
    c.commitTrans();
    return id;
  } catch (...) {
    // An Error from the rollback is dropped so that the throw below passes on the original
    // failure, which says what went wrong.
    try {
      c.rollbackTrans();
    } catch (const Error&) {
    }
    throw;
  }
}

// Each piece added to set needs its value pushed at the same moment, because marks and values are
// matched by position; itemId comes last for the WHERE clause. With a login type other than 1 the
// stored login columns stay untouched.
void ItemBasicSave::update(const Basic& b, long itemId) {
  std::string set = "ItemName = ?, WebName = ?, WebUrl = ?, ChannelID = ?, ChannelDir = ?, ClassID = ?, SpecialID = ?, "
                    "LoginType = ?";
  std::vector<Variant> values{Variant(b.itemName), Variant(b.webName),   Variant(b.webUrl),    Variant(b.channelNumber),
                              Variant(b.folder),   Variant(b.classId),   Variant(b.specialId), Variant(b.loginNumber)};
  if (b.loginNumber == 1)
    for (int i = 0; i < 5; ++i) {
      if (i == 3 && b.login[i].empty()) continue;  // the stored password stays
      set += std::string(", ") + kLoginColumns[i] + " = ?";
      values.emplace_back(i == 3 ? crypto::SecretBox::seal(b.login[i]) : b.login[i]);
    }
  // Unlike insert, this always writes the remark, so clearing the field in the form clears the
  // stored text.
  set += ", ItemDemo = ?";
  values.emplace_back(b.itemDemo);
  values.emplace_back(itemId);
  items().execute("UPDATE QW_CollectItem SET " + set + " WHERE ItemID = ?", values);
}

void ItemBasicSave::render() {
  requireRight("QWCL10001");
  SaveMessages m;
  long itemId = 0;
  // The add twin never loads this row, so its list form is built from an unloaded ItemRow.
  ItemRow stored;
  if (!twin_.edit) {
    Basic b = read();
    check(b, m, nullptr);
    if (m.empty()) itemId = insert(b, m);
  } else {
    const auto id = ItemRow::key(field("ItemID"));
    if (!id) {
      m.add("参数错误，项目ID不能为空！");
    } else {
      itemId = *id;
      // The load comes before the check because check needs the stored password to judge an empty
      // one.
      const bool found = stored.load(items(), itemId);
      if (field("Action") == "SaveEdit") {
        Basic b = read();
        check(b, m, found ? &stored : nullptr);
        if (m.empty() && !found) m.add("没有找到该项目!");
        if (m.empty()) update(b, itemId);
      }
      // Loads the row again after a possible update, so the form shows what the table now holds.
      // It also reports an unknown key when nothing was to be saved.
      if (m.empty() && !stored.load(items(), itemId)) m.add("没有找到该项目!");
    }
  }
  // Also catches the duplicate name that insert reports, so a zero itemId from that case does not
  // reach the list form.
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }
  showListForm(stored, itemId);
}

void ItemBasicSave::showListForm(const ItemRow& r, long itemId) {
  // Picks the paging radio. An edit with stored type "2" gives 2 and opens the Paing2 row; an edit
  // with no stored type gives -1, so no radio is checked and the paging rows stay hidden; an add
  // gives 0.
  const long type = twin_.edit && !r.text("ListPaingType").empty() ? r.number("ListPaingType") : (twin_.edit ? -1 : 0);
  std::string manual = r.text("ListPaingStr3");
  // Stored addresses are joined by "|" and shown one to a line: "a|b" becomes a and b on two
  // lines. The search resumes at the inserted line break, which holds no "|", so the loop ends.
  for (size_t at = 0; (at = manual.find('|', at)) != std::string::npos;) manual.replace(at, 1, "\r\n");
  auto radio = [&](int v, const char* caption) {
    return "<input type=\"radio\" name=\"ListPaingType\" value=\"" + std::to_string(v) + "\"" +
           (type == v ? " checked" : "") + " onclick=\"ShowPaing(" + std::to_string(v) + ");\">" + caption + " ";
  };
  const std::string hint = "格式：http://www.example.com/news/list.asp?page={$ID}";
  // The ids Paing1a to Paing3 given to the rows must match the table in the ShowPaing script,
  // which looks up each of them. Its numbers are the radio values, and the shown arguments apply
  // the same rule on the server for the first display.
  write(WizardTwin::head() + twin_.stepBar(2) + "<form accept-charset=\"GB18030\" name=\"form1\" id=\"form1\" method=\"post\" action=\"" +
        twin_.page(3) +
        "\">\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" class=\"border\">\n" +
        row("列表索引页面：", textInput("ListStr", r.text("ListStr")) + " 列表的第一页") +
        row("列表开始标记：", area("LsString", r.text("LsString"))) +
        row("列表结束标记：", area("LoString", r.text("LoString"))) +
        row("列表索引分页：", radio(0, "不作设置") + radio(1, "设置标签") + radio(2, "批量生成") + radio(3, "手动添加")) +
        row("下页开始标记：", area("LPsString", r.text("LPsString")), "Paing1a", type == 1) +
        row("下页结束标记：", area("LPoString", r.text("LPoString")), "Paing1b", type == 1) +
        row("索引分页重定向：", textInput("ListPaingStr1", r.text("ListPaingStr1")) + "<br>" + hint, "Paing1c",
            type == 1) +
        row("批量生成：", "原字符串：" + textInput("ListPaingStr2", r.text("ListPaingStr2")) + "<br>" + hint +
                              "<br>生成范围：" + textInput("ListPaingID1", r.text("ListPaingID1"), 8, 8) + " To " +
                              textInput("ListPaingID2", r.text("ListPaingID2"), 8, 8) +
                              " 格式：只能是数字，可升序或者降序。",
            "Paing2", type == 2) +
        row("手动添加：", area("ListPaingStr3", manual) + "<br>格式：输入一个网址后按回车，再输入下一个。", "Paing3",
            type == 3) +
        "<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"Submit\" "
        "value=\"下&nbsp;一&nbsp;步\"></td></tr>\n</table>\n" +
        twin_.carry(itemId) +
        "</form>\n<script language=\"JavaScript\">\nfunction ShowPaing(n){var ids={Paing1a:1,Paing1b:1,Paing1c:1,"
        "Paing2:2,Paing3:3};for(var k in ids)document.getElementById(k).style.display=(ids[k]==n)?'':'none';}\n"
        "</script>\n</body>\n</html>\n");
}

}  // namespace qw::collect
