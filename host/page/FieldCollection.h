// FieldCollection: late-bound view of a FieldList (Request.QueryString,
// Request.Form, Request.ServerVariables without an argument).
//
// coll("name") and coll.Item("name") read a field; a number reads the n-th
// (1-based) distinct name's value; Count is the number of distinct names;
// Key(n) the n-th name. Used alone, the collection reads as its raw text
// (the query string or the form body as sent).
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/page/FieldList.h"

namespace qw {

class FieldCollection : public Dispatch {
 public:
  FieldCollection(std::shared_ptr<const FieldList> fields, std::string rawText)
      : fields_(std::move(fields)), raw_(std::move(rawText)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "IRequestDictionary"; }

  Variant item(const Variant& key) const;

 private:
  Variant Default(Args a);
  Variant Item(Args a);
  Variant Count(Args a);
  Variant Key(Args a);

  std::shared_ptr<const FieldList> fields_;
  std::string raw_;
};

}  // namespace qw
