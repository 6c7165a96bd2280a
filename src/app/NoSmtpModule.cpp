// A build without the SMTP module (the web page, the scripted player under
// node): the game has no mailer of its own, so a send that reaches this
// service ends in the form's failure message. A host that can mail brings its
// own service through Services.
#include "app/SmtpModule.h"

namespace wt {
namespace {

class NoSmtpModule : public MailService {
public:
    std::unique_ptr<Mailer> create() override { return nullptr; }
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_ = MailSettings::fromEnvironment();
};

}  // namespace

std::unique_ptr<MailService> smtpFromModule() { return std::make_unique<NoSmtpModule>(); }

}  // namespace wt
