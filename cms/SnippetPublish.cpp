/*
 * Has the page generator write one snippet's file again and turns two kinds of file error into a
 * plain false.
 */
#include "cms/SnippetPublish.h"

#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/page/PageComponent.h"
#include "host/page/Server.h"

namespace qw::cms {

bool publishSnippet(PageComponent& page, std::string_view jsName) {
  Variant generator(page.server().CreateObject("QW_Common.Refresh"));
  try {
    qw::call(generator, "RefreshJS", Trim(Variant(std::string(jsName))));
  } catch (const Error& e) {
    // Any other error reaches the caller.
    if (e.number() == err::PermissionDenied || e.number() == err::PathNotFound) return false;
    throw;
  }
  return true;
}

}  // namespace qw::cms
