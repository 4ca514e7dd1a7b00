// TemplateReturn: the answer of the default and delete pages, which run in
// a frame of the template frame page: a script that reloads that page on
// the list tab, at the same list page and filter.
//
// The request's Page, ChannelID and TemplateType are carried URL-encoded
// (they come back as the frame page's own fields); the alerts are escaped
// for their script strings.
#pragma once

#include <string>
#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::tmpl {

class TemplateReturn {
 public:
  // "Template_Main.asp?Page=..&ChannelID=..&TemplateType=..&EL=TemplateList"
  // from the request's query string.
  static std::string frameAddress(PageComponent& page);
  // An alert of `message` (none when empty), then the frame page reloads.
  static std::string script(PageComponent& page, std::string_view message);
};

}  // namespace qw::tmpl
