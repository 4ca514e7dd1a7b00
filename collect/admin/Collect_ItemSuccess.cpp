/*
 * Validates the posted attributes of one collection item and writes them with a single UPDATE.
 * Failed checks gather in a SaveMessages, while two parallel lists, columns and values, grow field
 * by field. The lists become the SET clause only once the messages are known to be empty. Fields
 * left out of the lists keep what the row already holds, so the optional ones are appended only
 * when their type field asks for them. The count of updated rows tells a finished save from an
 * unknown item.
 */
#include "collect/admin/Collect_ItemSuccess.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectMessages.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

// Fields stored as 1 or 0 by presence: an empty field gives 0 and other text gives 1, whatever it
// says. The names serve both as form fields and as column names, so the two must stay alike.
constexpr const char* kOneZero[] = {"Strip", "Rolls", "Comment", "Recommend", "Popular", "IntoBase", "BeyondSavePic",
                                    "Verific"};
// These flags are stored as booleans, true only for the exact text "yes"; a missing field
// therefore clears the flag.
constexpr const char* kYes[] = {"Script_Iframe", "Script_Object", "Script_Script", "Script_Div", "Script_Class",
                                "Script_Span",   "Script_Img",    "Script_Font",   "Script_A",   "Script_Html",
                                "Script_Table",  "Script_Tr",     "Script_Td",     "CollecOrder"};
// These go through whole(), so an empty one stores 0. Several are also checked for emptiness in
// render, and there the message wins over the 0.
constexpr const char* kNumbers[] = {"PaginationType", "MaxCharPerPage", "ReadLevel",    "ReadPoint",    "Hits",
                                    "UpdateType",     "TemplateID",     "CollecListNum", "CollecNewsNum", "InputerType",
                                    "EditorType"};

// A whole number of the form; empty is 0; raises on what is none.
long whole(const std::string& text) { return text.empty() ? 0 : CLng(Variant(text)).lng(); }

}  // namespace

void Collect_ItemSuccess::render() {
  requireRight("QWCL10001");
  // A non-empty ItemID in the query string takes precedence over a posted one.
  const std::string itemText = request().QueryString("ItemID").isEmpty() ? request().Form("ItemID").text()
                                                                          : request().QueryString("ItemID").text();
  if (itemText.empty()) {
    write(CollectMessages::errorPage("<br><li>参数错误，请从有效链接进入</li>"));
    return;
  }
  auto f = [&](const char* name) { return formField(name); };
  SaveMessages m;
  const std::string name = f("ItemName"), channelText = f("ChannelID"), classId = f("ClassID");
  std::string special = f("SpecialID");
  m.check(name.empty(), "项目名称不能为空！");
  // The posted channel is only tested; the UPDATE stores kArticleChannel. The folder below is also
  // looked up in that channel, so a refused channel does not hide a folder message.
  const bool channelOk = ItemRow::channelAccepted(db(), channelText);
  m.check(!channelOk, "请选择项目所属频道！");
  std::string folder;
  if (classId.empty()) {
    m.add("请选择项目所属栏目！");
  } else if (const auto found = ItemRow::folder(db(), ItemRow::kArticleChannel, classId)) {
    folder = *found;
  } else {
    m.add("找不到指定的栏目");
  }
  // "0" means no topic and skips the query. An empty field becomes "0" first, so it is accepted as
  // well.
  if (special.empty()) special = "0";
  if (special != "0" &&
      db().query("SELECT ID FROM QW_Special WHERE ID = ? AND ChannelID = ?",
                 {Variant(special), Variant(ItemRow::kArticleChannel)})
          ->eof())
    m.add("在本频道内找不到指定的专题");
  m.check(f("PaginationType").empty(), "请选择分页类型！");
  m.check(f("PaginationType") == "1" && f("MaxCharPerPage").empty(), "请输入每页字符数！");
  m.check(f("ReadLevel").empty(), "请选择文章阅读等级！");
  m.check(f("Stars").empty(), "请选择文章评分等级！");
  // Type "2" is the one that carries its own date. IsDate runs here so that CDate further down
  // sees only text that has passed it.
  const std::string updateType = f("UpdateType"), updateTime = f("UpDateTime");
  if (updateType.empty())
    m.add("请选择文章录入时间类型！");
  else if (updateType == "2" && !IsDate(Variant(updateTime)))
    m.add("文章录入时间格式不正确！");
  m.check(f("FnameType").empty(), "请选择生成的扩展名！");
  m.check(f("TemplateID").empty(), "请选择设计模板！");
  m.check(f("CollecListNum").empty(), "请填写新闻列表深度！");
  m.check(f("CollecNewsNum").empty(), "请填写新闻采集数量！");
  if (f("InputerType").empty())
    m.add("请选择新闻录入者类型！");
  else
    m.check(f("InputerType") == "1" && f("Inputer").empty(), "请填写新闻录入者！");
  if (f("EditorType").empty())
    m.add("请选择责任编辑类型！");
  else
    m.check(f("EditorType") == "1" && f("Editor").empty(), "请填写责任编辑！");

  // Every number converts before anything is written.
  std::vector<std::string> columns{"ItemName", "ChannelID", "ChannelDir", "ClassID", "SpecialID"};
  std::vector<Variant> values{Variant(name), Variant(ItemRow::kArticleChannel), Variant(folder), Variant(classId),
                              Variant(special)};
  // The conversions come before the test of the messages, so a malformed number or ItemID raises
  // even when other checks have already failed.
  for (const char* c : kNumbers) {
    columns.emplace_back(c);
    values.emplace_back(whole(f(c)));
  }
  const long itemId = CLng(Variant(itemText)).lng();
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }
  columns.emplace_back("Stars");
  values.emplace_back(f("Stars"));
  columns.emplace_back("FnameType");
  values.emplace_back(f("FnameType"));
  // For other types UpdateTime stays out of the statement and the stored date is kept. Inputer and
  // Editor follow the same rule with type "1".
  if (updateType == "2") {
    columns.emplace_back("UpdateTime");
    values.push_back(CDate(Variant(updateTime)));
  }
  if (f("InputerType") == "1") {
    columns.emplace_back("Inputer");
    values.emplace_back(f("Inputer"));
  }
  if (f("EditorType") == "1") {
    columns.emplace_back("Editor");
    values.emplace_back(f("Editor"));
  }
  for (const char* c : kOneZero) {
    columns.emplace_back(c);
    values.emplace_back(f(c).empty() ? 0L : 1L);
  }
  columns.emplace_back("ShowComment");
  values.emplace_back(whole(f("ShowComment")));
  for (const char* c : kYes) {
    columns.emplace_back(c);
    values.emplace_back(f(c) == "yes");
  }
  columns.emplace_back("Flag");
  values.emplace_back(true);
  std::string set;
  // Builds "ItemName = ?, ChannelID = ?, ..." in list order. The columns and values must therefore
  // have been appended in step.
  for (const std::string& c : columns) set += (set.empty() ? "" : ", ") + c + " = ?";
  // The key goes in last, after the SET values, because its mark stands in the WHERE clause at the
  // end.
  values.emplace_back(itemId);
  if (items().execute("UPDATE QW_CollectItem SET " + set + " WHERE ItemID = ?", values) == 0) {
    write(CollectMessages::errorPage("<br><li>参数错误，没有找该项目</li>"));
    return;
  }
  write(CollectMessages::successPage("<br><li>“" + text::htmlEncode(name) + "” 项目设置完成！</li>"));
}

}  // namespace qw::collect
