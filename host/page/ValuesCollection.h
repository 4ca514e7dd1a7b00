// ValuesCollection: late-bound view of a NamedValues store (the Contents of
// Session and Application).
//
// Read and write by name (or read by 1-based position), Count, Key(n),
// Remove(name) and RemoveAll. The view keeps its store alive.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/page/NamedValues.h"

namespace qw {

class ValuesCollection : public Dispatch {
 public:
  explicit ValuesCollection(std::shared_ptr<NamedValues> values) : values_(std::move(values)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "IVariantDictionary"; }

 private:
  Variant Get(Args a);
  Variant Put(Args a);
  Variant Count(Args a);
  Variant Key(Args a);
  Variant Remove(Args a);
  Variant RemoveAll(Args a);

  std::shared_ptr<NamedValues> values_;
};

}  // namespace qw
