/*
 * Builds the reload script from the query string alone, so a page that answers with it needs Page,
 * ChannelID and TemplateType in its address even when it is posted to.
 */
#include "template/templates/TemplateReturn.h"

#include "host/core/StringFunctions.h"
#include "host/page/PageComponent.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

std::string query(PageComponent& page, std::string_view name) {
  return text::urlEncode(trimmedText(page.request().QueryString(name)));
}

}  // namespace

std::string TemplateReturn::frameAddress(PageComponent& page) {
  return "Template_Main.asp?Page=" + query(page, "Page") + "&ChannelID=" + query(page, "ChannelID") +
         "&TemplateType=" + query(page, "TemplateType") + "&EL=TemplateList";
}

std::string TemplateReturn::script(PageComponent& page, std::string_view message) {
  std::string out = "<script>";
  if (!message.empty()) out += "alert('" + text::jsEncode(message) + "');";
  // The single fields are already URL-encoded; this encoding fits the whole address into the
  // script string.
  return out + "window.parent.location.href='" + text::jsUrlEncode(frameAddress(page)) + "'</script>";
}

}  // namespace qw::tmpl
