// ConsoleAddresses: where the console lives on the site. Its pages are the
// page map's paths below kConsoleFolder; kConsoleFrameset and kConsoleLogin
// are the two of them a visitor may type in. Constants only.
#pragma once

#include <string_view>

namespace qw {

inline constexpr std::string_view kConsoleFolder = "/admin/";
inline constexpr std::string_view kConsoleFrameset = "/admin/index.asp";
inline constexpr std::string_view kConsoleLogin = "/admin/login.asp";
// The login page's name inside the console folder.
inline constexpr std::string_view kConsoleLoginName = kConsoleLogin.substr(kConsoleFolder.size());

}  // namespace qw
