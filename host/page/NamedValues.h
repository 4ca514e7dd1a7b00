// NamedValues: a thread-safe store of Variants under names that match
// without regard to case, enumerated in the order the names were first set.
//
// The one store behind Session values, Application values and the request's
// item store. Reading an absent name gives Empty; setting a name that exists
// keeps its position and its first spelling.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {

class NamedValues {
 public:
  Variant get(std::string_view name) const;
  bool contains(std::string_view name) const;
  void set(std::string_view name, Variant value);
  void remove(std::string_view name);
  void clear();
  size_t size() const;
  // Names in order of first setting.
  std::vector<std::string> keys() const;
  // 1-based position, as collections count; Empty when out of range.
  Variant at(size_t index1) const;
  std::string keyAt(size_t index1) const;

 private:
  struct Entry {
    std::string name;
    Variant value;
  };
  const Entry* find(std::string_view name) const;

  mutable std::mutex mu_;
  std::vector<Entry> entries_;
};

}  // namespace qw
