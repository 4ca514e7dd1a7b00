// Registers the host's own stand-ins for the platform objects
// ("ADODB.Connection", "Scripting.FileSystemObject", ...) with the registry.
// Called once at start-up by the server and by tests that need them.
#pragma once

namespace qw::com {

void registerHostComponents();

}  // namespace qw::com
