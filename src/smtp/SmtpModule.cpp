// The SMTP mailer as a module of its own: the game loads it (and libcurl
// with it) at the first send, so a game that never mails never pays for it.
#include "smtp/SmtpMailer.h"

extern "C" __attribute__((visibility("default"))) wt::Mailer* willowtide_smtp_mailer()
{
    // One service for the life of the program: it starts the transport once.
    static const auto service = wt::makeSmtpMailService(wt::MailSettings{}, wt::SmtpLimits{});
    return service->create().release();
}
