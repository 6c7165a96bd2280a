#pragma once
// A mail service for the form tests: every component it makes writes its
// calls into the service's log, one line a call, and sends or fails as told.
#include <memory>
#include <string>
#include <vector>

#include "mail/Mailer.h"

namespace wt::test {

class FakeMailService : public MailService {
public:
    MailSettings addresses{"list@forms.example", "book@forms.example"};
    int sendResult = 1;     // what send() returns
    bool canCreate = true;  // false: the component cannot be made
    std::string reason;     // what failureReason() says
    int sendMillis = 0;     // how long send() takes
    int created = 0;
    std::vector<std::string> calls;

    std::unique_ptr<Mailer> create() override;
    const MailSettings& settings() const override { return addresses; }
};

}  // namespace wt::test
