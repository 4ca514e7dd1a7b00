// FieldList: the fields of a query string or a form, in order of arrival.
//
// Names match without regard to case. A name sent twice reads as its values
// joined by ", "; an absent name reads as Empty, a name sent without a value
// as "". keys() lists each name once, in order of first arrival, with its
// first spelling.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Variant.h"

namespace qw {

class FieldList {
 public:
  void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  Variant get(std::string_view name) const;
  // Number of values sent under `name`.
  size_t count(std::string_view name) const;
  // The n-th (1-based) value sent under `name`; Empty when there is none.
  Variant value(std::string_view name, size_t index1) const;
  std::vector<std::string> keys() const;
  const std::vector<std::pair<std::string, std::string>>& all() const { return fields_; }
  bool empty() const { return fields_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace qw
