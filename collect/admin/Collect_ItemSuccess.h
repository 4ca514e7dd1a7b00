// Collect_ItemSuccess ("Collect_ItemSuccess.asp"): the completion page of
// both item wizards and the only writer of an item's Flag: it checks the
// posted attributes (every failed check one "<br><li>" entry, nothing
// stored then), stores them with Flag True and answers the success page.
// Only the article channel and a folder of it are accepted; a topic other
// than "0" must be a topic of that channel (by its key). An empty
// MaxCharPerPage stores 0. A number field that is no number ends the
// request with the host's error before anything is written. Right
// QWCL10001.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemSuccess : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemSuccess"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
