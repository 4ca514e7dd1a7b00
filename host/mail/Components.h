// Registers the mail object under "JMail.SMTPMail".
#pragma once

namespace qw::mail {

void registerComponents();

}  // namespace qw::mail
