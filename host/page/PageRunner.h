// PageRunner: runs one page against its context, the same way for the HTTP
// front and for the test harness.
//
// The component is created (and adopted, so it receives OnStartPage), its
// member is called with no arguments, then every component the request
// created gets OnEndPage and the response is finished. Response.End is a
// normal end. Any other failure answers the host's error page with a short
// message and a request id: HTTP 400 "参数错误" when the failure is a value
// of the wrong kind (type mismatch, or a number too large: what a request
// value that is not the number a page needs raises), HTTP 500 otherwise.
// The failure's number, source and description go only to the server log,
// keyed by that id.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Error.h"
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

  // The error page for a failure of `errorNumber`: replaces what is
  // buffered when it still can.
  static void writeErrorPage(Response& r, const std::string& requestId, long errorNumber = err::General);
  // Whether a failure of `errorNumber` is the request's fault (400).
  static bool badRequest(long errorNumber);
  static std::string newRequestId();

 private:
  template <class Step>
  static PageOutcome guarded(ScriptingContext& ctx, Step step);
};

}  // namespace qw
