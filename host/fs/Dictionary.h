// Dictionary: the platform's keyed collection ("Scripting.Dictionary").
// It lives here with the other platform objects around files and bytes.
//
// Rules it keeps:
// - Keys are Variants compared by kind and value: the number 1 and the text
//   "1" are two keys; numbers of different types with one value are one key;
//   objects compare by identity. Arrays cannot be keys (13).
// - CompareMode 0 (binary) compares text exactly; 1 (text) folds letter
//   case. It can be changed only while the dictionary is empty (5).
// - Keys and Items come back as 0-based arrays in insertion order.
// - Reading Item of a missing key adds that key with Empty, as the original
//   did; Add of a present key raises 457; Remove and Key of a missing key
//   raise 32811.
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/com/Dispatch.h"

namespace qw::fs {

class Dictionary : public Dispatch {
 public:
  static constexpr long KeyExists = 457;
  static constexpr long ElementNotFound = 32811;

  void add(const Variant& key, const Variant& value);
  // The value of `key`, added as Empty when missing.
  Variant& item(const Variant& key);
  void setItem(const Variant& key, const Variant& value);
  // nullptr when missing; adds nothing.
  const Variant* find(const Variant& key) const;
  bool exists(const Variant& key) const { return find(key) != nullptr; }
  void renameKey(const Variant& key, const Variant& newKey);
  void remove(const Variant& key);
  void removeAll();
  size_t size() const { return entries_.size(); }
  std::vector<Variant> keys() const;
  std::vector<Variant> items() const;
  int compareMode() const { return mode_; }
  void setCompareMode(int mode);

  const MemberTable& members() const override;
  std::string_view className() const override { return "Dictionary"; }

 private:
  struct Entry {
    Variant key;
    Variant value;
  };
  // A key reduced to what decides equality under the current mode.
  struct Norm {
    int kind = 0;
    double num = 0;
    std::string text;
    const void* ptr = nullptr;
    bool operator==(const Norm&) const = default;
  };
  struct NormHash {
    size_t operator()(const Norm& n) const;
  };
  using Order = std::list<Entry>;

  Norm norm(const Variant& key) const;

  Variant Add(Args a);
  Variant Item(Args a);
  Variant SetItem(Args a);
  Variant SetKey(Args a);
  Variant Exists(Args a);
  Variant Remove(Args a);
  Variant RemoveAll(Args);
  Variant Keys(Args);
  Variant Items(Args);
  Variant Count(Args);
  Variant CompareMode(Args);
  Variant SetCompareMode(Args a);

  int mode_ = 0;
  Order entries_;
  std::unordered_map<Norm, Order::iterator, NormHash> index_;
};

}  // namespace qw::fs
