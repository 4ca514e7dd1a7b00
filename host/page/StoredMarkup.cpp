/*
 * Wraps markup in a sandboxed iframe, attribute-encoding the whole document for srcdoc so that its
 * own quotes cannot end the attribute.
 */
#include "host/page/StoredMarkup.h"

#include "host/text/Escape.h"

namespace qw {

StoredMarkup StoredMarkup::framed(std::string_view html, std::string_view look) {
  return StoredMarkup("<iframe sandbox referrerpolicy=\"no-referrer\" " + std::string(look) + " srcdoc=\"" +
                      text::attrEncode("<meta name=\"referrer\" content=\"no-referrer\">" + std::string(html)) +
                      "\"></iframe>");
}

}  // namespace qw
