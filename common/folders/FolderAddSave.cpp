/*
 * Turns the posted form for a new folder into one row of QW_Class and answers with a script that
 * offers to add another. run() keeps the return address and the parent found in the database in
 * members, and fail() builds its address from them, so both must be set before the checks that
 * call it. A failed check ends the response, so the steps after it rely on its having passed.
 * insert() derives the new row's place in the tree from the parent alone.
 */
#include "common/folders/FolderAddSave.h"

#include <memory>

#include "cms/Channel.h"
#include "common/folders/ChannelFolder.h"
#include "host/core/DateFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Posted text that is a number; empty text is not.
bool postedNumber(const std::string& s) { return !s.empty() && IsNumeric(Variant(s)); }

}  // namespace

// The result becomes one part of a path, so separators and ".." must not pass, while "a.b" may.
// The bytes are read as unsigned char because UTF-8 bytes above 0x7f could otherwise be negative
// and count as control characters.
bool FolderAddSave::validSegment(std::string_view name) {
  if (name.empty()) return false;
  if (name.find_first_of("\\/:*?<>|") != std::string_view::npos) return false;
  bool dotsOnly = true;
  for (unsigned char ch : name) {
    if (ch < 0x20 || ch == 0x7f) return false;
    if (ch != '.') dotsOnly = false;
  }
  return !dotsOnly;
}

void FolderAddSave::fail(std::string_view message) {
  // The ID is the validated one, URL-encoded all the same; the facade
  // escapes the address for its script string.
  p_.services().alertGo(message, returnUrl_ + "?FolderID=" + text::urlEncode(parent_.id));
}

void FolderAddSave::run(const Variant& channelArg, const std::string& returnUrl) {
  createdAt_ = Now();
  returnUrl_ = returnUrl;
  std::string parentId = p_.field("FolderID");
  // A missing parent means a top folder, and "0" is also the value that parent_ starts with.
  if (parentId.empty()) parentId = "0";

  // Stays 0 when the argument cannot be converted; openChannel() then decides, and a null result
  // is refused.
  long channel = 0;
  ignoreErrors([&] { channel = channelArg.lng(); });
  // Only the open channels hold folders.
  const cms::Channel* ch = cms::openChannel(channel);
  // The posted parent is not yet checked here; it only selects which right is needed.
  if (!ch || !p_.services().allowed(ch->number, ch->addFolderRight(parentId)))
    p_.services().refuse(Services::Refusal::Close);
  // A folder is made from the posted form only, never for an address.
  if (p_.request().method() != "POST") return;

  if (parentId != "0") {
    // The search is limited to the channel whose right was checked, so a parent from another
    // channel counts as missing.
    auto row = FolderRecord::find(p_.db(), parentId, channel);
    // No folder to return to: the alert sends the browser back one step.
    if (!row) p_.services().alertBack("上级目录不存在,请刷新后重试!");
    parent_ = {row->id, row->folder, row->ts, row->tj};
  }

  std::string name = FolderRecord::cleanText(p_.field("FolderName"));
  std::string ename = FolderRecord::cleanText(p_.field("FolderEName"));
  checkValues(name, ename);
  // The stored path always ends in "/", so parts can simply be joined: a top folder news is stored
  // as "news/", and sport below it as "news/sport/".
  std::string folder = parent_.folder + ename + "/";
  checkSiblings(name, folder);
  insert(channel, name, folder);
  std::string url = returnUrl_ + "?FolderID=" + text::urlEncode(parent_.id);
  p_.write("<script>if (confirm('创建成功,继续创建吗?')) {location.href='" + text::jsEncode(url) +
           "';}else{window.close();}</script>");
}

void FolderAddSave::checkValues(const std::string& name, const std::string& ename) {
  if (name.empty()) fail("目录中文名称不能为空!");
  if (p_.services().strLength(name) > 50) fail("目录中文名称不能超过25个汉字(50个英文字符)!");
  if (ename.empty()) fail("目录英文名称不能为空!");
  if (!validSegment(ename)) fail("目录英文名称不能含有\\ / : * ? < > |等特殊字符,也不能只由点组成!");
  std::string articleTpl = p_.field("ArticleTemplateID"), folderTpl = p_.field("FolderTemplateID");
  // A posted "0" is a number but names no template, so it is refused like an empty value.
  if (!postedNumber(articleTpl) || !postedNumber(folderTpl) || Variant(articleTpl).dbl() == 0 ||
      Variant(folderTpl).dbl() == 0)
    fail("对不起,添加新频道应先将模板导入数据库!");
  std::string order = p_.field("FolderOrder");
  if (!postedNumber(order)) fail("栏目系号必须用数字!");
  if (Variant(order).dbl() >= 1000) fail("栏目系号必须在1000以内!");
}

void FolderAddSave::checkSiblings(const std::string& name, const std::string& folder) {
  // Top folders of every channel share the parent "0", so they are siblings.
  auto taken = [&](const char* column, const std::string& value) {
    // A column name cannot be a bound parameter, so it is joined into the text; the two calls
    // below pass fixed names. The posted value itself is bound.
    auto rs = p_.db().query(std::string("SELECT ID FROM QW_Class WHERE TN = ? AND ") + column + " = ?",
                            {Variant(parent_.id), Variant(value)});
    return !rs->eof();
  };
  if (taken("FolderName", name)) fail("名称已存在,请用其它名称!");
  if (taken("Folder", folder)) fail("英文名称已存在,请用其它英文名称!");
}

std::string FolderAddSave::insert(long channel, const std::string& name, const std::string& folder) {
  std::string id = p_.services().newClassId();
  std::string topFlag = p_.formField("TopFlag");
  auto rs = std::make_shared<db::Recordset>();
  // The condition matches no row: the recordset is opened for its columns, so that addNew() has
  // something to fill.
  rs->open("SELECT * FROM QW_Class WHERE 1 = 0", p_.db(), db::Recordset::Keyset, db::Recordset::Optimistic);
  rs->addNew();
  rs->setField("ID", Variant(id));
  rs->setField("Creater", p_.session().get("Name"));
  rs->setField("CreateDate", createdAt_);
  rs->setField("Folder", Variant(folder));
  rs->setField("FolderName", Variant(name));
  rs->setField("TN", Variant(parent_.id));
  rs->setField("TJ", Variant(parent_.tj + 1));
  // The chain of IDs from the top down to this folder, each followed by a comma. Below a parent
  // with chain "A,", a folder B gets "A,B," and depth 2.
  rs->setField("TS", Variant(parent_.ts + id + ","));
  rs->setField("TopFlag", Variant(postedNumber(topFlag) ? topFlag : std::string("0")));
  for (const char* posted : {"FolderTemplateID", "FolderFsoIndex", "ArticleTemplateID", "ArticleFnameType",
                             "ArticleFsoType", "FolderOrder"})
    rs->setField(posted, p_.request().item(posted));
  rs->setField("FolderDomain", Variant(FolderRecord::cleanText(p_.field("FolderDomain"))));
  rs->setField("ChannelID", Variant(channel));
  rs->setField("DelTF", Variant(0));
  rs->setField("OrderID", Variant(0));
  rs->update();
  rs->close();
  return id;
}

}  // namespace qw::common
