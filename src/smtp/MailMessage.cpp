/*
 * Builds a complete mail message as one string, headers first and then the body. Header names and
 * the subject have their control characters blanked, and are then written plain, quoted or as
 * base64 encoded words, depending on which bytes they hold and how long they are. The body takes a
 * separate path and becomes quoted-printable, where line breaks survive as CRLF. Addresses are not
 * altered on the way, so they have to be checked before a message is composed. The functions keep
 * no state between calls: the time and the unique part of the Message-ID come from the caller.
 */
#include "smtp/MailMessage.h"

#include <cstdio>

namespace wt {
namespace {

bool control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool plainAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Longer plain texts go as encoded words too, which fold between words and
// keep every header line short.
constexpr std::size_t kLongestPlainHeaderText = 200;

bool needsEncoding(std::string_view s)
{
    // A plain text holding "=?" is encoded as well, because a mail reader could take it for the
    // start of an encoded word and decode it.
    return !plainAscii(s) || s.find("=?") != std::string_view::npos ||
           s.size() > kLongestPlainHeaderText;
}

std::string base64(std::string_view bytes)
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                           (unsigned char)bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and "==", two bytes give three and "=": "M" becomes
    // "TQ==".
    if (i + 1 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// "=?UTF-8?B?...?=" words of at most 75 characters (45 bytes of text each),
// never splitting a UTF-8 character, folded onto lines of their own.
std::string encodedWords(std::string_view text)
{
    // 45 bytes make 60 base64 characters, 72 with the 12 of the frame around them. As 45 is a
    // multiple of 3, a full word needs no padding.
    constexpr std::size_t kBytesPerWord = 45;
    auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + kBytesPerWord);
        // Back off to a character boundary (at most three bytes; text that
        // is not UTF-8 is cut where it must be).
        for (std::size_t back = 0; end < text.size() && back < 3 &&
                                   continuation((unsigned char)text[end]) && end - 1 > at;
             ++back)
            --end;
        // The blank after CRLF marks a continued header line. Decoders drop white space between
        // neighbouring encoded words, so it does not show up in the text.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(text.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

// Words of letters, digits and the harmless marks, one blank between them:
// a phrase that needs no quotes.
bool plainWords(std::string_view text)
{
    static constexpr std::string_view kMarks = "!#$%&'*+-/=?^_`{|}~";
    if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
    char before = 0;
    for (char c : text) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || kMarks.find(c) != std::string_view::npos;
        // A second blank in a row makes the phrase need quotes, as does a mark outside the list:
        // "J. Smith" is quoted for its point.
        if (!word && !(c == ' ' && before != ' ')) return false;
        before = c;
    }
    return true;
}

std::string quotedString(std::string_view text)
{
    if (plainWords(text)) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // Inside quotes these two characters need a backslash, or the string would end early or
        // lose a character.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string mailbox(const Mailbox& m)
{
    // An empty name gives an empty phrase, and the address then stands alone in its brackets.
    const std::string phrase = encodedPhrase(m.name);
    const std::string address = "<" + m.address + ">";
    return phrase.empty() ? address : phrase + " " + address;
}

// The right-hand side of the Message-ID: the sender's domain when it is a
// plain host name.
std::string idDomain(const std::string& sender)
{
    const auto at = sender.rfind('@');
    if (at != std::string::npos && at + 1 < sender.size()) {
        std::string domain = sender.substr(at + 1);
        bool plain = true;
        for (unsigned char c : domain)
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '-' || c == '.');
        if (plain) return domain;
    }
    // Reached when there is no '@', nothing after the last one, or a character no plain host name
    // has, such as the '[' of an address literal. The .invalid ending is reserved and never names
    // a real host.
    return "willowtide.invalid";
}

}  // namespace

bool acceptableAddress(std::string_view address)
{
    if (address.size() > kLongestAddress) return false;
    for (unsigned char c : address)
        if (control(c) || c == '<' || c == '>') return false;
    return true;
}

std::string neutralised(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (control(static_cast<unsigned char>(c))) c = ' ';
    return out;
}

std::string encodedPhrase(std::string_view name)
{
    // Neutralising comes first, so a tab or line break in a name is already a blank when the
    // choice between encoding and quoting is made.
    std::string n = neutralised(name);
    if (n.empty()) return n;
    return needsEncoding(n) ? encodedWords(n) : quotedString(n);
}

std::string encodedText(std::string_view text)
{
    const std::string n = neutralised(text);
    return needsEncoding(n) ? encodedWords(n) : n;
}

std::string quotedPrintable(std::string_view body)
{
    static const char kHex[] = "0123456789ABCDEF";
    constexpr std::size_t kMaxLine = 76;  // including a soft break's '='
    std::string out;
    std::size_t lineLength = 0;
    auto put = [&](std::string_view token) {
        // One column stays free for the '=' of a soft break. Tokens go in whole, so an "=XX" is
        // never split: after 72 characters it still fits, after 73 it starts a new line.
        if (lineLength + token.size() > kMaxLine - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        // A blank or tab at the end of a line is written as =20 or =09, since white space there
        // may be stripped in transit.
        const bool lineEnds = i + 1 == body.size() || body[i + 1] == '\r' || body[i + 1] == '\n';
        const bool literal =
            (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnds);
        if (literal) {
            const char ch = static_cast<char>(c);
            put(std::string_view(&ch, 1));
        } else {
            const char token[3] = {'=', kHex[c >> 4], kHex[c & 15]};
            put(std::string_view(token, 3));
        }
    }
    // A body that does not end in a line break ends in a soft one, so the
    // message ends in CRLF and the text arrives without a break added.
    if (!body.empty() && body.back() != '\r' && body.back() != '\n') out += "=\r\n";
    return out;
}

std::string rfc5322Date(std::time_t when)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    // Broken down as UTC, which is what makes the fixed +0000 below true.
    gmtime_r(&when, &t);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[t.tm_wday],
                  t.tm_mday, kMonths[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string composeMessage(const MailMessage& m, std::time_t when, const std::string& unique)
{
    std::string to;
    for (const Mailbox& r : m.to) {
        // Each further recipient goes on a continuation line of its own, so the length of a line
        // does not grow with their number.
        if (!to.empty()) to += ",\r\n ";
        to += mailbox(r);
    }
    std::string out;
    out += "Date: " + rfc5322Date(when) + "\r\n";
    out += "From: " + mailbox(m.from) + "\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + encodedText(m.subject) + "\r\n";
    out += "Message-ID: <" + unique + "@" + idDomain(m.from.address) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    out += quotedPrintable(m.body);
    return out;
}

}  // namespace wt
