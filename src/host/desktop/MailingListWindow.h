#pragma once
#include "host/desktop/MailFormWindow.h"

namespace wt {
// The mailing-list form: server, name, age, country, e-mail, messages, SEND.
class MailingListWindow : public MailFormWindow {
    Q_OBJECT
public:
    MailingListWindow(DesktopHost& host, double fit);
};
}  // namespace wt
