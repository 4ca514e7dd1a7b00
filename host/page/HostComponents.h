// Registers the host's own stand-ins for the platform objects
// ("ADODB.Connection", "Scripting.FileSystemObject", ...) with the registry.
// Called once at start-up by the server and by tests that need them; later
// calls do nothing. It lives with the page objects, above every platform
// area it lists, so that no area reaches up to another.
#pragma once

namespace qw {

void registerHostComponents();

}  // namespace qw
