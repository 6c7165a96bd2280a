/*
 * Stands in for a mail component and records what it is told instead of sending anything. Each
 * mailer keeps a reference to the service that made it and appends to that service's one log, so
 * the order of calls survives across several mailers and the service must outlive them. The
 * result, reason and delay are read at the moment of the call, so a test can change them between
 * sends.
 */
#include "FakeMailer.h"

#include <chrono>
#include <thread>

namespace wt::test {
namespace {

class FakeMailer : public Mailer {
public:
    explicit FakeMailer(FakeMailService& service) : s_(service) {}
    void setServer(const std::string& server, int port) override
    {
        s_.calls.push_back("server [" + server + "] " + std::to_string(port));
    }
    void setSenderAddress(const std::string& a) override { s_.calls.push_back("from [" + a + "]"); }
    void setSenderName(const std::string& n) override { s_.calls.push_back("name [" + n + "]"); }
    void addRecipient(const std::string& a, const std::string& n) override
    {
        s_.calls.push_back("to [" + a + "] [" + n + "]");
    }
    void setSubject(const std::string& t) override { s_.calls.push_back("subject [" + t + "]"); }
    void setBody(const std::string& b) override { s_.calls.push_back("body [" + b + "]"); }
    int send() override
    {
        s_.calls.push_back("send");
        if (s_.sendMillis > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(s_.sendMillis));
        return s_.sendResult;
    }
    int lastError() override
    {
        s_.calls.push_back("lastError");
        return 42;
    }
    std::string failureReason() override
    {
        s_.calls.push_back("failureReason");
        return s_.reason;
    }

private:
    FakeMailService& s_;
};

}  // namespace

std::unique_ptr<Mailer> FakeMailService::create()
{
    // Returning before the count and the log entry leaves both untouched when no component can be
    // made.
    if (!canCreate) return nullptr;
    ++created;
    calls.push_back("create");
    return std::make_unique<FakeMailer>(*this);
}

}  // namespace wt::test
