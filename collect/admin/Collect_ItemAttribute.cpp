/*
 * Renders the form for an item's stored attributes: render() checks the right, loads the item
 * through ItemRow and writes one table whose controls are prefilled from that row. Small lambdas
 * each build one kind of control from the loaded row, so they are defined only after the load has
 * succeeded. Their HTML is nested into tr(), which wraps it into table rows, and a single write
 * sends the whole page. A blank ItemID or an unknown item ends in the error page instead.
 */
#include "collect/admin/Collect_ItemAttribute.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "host/com/Registry.h"
#include "host/core/ConversionFunctions.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// Null and empty text count as False before CBool is asked, so a column that was not filled leaves
// its box unticked.
bool isTrue(const Variant& v) { return !v.isNull() && !v.text().empty() && CBool(v).boolean(); }

// Caption and cell go in as ready HTML, so the callers encode stored text themselves. With shown
// false the row is hidden by style alone: its controls stay in the form and are posted, which is
// how specialid, ReadLevel and ReadPoint still reach the next page.
std::string tr(const std::string& caption, const std::string& cell, bool shown = true) {
  return std::string("<tr class=\"tdbg\"") + (shown ? "" : " style=\"display:none\"") +
         "><td width=\"25%\" align=\"right\">" + caption + "</td><td>" + cell + "</td></tr>\n";
}

}  // namespace

