#pragma once
// The real mail component: one message over SMTP through libcurl. The send
// blocks until the server has answered or a bound has passed, so a dead or
// silent server ends in a failure, never in a frozen game: connecting
// (including the server's greeting) may take at most 10 s and the whole
// send at most 30 s. TLS is used when the server offers it (STARTTLS, with
// the server's certificate checked); without it the message goes in clear.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mail/Mailer.h"
#include "smtp/MailMessage.h"

namespace wt {

// How long a send may take: connecting (with the server's greeting), and
// the whole send.
struct SmtpLimits {
    long connectMs = 10'000;
    long totalMs = 30'000;
};

class SmtpMailer : public Mailer {
public:
    using Limits = SmtpLimits;

    // What lastError() gives for a message refused before it was sent;
    // otherwise it is the transport's own error number.
    static constexpr int kBadServer = -1;
    static constexpr int kBadAddress = -2;
    static constexpr int kNoRecipient = -3;

    explicit SmtpMailer(Limits limits = {});

    void setServer(const std::string& server, int port) override;
    void setSenderAddress(const std::string& address) override;
    void setSenderName(const std::string& name) override;
    void addRecipient(const std::string& address, const std::string& name) override;
    void setSubject(const std::string& subject) override;
    void setBody(const std::string& body) override;
    int send() override;
    int lastError() override { return error_; }
    std::string failureReason() override { return reason_; }

    // The reasons a send fails before anything is contacted.
    static constexpr const char* kNoServer =
        "No server given: type your outgoing mail server into SERVER.";

    // "smtp://host:port" for a server text ("host", "host:port",
    // "[v6-address]", "[v6-address]:port") and the port to use when it names
    // none; nullopt for anything else (an empty text, blanks, a path, a
    // user name, a bad port), so typed text never changes what is contacted
    // beyond the host and its port.
    static std::optional<std::string> serverUrl(const std::string& server, int port);

private:
    Limits limits_;
    std::string server_;
    int port_ = 25;
    MailMessage message_;
    int error_ = 0;
    std::string reason_;
};

// The real service, with the bounds given (tests shorten them).
std::unique_ptr<MailService> makeSmtpMailService(MailSettings settings, SmtpLimits limits);

}  // namespace wt
