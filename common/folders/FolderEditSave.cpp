/*
 * Saves the edit form of an existing folder. run() finds the row, checks the right that this row
 * calls for, then the posted values, and only then writes. Each outcome after the login and rights
 * checks leaves through answer(), which writes one script or message and ends the response. For a
 * top folder the domain is also copied to the whole branch below it.
 */
#include "common/folders/FolderEditSave.h"

#include <memory>

#include "common/folders/ChannelFolder.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

bool postedNumber(const std::string& s) { return !s.empty() && IsNumeric(Variant(s)); }

// A LIKE pattern that finds `text` anywhere, with '\' as the escape.
std::string containsPattern(const std::string& text) {
  // Wildcards in the text are escaped so that they match themselves: a_1 becomes %a\_1%. The query
  // that uses the pattern must name the backslash in its ESCAPE clause.
  std::string p = "%";
  for (char ch : text) {
    if (ch == '%' || ch == '_' || ch == '\\') p += '\\';
    p += ch;
  }
  return p + "%";
}

}  // namespace

// Callers depend on End() not returning: run() reads the row right after the answer for a missing
// one.
void FolderEditSave::answer(const std::string& script) {
  p_.write(script);
  p_.response().End();
}

void FolderEditSave::run(long channel, const std::string& folderId, const FolderEditRights& rights) {
  if (!p_.loggedIn()) p_.services().refuse(Services::Refusal::Close);
  // The row is needed before the rights check because the code asked for depends on it.
  auto row = FolderRecord::find(p_.db(), folderId, channel);
  if (!row) answer("参数错误!");
  if (!p_.services().allowed(channel, rights.codeFor(*row))) p_.services().refuse(Services::Refusal::Close);

  // The name is stored as posted, blanks around it included (the add save
  // trims); only the quotes go, as from every stored folder name. A name of
  // blanks alone is no name.
  std::string name = FolderRecord::withoutQuotes(p_.request().Form("FolderName").text());
  if (trimmedText(Variant(name)).empty()) answer("<script>alert('错误提示:\\n\\n目录名不能为空');history.back();</script>");
  std::string order = p_.formField("FolderOrder");
  if (!postedNumber(order)) answer("<script>alert('错误提示:\\n\\n目录排序号只能用数字');history.back();</script>");
  if (Variant(order).dbl() >= 10000)
    answer("<script>alert('错误提示:\\n\\n目录排序号必须小于10000');history.back();</script>");
  // The folder's own ID is left out, so saving without changing the name is not taken for a
  // duplicate.
  auto same = p_.db().query("SELECT ID FROM QW_Class WHERE TN = ? AND ID <> ? AND FolderName = ?",
                            {Variant(row->tn), Variant(row->id), Variant(name)});
  if (!same->eof())
    answer("<script>alert('错误提示:\\n\\n存在相同的名称!');location.href='?FolderID=" +
           text::jsEncode(text::urlEncode(row->id)) + "';</script>");

  update(*row, name);
  // Done for top folders alone; for others the posted domain is not stored.
  if (row->isTop()) copyDomain(*row);
  answer("<script>alert('成功提示:\\n\\n修改目录属性资料成功!');window.close()</script>");
}

void FolderEditSave::update(const FolderRecord& row, const std::string& name) {
  qw::Request& req = p_.request();
  std::string topFlag = p_.formField("TopFlag");
  auto rs = std::make_shared<db::Recordset>();
  rs->open("SELECT * FROM QW_Class WHERE ID = ?", p_.db(), db::Recordset::Keyset, db::Recordset::Optimistic,
           {Variant(row.id)});
  rs->setField("TopFlag", Variant(postedNumber(topFlag) ? topFlag : std::string("0")));
  rs->setField("FolderName", Variant(name));
  for (const char* posted : {"FolderTemplateID", "FolderFsoIndex", "ArticleFnameType", "ArticleFsoType"})
    rs->setField(posted, req.Form(posted));
  // Converted here, so text that is no number raises an error instead of reaching the column,
  // unlike the fields in the loop above.
  rs->setField("ArticleTemplateID", CLng(req.Form("ArticleTemplateID")));
  rs->setField("FolderOrder", CLng(Variant(p_.formField("FolderOrder"))));
  rs->update();
  rs->close();
}

void FolderEditSave::copyDomain(const FolderRecord& row) {
  std::string domain = FolderRecord::cleanText(p_.formField("FolderDomain"));
  // TS holds the chain of IDs from the top folder down, the folder's own included, so searching it
  // for this ID reaches the folder itself and all its descendants in one statement.
  p_.db().execute("UPDATE QW_Class SET FolderDomain = ? WHERE TS LIKE ? ESCAPE '\\'",
                  {Variant(domain), Variant(containsPattern(row.id))});
}

}  // namespace qw::common
