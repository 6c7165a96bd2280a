#pragma once
// The real mail service: addresses from the environment, and the SMTP
// mailer from its module (libwillowtide-smtp.so beside the program's
// libraries), loaded at the first send. A module that cannot be loaded makes
// no mailer, and the form says it could not send.
#include <memory>

#include "mail/Mailer.h"

namespace wt {

std::unique_ptr<MailService> smtpFromModule();

}  // namespace wt
