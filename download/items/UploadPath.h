// uploadPath: the folder a download upload goes to this month: the channel's
// upload folder, "/", `kind` ("DownPhoto" or "DownUrl"), "/", the four-digit
// year and two-digit month, "/" ("/UpFiles/DownLoad/DownUrl/202601/").
#pragma once

#include <string>
#include <string_view>

namespace qw::download {

std::string uploadPath(std::string_view channelFolder, std::string_view kind);

}  // namespace qw::download
