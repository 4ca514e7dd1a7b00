/*
 * Finds the template named in the query string, makes it the default through TemplateStore and
 * answers with a reload script whose alert tells the outcome.
 */
#include "template/templates/TemplateSetDefault.h"

#include "host/core/StringFunctions.h"
#include "template/templates/TemplateReturn.h"
#include "template/templates/TemplateStore.h"

namespace qw::tmpl {

void TemplateSetDefault::render() {
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);
  TemplateStore store(db());
  // An ID that is no whole number raises here, before a query runs.
  auto row = store.find(TemplateStore::number(trimmedText(request().QueryString("TemplateID"))));
  if (!row) {
    write(TemplateReturn::script(*this, "错误提示:\n\n模板参数传递出错!"));
    return;
  }
  store.makeDefault(*row);
  write(TemplateReturn::script(*this, "成功将[" + row->name + "]设置为默认模板!"));
}

}  // namespace qw::tmpl
