// ListProbe: what the wizard's list and link tests share: the re-check of
// a stored item's list and login rules (each step words its messages
// itself, hence the table of texts), the first list address by paging
// mode, the login post (the sealed password opened only as the runs open
// it) and the list page's area. Stateless; every call works on the given
// row and connection.
#pragma once

#include <string>

namespace qw::db {
class Connection;
}

namespace qw::collect {

class ItemRow;
class SaveMessages;

class ListProbe {
 public:
  // The messages of one step's re-check, in the order checked.
  struct RecheckTexts {
    const char* lsEmpty;
    const char* loEmpty;
    const char* listStrEmpty;
    const char* nextMarkersEmpty;
    const char* patternShort;
    const char* batchEmpty;
    const char* batchZero;
    const char* batchNotNumbers;
    const char* manualEmpty;
    const char* badType;
    const char* loginIncomplete;
  };
  static void recheck(const ItemRow& r, SaveMessages& m, const RecheckTexts& texts);
  // The first list page of the stored rules.
  static std::string firstAddress(const ItemRow& r);
  // The login post of item `itemId`; false when the answer holds LoginFalse.
  static bool logIn(db::Connection& items, long itemId, const ItemRow& r);
  // "{$ID}" in `pattern` replaced by `with`, everywhere.
  static std::string replaceId(std::string pattern, const std::string& with);
  // A pattern shorter than this many characters is refused.
  static constexpr size_t kPatternMinimum = 15;
};

}  // namespace qw::collect
