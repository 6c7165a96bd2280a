#include "host/desktop/MailingListWindow.h"

namespace wt {

MailingListWindow::MailingListWindow(DesktopHost& host)
    : MailFormWindow(host, FormId::MailingList, MailingListForm::fields(), MailingListForm::kSend,
                     MailingListForm::kBackdrop)
{
}

}  // namespace wt
