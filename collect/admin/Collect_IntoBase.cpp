/*
 * Moves waiting articles from the items() database to the db() database one record at a time.
 * render() reads them in batches and hands each record to insertIntoBase(), which tests, cleans
 * and inserts inside a transaction of its own; render() then deletes the waiting row and counts
 * the outcome. One column list serves both the reading and the inserting, so a name in it must
 * exist in both tables.
 */
#include "collect/admin/Collect_IntoBase.h"

#include <array>

#include "collect/admin/CollectListPage.h"
#include "collect/admin/IdList.h"
#include "collect/admin/NewsIdList.h"
#include "collect/engine/ArticleStore.h"
#include "cms/ContentCleaner.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::collect {

namespace {

// The columns copied, in their order; OrderID follows as 1.
constexpr std::array<const char*, 32> kCopied = {
    "NewsID",  "Tid",           "KeyWords",  "TitleType",  "Title",      "ShowComment", "TitleFontColor", "TitleFontType",
    "SubTitle", "ArticleContent", "Author",  "Origin",     "Editor",     "Rank",        "Hits",           "AddDate",
    "SpecialID", "JSID",        "TemplateID", "ArticleFsoType", "Fname", "ArticleInput", "PicNews",       "Changes",
    "Recommend", "Rolls",       "Strip",     "Popular",    "Verific",    "Slide",       "BeyondSavePic",  "Comment"};

constexpr long kBatch = 200;

std::string columnList() {
  std::string s;
  for (const char* c : kCopied) s += std::string(s.empty() ? "" : ", ") + c;
  return s;
}

std::string insertSql() {
  std::string marks;
  for (size_t i = 0; i < kCopied.size(); ++i) marks += "?, ";
  return "INSERT INTO QW_Article (" + columnList() + ", OrderID) VALUES (" + marks + "1)";
}

}  // namespace

bool Collect_IntoBase::insertIntoBase(db::Recordset& rs) {
  const Variant title = rs.field("Title");
  const std::string tid = rs.field("Tid").text();
  db::Connection& site = db();
  site.beginTrans();
  try {
    // The lock precedes the duplicate test: the other way round, two imports could both find no
    // row and both insert.
    ArticleStore::lockFolder(site, tid);
    const bool duplicate =
        !site.query("SELECT ID FROM QW_Article WHERE Title = ? AND Tid = ?", {title, Variant(tid)})->eof();
    if (!duplicate) {
      std::vector<Variant> values;
      values.reserve(kCopied.size());
      for (const char* c : kCopied) values.push_back(rs.field(c));
      // Index 9 is ArticleContent and index 0 below is NewsID, so reordering kCopied means
      // changing these numbers too.
      values[9] = Variant(cms::ContentCleaner::clean(values[9].text()));
      if (!site.query("SELECT ID FROM QW_Article WHERE NewsID = ?", {values[0]})->eof())
        values[0] = Variant(services().infoId(1));
      site.execute(insertSql(), values);
    }
    site.commitTrans();
    return !duplicate;
  } catch (...) {
    // A failing rollback is swallowed so that the first error is the one rethrown. That error
    // leaves render() before its DELETE, so the waiting row stays.
    try {
      site.rollbackTrans();
    } catch (const Error&) {
    }
    throw;
  }
}

void Collect_IntoBase::render() {
  requireRight("QWCL10004");
  const bool chosen = services().requestValue("Action") == "1";
  const std::vector<Variant> keys = NewsIdList::parse(services().requestValue("NewsID"));
  const long page = CollectListPage::returnPage(trimmedText(Variant(services().requestValue("Page"))));

  long long imported = 0, duplicates = 0;
  if (!chosen || !keys.empty()) {
    const std::string select = "SELECT ID, " + columnList() + " FROM QW_Article WHERE ID > ?" +
                               (chosen ? " AND NewsID IN " + IdList::placeholders(keys.size()) : std::string()) +
                               " ORDER BY ID LIMIT ?";
    // Reading resumes after the last ID instead of at an offset: the handled rows are gone, so an
    // offset of 200 would pass over 200 unread ones.
    long last = 0;
    for (bool more = true; more;) {
      std::vector<Variant> params{Variant(last)};
      if (chosen) params.insert(params.end(), keys.begin(), keys.end());
      params.emplace_back(kBatch);
      auto rs = items().query(select, params);
      long n = 0;
      for (; !rs->eof(); rs->moveNext(), ++n) {
        last = rs->field("ID").lng();
        (insertIntoBase(*rs) ? imported : duplicates) += 1;
        // Comes after the commit on the other connection. If it fails, the article is already in
        // the site, and a later import finds its title in the folder, counts a duplicate and
        // removes the row.
        items().execute("DELETE FROM QW_Article WHERE ID = ?", {Variant(last)});
      }
      // A short batch ends the loop; 400 rows take three reads, of 200, 200 and 0.
      more = n == kBatch;
    }
  }
  write("<script>alert('提示:本次共操作 " + std::to_string(imported + duplicates) + " 篇文章\\n其中成功入库 " +
        std::to_string(imported) + " 篇,重复而不允许入库 " + std::to_string(duplicates) +
        " 篇;');location.href='Collect_IntoDataBase.asp?Page=" + std::to_string(page) + "';</script>");
}

}  // namespace qw::collect
