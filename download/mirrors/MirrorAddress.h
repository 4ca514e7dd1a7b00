// The rules of a mirror server's request values. Its key (DownServerID)
// is a whole number of at most nine digits, else no key. The addresses,
// which item pages link and show:
// ServerUrl only an http, https or ftp address with a host; ServerLogo
// empty, an http(s) address with a host, or a site path ("/..."); neither
// with a blank, quote, angle bracket, backslash or control character.
#pragma once

#include <optional>
#include <string_view>

namespace qw::download {

std::optional<long> serverKey(std::string_view text);
bool validServerUrl(std::string_view url);
bool validServerLogo(std::string_view logo);

}  // namespace qw::download
