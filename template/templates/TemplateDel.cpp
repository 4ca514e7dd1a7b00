/*
 * Runs the requested IDs through TemplateStore::removeList and answers with the reload script,
 * which carries a single alert however many defaults were refused.
 */
#include "template/templates/TemplateDel.h"

#include "template/templates/TemplateReturn.h"
#include "template/templates/TemplateStore.h"

namespace qw::tmpl {

void TemplateDel::render() {
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);
  const TemplateStore::ListRemoval r = TemplateStore(db()).removeList(field("Templateid"));
  write(TemplateReturn::script(*this, r.refusedDefaults ? "对不起,默认模板不能删除!" : ""));
}

}  // namespace qw::tmpl
