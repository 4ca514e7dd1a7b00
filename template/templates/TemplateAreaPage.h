// TemplateAreaPage: the test a page name from a request passes before a
// page of the template area puts it into an address: letters, digits and
// "_", then ".asp" (in any case). No scheme, no folder, no "..", no query
// and no quote can pass, so such a name always resolves to a page beside
// the one that writes it ("LabelFolder.asp", "GetArticleList.asp").
#pragma once

#include <string_view>

namespace qw::tmpl {

bool isTemplateAreaPage(std::string_view name);

}  // namespace qw::tmpl
