/*
 * Turns posted label fields into rows of QW_Label and back, for the one label kind given at
 * construction. A caller runs the fields through clean, gives the result to check, and calls
 * insert or update only on Fault::None, since neither write repeats the tests. The table holds
 * names in their wrapped form and the two structs hold them bare, so reference is applied on the
 * way in and bareName on the way out.
 */
#include "template/templates/LabelStore.h"

#include <cassert>

#include "cms/LabelFolders.h"
#include "cms/YearKey.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::tmpl {

namespace {

std::string without(std::string s, std::string_view chars) {
  std::erase_if(s, [&](char c) { return chars.find(c) != std::string_view::npos; });
  return s;
}

std::string trimmed(std::string_view s) { return trimmedText(Variant(s)); }

}  // namespace

LabelStore::LabelStore(db::Connection& db, Services& services, int labelType)
    : db_(db), services_(services), type_(labelType) {
  // The assert is gone in a build with NDEBUG, so the caller has to keep to 0 and 1 itself.
  assert(labelType == 0 || labelType == 1);
}

PostedLabel LabelStore::clean(std::string_view name, std::string_view description, std::string_view content,
                              std::string_view folderId, long flag) {
  PostedLabel l;
  // A name made only of quotes comes out empty here, which check then reports as EmptyName.
  l.name = without(trimmed(name), "\"'");
  l.description = without(trimmed(description), "'");
  l.content = trimmed(content);
  l.folderId = folderId.empty() ? "0" : std::string(folderId);
  l.flag = flag;
  return l;
}

std::string LabelStore::reference(std::string_view name) { return "{LB_" + std::string(name) + "}"; }

std::string LabelStore::bareName(std::string_view stored) {
  // "{LB_News}" becomes "News}" here and "News" in the next step.
  Variant s = Replace(Variant(stored), "{LB_", "");
  return Replace(s, "}", "").text();
}

LabelStore::Fault LabelStore::check(const PostedLabel& label, const std::string& ownId) {
  if (label.name.empty()) return Fault::EmptyName;
  if (label.content.empty()) return Fault::EmptyContent;
  // The comparison uses the wrapped form because that is what the column holds. LabelType is left
  // out on purpose of the rule that both kinds share their names.
  auto same = db_.query("SELECT ID FROM QW_Label WHERE LabelName = ? AND ID <> ?",
                        {Variant(reference(label.name)), Variant(ownId)});
  if (!same->eof()) return Fault::NameTaken;
  if (cms::LabelFolders::checkParent(db_, label.folderId, type_) != cms::LabelFolders::Parent::Ok)
    return Fault::UnknownFolder;
  return Fault::None;
}

const char* LabelStore::message(Fault fault) {
  switch (fault) {
    case Fault::EmptyName: return "标签名称不能为空!";
    case Fault::EmptyContent: return "标签内容不能为空!";
    case Fault::NameTaken: return "标签名称已经存在!";
    case Fault::UnknownFolder: return "所选标签目录不存在!";
    case Fault::None: break;
  }
  return "";
}

std::optional<StoredLabel> LabelStore::find(const std::string& id) {
  auto rs = db_.query(
      "SELECT ID, LabelName, Description, LabelContent, FolderID FROM QW_Label WHERE ID = ? AND LabelType = ?",
      {Variant(id), Variant(type_)});
  if (rs->eof()) return std::nullopt;
  return StoredLabel{rs->field("ID").text(), bareName(rs->field("LabelName").text()),
                     rs->field("Description").text(), rs->field("LabelContent").text(),
                     rs->field("FolderID").text()};
}

std::string LabelStore::insert(const PostedLabel& label) {
  // The ID is drawn before the insert because the row and the returned value must carry the same
  // one.
  std::string id = cms::drawYearKey(db_, services_, cms::YearKeyTable::Label);
  db_.execute(
      "INSERT INTO QW_Label (ID, LabelName, Description, LabelContent, LabelFlag, FolderID, AddDate, LabelType, "
      "OrderID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
      {Variant(id), Variant(reference(label.name)), Variant(label.description), Variant(label.content),
       Variant(label.flag), Variant(label.folderId), Now(), Variant(type_)});
  return id;
}

void LabelStore::update(const std::string& id, const PostedLabel& label) {
  // An ID that is missing or belongs to the other kind matches no row: nothing changes and the
  // caller is not told, so find is the way to learn whether the row exists.
  db_.execute(
      "UPDATE QW_Label SET LabelName = ?, Description = ?, LabelContent = ?, LabelFlag = ?, FolderID = ?, "
      "AddDate = ? WHERE ID = ? AND LabelType = ?",
      {Variant(reference(label.name)), Variant(label.description), Variant(label.content), Variant(label.flag),
       Variant(label.folderId), Now(), Variant(id), Variant(type_)});
}

}  // namespace qw::tmpl
