#pragma once
// The mail component the two mail forms use: one Mailer per press of a send
// command, made by the game's MailService. Tests put a fake service in the
// game's hands; the real one speaks SMTP (SmtpMailer).
#include <memory>
#include <string>

namespace wt {

// One outgoing message, filled in by role and then sent once.
class Mailer {
public:
    virtual ~Mailer() = default;

    // The outgoing mail server as typed ("smtp.example.com", or with its own
    // port "smtp.example.com:2525" / "[2001:db8::1]:2525") and the port to
    // use when the text names none.
    virtual void setServer(const std::string& server, int port) = 0;
    virtual void setSenderAddress(const std::string& address) = 0;
    virtual void setSenderName(const std::string& name) = 0;
    virtual void addRecipient(const std::string& address, const std::string& name) = 0;
    virtual void setSubject(const std::string& subject) = 0;
    virtual void setBody(const std::string& body) = 0;
    // Delivers the message and returns when done: 0 when it was not sent,
    // anything else when the server took it.
    virtual int send() = 0;
    // After a failed send: a number for what went wrong.
    virtual int lastError() = 0;
    // After a failed send: what went wrong, in a line for the person ("No
    // server given: ..."), or empty when the component cannot say.
    virtual std::string failureReason() { return {}; }
};

// Where the forms' messages go. Both addresses can be changed without
// rebuilding (MailSettings::fromEnvironment).
struct MailSettings {
    static constexpr const char* kDefaultMailingListAddress = "mailinglist@willowtide.example";
    static constexpr const char* kDefaultRecordsAddress = "records@willowtide.example";
    static constexpr const char* kMailingListVariable = "WILLOWTIDE_MAILING_LIST_ADDRESS";
    static constexpr const char* kRecordsVariable = "WILLOWTIDE_RECORDS_ADDRESS";

    std::string mailingListAddress = kDefaultMailingListAddress;
    std::string recordsAddress = kDefaultRecordsAddress;

    // The defaults, with each address replaced by its environment variable
    // when that is set and not empty.
    static MailSettings fromEnvironment();
};

// Makes a Mailer for each send and knows where the forms' messages go.
// The real one speaks SMTP from a module of its own, loaded at the first
// send (app/SmtpModule.h); tests bring a fake.
class MailService {
public:
    virtual ~MailService() = default;
    // A new component instance; nullptr when none can be made.
    virtual std::unique_ptr<Mailer> create() = 0;
    virtual const MailSettings& settings() const = 0;
};

}  // namespace wt
