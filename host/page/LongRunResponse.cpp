#include "host/page/LongRunResponse.h"

#include "host/page/Response.h"
#include "host/page/Server.h"

namespace qw {

void setUpLongRunResponse(Response& response, Server& server) {
  response.setBuffer(true);
  server.setScriptTimeout(999);
  response.setExpires(0);
  response.setCacheControl("no-cache");
}

}  // namespace qw
