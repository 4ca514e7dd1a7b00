/*
 * Judges the stored list and login rules, derives the first list address from them and tries the
 * login. The paging type steers both recheck and firstAddress: 0 and 1 use ListStr, 2 a numbered
 * pattern and 3 a list typed by hand. recheck only collects messages, so a caller has to look at
 * them before it relies on the other two.
 */
#include "collect/admin/ListProbe.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectItem.h"
#include "collect/engine/HttpFetch.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CodePage.h"

namespace qw::collect {

std::string ListProbe::replaceId(std::string s, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that itself holds "{$ID}" is not
  // expanded again and the loop ends. The 5 is the length of the placeholder.
  for (size_t at = s.find("{$ID}"); at != std::string::npos; at = s.find("{$ID}", at + with.size()))
    s.replace(at, 5, with);
  return s;
}

void ListProbe::recheck(const ItemRow& r, SaveMessages& m, const RecheckTexts& t) {
  m.check(r.text("LsString").empty(), t.lsEmpty);
  m.check(r.text("LoString").empty(), t.loEmpty);
  // number() gives 0 for an empty value, which is a valid type; -1 sends an unset type to the
  // badType message instead.
  const long type = r.text("ListPaingType").empty() ? -1 : r.number("ListPaingType");
  if (type == 0 || type == 1) {
    m.check(r.text("ListStr").empty(), t.listStrEmpty);
    if (type == 1) {
      m.check(r.text("LPsString").empty() || r.text("LPoString").empty(), t.nextMarkersEmpty);
      const std::string s1 = r.text("ListPaingStr1");
      // The pattern is optional: empty passes, 14 characters are refused, 15 pass. Characters
      // count, not bytes.
      m.check(!s1.empty() && text::charCount(s1) < kPatternMinimum, t.patternShort);
    }
  } else if (type == 2) {
    m.check(r.text("ListPaingStr2").empty(), t.batchEmpty);
    const Variant a = r.value("ListPaingID1"), b = r.value("ListPaingID2");
    // Only a pair of zeros is refused, so 0 and 5 pass. Values that are not numeric get their own
    // message and never reach CLng.
    if (IsNumeric(a) && IsNumeric(b))
      m.check(CLng(a).lng() == 0 && CLng(b).lng() == 0, t.batchZero);
    else
      m.add(t.batchNotNumbers);
  } else if (type == 3) {
    m.check(r.text("ListPaingStr3").empty(), t.manualEmpty);
  } else {
    m.add(t.badType);
  }
  if (r.number("LoginType") == 1) {
    bool complete = true;
    for (const char* c : {"LoginUrl", "LoginPostUrl", "LoginUser", "LoginPass", "LoginFalse"})
      if (r.text(c).empty()) complete = false;
    m.check(!complete, t.loginIncomplete);
  }
}

std::string ListProbe::firstAddress(const ItemRow& r) {
  const long type = r.number("ListPaingType");
  // With "list_{$ID}.htm" and a first number of 3 this gives "list_3.htm".
  if (type == 2) return replaceId(r.text("ListPaingStr2"), r.text("ListPaingID1"));
  if (type == 3) {
    const std::string s = r.text("ListPaingStr3");
    // "a|b" gives "a"; without a bar find returns npos and substr keeps the whole text.
    return s.substr(0, s.find('|'));
  }
  return r.text("ListStr");
}

bool ListProbe::logIn(db::Connection& items, long itemId, const ItemRow& r) {
  // The row is read again as a CollectItem because loginPassword() belongs to that class, while r
  // holds the password sealed. The item must still exist, since row 0 is taken.
  const CollectItem item = CollectItem::fromRows(
      items.query("SELECT * FROM QW_CollectItem WHERE ItemID = ?", {Variant(itemId)})->getRows(), 0);
  const std::string answer = HttpFetch::postPage(r.text("LoginUrl"), r.text("LoginPostUrl"),
                                                 HttpFetch::urlEncoding(r.text("LoginUser") + "&" + item.loginPassword()));
  // An empty LoginFalse would be found in every answer and count as a failed login; recheck
  // demands a text when LoginType is 1.
  return answer.find(r.text("LoginFalse")) == std::string::npos;
}

}  // namespace qw::collect
