/*
 * Serves one settings page that both shows the form and takes its own post. A request passes the
 * right check first; a post with the save action then has its values gathered and checked, and is
 * written to the single settings row. Every request that gets past these steps goes on to read
 * that row back from the database, so the form after a save shows what was stored, not what was
 * typed.
 */
#include "download/settings/Down_Param.h"

#include <optional>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::download {

namespace {

// A whole number 0-32767 written with digits only (blanks around allowed).
std::optional<long> shortNumber(const std::string& posted) {
  // Five characters at most keep the sum within 99999, so the loop cannot overflow a long. The
  // limit counts leading zeros: "00012" reads as 12, while "032767" is refused although its value
  // would fit.
  const std::string s = trimmedText(Variant(posted));
  if (s.empty() || s.size() > 5) return std::nullopt;
  long n = 0;
  for (char c : s) {
    // A sign or a decimal point ends here too, so "-1" and "1.5" are refused, not rounded.
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > 32767) return std::nullopt;
  return n;
}

}  // namespace

void Down_Param::render() {
  if (!services().allowed(3, "QWD20000")) services().refuse(Services::Refusal::Back);
  Services& s = services();
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>下载基本参数设置</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<style type=\"text/css\">.STYLE1 { color: #FF0000; }</style>\n</head>\n");
  // Saved from the posted form only, never for an address alone.
  if (request().QueryString("Action").text() == "save" && request().method() == "POST") {
    // The order here is the order of the placeholders in both statements below: the four lists,
    // then the four numbers as the table names them. A new setting has to take the same place in
    // all of them.
    std::vector<Variant> values;
    for (const char* list : {"DownLb", "DownYy", "DownSq", "DownPt"}) values.emplace_back(s.requestValue(list));
    const struct {
      const char* field;
      const char* caption;
      // Highest value accepted; it also picks the message, 1 giving the "0 or 1" wording.
      long most;
    } numbers[] = {{"Width", "缩略图宽度", 32767}, {"Height", "缩略图高度", 32767},
                   {"ShowServerFlag", "镜像服务器显示方式", 1}, {"DownShowNum", "下载地址显示数", 32767}};
    for (const auto& n : numbers) {
      const auto value = shortNumber(s.requestValue(n.field));
      // alertBack has to leave render: the line after it dereferences value, which is empty for a
      // text that is no number. As the whole loop runs before the first statement, one bad field
      // leaves the row untouched.
      if (!value || *value > n.most)
        s.alertBack(std::string("[") + n.caption + "]" + (n.most == 1 ? "只能是0或1!" : "必须是0到32767的整数!"));
      values.emplace_back(*value);
    }
    auto first = db().query("SELECT ID FROM QW_DownParam ORDER BY ID LIMIT 1");
    if (first->eof()) {
      db().execute("INSERT INTO QW_DownParam (DownLB, DownYY, DownSQ, DownPT, Width, Height, ShowServerFlag, "
                   "DownShowNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   values);
    } else {
      // The row's ID comes ninth, for the WHERE of the update; the insert takes just the eight
      // values.
      values.push_back(first->field(0));
      db().execute("UPDATE QW_DownParam SET DownLB = ?, DownYY = ?, DownSQ = ?, DownPT = ?, Width = ?, Height = ?, "
                   "ShowServerFlag = ?, DownShowNum = ? WHERE ID = ?",
                   values);
    }
    s.alert("下载参数修改成功!");
  }
  // These stand when there is no row: empty lists and sizes, and 5 addresses in a row.
  std::string lists[4], width, height, flag, shown = "5";
  if (auto rs = db().query("SELECT DownLB, DownYY, DownSQ, DownPT, Width, Height, ShowServerFlag, DownShowNum FROM "
                           "QW_DownParam ORDER BY ID LIMIT 1");
      !rs->eof()) {
    for (int i = 0; i < 4; ++i) lists[i] = rs->field(i).text();
    width = rs->field(4).text();
    height = rs->field(5).text();
    // A null flag becomes the text "null" to keep it apart from the empty text of a missing row;
    // the two select different radio buttons.
    flag = rs->field(6).isNull() ? "null" : rs->field(6).text();
    if (!rs->field(7).isNull() && !rs->field(7).text().empty()) shown = rs->field(7).text();
  }
  // The index i follows the column order of the SELECT above. Encoding keeps a stored
  // "</textarea>" from closing the field early.
  auto area = [&](const char* name, int i, const char* note) {
    return std::string("<textarea name=\"") + name + "\" cols=\"20\" rows=\"10\">" + text::htmlEncode(lists[i]) +
           "</textarea> <span class=\"STYLE1\">" + note + "</span>";
  };
  // Only value is encoded; name and caption enter the markup and the script call as they are, so
  // pass literals without quotes.
  auto number = [](const char* name, const std::string& value, const char* caption) {
    return std::string("<input name=\"") + name + "\" type=\"text\" size=\"8\" value=\"" + text::attrEncode(value) +
           "\" onblur=\"CheckNumber(this,'" + caption + "');\">";
  };
  // No row or "0" selects display by name; "1", "null" or another text selects icons.
  const bool byName = flag.empty() || flag == "0";
  write("<body topmargin=\"2\" leftmargin=\"2\">\n"
        "<form accept-charset=\"GB18030\" name=\"DownParamForm\" method=\"post\" action=\"?Action=save\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" class=\"tableBorder\">\n"
        "<tr><td colspan=\"2\" align=\"center\"><b>下载参数设置</b></td></tr>\n"
        "<tr><td colspan=\"2\"><b>软件性质自定</b></td></tr>\n"
        "<tr><td align=\"right\" width=\"200\">设定类别：</td><td>" + area("DownLb", 0, "说明：每一个类别为一行") +
        "</td></tr>\n<tr><td align=\"right\">设定语言：</td><td>" + area("DownYy", 1, "说明：每一种语言为一行") +
        "</td></tr>\n<tr><td align=\"right\">授权形式： </td><td>" + area("DownSq", 2, "说明：每一种授权方式为一行") +
        "</td></tr>\n<tr><td align=\"right\">运行平台：</td><td>" + area("DownPt", 3, "说明：每一种运行平台为一行") +
        "</td></tr>\n<tr><td colspan=\"2\"><b>前台显示设置</b></td></tr>\n"
        "<tr><td align=\"right\">默认下载页面显示的图片大小：宽</td><td>" + number("Width", width, "缩略图宽度") +
        "像素 高" + number("Height", height, "缩略图高度") +
        "像素 <span class=\"STYLE1\">设置为<font color=red>&quot;0&quot;</font>将不设定大小</span></td></tr>\n"
        "<tr><td align=\"right\">镜像服务器显示方式</td><td><input type=\"radio\" name=\"ShowServerFlag\" value=\"0\"" +
        (byName ? " checked" : "") + ">显示名称 <input type=\"radio\" name=\"ShowServerFlag\" value=\"1\"" +
        (byName ? "" : " checked") + ">显示图标 </td></tr>\n"
        "<tr><td align=\"right\">默认下载地址每行显示数</td><td>" + number("DownShowNum", shown, "下载地址显示数") +
        "个 <span class=\"STYLE1\">设置为<font color=red>&quot;1&quot;</font>,则显示为一列</span></td></tr>\n"
        "</table>\n</form>\n<script language=\"JavaScript\">\n"
        "function CheckForm()\n{\n\tdocument.DownParamForm.submit();\n\treturn true;\n}\n</script>\n</body>\n</html>\n");
}

}  // namespace qw::download
