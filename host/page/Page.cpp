#include "host/page/Page.h"

namespace qw {

const MemberTable& Page::pageMembers() {
  using M = Members<Page>;
  static const MemberTable t(protocolMembers(), {M::method("Execute", &Page::MExecute, 0)});
  return t;
}

void Page::OnStartPage(ScriptingContext& ctx) {
  PageComponent::OnStartPage(ctx);
  if (!ctx.Session().account().empty()) services().checkSession();
}

Variant Page::MExecute(Args) {
  render();
  return {};
}

}  // namespace qw
