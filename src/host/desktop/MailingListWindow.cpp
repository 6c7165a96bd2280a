#include "host/desktop/MailingListWindow.h"

namespace wt {

MailingListWindow::MailingListWindow(DesktopHost& host, double fit)
    : MailFormWindow(host, FormId::MailingList, fit, MailingListForm::fields(),
                     MailingListForm::kSend, MailingListForm::kBackdrop)
{
}

}  // namespace wt
