/*
 * Carries one posted link from the request to the table. read() fills the members and returns the
 * first error message; insert() or update() then writes those members through guarded(), which
 * turns a name clash into false. The Poster given at construction decides which fields are read,
 * which checks run and which columns are written. A store checks nothing but the name, so read()
 * must have returned an empty string first.
 */
#include "common/links/LinkRecord.h"

#include <vector>

#include "common/links/LinkAddress.h"
#include "common/links/RequestNumbers.h"
#include "common/links/RequestText.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"

namespace qw::common {

namespace {

constexpr long kNameLimit = 200;  // characters; the message names 100, as the forms always said

long characters(const std::string& s) { return Len(Variant(s)).lng(); }


}  // namespace

// Bad characters are dropped rather than refused, so a value can come out empty: a site name of
// <>"' then fails the empty test in read().
std::string LinkRecord::cleaned(const char* name) {
  return page_.services().replaceBadChar(page_.request().Form(name).text());
}

std::string LinkRecord::unquoted(const char* name) {
  return RequestText::withoutQuotes(page_.request().Form(name).text());
}

std::string LinkRecord::read() {
  const bool admin = poster_ == Poster::AdminAdd || poster_ == Poster::AdminEdit;
  siteName_ = cleaned("SiteName");
  webMaster_ = cleaned("WebMaster");
  description_ = cleaned("Description");
  // The administrator's e-mail, address and logo are taken as typed; the LinkAddress checks below
  // apply to every poster.
  email_ = admin ? page_.request().Form("Email").text() : cleaned("Email");
  url_ = admin ? page_.request().Form("Url").text() : unquoted("Url");
  logo_ = admin ? page_.request().Form("Logo").text() : unquoted("Logo");
  // Everything but "1" is stored as 0, so a posted "5" becomes 0.
  linkType_ = trimmedText(page_.request().Form("LinkType")) == "1" ? 1 : 0;
  password_ = page_.request().Form("PassWord").text();
  confirm_ = page_.request().Form("ConPassWord").text();

  // Compares trimmed text, while checkPasswords() counts the untrimmed: "12345 " and "12345" agree
  // here, then count 6 and 5, and the confirmation is refused.
  if (poster_ != Poster::AdminEdit && trimmedText(Variant(password_)) != trimmedText(Variant(confirm_)))
    return "网站密码不一致!!!";
  if (siteName_.empty()) return "请输入网站名称!";
  if (characters(siteName_) >= kNameLimit) return "网站名称不能超过100个字符!";
  if (webMaster_.empty()) return "请输入网站站长!";
  // An empty value and a lone "@" both pass as no e-mail given.
  if (!email_.empty() && email_ != "@" && !LinkAddress::isEmail(email_)) return "非法电子邮箱!";
  if (std::string m = checkPasswords(); !m.empty()) return m;
  if (url_.empty() || url_ == "http://" || url_ == "https://") return "请输入网站地址";
  if (!LinkAddress::isSiteAddress(url_)) return "非法网站地址!";
  if (!LinkAddress::isLogo(logo_)) return "非法LOGO地址!";
  auto folder = RequestNumbers::key(page_.request().Form("FolderID").text());
  if (!folder || page_.db().query("SELECT FolderID FROM QW_LinkFolder WHERE FolderID = ?", {Variant(*folder)})->eof())
    return "请选择所属类别!";
  folderId_ = *folder;
  return admin ? checkAdminFields() : std::string();
}

// An administrator's edit skips this because update() does not write the password for it. An owner
// may leave either field empty here, but a filled one needs 6 characters.
std::string LinkRecord::checkPasswords() {
  if (poster_ == Poster::AdminEdit) return {};
  const bool optional = poster_ == Poster::Owner;
  if (password_.empty() && !optional) return "请输入网站密码!";
  if (!password_.empty() && characters(password_) < 6) return "网站密码不能少于6位!";
  if (confirm_.empty() && !optional) return "请输入确定密码!";
  if (!confirm_.empty() && characters(confirm_) < 6) return "确定密码不能少于6位!";
  return {};
}

std::string LinkRecord::checkAdminFields() {
  locked_ = trimmedText(page_.request().Form("Locked")) == "1" ? 1 : 0;
  recommend_ = trimmedText(page_.request().Form("Recommend")) == "1" ? 1 : 0;
  auto hits = RequestNumbers::whole(cleaned("Hits"));
  if (!hits || *hits < 0) return "点击数必须是整数!";
  hits_ = *hits;
  // The date is read for a new link only, since an edit leaves the stored one.
  if (poster_ == Poster::AdminAdd) {
    const Variant date = page_.request().Form("AddDate");
    if (!IsDate(date)) return "录入时间不正确!";
    addDate_ = CDate(date);
  }
  return {};
}

bool LinkRecord::nameTaken(db::Connection& db, long long except) const {
  return !db.query("SELECT LinkID FROM QW_Link WHERE SiteName = ? AND LinkID <> ?", {Variant(siteName_), Variant(except)})
              ->eof();
}

// Tests the name, writes, and tests again if the write fails. The first test gives the usual
// answer; the second tells a lost race from other errors, which are passed on when the name is
// still free.
template <class Write>
bool LinkRecord::guarded(db::Connection& db, long long except, Write write) {
  if (nameTaken(db, except)) return false;
  try {
    write();
  } catch (const Error&) {
    if (nameTaken(db, except)) return false;  // another save took the name meanwhile
    throw;
  }
  return true;
}

bool LinkRecord::insert(db::Connection& db) {
  const bool admin = poster_ == Poster::AdminAdd;
  const std::string hash = crypto::PasswordHash::hash(password_);
  return guarded(db, 0, [&] {
    // Columns, placeholders and values match by position, fourteen of each, so a new column has to
    // enter all three at the same place.
    db.execute(
        "INSERT INTO QW_Link (SiteName, WebMaster, Email, FolderID, PassWord, Locked, Url, LinkType, Logo, Hits, "
        "Recommend, Description, AddDate, Verific) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(siteName_), Variant(webMaster_), Variant(email_), Variant(folderId_), Variant(hash),
         Variant(admin ? locked_ : 0), Variant(url_), Variant(linkType_), Variant(logo_),
         Variant(admin ? hits_ : 0LL), Variant(admin ? recommend_ : 0), Variant(description_),
         admin ? addDate_ : Now(), Variant(admin ? 1 : 0)});
  });
}

