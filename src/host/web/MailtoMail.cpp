/*
 * Gathers a mail's recipient, subject and body through the Mailer setters and, on send, joins them
 * into one mailto: address for the page to open. Send reads whatever the setters last stored, so
 * they must be called before it.
 */
#include "host/web/MailtoMail.h"

#include "host/web/Page.h"

namespace wt {
namespace {

// Every byte but the unreserved ones (and `keep`) as %XX: what a mailto:
// address carries through any mail program unchanged, line ends included.
std::string encoded(const std::string& text, char keep = '-')
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, so that a byte from 0x80 up gives an index of 8 to 15 in the shift below; a
        // signed char could make it negative.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           ch == keep;
        if (plain) {
            out += ch;
        } else {
            // High half first, then the low: '&' is 0x26, so it becomes %26, and a line feed,
            // 0x0A, becomes %0A.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

class MailtoMailer : public Mailer {
public:
    void setServer(const std::string&, int) override {}
    void setSenderAddress(const std::string&) override {}
    void setSenderName(const std::string&) override {}
    void addRecipient(const std::string& address, const std::string&) override
    {
        // Room for one address: a second call replaces the first.
        recipient_ = address;
    }
    void setSubject(const std::string& subject) override { subject_ = subject; }
    void setBody(const std::string& body) override { body_ = body; }
    int send() override
    {
        wt_page_mail(mailtoAddress(recipient_, subject_, body_).c_str());
        return 1;  // handed to the person's mail program
    }
    int lastError() override { return 0; }

private:
    std::string recipient_;
    std::string subject_;
    std::string body_;
};

}  // namespace

std::string mailtoAddress(const std::string& recipient, const std::string& subject,
                          const std::string& body)
{
    // The ?, & and = written here stay the only separators, since the same characters inside the
    // three texts come out as %XX.
    return "mailto:" + encoded(recipient, '@') + "?subject=" + encoded(subject) +
           "&body=" + encoded(body);
}

std::unique_ptr<Mailer> MailtoMail::create() { return std::make_unique<MailtoMailer>(); }

}  // namespace wt
