/*
 * Shows and stores the rights of one group. A request passes the session check, the lookup of the
 * group and the default-group check, and then goes to the save or to the form. Both work from the
 * same section table, expanded by codesOf, and the same folder query, so what the form offers is
 * also what the save accepts. PowerList travels as comma-separated text and is handled as a set in
 * between. Channel rights are separate numbers from 0 to 2, one column per channel.
 */
#include "common/console/AdminGroupPower.h"

#include <vector>

#include "cms/Channel.h"
#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "common/console/PermissionCaptions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Driver.h"

namespace qw::common {

namespace {

using M = AdminMarkup;
using Section = AdminGroupPower::Section;

// The sections and their permission codes; a channel's codes are those of
// its section of PermissionCaptions. The channels need no module key (the
// channel right decides first); the collector's section key is tested by
// the top bar alone.
const Section kSections[] = {
    {"文章频道", "", "QWA", nullptr, 1},
    {"图片频道", "", "QWP", nullptr, 2},
    {"下载频道", "", "QWD", nullptr, 3},
    {"专题管理", "QWSPPower", "QWSP", "10001-10004", 0},
    {"系统设置", "QWSystemPower", "QWST", "10001-10004,10007-10009", 0},
    {"系统设置(站点)", "", "QWSTM", "10001-10003", 0},
    {"站点发布", "QWRefreshPower", "QWRF", "10001-10004,10006-10008", 0},
    {"管理员管理", "QWUserAdminPower", "QWUA", "10001,10003-10005", 0},
    {"常规管理", "QWConventionPower", "QWCT", "10001-10003,10005", 0},
    {"模板标签", "QWTemplatePower", "QWTL", "10001-10005", 0},
    {"信息采集", "QWCLPower", "QWCL", "10001-10005", 0},
};

// The channel rights of a group: a column of QW_AdminGroup per open
// channel, named as the Session value the login copies it to.
constexpr int kChannels = 3;
// Indexed from 0 while channels count from 1: channel 1 has its caption at index 0.
const char* const kChannelNames[kChannels] = {"文章频道权限", "图片频道权限", "下载频道权限"};

// The name serves both as the column read from the group's row and as the name of the radio
// buttons and posted field, so form and save agree. The channel is dereferenced without a test:
// pass 1 to kChannels.
std::string channelField(int channel) { return std::string(cms::openChannel(channel)->sessionRight); }

// Lists a section's codes in full. Prefix "QWCT" with "10001-10003,10005" gives QWCT10001,
// QWCT10002, QWCT10003 and QWCT10005. A channel section has null codes, so it must return before
// the text is split.
std::vector<std::string> codesOf(const Section& sec) {
  std::vector<std::string> out;
  if (sec.channel) {
    for (const auto& e : PermissionCaptions::ofChannel(*cms::openChannel(sec.channel))) out.emplace_back(e.code);
    return out;
  }
  const ConstArrayRef parts = Split(Variant(sec.codes), ",").arr();
  for (auto& part : parts->data) {
    const std::string p = part.text();
    // A part without a dash is a range of one: the search gives npos, substr then takes the whole
    // part, and the end is set to the start.
    const auto dash = p.find('-');
    const long from = std::stol(p.substr(0, dash));
    const long to = dash == std::string::npos ? from : std::stol(p.substr(dash + 1));
    for (long n = from; n <= to; ++n) out.push_back(sec.prefix + std::to_string(n));
  }
  return out;
}

// The folders of a channel in tree order (TS holds the path of IDs).
std::shared_ptr<db::Recordset> foldersOf(AdminAccounts& acc, int channel) {
  // Folders marked as deleted are left out, so the form does not offer them and a save drops their
  // IDs from the list.
  return acc.query("SELECT ID, FolderName, TJ FROM QW_Class WHERE ChannelID = ? AND DelTF = 0 ORDER BY TS, FolderOrder, ID",
                   {Variant(channel)});
}

// Reads the stored list as well as the posted one, in which several checked boxes arrive as one
// comma-separated value. Trimming removes the blank that may follow a comma, empty parts are
// skipped, and the set drops duplicates and sorts the rest.
std::set<std::string> entriesOf(const std::string& list) {
  std::set<std::string> out;
  const ConstArrayRef items = Split(Variant(list), ",").arr();
  for (auto& item : items->data) {
    const std::string s = trimmedText(item);
    if (!s.empty()) out.insert(s);
  }
  return out;
}

// A box of PowerList; `section` ties it to its section's select-all box.
std::string checkbox(const std::string& value, const std::string& label, const std::set<std::string>& granted,
                     const std::string& section = "") {
  // The label is inserted as it comes because it may hold markup, so callers must encode their
  // text first. Without a section the attribute is left out, which keeps module keys and folders
  // out of the reach of the select-all box.
  return "<label><input type=\"checkbox\"" + (section.empty() ? "" : " section=\"" + section + "\"") +
         " name=\"PowerList\" value=\"" + M::a(value) + "\"" + (granted.count(value) ? " checked" : "") + ">" +
         label + "</label> ";
}

// What the operation is first, the code after it, small and grey: the code
// stays visible for whoever compares the list with the pages' checks.
std::string codeLabel(const std::string& caption, const std::string& code) {
  return M::h(caption) + "<span class=\"PowerCode\">" + M::h(code) + "</span>";
}

// Gives a code without a caption a readable label: in 专题管理 it would read 专题管理其他操作.
std::string captionOf(const Section& sec, const std::string& code) {
  const std::string_view caption = PermissionCaptions::of(code);
  return caption.empty() ? std::string(sec.caption) + "其他操作" : std::string(caption);
}

constexpr const char* kStyle =
    "<style type=\"text/css\">\r\n"
    ".PowerSection {white-space:nowrap;}\r\n"
    ".PowerModule {font-weight:bold;}\r\n"
    ".PowerGrid {display:grid;grid-template-columns:repeat(auto-fill,minmax(200px,1fr));gap:0 12px;}\r\n"
    ".PowerGrid label, .PowerModule label {white-space:nowrap;line-height:20px;}\r\n"
    ".PowerGrid input, .PowerModule input, .PowerSection input {margin:0 4px 0 0;vertical-align:-2px;}\r\n"
    ".PowerSection label {line-height:20px;}\r\n"
    ".PowerCode {color:#999;font-size:11px;font-weight:normal;margin-left:4px;}\r\n"
    ".PowerFolders {margin-top:4px;padding-top:3px;border-top:1px dashed #ccc;}\r\n"
    "</style>\r\n";

// CheckSection compares the whole section attribute, not its beginning, so the box for QWST leaves
// the QWSTM codes as they are.
constexpr const char* kScript = R"(<script language="JavaScript">
function CheckForm()
{
	document.PowerForm.submit();
	return true;
}
function CheckSection(box, prefix)
{
	var items=document.PowerForm.elements;
	for (var i=0;i<items.length;i++)
		if (items[i].name=='PowerList' && items[i].getAttribute('section')==prefix) items[i].checked=box.checked;
}
</script>
)";

}  // namespace

