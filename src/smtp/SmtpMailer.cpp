#include "smtp/SmtpMailer.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string_view>

namespace wt {
namespace {

bool hostCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c >= 0x80;  // bytes of an international name
}

bool v6Character(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
           c == '.';
}

std::optional<int> portNumber(std::string_view text)
{
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// Hex digits from the system's random source and the time: unique enough
// for a Message-ID.
std::string uniquePart()
{
    std::random_device random;
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = random();
        for (int d = 0; d < 8; ++d, v >>= 4) out += kHex[v & 15];
    }
    return out + "." + std::to_string(static_cast<long long>(std::time(nullptr)));
}

struct Upload {
    std::string_view rest;
};

std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->rest.size());
    std::memcpy(buffer, upload->rest.data(), n);
    upload->rest.remove_prefix(n);
    return n;
}

// The one bound of the whole send. libcurl's own total timeout is not looked
// at while it waits for the reply to the message (a server that takes the
// message and never answers held the game for two minutes); its progress
// callback is called at least once a second in every phase, waiting
// included, and ends the send once the deadline has passed.
using Clock = std::chrono::steady_clock;

int pastDeadline(void* deadline, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return Clock::now() >= *static_cast<const Clock::time_point*>(deadline) ? 1 : 0;
}

// The connection's socket, kept so that the send can stop listening to it.
int keepSocket(void* socket, curl_socket_t fd, curlsocktype)
{
    *static_cast<curl_socket_t*>(socket) = fd;
    return CURL_SOCKOPT_OK;
}

// The last refusal the server gave (a 4xx or 5xx reply), kept from the
// conversation as libcurl reports it: a refusal is told in the server's
// own words, whatever was said after it.
struct Conversation {
    std::string refusal;
};

int listen(CURL*, curl_infotype type, char* data, std::size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN) return 0;
    std::string_view line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.size() >= 3 && (line[0] == '4' || line[0] == '5'))
        static_cast<Conversation*>(user)->refusal = std::string(line.substr(0, 200));
    return 0;
}

// A text from outside (the server's reply, the typed server) as one line of
// a message: no control character breaks the box.
std::string oneLine(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) out += (c < 0x20 || c == 0x7f) ? ' ' : static_cast<char>(c);
    return out;
}

// Why a send that reached libcurl failed, for the person.
std::string reasonFor(CURLcode rc, const std::string& server, const Conversation& talk,
                      const char* detail)
{
    const std::string where = oneLine(server);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST: return "The server " + where + " could not be found.";
    case CURLE_COULDNT_CONNECT: return "Could not connect to " + where + ".";
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_ABORTED_BY_CALLBACK: return "The server " + where + " did not answer in time.";
    default: break;
    }
    if (!talk.refusal.empty()) return "Refused by the server: " + oneLine(talk.refusal);
    const std::string why = oneLine(detail && *detail ? detail : curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "The secure connection to " + where + " failed: " + why;
    default: return "Sending failed: " + why;
    }
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

class SmtpMailService : public MailService {
public:
    SmtpMailService(MailSettings settings, SmtpMailer::Limits limits)
        : settings_(std::move(settings)), limits_(limits)
    {
    }
    ~SmtpMailService() override
    {
        if (started_) curl_global_cleanup();
    }
    SmtpMailService(const SmtpMailService&) = delete;
    SmtpMailService& operator=(const SmtpMailService&) = delete;

    // The transport starts at the first send, so a game that never mails
    // never pays for it.
    std::unique_ptr<Mailer> create() override
    {
        if (!started_) started_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!started_) return nullptr;
        return std::make_unique<SmtpMailer>(limits_);
    }
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_;
    SmtpMailer::Limits limits_;
    bool started_ = false;
};

}  // namespace

SmtpMailer::SmtpMailer(Limits limits) : limits_(limits) {}

void SmtpMailer::setServer(const std::string& server, int port)
{
    server_ = server;
    port_ = port;
}

void SmtpMailer::setSenderAddress(const std::string& address) { message_.from.address = address; }
void SmtpMailer::setSenderName(const std::string& name) { message_.from.name = name; }
void SmtpMailer::addRecipient(const std::string& address, const std::string& name)
{
    message_.to.push_back({address, name});
}
void SmtpMailer::setSubject(const std::string& subject) { message_.subject = subject; }
void SmtpMailer::setBody(const std::string& body) { message_.body = body; }

