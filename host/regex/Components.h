// Registers the regular-expression object under "VBScript.RegExp".
#pragma once

namespace qw::regex {

void registerComponents();

}  // namespace qw::regex
