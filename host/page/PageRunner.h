// PageRunner: runs one page against its context, the same way for the HTTP
// front and for the test harness.
//
// The component is created (and adopted, so it receives OnStartPage), its
// member is called with no arguments, then every component the request
// created gets OnEndPage and the response is finished. Response.End is a
// normal end. Any other failure answers the host's error page (HTTP 500, a
// short message and a request id); the failure's number, source and
// description go only to the server log, keyed by that id.
#pragma once

#include <string>
#include <string_view>

#include "host/page/ScriptingContext.h"

namespace qw {

struct PageOutcome {
  enum class Kind { Completed, Ended, Failed };
  Kind kind = Kind::Completed;
  std::string requestId;  // set when Failed
  long errorNumber = 0;
  std::string errorSource;
  std::string errorDescription;
};

class PageRunner {
 public:
  static PageOutcome run(ScriptingContext& ctx, std::string_view progId, std::string_view member);
  // For a component made by the caller (tests); it is adopted first.
  static PageOutcome run(ScriptingContext& ctx, const ObjectRef& component, std::string_view member);

  // The error page: replaces what is buffered when it still can.
  static void writeErrorPage(Response& r, const std::string& requestId);
  static std::string newRequestId();

 private:
  template <class Step>
  static PageOutcome guarded(ScriptingContext& ctx, Step step);
};

}  // namespace qw