std::optional<std::string> SmtpMailer::serverUrl(const std::string& server, int port)
{
    std::string_view text = server;
    std::string_view host;
    std::string_view portText;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close == 1) return std::nullopt;
        for (unsigned char c : text.substr(1, close - 1))
            if (!v6Character(c)) return std::nullopt;
        host = text.substr(0, close + 1);
        std::string_view after = text.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        const auto colon = text.find(':');
        host = text.substr(0, colon);
        if (colon != std::string_view::npos) {
            portText = text.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
        if (host.empty()) return std::nullopt;
        for (unsigned char c : host)
            if (!hostCharacter(c)) return std::nullopt;
    }
    if (!portText.empty()) {
        auto typed = portNumber(portText);
        if (!typed) return std::nullopt;
        port = *typed;
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return "smtp://" + std::string(host) + ":" + std::to_string(port);
}

int SmtpMailer::send()
{
    error_ = 0;
    reason_.clear();
    // Checked before anything is contacted: an empty server is a server
    // not given, not one that could not be reached.
    if (server_.find_first_not_of(" \t") == std::string::npos) {
        error_ = kBadServer;
        reason_ = kNoServer;
        return 0;
    }
    const auto url = serverUrl(server_, port_);
    if (!url) {
        error_ = kBadServer;
        reason_ = "\"" + oneLine(server_) + "\" is not a mail server: type its name, or name:port.";
        return 0;
    }
    if (message_.to.empty()) {
        error_ = kNoRecipient;
        reason_ = "The message has no recipient.";
        return 0;
    }
    bool acceptable = acceptableAddress(message_.from.address);
    bool tooLong = message_.from.address.size() > kLongestAddress;
    for (const Mailbox& r : message_.to) {
        acceptable = acceptable && acceptableAddress(r.address);
        tooLong = tooLong || r.address.size() > kLongestAddress;
    }
    if (!acceptable) {
        error_ = kBadAddress;
        reason_ = tooLong ? "An e-mail address is longer than " + std::to_string(kLongestAddress) +
                                " characters."
                          : "An e-mail address holds a line break or an angle bracket.";
        return 0;
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits_.totalMs);
    const std::string text = composeMessage(message_, std::time(nullptr), uniquePart());
    Upload upload{text};
    std::unique_ptr<CURL, EasyDeleter> h(curl_easy_init());
    if (!h) {
        error_ = CURLE_FAILED_INIT;
        reason_ = "The mail sender could not be started.";
        return 0;
    }
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const Mailbox& r : message_.to) {
        curl_slist* more = curl_slist_append(recipients.get(), ("<" + r.address + ">").c_str());
        if (!more) {
            error_ = CURLE_OUT_OF_MEMORY;
            reason_ = "Out of memory.";
            return 0;
        }
        recipients.release();
        recipients.reset(more);
    }
    const std::string from = "<" + message_.from.address + ">";

    CURL* c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, url->c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits_.totalMs);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, pastDeadline);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &deadline);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Belt and braces for the waits: no reply may take longer than the whole
    // send, and a connection that moves nothing for that long is dead.
    const long wholeSeconds = std::max(1L, (limits_.totalMs + 999) / 1000);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, wholeSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Conversation talk;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, listen);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &talk);
    curl_easy_setopt(c, CURLOPT_VERBOSE,
                     1L);  // the conversation reaches listen(), nothing is printed
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, keepSocket);
    curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &socket);

    const CURLcode rc = curl_easy_perform(c);
    // Ending the handle says QUIT and waits for its reply, which a server
    // that has stopped answering never gives (a stalled send took twice the
    // bound so): the goodbye is said, its reply is not waited for.
    if (socket != CURL_SOCKET_BAD) ::shutdown(socket, SHUT_RD);
    if (rc != CURLE_OK) {
        error_ = static_cast<int>(rc);
        reason_ = reasonFor(rc, server_, talk, detail);
        return 0;
    }
    return 1;
}

std::unique_ptr<MailService> makeSmtpMailService(MailSettings settings, SmtpMailer::Limits limits)
{
    return std::make_unique<SmtpMailService>(std::move(settings), limits);
}

}  // namespace wt
