/*
 * Shows the add or edit form of one dictionary entry and stores what it posts back. render tests
 * the right, then hands a posted save to save, which checks the input, writes one row and ends the
 * request with a script answer, so form runs only when nothing was to be saved. The two halves are
 * tied by names: save reads the inputs that form writes, and the detail inputs carry the names of
 * their QW_Origin columns. What differs between dictionaries comes from the row in list_ and its
 * kind.
 */
#include "cms/DictionaryForm.h"

#include <vector>

#include "cms/DictionaryPage.h"
#include "cms/ListPaging.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

// The detail columns every origin, author and editor save writes, in order.
constexpr std::string_view kDetails[] = {"Telphone", "UnitName", "UnitAddress", "Zip",
                                         "Email",    "QQ",       "HomePage",    "Note"};

std::string withoutQuotes(std::string s) {
  std::erase(s, '\'');
  std::erase(s, '"');
  return s;
}

// Escapes the value but writes the name as it is, so names must be plain literals.
std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + text::attrEncode(value) + "\">\n";
}

std::string textField(std::string_view name, std::string_view value, int size = 0, bool readOnly = false) {
  return "<input name=\"" + std::string(name) + "\" type=\"text\" class=\"textbox\" id=\"" + std::string(name) +
         "\" value=\"" + text::attrEncode(value) + "\"" + (size ? " size=\"" + std::to_string(size) + "\"" : "") +
         (readOnly ? " readonly" : "") + ">";
}

// Caption and cell go in as markup; a caller putting a stored value in a cell must have escaped
// it, as textField does.
std::string row(std::string_view caption, std::string_view cell) {
  return "<tr><td width=\"15%\" height=\"26\" align=\"right\">" + std::string(caption) + "</td><td>" +
         std::string(cell) + "</td></tr>\n";
}

}  // namespace

std::string_view DictionaryForm::className() const {
  return list_.formPage.substr(0, list_.formPage.size() - 4);
}

// The UPDATE statements in save select by ID alone; this test beforehand is what holds an edit to
// the list's own channel and type.
bool DictionaryForm::ownEntry(const std::string& id) {
  if (list_.kind == DictionaryKind::KeyWord)
    return !db().query("SELECT ID FROM QW_KeyWords WHERE ID = ? AND ChannelID = ?", {Variant(id), Variant(list_.channel)})
                ->eof();
  return !db().query("SELECT ID FROM QW_Origin WHERE ID = ? AND ChannelID = ? AND OriginType = ?",
                     {Variant(id), Variant(list_.channel), Variant(list_.originType)})
              ->eof();
}

// Month and day are not padded, so 5 March 2024 gives 202435 before the five random digits, and
// two dates can share a prefix (11 January and 1 November 2024 both give 2024111). The query
// therefore decides whether a key is free, over the whole table and not just this list.
std::string DictionaryForm::newKey() {
  const Variant now = Now();
  const std::string day = Year(now).text() + Month(now).text() + Day(now).text();
  const std::string table = list_.kind == DictionaryKind::KeyWord ? "QW_KeyWords" : "QW_Origin";
  for (int tries = 0; tries < 1000; ++tries) {
    std::string key = day + services().randomDigits(5);
    if (db().query("SELECT ID FROM " + table + " WHERE ID = ?", {Variant(key)})->eof()) return key;
  }
  // Bounds the search: after 1000 taken keys the save fails instead of looping on.
  throw Error(5, "DictionaryForm", "no free key");
}

void DictionaryForm::render() {
  if (!services().allowed(list_.channel, list_.right)) services().refuse(Services::Refusal::Back);
  const std::string action = field("Action");
  const std::string id = field("ID");
  const long page = requestedPage(field("Page"));
  // save does not return, so the form is drawn only when neither save was asked for. An edit's
  // save is marked by Action1, a name apart from the Action=Edit that opens the form.
  if (action == "AddSave") save(true, id, page);
  if (field("Action1") == "EditSave") save(false, id, page);
  form(action == "Edit", id, page);
}

