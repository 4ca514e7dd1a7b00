// The platform objects this folder provides, registered under the program
// identifiers the components use: "Scripting.FileSystemObject",
// "Scripting.Dictionary" and "ADODB.Stream".
#pragma once

namespace qw::fs {

void registerComponents();

}  // namespace qw::fs