// Nothing here looks at how many rows changed, so true does not prove that linkId exists; the
// caller has to know that.
bool LinkRecord::update(db::Connection& db, long long linkId) {
  return guarded(db, linkId, [&] {
    if (poster_ == Poster::AdminEdit) {
      db.execute(
          "UPDATE QW_Link SET SiteName = ?, WebMaster = ?, Email = ?, FolderID = ?, Locked = ?, Url = ?, LinkType = ?, "
          "Logo = ?, Hits = ?, Recommend = ?, Description = ? WHERE LinkID = ?",
          {Variant(siteName_), Variant(webMaster_), Variant(email_), Variant(folderId_), Variant(locked_),
           Variant(url_), Variant(linkType_), Variant(logo_), Variant(hits_), Variant(recommend_),
           Variant(description_), Variant(linkId)});
      // Leaves the lambda only; guarded() then returns true.
      return;
    }
    std::vector<Variant> values = {Variant(siteName_), Variant(webMaster_), Variant(email_)};
    std::string sql = "UPDATE QW_Link SET SiteName = ?, WebMaster = ?, Email = ?, ";
    // PassWord is the fourth placeholder, so its hash must be appended before folderId_. The
    // statement binds 9 values without a password and 10 with one.
    if (!password_.empty()) {
      sql += "PassWord = ?, ";
      values.emplace_back(crypto::PasswordHash::hash(password_));
    }
    sql += "FolderID = ?, Url = ?, LinkType = ?, Logo = ?, Description = ? WHERE LinkID = ?";
    for (Variant v : {Variant(folderId_), Variant(url_), Variant(linkType_), Variant(logo_), Variant(description_),
                      Variant(linkId)})
      values.push_back(v);
    db.execute(sql, values);
  });
}

}  // namespace qw::common
