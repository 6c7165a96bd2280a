#pragma once
// A real SMTP server on a free loopback port for the mail tests
// (smtp_sink.py under Debian's own Python with aiosmtpd). It keeps every
// message it takes; the destructor stops it.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace wt::test {

struct Received {
    std::string raw;                      // as it arrived, headers and all
    std::string mailFrom;                 // the envelope sender
    std::vector<std::string> recipients;  // the envelope recipients
    std::vector<std::string> headers;     // "Name: value", decoded
    std::string body;                     // transfer encoding undone
    std::string defects;                  // what the parser found wrong

    // The decoded value of the one header called `name`; "<none>" or
    // "<several>" otherwise.
    std::string header(const std::string& name) const;
};

class SmtpSink {
public:
    struct Options {
        std::vector<std::string> refuse{};  // recipients it answers 550
        bool silent = false;                // accepts and never answers
        double slow = 0;                    // seconds before every reply
        bool stall = false;                 // takes a whole message, never replies
    };
    explicit SmtpSink(Options options);
    SmtpSink() : SmtpSink(Options{}) {}
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT", as a person would type it into a server field.
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    std::vector<Received> messages() const;

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace wt::test
