#pragma once
// Mail from a web page: a page cannot speak SMTP, so each send opens the
// person's own mail program with the form's recipient, subject and body
// (a mailto: address), ready to be sent from there. The server the form
// asks for has no use here; the page says so on the forms.
#include "mail/Mailer.h"

namespace wt {

// "mailto:" with the recipient, the subject and the body, each encoded so
// that no text of the form can add a header or a recipient.
std::string mailtoAddress(const std::string& recipient, const std::string& subject,
                          const std::string& body);

class MailtoMail : public MailService {
public:
    std::unique_ptr<Mailer> create() override;
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_ = MailSettings::fromEnvironment();
};

}  // namespace wt
