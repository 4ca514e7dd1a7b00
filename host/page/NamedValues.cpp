#include "host/page/NamedValues.h"

#include "host/text/AsciiText.h"

namespace qw {

// A linear scan: these stores hold tens of names, where a scan beats hashing
// a folded copy of every name looked up.
const NamedValues::Entry* NamedValues::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (text::equalsNoCase(e.name, name)) return &e;
  return nullptr;
}

Variant NamedValues::get(std::string_view name) const {
  std::lock_guard lock(mu_);
  const Entry* e = find(name);
  return e ? e->value : Variant();
}

bool NamedValues::contains(std::string_view name) const {
  std::lock_guard lock(mu_);
  return find(name) != nullptr;
}

void NamedValues::set(std::string_view name, Variant value) {
  std::lock_guard lock(mu_);
  if (auto* e = const_cast<Entry*>(find(name))) {
    e->value = std::move(value);
    return;
  }
  entries_.push_back({std::string(name), std::move(value)});
}

void NamedValues::remove(std::string_view name) {
  std::lock_guard lock(mu_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (text::equalsNoCase(it->name, name)) {
      entries_.erase(it);
      return;
    }
}

void NamedValues::clear() {
  std::vector<Entry> old;
  {
    std::lock_guard lock(mu_);
    old.swap(entries_);
  }
  // Values (objects among them) are released outside the lock.
}

size_t NamedValues::size() const {
  std::lock_guard lock(mu_);
  return entries_.size();
}

std::vector<std::string> NamedValues::keys() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

Variant NamedValues::at(size_t index1) const {
  std::lock_guard lock(mu_);
  if (index1 < 1 || index1 > entries_.size()) return {};
  return entries_[index1 - 1].value;
}

std::string NamedValues::keyAt(size_t index1) const {
  std::lock_guard lock(mu_);
  if (index1 < 1 || index1 > entries_.size()) return {};
  return entries_[index1 - 1].name;
}

}  // namespace qw
