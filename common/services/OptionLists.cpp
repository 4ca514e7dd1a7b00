/*
 * Builds option lists as HTML text from the channel, folder and topic tables. Channels and topics
 * are queried for each call, while folders come from a shared tree that is walked depth first
 * through a children callback, so the same walk can draw other trees. The walk carries the path of
 * IDs from its starting folder, which both ends cycles and must be seeded by the caller with that
 * folder. Every value is encoded for the place it is written to: element text, quoted attribute or
 * unquoted attribute.
 */
#include "common/services/OptionLists.h"

#include <algorithm>
#include <cmath>

#include "common/services/SiteCache.h"
#include "common/services/SiteConfig.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr const char* kAncestorBar = "&nbsp;&nbsp;│";
constexpr const char* kBranch = "&nbsp;&nbsp;├ ";
constexpr const char* kLastBranch = "&nbsp;&nbsp;└ ";

constexpr const char* kBoxStyle = "width:200;border-style: solid; border-width: 1";

// A number from the caller as a query parameter: whole numbers bind as
// integers so that both engines compare them with integer columns.
Variant numberParam(const Variant& v) {
  double d = v.dbl();
  // The bound is checked before the cast so that the value fits a long of 32 bits: 2 binds as an
  // integer, 1.5 and 3000000000 stay doubles.
  if (d == std::floor(d) && std::fabs(d) <= 2147483647.0) return Variant(static_cast<long>(d));
  return Variant(d);
}

// A request value against a number column: as numbers when both read as
// numbers (a form posts "1" for channel 1), else as text.
bool sameValue(const Variant& stored, const Variant& given) {
  // Both sides must read as numbers; otherwise the trimmed texts are compared, so an empty choice
  // is not forced through a conversion.
  if (IsNumeric(stored) && IsNumeric(given)) return stored.dbl() == given.dbl();
  return trimmedText(stored) == trimmedText(given);
}

// A value written into an attribute without quotes: attribute-encoded, and
// the characters that would end the value or start another attribute as
// character references, which the browser turns back into the same text.
std::string unquotedAttr(std::string_view v) {
  std::string out;
  // attrEncode runs first and the loop works on its result, so the references added here are not
  // encoded a second time: "a b=c" becomes "a&#32;b&#61;c".
  for (char ch : text::attrEncode(v)) {
    switch (ch) {
      case ' ': out += "&#32;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\f': out += "&#12;"; break;
      case '\r': out += "&#13;"; break;
      case '=': out += "&#61;"; break;
      case '`': out += "&#96;"; break;
      default: out += ch;
    }
  }
  return out;
}

bool onPath(const std::vector<std::string>& path, const std::string& id) {
  // Keys compare without regard to case, as the key columns do.
  std::string folded = text::foldCase(id);
  return std::any_of(path.begin(), path.end(), [&](const std::string& p) { return text::foldCase(p) == folded; });
}

}  // namespace

db::Connection& OptionLists::db() {
  // Opened only when a member really needs it, so a member that returns early needs no working
  // connection; later calls on the same object share this one.
  if (!db_) db_ = SiteConfig::openSiteDb(c_);
  return *db_;
}

Variant OptionLists::ReturnChannelList(Args a) {
  const Variant& selected = a[0];
  // Only a real boolean true switches to the disabled form; the text "true" or the number 1 still
  // gives the list.
  bool disabled = a[1].isBool() && a[1].boolean();
  auto rs = db().query("SELECT ChannelID, ChannelName FROM QW_Channel WHERE ChannelStatus = 1");
  // With no open channel the result is an empty Variant, not an empty list. That differs from the
  // disabled form without a match, which returns the text "".
  if (rs->eof()) return Variant();
  std::string out;
  if (!disabled) out = std::string("<select name='ChannelID' style='") + kBoxStyle + "'>";
  for (; !rs->eof(); rs->moveNext()) {
    const Variant& id = rs->field(0);
    bool match = sameValue(id, selected);
    std::string name = rs->field(1).text();
    if (disabled) {
      if (!match) continue;
      // Browsers do not submit disabled fields, so the hidden field carries the channel number
      // while the visible one only shows the name.
      out += "<input type='text' name='ChannelValue' value='" + text::attrEncode(name) + "' disabled=true style='" +
             kBoxStyle + "'><input type='hidden' name='ChannelID' value='" + text::attrEncode(id.text()) + "'>";
    } else {
      out += std::string(match ? "<option selected value=" : "<option value=") + unquotedAttr(id.text()) + ">" +
             text::htmlEncode(name) + "</option>";
    }
  }
  if (!disabled) out += "</Select>";
  return Variant(out);
}