void AdminGroupPower::render() {
  // Holding the permission code is not enough: the session must also be the super administrator's,
  // or a manager could widen the rights of a group.
  if (!services().allowed(0, "QWUA10001") || !AdminAccounts::sessionIsSuper(session()))
    services().refuse(Services::Refusal::Back);
  AdminAccounts acc(services(), db());
  // A group ID that is not a whole number, or names no group, gets an
  // answer of its own rather than the host's error page: the editor is
  // reached from the group list, where the group may just have been deleted.
  long groupID = 0;
  // A failed conversion is swallowed and reported as false. The query is then skipped and the row
  // stays null, which the next test must check before it calls eof().
  bool numeric = ignoreErrors([&] { groupID = AdminAccounts::number(request().item("GroupID")); });
  auto row = numeric ? acc.query("SELECT * FROM QW_AdminGroup WHERE GroupID = ?", {Variant(groupID)}) : nullptr;
  if (!row || row->eof()) {
    write("<script>alert('该管理员组不存在或已被删除!');location.href='User_AdminMain.asp';</script>");
    return;
  }
  if (row->field("SuperTF").text() == "1") {
    write("<script>alert('系统默认管理员组的权限不能修改!');location.href='User_AdminMain.asp';</script>");
    return;
  }
  // Only the form's post stores: a link cannot rewrite a group's rights.
  if (request().item("Action").text() == "SetOK" && request().method() == "POST") {
    // Reached after the existence and default-group checks, so save does not repeat them; keep
    // them ahead of this call.
    save(acc, groupID);
    return;
  }
  int rights[kChannels];
  for (int i = 0; i < kChannels; ++i) {
    // A null column counts as 0, no right, so that one of the three radio buttons is checked.
    const Variant& right = row->field(channelField(i + 1));
    rights[i] = right.isNull() ? 0 : right.lng();
  }
  writeForm(acc, groupID, row->field("GroupName").text(), entriesOf(row->field("PowerList").text()), rights);
}

