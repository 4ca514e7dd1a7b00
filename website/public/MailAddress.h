// MailAddress: whether a visitor's text is one plain mail address, as the
// comment form and the send-to-friend form accept it.
//
// One address, at most 50 characters: a local part of ASCII letters,
// digits and ". _ % + -", "@", and a domain of at least two dot-separated
// labels of letters, digits and "-". Anything else (blanks, line breaks,
// commas, a second address, a header after a line break) is refused, so a
// value that passes can stand in a mail header as it is. Pure; thread-safe.
#pragma once

#include <string_view>

namespace qw::site {

bool isMailAddress(std::string_view text);

}  // namespace qw::site
