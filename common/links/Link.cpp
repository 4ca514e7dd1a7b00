/*
 * Sends a template's text through four passes of the refresh object and writes the result.
 */
#include "common/links/Link.h"

#include "host/core/StringFunctions.h"
#include "host/page/Server.h"

namespace qw::common {

void Link::render() {
  context().items().set("RefreshType", Variant("LinkIndex"));
  Variant refresh(server().CreateObject("QW_Common.Refresh"));
  Variant page = qw::call(refresh, "GetTemplateContent", Variant(8));
  if (trimmedText(page).empty()) page = Variant("模板不存在!");
  // Each pass takes what the one before returned, so their order counts; the missing-template
  // message goes through them too.
  for (const char* pass : {"ReplaceGeneralLabelContent", "ReplaceAllLabel", "ReplaceLableFlag", "ReplaceListContent"})
    page = qw::call(refresh, pass, page);
  write(page.text());
}

}  // namespace qw::common