// The checks stand before the first write, and each refusal has to end the request, since the code
// after it relies on the tested value. The noreturn promise rests on End for an add and on alertGo
// for an edit.
void DictionaryForm::save(bool add, const std::string& id, long page) {
  const bool keyword = list_.kind == DictionaryKind::KeyWord;
  const bool person = list_.kind == DictionaryKind::Author || list_.kind == DictionaryKind::Editor;
  std::string name = keyword ? request().Form("KeyWordText").text() : trimmedText(request().Form("OriginName"));
  // Taking quotes out can bare blanks at the ends, hence the second trim. Both come before the
  // empty test, so a name made only of quotes is refused.
  if (list_.kind == DictionaryKind::Origin) name = trimmedText(Variant(withoutQuotes(name)));
  if (name.empty()) services().alertBack(list_.emptyName);

  const std::string channelText = trimmedText(request().Form("ChannelID"));
  // At most five digits, so std::stol can neither throw nor overflow. The condition below stops at
  // a false digits before it converts the text.
  const bool digits = !channelText.empty() && channelText.size() < 6 &&
                      channelText.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || db().query("SELECT ChannelID FROM QW_Channel WHERE ChannelID = ? AND ChannelStatus = 1",
                            {Variant(std::stol(channelText))})
                     ->eof())
    services().alertBack("请选择所属系统!");
  const Variant channel(std::stol(channelText));

  const std::string birthday = person ? request().Form("Birthday").text() : "";
  if (!birthday.empty() && !IsDate(Variant(birthday))) services().alertBack("出生日期格式不正确!");
  if (!add && !ownEntry(id)) services().alertBack("参数传递出错!");

  // The name test of the channel the entry goes to (an edit of an origin,
  // author or editor tests no name).
  if (keyword) {
    // An edit leaves its own row out by ID, so saving a keyword unchanged does not report it as
    // taken.
    if (!db().query("SELECT ID FROM QW_KeyWords WHERE KeyText = ? AND ChannelID = ? AND ID <> ?",
                    {Variant(name), channel, Variant(add ? std::string() : id)})
             ->eof())
      services().alertBack(list_.takenName);
  } else if (add && !db().query("SELECT ID FROM QW_Origin WHERE OriginName = ? AND ChannelID = ? AND OriginType = ?",
                                {Variant(name), channel, Variant(list_.originType)})
                          ->eof()) {
    services().alertBack(list_.takenName);
  }

  if (keyword) {
    if (add)
      db().execute("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID, AddDate) VALUES (?, ?, ?, ?)",
                   {Variant(newKey()), Variant(name), channel, Now()});
    else
      db().execute("UPDATE QW_KeyWords SET KeyText = ?, ChannelID = ? WHERE ID = ?", {Variant(name), channel, Variant(id)});
  } else {
    // columns and values grow in step: entry i of one belongs to entry i of the other. Column
    // names are joined into the SQL text, so they must stay fixed names from this code, never
    // request input.
    std::vector<std::string> columns{"OriginName", "ChannelID"};
    std::vector<Variant> values{Variant(name), channel};
    if (person) {
      columns.emplace_back("Sex");
      values.emplace_back(trimmedText(request().Form("Sex")));
      // Without a birthday the column is left out altogether, so an edit with an empty field keeps
      // the stored date.
      if (!birthday.empty()) {
        columns.emplace_back("Birthday");
        values.push_back(CDate(Variant(birthday)));
      }
    } else {
      columns.emplace_back("Contact");
      values.emplace_back(trimmedText(request().Form("Contact")));
    }
    // Each name serves both as form field and as column, so a rename must reach kDetails, the form
    // and the table together.
    for (std::string_view c : kDetails) {
      columns.emplace_back(c);
      values.emplace_back(trimmedText(request().Form(c)));
    }
    std::string sql;
    if (add) {
      // Set once at creation; an edit writes none of the three.
      columns.insert(columns.end(), {"OriginType", "AddDate", "ID"});
      values.insert(values.end(), {Variant(list_.originType), Now(), Variant(newKey())});
      std::string marks;
      for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i], marks += i ? ", ?" : "?";
      sql = "INSERT INTO QW_Origin (" + sql + ") VALUES (" + marks + ")";
    } else {
      for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i] + " = ?";
      sql = "UPDATE QW_Origin SET " + sql + " WHERE ID = ?";
      // The key goes in last because its mark, in WHERE, follows those of SET.
      values.emplace_back(id);
    }
    db().execute(sql, values);
  }

  const std::string centre(list_.centre), crumb(list_.crumb);
  if (add) {
    // Encoded twice, inner layer first: the caption for the query string here, then the whole
    // address for the script string below.
    const std::string toolbar = "../Split.asp?OpStr=" + text::urlEncode(centre + " >> " + crumb) +
                                "&ButtonSymbol=" + std::string(list_.symbolAfterAdd);
    write("<Script>if (confirm('" + text::jsEncode(std::string(list_.addedWord) + "增加成功,继续添加吗?") +
          "')) { location.href='" + std::string(list_.formPage) + "';} else{location.href='" +
          std::string(list_.listPage) + "';parent.frames['BottomFrame'].location.href='" + text::jsEncode(toolbar) +
          "';}</script>");
    // Without this an add would run on into the edit's answer.
    response().End();
  }
  // The small form submits itself to BottomFrame and sets the toolbar there, while the main frame
  // goes on to the list at the page number carried along.
  write("<form accept-charset=\"GB18030\" name=\"split\" method=\"GET\" action=\"../split.asp\" target=\"BottomFrame\">" +
        hidden("OpStr", centre + " >> <font color=red>" + crumb + "</font>") +
        hidden("ButtonSymbol", list_.symbolAfterEdit) + "</form>\n<script language=\"JavaScript\">document.split.submit();</script>\n");
  services().alertGo(list_.editedText, std::string(list_.listPage) + "?Page=" + std::to_string(page));
}

