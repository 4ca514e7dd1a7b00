/*
 * Stores one collected article and its history row, choosing between two databases. save() checks
 * the folder on the site connection, then loops: draw a key, open a transaction on the target,
 * lock the folder, look for the title, insert if it is new, write history, commit. The lock has to
 * sit between opening the transaction and the title query, or two writers could both find no row
 * and both insert. recordFailure() skips all this and writes a history row alone.
 */
#include "collect/engine/ArticleStore.h"

#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"

namespace qw::collect {

namespace {

// Counts whole attempts of save(), the first included: an error in the fifth goes to the caller.
constexpr int kKeyTries = 5;

// Rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(db::Connection& c) : c_(c) { c_.beginTrans(); }
  // A failed rollback is swallowed because a destructor that throws, perhaps already during
  // unwinding, would end the process.
  ~Transaction() {
    if (open_) {
      try {
        c_.rollbackTrans();
      } catch (const Error&) {
      }
    }
  }
  // open_ is cleared only after commitTrans() returns, so a commit that throws is still followed
  // by a rollback.
  void commit() {
    c_.commitTrans();
    open_ = false;
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  db::Connection& c_;
  bool open_ = true;
};

}  // namespace

// Redraws until items_ holds no such NewsID. This runs before the transaction opens, so another
// writer can still take the key in between; the retry in save() covers that.
std::string ArticleStore::newKey() {
  std::string key = services_.infoId(1);
  while (!items_.query("SELECT ID FROM QW_Article WHERE NewsID = ?", {Variant(key)})->eof())
    key = services_.infoId(1);
  return key;
}

// The PostgreSQL lock lasts until the transaction ends, so call this only with one open. Folder 12
// locks the hash of "QW_Article:12"; two folders with equal hashes merely wait for each other.
// Other engines get no statement here.
void ArticleStore::lockFolder(db::Connection& c, const std::string& classId) {
  if (c.engine() == db::Engine::PostgreSQL)
    c.query("SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(hashtext(CAST(? AS text)))) AS l",
            {Variant("QW_Article:" + classId)});
}

void ArticleStore::insertHistory(db::Connection& c, const std::string& url, const std::string& title,
                                 const std::string& articleId, bool success) {
  c.execute(
      "INSERT INTO QW_History (ItemID, ChannelID, ClassID, SpecialID, ArticleID, Title, CollecDate, NewsUrl, Result) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {Variant(item_.number(item::ItemID)), Variant(item_.number(item::ChannelID)), item_.value(item::ClassID),
       item_.value(item::SpecialID), success ? Variant(articleId) : Variant(""), Variant(title), Now(), Variant(url),
       Variant(success)});
}

void ArticleStore::recordFailure(const std::string& url, const std::string& reason) {
  insertHistory(items_, url, reason, "", false);
}

ArticleStore::Saved ArticleStore::save(const Article& a) {
  const Variant classId = item_.value(item::ClassID);
  auto folder = site_.query("SELECT ArticleFsoType FROM QW_Class WHERE ID = ?", {classId});
  if (folder->eof()) raise(err::General, "the target folder is gone", "ArticleStore");
  const Variant fsoType = folder->field(0);
  folder->close();
  const bool intoSite = item_.number(item::IntoBase) == 1;
  db::Connection& target = intoSite ? site_ : items_;

  for (int attempt = 1;; ++attempt) {
    const std::string key = newKey();
    try {
      Transaction tx(target);
      lockFolder(target, item_.text(item::ClassID));
      auto same = target.query("SELECT NewsID FROM QW_Article WHERE Title = ? AND Tid = ?", {Variant(a.title), classId});
      // For a duplicate the fresh key is dropped and the existing row's NewsID is returned; it
      // must be read before the recordset closes.
      const Saved saved{same->eof() ? key : same->field(0).text(), !same->eof()};
      same->close();
      if (!saved.duplicate) {
        const std::string fname = services_.itemFileName(fsoType, a.date, item_.text(item::FnameType));
        // Values bind by position: 24 parameters and 9 literals fill the 33 columns, so a new
        // column needs its place in all three lists.
        target.execute(
            "INSERT INTO QW_Article (NewsID, Tid, KeyWords, TitleType, Title, ShowComment, TitleFontColor, "
            "TitleFontType, SubTitle, ArticleContent, Author, Origin, Editor, Rank, Hits, AddDate, SpecialID, JSID, "
            "TemplateID, ArticleFsoType, Fname, ArticleInput, PicNews, Changes, Recommend, Rolls, Strip, Popular, "
            "Verific, Slide, BeyondSavePic, Comment, OrderID) VALUES (?, ?, ?, '', ?, ?, '', '', '', ?, ?, ?, ?, ?, "
            "?, ?, ?, '', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, ?, ?, 1)",
            {Variant(key), classId, Variant(a.keywords), Variant(a.title), Variant(item_.number(item::ShowComment)),
             Variant(a.content), Variant(a.author), Variant(a.origin), Variant(a.editor), item_.value(item::Stars),
             Variant(item_.number(item::Hits)), a.date, item_.value(item::SpecialID),
             Variant(item_.number(item::TemplateID)), fsoType, Variant(fname), Variant(a.inputter),
             Variant(item_.number(item::Recommend)), Variant(item_.number(item::Rolls)),
             Variant(item_.number(item::Strip)), Variant(item_.number(item::Popular)),
             Variant(item_.number(item::Verific)), Variant(item_.number(item::BeyondSavePic)),
             Variant(item_.number(item::Comment))});
      }
      // When items_ is the target, article and history commit or roll back together. For the site
      // the row goes through the other connection, after the commit, so history never names an
      // article that was rolled back.
      if (!intoSite) insertHistory(target, a.url, a.title, saved.articleId, true);
      tx.commit();
      if (intoSite) insertHistory(items_, a.url, a.title, saved.articleId, true);
      return saved;
    } catch (const Error&) {
      // A key drawn by another writer at the same moment: draw again.
      if (attempt >= kKeyTries || intoSite) throw;
    }
  }
}

}  // namespace qw::collect
