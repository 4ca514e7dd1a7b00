// InnerAddSave: the inner-link save: words and addresses without quotes, words
// unique. Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class InnerAddSave : public Page {
 public:
  std::string_view className() const override { return "InnerAddSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