// Replaces the whole list and all three channel rights; nothing is merged with the old values, so
// a box left unchecked is a right taken away. Posted entries are matched against what the form
// could have offered.
void AdminGroupPower::save(AdminAccounts& acc, long groupID) {
  // The allowed entries: every code and module key of the table, and the
  // folder IDs of the channels.
  std::set<std::string> allowedEntries;
  for (const auto& sec : kSections) {
    // Sections without a module key hold an empty string, not null, so the first character is
    // tested.
    if (*sec.moduleKey) allowedEntries.insert(sec.moduleKey);
    for (auto& code : codesOf(sec)) allowedEntries.insert(code);
  }
  for (int channel = 1; channel <= kChannels; ++channel)
    for (auto rs = foldersOf(acc, channel); !rs->eof(); rs->moveNext()) allowedEntries.insert(rs->field("ID").text());

  std::string list;
  // Walks a sorted set, so the stored order does not depend on the order of posting. An entry must
  // match in full: a folder ID with an added "x" is dropped without a message.
  for (auto& entry : entriesOf(request().Form("PowerList").text()))
    if (allowedEntries.count(entry)) list += (list.empty() ? "" : ",") + entry;
  // The same value a new group gets. Read back, "0" becomes an entry that matches no box.
  if (list.empty()) list = "0";

  // The order must follow the question marks of the UPDATE: the list, channels 1 to 3 as article,
  // picture and download, and the group ID last.
  std::vector<Variant> params{list};
  for (int channel = 1; channel <= kChannels; ++channel) {
    const Variant posted = request().Form(channelField(channel));
    // A channel that was not posted counts as 0. Text that is no number raises an error before the
    // UPDATE, so nothing is stored.
    const long v = posted.text().empty() ? 0 : AdminAccounts::number(posted);
    // Numbers outside 0 to 2 fall back to no right: both 7 and -1 are stored as 0.
    params.emplace_back(v >= 0 && v <= 2 ? v : 0L);
  }
  params.emplace_back(groupID);
  acc.exec("UPDATE QW_AdminGroup SET PowerList = ?, ArticlePower = ?, PicturePower = ?, DownLoadPower = ? "
           "WHERE GroupID = ?",
           params);
  write("<script>alert('设置管理组权限成功!');location.href='User_AdminMain.asp';"
        "if (parent.BottomFrame) parent.BottomFrame.location.href='../Split.asp?ButtonSymbol=Disabled&OpStr="
        "管理员管理 >> <font color=red>管理首页</font>';</script>");
}

