// LongRunResponse: how a page that does long work in one request answers (a
// step of a publishing or collecting run): buffered, so nothing leaves while
// it works; a script time-out of 999 seconds; and never cached (expired at
// once, and "no-cache"), so the browser asks again at every step of the run.
//
// Called by the page at the start of its work, before it writes anything.
#pragma once

namespace qw {

class Response;
class Server;

void setUpLongRunResponse(Response& response, Server& server);

}  // namespace qw
