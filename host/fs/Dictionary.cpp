/*
 * Keeps key/value pairs in the list entries_, which holds insertion order, and finds them through
 * index_, a hash map from a normalised key to the list iterator. Public operations first pass the
 * caller's key through norm(), so lookup sees the reduced key while the entry keeps the key as
 * given. Adding and removing must change both containers together, since size() and the array
 * results read only the list and lookups read only the map. The capitalised methods are thin
 * adapters that unpack Args for the member table.
 */
#include "host/fs/Dictionary.h"

#include <functional>

#include "host/core/Error.h"
#include "host/text/CaseFold.h"

namespace qw::fs {

namespace {

enum Kind { KEmpty, KNull, KNumber, KDate, KText, KObject };

[[noreturn]] void raiseDict(long number, const char* text) { raise(number, text, "Dictionary"); }

}  // namespace

// Fields that a kind does not use stay at their defaults, so equal Norms hash alike. The fields
// are mixed in sequence, so the result depends on kind, number, text and pointer together.
size_t Dictionary::NormHash::operator()(const Norm& n) const {
  size_t h = std::hash<int>()(n.kind);
  h ^= std::hash<double>()(n.num) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<std::string>()(n.text) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<const void*>()(n.ptr) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// The result depends on mode_, so a Norm made in one mode must not be looked up in the other. A
// key of array type raises here, before the calling method has changed anything.
Dictionary::Norm Dictionary::norm(const Variant& key) const {
  Norm n;
  switch (key.type()) {
    case VType::Empty: n.kind = KEmpty; break;
    case VType::Null: n.kind = KNull; break;
    case VType::Date:
      // Dates have their own kind, so the date with serial 45000 and the number 45000 stay two
      // keys.
      n.kind = KDate;
      n.num = key.dateValue().serial;
      break;
    case VType::String:
      n.kind = KText;
      n.text = mode_ == 0 ? *key.stringPtr() : text::foldCase(*key.stringPtr());
      break;
    case VType::Object:
      n.kind = KObject;
      n.ptr = key.obj().get();
      break;
    case VType::Array: raise(err::TypeMismatch, "Type mismatch", "Dictionary");
    default:
      n.kind = KNumber;
      n.num = key.dbl();
      if (n.num == 0) n.num = 0;  // -0 and 0 are one key
      break;
  }
  return n;
}

void Dictionary::add(const Variant& key, const Variant& value) {
  Norm n = norm(key);
  if (index_.count(n))
    raiseDict(KeyExists, "This key is already associated with an element of this collection");
  entries_.push_back({key, value});
  index_.emplace(std::move(n), std::prev(entries_.end()));
}

// The reference points into a list node, so later additions leave it valid; removing the entry
// ends it.
Variant& Dictionary::item(const Variant& key) {
  Norm n = norm(key);
  auto it = index_.find(n);
  if (it != index_.end()) return it->second->value;
  entries_.push_back({key, Variant()});
  auto e = std::prev(entries_.end());
  index_.emplace(std::move(n), e);
  return e->value;
}

void Dictionary::setItem(const Variant& key, const Variant& value) { item(key) = value; }

const Variant* Dictionary::find(const Variant& key) const {
  auto it = index_.find(norm(key));
  return it == index_.end() ? nullptr : &it->second->value;
}

// The missing old key is reported before a clash with the new one, and both checks come before any
// change.
void Dictionary::renameKey(const Variant& key, const Variant& newKey) {
  Norm from = norm(key), to = norm(newKey);
  auto it = index_.find(from);
  if (it == index_.end()) raiseDict(ElementNotFound, "Element not found");
  // In text mode "abc" to "ABC" lands here: only the stored spelling changes. Without this branch
  // the entry would clash with itself below.
  if (from == to) {
    it->second->key = newKey;
    return;
  }
  if (index_.count(to))
    raiseDict(KeyExists, "This key is already associated with an element of this collection");
  // The list iterator is copied out because erasing the map node destroys it. The list node itself
  // stays, which keeps value and position.
  auto e = it->second;
  index_.erase(it);
  e->key = newKey;
  index_.emplace(std::move(to), e);
}

void Dictionary::remove(const Variant& key) {
  auto it = index_.find(norm(key));
  if (it == index_.end()) raiseDict(ElementNotFound, "Element not found");
  // The list entry goes first, as its iterator is read from the map node that the next line frees.
  entries_.erase(it->second);
  index_.erase(it);
}

void Dictionary::removeAll() {
  index_.clear();
  entries_.clear();
}

std::vector<Variant> Dictionary::keys() const {
  std::vector<Variant> v;
  v.reserve(entries_.size());
  for (const Entry& e : entries_) v.push_back(e.key);
  return v;
}

std::vector<Variant> Dictionary::items() const {
  std::vector<Variant> v;
  v.reserve(entries_.size());
  for (const Entry& e : entries_) v.push_back(e.value);
  return v;
}

void Dictionary::setCompareMode(int mode) {
  // Stored Norms were built under the current mode, so even setting the same mode again is refused
  // while entries exist.
  if (mode < 0 || !entries_.empty())
    raiseDict(err::InvalidProcedureCall, "Invalid procedure call or argument");
  // 2 (database order) compares as text, as it did where no database was
  // behind it.
  mode_ = mode == 0 ? 0 : 1;
}

const MemberTable& Dictionary::members() const {
  using M = Members<Dictionary>;
  using D = Dictionary;
  static const MemberTable t{
      M::method("Add", &D::Add, 2, AllByVal),
      M::get("Item", &D::Item, 1, AllByVal),
      M::put("Item", &D::SetItem, 2, AllByVal),
      M::get("", &D::Item, 1, AllByVal),
      M::put("", &D::SetItem, 2, AllByVal),
      M::put("Key", &D::SetKey, 2, AllByVal),
      M::method("Exists", &D::Exists, 1, AllByVal),
      M::method("Remove", &D::Remove, 1, AllByVal),
      M::method("RemoveAll", &D::RemoveAll, 0),
      M::method("Keys", &D::Keys, 0),
      M::method("Items", &D::Items, 0),
      M::get("Count", &D::Count),
      M::get("CompareMode", &D::CompareMode),
      M::put("CompareMode", &D::SetCompareMode, 1, AllByVal),
  };
  return t;
}

Variant Dictionary::Add(Args a) {
  add(a[0], a[1]);
  return {};
}
// Reading through this member can grow the dictionary, because item() adds a missing key; Exists
// goes through find() and does not.
Variant Dictionary::Item(Args a) { return item(a[0]); }
Variant Dictionary::SetItem(Args a) {
  setItem(a[0], a[1]);
  return {};
}
Variant Dictionary::SetKey(Args a) {
  renameKey(a[0], a[1]);
  return {};
}
Variant Dictionary::Exists(Args a) { return exists(a[0]); }
Variant Dictionary::Remove(Args a) {
  remove(a[0]);
  return {};
}
Variant Dictionary::RemoveAll(Args) {
  removeAll();
  return {};
}
Variant Dictionary::Keys(Args) { return Variant::arrayOf(keys()); }
Variant Dictionary::Items(Args) { return Variant::arrayOf(items()); }
Variant Dictionary::Count(Args) { return Variant(static_cast<long long>(entries_.size())); }
Variant Dictionary::CompareMode(Args) { return Variant(mode_); }
Variant Dictionary::SetCompareMode(Args a) {
  setCompareMode(a[0].lng());
  return {};
}

}  // namespace qw::fs
