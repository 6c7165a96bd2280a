#pragma once
// The text of one outgoing message: headers and a quoted-printable body, as
// an SMTP server expects it after DATA (CRLF line ends; the transport adds
// the leading-dot escape). Nothing a person types can add a header or a
// recipient: line breaks and other control characters in header values
// become blanks, and addresses that could break out of their angle brackets
// are refused before anything is sent, as are addresses too long for SMTP,
// so that no header line is longer than the 998 characters a line may be.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

struct Mailbox {
    std::string address;
    std::string name;
};

struct MailMessage {
    Mailbox from;
    std::vector<Mailbox> to;
    std::string subject;
    std::string body;
};

// The longest address SMTP carries: a path of 256 characters, its angle
// brackets included (RFC 5321, 4.5.3.1.3). It also keeps every header line
// that holds one far below the 998 characters a line may have: a name is
// folded onto lines of its own, an address cannot be.
inline constexpr std::size_t kLongestAddress = 254;

// An address that can stand between angle brackets in a header and in the
// SMTP envelope: at most kLongestAddress characters, no control characters
// (CR, LF ...), no '<' or '>'. An empty address is acceptable (the null
// sender).
bool acceptableAddress(std::string_view address);

// A header value with every control character (CR and LF above all) made a
// blank.
std::string neutralised(std::string_view text);

// A display name as a header phrase: a quoted string when it is plain ASCII,
// otherwise UTF-8 encoded words (RFC 2047), folded between words.
std::string encodedPhrase(std::string_view name);
// Unstructured header text (the subject), encoded the same way when needed.
std::string encodedText(std::string_view text);

// The body as quoted-printable lines ended by CRLF. Every line break the
// person typed (CR LF, a lone LF or a lone CR) is one line break.
std::string quotedPrintable(std::string_view body);

// "Tue, 04 Mar 2025 09:05:00 +0000"
std::string rfc5322Date(std::time_t when);

// The whole message: Date, From, To, Subject, Message-ID, MIME headers, a
// blank line, the body. `unique` makes the Message-ID unique (e.g. random
// hex digits). The addresses must be acceptable.
std::string composeMessage(const MailMessage& message, std::time_t when, const std::string& unique);

}  // namespace wt
