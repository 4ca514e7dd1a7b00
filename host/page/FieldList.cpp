#include "host/page/FieldList.h"

#include "host/page/NamedValues.h"
#include "host/text/AsciiText.h"

namespace qw {

Variant FieldList::get(std::string_view name) const {
  const std::string* first = nullptr;
  std::string joined;
  for (const auto& [k, v] : fields_) {
    if (!text::equalsNoCase(k, name)) continue;
    if (!first) {
      first = &v;
    } else {
      if (joined.empty()) joined = *first;
      joined += ", ";
      joined += v;
    }
  }
  if (!first) return {};
  return joined.empty() ? Variant(*first) : Variant(std::move(joined));
}

size_t FieldList::count(std::string_view name) const {
  size_t n = 0;
  for (const auto& f : fields_)
    if (text::equalsNoCase(f.first, name)) ++n;
  return n;
}

Variant FieldList::value(std::string_view name, size_t index1) const {
  size_t n = 0;
  for (const auto& [k, v] : fields_)
    if (text::equalsNoCase(k, name) && ++n == index1) return Variant(v);
  return {};
}

std::vector<std::string> FieldList::keys() const {
  std::vector<std::string> out;
  for (const auto& f : fields_) {
    bool seen = false;
    for (const auto& k : out)
      if (text::equalsNoCase(k, f.first)) seen = true;
    if (!seen) out.push_back(f.first);
  }
  return out;
}

}  // namespace qw
