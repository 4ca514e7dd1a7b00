// A module used only by the tests of the component layer: one class with a
// property, a by-reference and a by-value method, and a method that creates
// another component through the registry by its program identifier. Its
// one page line shows the registration writing the module's page map block.
#include "host/com/Module.h"

namespace {

class Counter : public qw::Dispatch {
 public:
  std::string_view className() const override { return "Counter"; }
  const qw::MemberTable& members() const override {
    using M = qw::Members<Counter>;
    static const qw::MemberTable t{
        M::get("Value", &Counter::GetValue),
        M::put("Value", &Counter::PutValue),
        M::get("", &Counter::GetValue),
        M::method("Bump", &Counter::Bump, 1),
        M::method("BumpCopy", &Counter::Bump, 1, qw::AllByVal),
        M::method("Create", &Counter::Create, 1),
    };
    return t;
  }

 private:
  qw::Variant GetValue(qw::Args) { return value_; }
  qw::Variant PutValue(qw::Args a) {
    value_ = a[0];
    return {};
  }
  // Adds one to its argument in place and returns the new value.
  qw::Variant Bump(qw::Args a) {
    a[0] = qw::add(a[0], qw::Variant(1));
    return a[0];
  }
  qw::Variant Create(qw::Args a) { return qw::com::Registry::instance().create(a[0].str()); }

  qw::Variant value_;
};

constinit const qw::com::PageRow kRows[] = {
    {"/Test/Counter.asp", "QW_Test.Counter", nullptr, &qw::com::make<Counter>},
};
constinit const qw::com::PageTable kTable{kRows};

}  // namespace

QW_MODULE(kTable)
