#pragma once
#include "host/desktop/MailFormWindow.h"

namespace wt {
// The record submission form: server, name, country, e-mail, the editable
// mailing-list choice, messages, SEND RECORDS.
class SubmitRecordsWindow : public MailFormWindow {
    Q_OBJECT
public:
    SubmitRecordsWindow(DesktopHost& host, double fit);

protected:
    std::vector<std::string> choices() override;
};
}  // namespace wt
