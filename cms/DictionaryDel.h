// DictionaryDel: the delete page of a channel's keywords
// ("Article_KeyWordDel.asp"), or the one delete page of its origin, author
// and editor lists ("Article_OriginDel.asp", told the list by Url).
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (DictionaryFunction.JS).
// - The right of the list is tested before anything is changed; a Url
//   that is not one of the channel's origin, author or editor lists is
//   refused like a missing right.
// - One statement deletes the given keys (the query string's ID, split at
//   commas, each a bound parameter), and only rows of the list's channel
//   and type.
// - The answer returns to the list at its page (digits only, ListPaging).
#pragma once

#include <string_view>

#include "cms/Dictionaries.h"
#include "host/page/Page.h"

namespace qw::cms {

class DictionaryDel : public qw::Page {
 public:
  // `id` is a keyword list, or any origin-type list of the channel.
  explicit DictionaryDel(DictionaryId id) : list_(dictionary(id)) {}
  std::string_view className() const override;

 protected:
  void render() override;

 private:
  const Dictionary& list_;
};

}  // namespace qw::cms
