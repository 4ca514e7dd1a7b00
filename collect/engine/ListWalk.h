// ListWalk: one list page of a collection item, the part the fast run and
// the steady run's list phase share: which list page comes next, the
// login, the target-folder check, the fetch, the next-list address, the
// list area and the article addresses on it.
//
// Rules kept here:
// - List pages by ListPaingType: 0 ListStr only; 1 ListStr, then the cut
//   next-list address carried in the query (ListPaingNext, "&" written as
//   "{$ID}"); 2 ListPaingStr2 over ListPaingID1..ID2 (descending when ID1 >
//   ID2, never below 0); 3 the "|" entries of ListPaingStr3. Any other type
//   ends the item; so does a type-1 page that links to itself. CollecListNum
//   (when not 0) ends the item after that many pages.
// - The login posts LoginUser & LoginPass (UrlEncoding) on list page 1 only;
//   an answer holding LoginFalse (or no answer) is a failed login.
// - Every message is the run's own text, with addresses and cut texts
//   escaped for HTML.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "collect/engine/CollectItem.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
}

namespace qw::collect {

class ListWalk {
 public:
  ListWalk(ScriptingContext& ctx, const CollectItem& item, long listNum, std::string listPaingNext)
      : ctx_(ctx), item_(item), listNum_(listNum), carriedNext_(std::move(listPaingNext)) {}

  // The address of this list page; nullopt when the item has no page
  // `listNum` (the item is done).
  std::optional<std::string> listAddress() const;

  // The login of list page 1 (when the item asks for one); false, with the
  // message appended, when it failed.
  bool logIn(std::string& message) const;
  // Whether the item's target folder is still in the site database; the
  // message to show when it is not.
  static bool folderExists(db::Connection& site, const CollectItem& item, std::string& message);

  // Fetches the list page, finds the next list address and cuts the list
  // area. False, with the message appended, when the page or its list area
  // cannot be had; next() is set either way.
  bool fetch(const std::string& address, std::string& message);
  // The carried form of the next list address ("$False$" when none).
  const std::string& next() const { return next_; }
  // The article addresses of the list area (reversed by CollecOrder);
  // nullopt, with the message appended, when the links cannot be cut.
  std::optional<std::vector<std::string>> articleAddresses(const std::string& address, std::string& message) const;

 private:
  ScriptingContext& ctx_;
  const CollectItem& item_;
  long listNum_;
  std::string carriedNext_;
  std::string page_;
  std::string area_;
  std::string next_ = "$False$";
};

}  // namespace qw::collect
