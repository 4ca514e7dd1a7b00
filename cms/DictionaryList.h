// DictionaryList: the list page of one dictionary of one channel (keywords,
// origins, authors, editors; a row of Dictionaries), in the console's main
// frame with the list's toolbar below it.
//
// Rules kept here:
// - The list's right is tested before anything is read.
// - Only the rows of the list's channel (and type) are read, one page at a
//   time (counted, then LIMIT/OFFSET), newest first, ties by key.
// - A keyword's use figures (the items whose KeyWords hold the trimmed
//   keyword as a LIKE substring, wildcards acting as wildcards, and the
//   newest of them) come for the whole page from one pass over the item
//   table.
// - The page number written for the client script is digits (ListPaging);
//   every stored value is escaped where it is written.
#pragma once

#include <string_view>

#include "cms/Dictionaries.h"
#include "host/page/Page.h"

namespace qw::cms {

class DictionaryList : public qw::Page {
 public:
  explicit DictionaryList(DictionaryId id) : list_(dictionary(id)) {}
  std::string_view className() const override;

 protected:
  void render() override;

 private:
  const Dictionary& list_;
};

}  // namespace qw::cms
