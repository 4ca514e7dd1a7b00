// FsCollection<T>: the SubFolders and Files of a Folder, a snapshot taken
// when the collection is asked for, in the order the file system lists the
// entries. Native code iterates items() (or begins a range-for); late-bound
// code reads Count, Item(name) and Items (a 0-based array of the objects),
// since the host has no enumerator protocol of its own. Item(name) matches
// the exact name first, then without regard to letter case, as names did on
// the original platform; a missing name raises 5.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/com/Dispatch.h"

#include "host/text/AsciiText.h"

namespace qw::fs {

template <class T>
class FsCollection : public Dispatch {
 public:
  explicit FsCollection(std::vector<std::shared_ptr<T>> items) : items_(std::move(items)) {}

  const std::vector<std::shared_ptr<T>>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

  // nullptr when there is no item of that name.
  std::shared_ptr<T> find(const std::string& name) const {
    for (const auto& i : items_)
      if (i->name() == name) return i;
    for (const auto& i : items_)
      if (text::equalsNoCase(i->name(), name)) return i;
    return nullptr;
  }

  const MemberTable& members() const override {
    using M = Members<FsCollection>;
    static const MemberTable t{
        M::get("Count", &FsCollection::Count),
        M::get("Item", &FsCollection::Item, 1, AllByVal),
        M::get("", &FsCollection::Item, 1, AllByVal),
        M::get("Items", &FsCollection::Items),
    };
    return t;
  }
  std::string_view className() const override { return T::collectionName(); }

 private:
  Variant Count(Args) { return Variant(static_cast<long long>(items_.size())); }
  Variant Item(Args a) {
    auto i = find(a[0].str());
    if (!i) raise(err::InvalidProcedureCall, "Invalid procedure call or argument", "FileSystemObject");
    return Variant(i);
  }
  Variant Items(Args) {
    std::vector<Variant> v;
    v.reserve(items_.size());
    for (const auto& i : items_) v.emplace_back(i);
    return Variant::arrayOf(std::move(v));
  }

  std::vector<std::shared_ptr<T>> items_;
};

}  // namespace qw::fs