// Collects the page in one string and writes it at the end. The values in granted and
// channelRights set the checked marks; folders are queried anew for each channel section.
void AdminGroupPower::writeForm(AdminAccounts& acc, long groupID, const std::string& groupName,
                                const std::set<std::string>& granted, const int channelRights[3]) {
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title>设置管理组权限</title>\r\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n";
  s += kStyle;
  s += "</head>\r\n<body topmargin=\"2\" leftmargin=\"2\">\r\n";
  s += "<form accept-charset=\"GB18030\" name=\"PowerForm\" method=\"post\" action=\"AdminGroupPower.asp\">\r\n";
  s += "<input type=\"hidden\" name=\"Action\" value=\"SetOK\">\r\n";
  s += "<input type=\"hidden\" name=\"GroupID\" value=\"" + std::to_string(groupID) + "\">\r\n";
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\r\n";
  s += "<tr class=\"TableTitle\"><td colspan=\"2\">设置管理组权限: " + M::h(groupName) + "</td></tr>\r\n";
  for (int i = 0; i < kChannels; ++i) {
    s += "<tr><td class=\"PowerSection\" width=\"120\" align=\"right\">" + std::string(kChannelNames[i]) + "</td><td>";
    // The position is the stored value, so the order of these labels must not change: 0 none, 1
    // all, 2 by the list below.
    const char* labels[3] = {"无权限", "全部权限", "按下列权限"};
    for (int v = 0; v < 3; ++v)
      s += "<label><input type=\"radio\" name=\"" + channelField(i + 1) + "\" value=\"" + std::to_string(v) +
           "\"" + (channelRights[i] == v ? " checked" : "") + ">" + labels[v] + "</label> ";
    s += "</td></tr>\r\n";
  }
  for (const auto& sec : kSections) {
    const std::string prefix = sec.prefix;
    s += "<tr><td class=\"PowerSection\" align=\"right\" valign=\"top\"><label><input type=\"checkbox\" "
         "onclick=\"CheckSection(this,'" + prefix + "');\">" + sec.caption + "</label></td><td>";
    // The module key gets no section argument, so the select-all box does not switch it; it has to
    // be checked on its own.
    if (*sec.moduleKey)
      s += "<div class=\"PowerModule\">" + checkbox(sec.moduleKey, codeLabel("使用本模块", sec.moduleKey), granted) +
           "</div>";
    s += "<div class=\"PowerGrid\">";
    // The prefix passed here must equal the one given to CheckSection above, since that is how the
    // script finds these boxes.
    for (auto& code : codesOf(sec)) s += checkbox(code, codeLabel(captionOf(sec, code), code), granted, prefix);
    s += "</div>";
    if (sec.channel) {
      std::string folders;
      for (auto rs = foldersOf(acc, sec.channel); !rs->eof(); rs->moveNext()) {
        // TJ is the depth, counted from 1, and null is taken as the top level. The loop below
        // starts at 1, so depth 3 gets two indents of two blanks each.
        const long depth = rs->field("TJ").isNull() ? 1 : rs->field("TJ").lng();
        if (!folders.empty()) folders += "<br>";
        for (long d = 1; d < depth; ++d) folders += "&nbsp;&nbsp;";
        folders += checkbox(rs->field("ID").text(), "栏目: " + M::h(rs->field("FolderName").text()), granted);
      }
      // A channel without folders gets no block, which would otherwise show as a bare dashed line.
      if (!folders.empty()) s += "<div class=\"PowerFolders\">" + folders + "</div>";
    }
    s += "</td></tr>\r\n";
  }
  // Both are plain buttons, so saving goes through CheckForm and cancelling leaves without a post.
  s += "</table>\r\n<div align=\"center\"><input type=\"button\" name=\"Submit\" value=\" 保存设置 \" "
       "onClick=\"CheckForm();\"> <input type=\"button\" name=\"Submit2\" value=\" 取消返回 \" "
       "onClick=\"location.href='User_AdminMain.asp';\"></div>\r\n</form>\r\n</body>\r\n</html>\r\n";
  // The functions are defined after the form but run on clicks alone, when the whole page has been
  // read.
  s += kScript;
  write(s);
}

}  // namespace qw::common
