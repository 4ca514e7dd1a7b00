#include "host/page/Page.h"

namespace qw {

const MemberTable& Page::pageMembers() {
  using M = Members<Page>;
  static const MemberTable t(protocolMembers(), {M::method("Execute", &Page::MExecute, 0)});
  return t;
}

Variant Page::MExecute(Args) {
  render();
  return {};
}

}  // namespace qw
