/*
 * Ties the mail object's script name to a factory that builds a new object per call.
 */
#include "host/mail/Components.h"

#include <memory>

#include "host/com/Registry.h"
#include "host/mail/SmtpMail.h"

namespace qw::mail {

void registerComponents() {
  com::Registry::instance().addBuiltin("JMail.SMTPMail", [] { return ObjectRef(std::make_shared<SmtpMail>()); });
}

}  // namespace qw::mail