void DictionaryForm::form(bool edit, const std::string& id, long page) {
  const bool keyword = list_.kind == DictionaryKind::KeyWord;
  const bool person = list_.kind == DictionaryKind::Author || list_.kind == DictionaryKind::Editor;
  // The entry's values; an ID of no entry of this list leaves them empty
  // and the channel unchosen.
  auto value = [](const std::shared_ptr<db::Recordset>& rs, std::string_view column) {
    return rs && !rs->eof() ? trimmedText(rs->field(column)) : std::string();
  };
  std::shared_ptr<db::Recordset> rs;
  if (edit)
    rs = keyword ? db().query("SELECT * FROM QW_KeyWords WHERE ID = ? AND ChannelID = ?",
                              {Variant(id), Variant(list_.channel)})
                 : db().query("SELECT * FROM QW_Origin WHERE ID = ? AND ChannelID = ? AND OriginType = ?",
                              {Variant(id), Variant(list_.channel), Variant(list_.originType)});
  const bool found = rs && !rs->eof();
  const int channel = !edit ? list_.channel : found ? static_cast<int>(rs->field("ChannelID").lng()) : 0;

  std::string out = consoleHead(list_.formTitle, "../Inc/Admin_Style.CSS", "", {"../JS/Common.js"});
  out += "<body topmargin=\"0\" leftmargin=\"0\">\n<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">"
         "<tr><td height=\"26\" class=\"ButtonListLeft\" align=\"center\"><b>" +
         std::string(edit ? list_.editCaption : list_.addCaption) + "</b></td></tr></table>\n";
  const std::string formName(list_.formName);
  const std::string action = keyword ? "" : std::string(list_.formPage);
  out += "<form accept-charset=\"GB18030\" name=\"" + formName + "\" id=\"" + formName + "\" method=\"post\" action=\"" + action +
         "\" onsubmit=\"return(CheckForm());\">\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">\n";
  const std::string nameField = keyword ? "KeyWordText" : "OriginName";
  // A keyword is shown untrimmed, since it is stored as sent and a trim here would alter it on the
  // next save.
  out += row(edit ? list_.nameCaptionEdit : list_.nameCaptionAdd,
             textField(nameField, keyword ? (found ? rs->field("KeyText").text() : "") : value(rs, "OriginName"), 30) +
                 " <font color=\"red\">*</font>");
  out += row("所属系统：", services().channelList(channel, false));
  if (!keyword) {
    auto detail = [&](std::string_view column) { return edit ? value(rs, column) : std::string(); };
    if (person) {
      // A new entry starts with the first choice checked; a stored value that is neither word
      // leaves both unchecked.
      const std::string sex = edit ? value(rs, "Sex") : "男";
      std::string cell;
      for (const char* s : {"男", "女"})
        cell += "<input type=\"radio\" name=\"Sex\" value=\"" + std::string(s) + "\"" + (sex == s ? " checked" : "") +
                ">" + s + " ";
      cell += "&nbsp;&nbsp;出生日期：" + textField("Birthday", found ? rs->field("Birthday").text() : "", 15, true) +
              " <img src=\"../Images/date.gif\" border=\"0\" align=\"absmiddle\" title=\"选择日期\" style=\"cursor:pointer\" "
              "onClick=\"OpenThenSetValue('../Dialog/DateDialog.asp?shownow=false',200,110,window,document." +
              formName + ".Birthday);document." + formName + ".Birthday.focus();\">";
      out += row(list_.sexCaption, cell);
    } else {
      out += row("联系人：", textField("Contact", detail("Contact"), 50));
    }
    out += row("联系电话：", textField("Telphone", detail("Telphone"), 50));
    out += row("单位名称：", textField("UnitName", detail("UnitName"), 50));
    out += row("单位地址：", textField("UnitAddress", detail("UnitAddress"), 50));
    out += row("邮政编码：", textField("Zip", detail("Zip")) + " 电子邮箱:" + textField("Email", detail("Email")));
    out += row("联系QQ：", textField("QQ", detail("QQ")) + " 主页地址:" +
                               textField("HomePage", edit ? detail("HomePage") : "http://"));
    // This text stands between tags, so it takes htmlEncode where the inputs use attrEncode.
    out += row("备注说明：", "<textarea name=\"Note\" id=\"Note\" cols=\"50\" rows=\"6\">" + text::htmlEncode(detail("Note")) +
                               "</textarea>");
  }
  out += "</table>\n";
  // Only the edit form carries key and page; save needs them for its ownership test and for the
  // way back.
  if (edit)
    out += hidden("Action1", "EditSave") + hidden("ID", found ? rs->field("ID").text() : "") +
           hidden("Page", std::to_string(page));
  else
    out += hidden("Action", "AddSave") + (keyword ? "" : hidden("OriginType", std::to_string(list_.originType)));
  out += "</form>\n";

  const std::string f = "document." + formName;
  std::string check = "function CheckForm()\n{\n  if (" + f + "." + nameField + ".value=='')\n  {\n    alert('" +
                      std::string(list_.emptyName) + "');\n    " + f + "." + nameField +
                      ".focus();\n    return false;\n  }\n";
  // A keyword form has no Zip or Email field, and a script naming them would fail there.
  if (!keyword)
    check += "  if (" + f + ".Zip.value!='' && (" + f + ".Zip.value.length>6 || !is_number(" + f +
             ".Zip.value)))\n  {\n    alert('非法邮政编码!');\n    " + f + ".Zip.focus();\n    return false;\n  }\n"
             "  if (" + f + ".Email.value!='' && !is_email(" + f + ".Email.value))\n  {\n    alert('非法电子邮箱!');\n    " +
             f + ".Email.focus();\n    return false;\n  }\n";
  check += "  " + f + ".submit();\n  return true;\n}\n";
  write(out + "<script language=\"JavaScript\">\n" + check + "</script>\n</body>\n</html>\n");
}

}  // namespace qw::cms