void Collect_ItemAttribute::render() {
  requireRight("QWCL10001");
  const std::string idText = field("ItemID");
  if (idText.empty()) {
    write(CollectMessages::errorPage("<br><li>参数错误，项目ID不能为空！</li>"));
    return;
  }
  // Text that is no number raises in CLng; the two error pages answer only a blank ItemID and a
  // number without an item.
  const long itemId = CLng(Variant(idText)).lng();
  ItemRow r;
  if (!r.load(items(), itemId)) {
    write(CollectMessages::errorPage("<br><li>参数错误，找不到该项目</li>"));
    return;
  }
  const long channel = r.number("ChannelID");
  // An empty column matches no choice, not even 0, so an item without an UpdateType leaves all
  // three of its buttons unticked.
  auto numberIs = [&](const char* column, long v) {
    return !r.text(column).empty() && r.number(column) == v;
  };
  auto radio = [&](const char* name, long v, const char* caption) {
    return std::string("<input type=\"radio\" name=\"") + name + "\" value=\"" + std::to_string(v) + "\"" +
           (numberIs(name, v) ? " checked" : "") + ">" + caption + " ";
  };
  // The extra text is pasted into the tag as raw attributes, so it has to begin with a space, as "
  // disabled" does.
  auto box1 = [&](const char* name, const char* caption, const std::string& extra = {}) {
    return std::string("<label><input type=\"checkbox\" name=\"") + name + "\" value=\"1\"" +
           (numberIs(name, 1) ? " checked" : "") + extra + ">" + caption + "</label> ";
  };
  // The question lands in a single-quoted script string inside a double-quoted attribute, so it
  // must contain neither kind of quote. It is asked only when the box is being ticked, and
  // declining unticks it again.
  auto boxYes = [&](const char* name, const char* caption, const char* ask = nullptr) {
    return std::string("<label><input type=\"checkbox\" name=\"") + name + "\" value=\"yes\"" +
           (isTrue(r.value(name)) ? " checked" : "") +
           (ask ? std::string(" onclick=\"if(this.checked&&!confirm('") + ask + "'))this.checked=false;\"" : "") + ">" +
           caption + "</label> ";
  };
  // One name serves as column, control name and id. A max of 0 leaves the maxlength attribute out,
  // as for UpdateTime, Inputer and Editor.
  auto text = [&](const char* name, int size, int max) {
    return std::string("<input type=\"text\" name=\"") + name + "\" id=\"" + name + "\" size=\"" +
           std::to_string(size) + "\"" + (max ? " maxlength=\"" + std::to_string(max) + "\"" : "") + " value=\"" +
           attrEncode(r.text(name)) + "\">";
  };
  // The stored value is compared as text, so a PaginationType of "1" selects the second option. If
  // nothing matches, no option is marked, and a browser then shows and posts the first one.
  auto select = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> options) {
    std::string s = std::string("<select name=\"") + name + "\" id=\"" + name + "\">";
    for (const auto& [value, caption] : options)
      s += std::string("<option value=\"") + value + "\"" + (r.text(name) == value ? " selected" : "") + ">" +
           caption + "</option>";
    return s + "</select>";
  };
  // Browsers do not post a disabled box, so without the component BeyondSavePic is absent from the
  // posted form even when a 1 is stored.
  const bool fso = com::Registry::instance().creatable(services().config("FsoObjName"));
  // Built by hand because the control is called fnametype while the column is read as FnameType;
  // select() would use one spelling for both.
  std::string fname = "<select name=\"fnametype\" id=\"fnametype\">";
  for (const char* ext : {".html", ".htm", ".shtm", ".shtml", ".asp"})
    fname += std::string("<option value=\"") + ext + "\"" + (r.text("FnameType") == ext ? " selected" : "") + ">" +
             ext + "</option>";
  fname += "</select>";

  // The channel is not offered for change: it is shown by name and posted as a hidden field, and
  // the folder tree and the template list are built for that same channel. ItemID travels hidden
  // as well, so the receiving page knows which item the attributes belong to.
  write(WizardTwin::head() + kAddTwin.stepBar(6) +
        "<form accept-charset=\"GB18030\" name=\"myform\" id=\"myform\" method=\"post\" action=\"Collect_ItemSuccess.asp\">\n<table "
        "width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" class=\"border\">\n" +
        tr("项目名称：", text("ItemName", 27, 30)) +
        tr("所属系统：", "<input type=\"hidden\" name=\"ChannelID\" value=\"" + std::to_string(channel) +
                            "\"><font color=red>" + htmlEncode(CollectPickers::channelName(db(), channel)) + "</font>") +
        tr("所属栏目：", "<span id=\"ClassArea\"><select name=\"ClassID\" id=\"ClassID\" style=\"width:200px\">" +
                            services().folderTree(r.text("ClassID"), static_cast<int>(channel)) + "</select></span>") +
        tr("所属专题：", "<input type=\"hidden\" name=\"specialid\" value=\"0\">", false) +
        tr("文章录入时间：", radio("UpdateType", 0, "当前时间") + radio("UpdateType", 1, "标签中的时间") +
                                radio("UpdateType", 2, "自定义：") + text("UpdateTime", 20, 0)) +
        tr("文章录入：", radio("InputerType", 0, "当前用户") + radio("InputerType", 1, "指定用户") +
                            text("Inputer", 15, 0)) +
        tr("责任编辑：", radio("EditorType", 0, "当前用户") + radio("EditorType", 1, "指定用户") + text("Editor", 15, 0)) +
        tr("文章属性：", box1("Strip", "头条文章") + box1("Rolls", "滚动文章") + box1("Comment", "允许评论") +
                            box1("Recommend", "推荐文章") + box1("Popular", "热门文章") + box1("Verific", "已审核")) +
        tr("标题旁显示评论链接：", radio("ShowComment", 1, "显示") + radio("ShowComment", 0, "不显示")) +
        tr("内容分页方式：", select("PaginationType", {{"0", "不分页"}, {"1", "自动分页"}, {"2", "手动分页"}})) +
        tr("自动分页时的每页大约字符数（包含HTML标记）：", text("MaxCharPerPage", 8, 8)) +
        tr("文章阅读等级：",
           select("ReadLevel", {{"5", "管理员"}, {"9", "VIP会员"}, {"99", "收费会员"}, {"999", "注册会员"}, {"9999", "游客"}}) +
               " 只有具有相应权限的人才能阅读此文章。",
           false) +
        tr("文章阅读点数：",
           text("ReadPoint", 5, 3) + " 如果大于0，则用户阅读此文章时将消耗相应点数。（对游客和管理员无效）", false) +
        tr("文章评分等级：",
           select("Stars", {{"★★★★★", "★★★★★"}, {"★★★★", "★★★★"}, {"★★★", "★★★"}, {"★★", "★★"}, {"★", "★"}})) +
        tr("点击数初始值：", text("Hits", 10, 10) + " <font color=blue>文章浏览数作弊</font>") +
        tr("生成扩展名：", fname) +
        tr("文章模板：", "<select name=\"TemplateID\" id=\"TemplateID\">" +
                            CollectPickers::templateOptions(db(), channel, r.value("TemplateID")) + "</select>") +
        tr("标签过滤：",
           boxYes("Script_Iframe", "Iframe") +
               boxYes("Script_Object", "Object",
                      "确定要选择该标记吗？这将删除正文中的所有Object标记，结果将导致该文章中的所有Flash动画被删除！") +
               boxYes("Script_Script", "Script") + boxYes("Script_Div", "Div") + boxYes("Script_Class", "Class") +
               boxYes("Script_Table", "Table") + boxYes("Script_Tr", "Tr") + "<br>" + boxYes("Script_Span", "Span") +
               boxYes("Script_Img", "Img") + boxYes("Script_Font", "Font") + boxYes("Script_A", "A") +
               boxYes("Script_Html", "Html",
                      "确定要选择该标记吗？这将删除正文中的所有Html标记，结果将导致该文章的可阅读性降低！") +
               boxYes("Script_Td", "Td")) +
        tr("列表深度：", text("CollecListNum", 10, 10) + " 0为所有的列表") +
        tr("采集文章数量：", text("CollecNewsNum", 10, 10) + " 0为所有的文章（每一列表的新闻限制数量）") +
        tr("采集选项：", box1("IntoBase", "立即写入数据库") + box1("BeyondSavePic", "保存图片", fso ? "" : " disabled") +
                            boxYes("CollecOrder", "倒序采集")) +
        "<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"submit\" "
        "value=\"完&nbsp;&nbsp;成\"></td></tr>\n</table>\n<input type=\"hidden\" name=\"ItemID\" value=\"" +
        std::to_string(itemId) + "\">\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::collect
