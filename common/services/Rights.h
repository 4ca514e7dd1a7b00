// Rights: members of the service object Common for the rights test, the
// refusal and feedback scripts, and the login log.
//
// Rules kept here:
// - The rights test reads the Session values afresh at every call (after
//   the request's session check, AdminSession, has brought a session that
//   belongs to an account in line with its rows); nobody
//   logged in (an empty Name) is refused everything, the super
//   administrator passes everything, and the channel right decides before
//   the permission codes.
// - Permission codes and module keys are found in PowerList by plain
//   substring: the code with exact case, the module key in any case. Stored
//   lists rely on this.
// - Alert, AlertHistory, Confirm and ReturnErr write their scripts exactly
//   as given: messages are the callers' own text, and callers write the two
//   characters backslash and n for a line break. A caller that puts a value
//   from a request or the database into a message or an address escapes it
//   first with jsValue() (a JavaScript string body), so a quote in the value
//   cannot end the string.
// - InsertLog stores its arguments as given, through bound parameters.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <string>
#include <string_view>

#include "common/services/Common.h"

namespace qw::common {

class Rights {
 public:
  explicit Rights(Common& c) : c_(c) {}

  Variant ReturnPowerResult(Args a);
  Variant CheckPower(Args a);
  Variant ReturnErr(Args a);
  Variant Alert(Args a);
  Variant AlertHistory(Args a);
  Variant Confirm(Args a);
  Variant InsertLog(Args a);

  // Native forms.
  // The Alert script: `message`, then the browser goes to `url` unless it
  // is empty; both written as given.
  void alert(std::string_view message, std::string_view url);
  bool mayDo(const Variant& channel, const Variant& code);
  bool granted(const Variant& code);
  // A value made safe for the inside of a quoted JavaScript string (the
  // messages and addresses of the scripts above).
  static std::string jsValue(const Variant& v);
  // The LoginOS class of a user agent.
  static std::string osOf(std::string_view userAgent);

 private:
  Common& c_;
};

}  // namespace qw::common