Variant OptionLists::ReturnTree(Args a) {
  std::string mark = trimmedText(a[0]);
  const Variant& channel = a[1];
  // Checked before db() is called: a channel that is not a number gives an empty text without
  // touching the database.
  if (!IsNumeric(channel)) return Variant("");
  const double channelNumber = numberParam(channel).dbl();
  auto tree = sitecache::folderTree(c_.context(), db());
  // Holds the local tree by reference, so it must not be kept beyond this call.
  ChildrenOf children = [&tree](const std::string& parent) { return folderChildren(*tree, parent); };
  std::string out;
  for (const auto& node : tree->all) {
    // A top folder is told by tj = 1, not by its parent link. Null and non-numeric values are
    // ruled out first, so dbl() is reached only with numbers.
    if (node.channel.isNull() || node.tj.isNull() || !IsNumeric(node.channel) || !IsNumeric(node.tj) ||
        node.channel.dbl() != channelNumber || node.tj.dbl() != 1)
      continue;
    std::string id = trimmedText(node.id);
    std::string name = text::htmlEncode(trimmedText(node.name));
    std::string value = text::attrEncode(id);
    // Compared exactly, so "b" does not mark folder B. The two branches also differ in the blank
    // after the name, which the marked option lacks.
    if (id == mark)
      out += "<option selected value='" + value + "'>" + name + "</option>";
    else
      out += "<option value='" + value + "'>" + name + " </option>";
    // The path starts with the top folder itself, so a link from below back to it is recognised.
    std::vector<std::string> path{id};
    out += subTreeOptions(children, id, mark, path);
  }
  return Variant(out);
}

Variant OptionLists::ReturnSubList(Args a) {
  // Parent and mark are used untrimmed here, while the IDs in the tree rows are trimmed; a mark
  // with blanks around it matches no row.
  std::string parent = a[0].text();
  std::vector<std::string> path{parent};
  auto tree = sitecache::folderTree(c_.context(), db());
  ChildrenOf children = [&tree](const std::string& p) { return folderChildren(*tree, p); };
  return Variant(subTreeOptions(children, parent, a[1].text(), path));
}

std::vector<OptionLists::TreeRow> OptionLists::folderChildren(const sitecache::FolderTree& tree,
                                                               const std::string& parentId) {
  std::vector<TreeRow> rows;
  // A null list means the folder has no children and gives no rows.
  if (const std::vector<size_t>* below = tree.childrenOf(parentId))
    for (size_t i : *below) {
      const auto& node = tree.all[i];
      rows.push_back({trimmedText(node.id), trimmedText(node.name), node.tj.lng()});
    }
  return rows;
}

std::string OptionLists::treePrefix(long depth, bool lastSibling) {
  std::string prefix;
  // One bar for each level between the top and the folder's own: depth 4 runs i = 1 and 2 for two
  // bars and then adds the branch, depth 2 gets the branch alone.
  for (long i = 1; i < depth - 1; ++i) prefix += kAncestorBar;
  if (depth > 1) prefix += lastSibling ? kLastBranch : kBranch;
  return prefix;
}

std::string OptionLists::subTreeOptions(const ChildrenOf& children, const std::string& parentId,
                                        const std::string& markId, std::vector<std::string>& path) {
  std::vector<TreeRow> rows = children(parentId);
  // A child that is already on the path would start the cycle over again.
  std::erase_if(rows, [&](const TreeRow& r) { return onPath(path, r.id); });
  std::string out;
  for (size_t n = 0; n < rows.size(); ++n) {
    const TreeRow& row = rows[n];
    out += row.id == markId ? "<option selected value='" : "<option value='";
    // The last sibling is judged after the rows on the path were dropped, so the closing branch
    // goes to the last folder that is really drawn.
    out += text::attrEncode(row.id) + "'>" + treePrefix(row.depth, n + 1 == rows.size()) +
           text::htmlEncode(row.name) + "</option>";
    // The ID is on the path only while its own sub-tree is drawn. Removing it afterwards gives the
    // next sibling the same path and hands the caller's path back unchanged.
    path.push_back(row.id);
    out += subTreeOptions(children, row.id, markId, path);
    path.pop_back();
  }
  return out;
}

Variant OptionLists::ReturnSpecial(Args a) {
  std::string mark = trimmedText(a[0]);
  std::string channel = trimmedText(a[1]);
  std::string folder = trimmedText(a[2]);
  std::string sql = "SELECT SpecialName, ID FROM QW_Special";
  std::vector<Variant> params;
  std::vector<std::string> where;
  if (!channel.empty()) {
    // A channel that is not a number names no channel: no topic matches.
    if (!IsNumeric(Variant(channel))) return Variant("");
    where.push_back("ChannelID = ?");
    params.push_back(numberParam(Variant(channel)));
  }
  // An empty folder and "0" both mean no folder filter.
  if (!folder.empty() && folder != "0") {
    where.push_back("FolderID = ?");
    params.push_back(Variant(folder));
  }
  // The placeholders are filled by position, so each condition must be added together with its
  // parameter and in the same order: channel first, then folder.
  for (size_t i = 0; i < where.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + where[i];
  // The order the topics were added in.
  sql += " ORDER BY InsertSeq, ID";
  auto rs = db().query(sql, params);
  std::string out;
  for (; !rs->eof(); rs->moveNext()) {
    std::string id = rs->field(1).text();
    // The mark is compared with the trimmed ID, but the value is written as stored.
    out += "<Option value=" + unquotedAttr(id) + (trimmedText(Variant(id)) == mark ? " Selected>" : ">") +
           text::htmlEncode(trimmedText(rs->field(0))) + "</Option>";
  }
  return Variant(out);
}

}  // namespace qw::common
