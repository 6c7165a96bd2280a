#include "host/desktop/MailingListWindow.h"

namespace wt {

MailingListWindow::MailingListWindow(DesktopHost& host)
    : MailFormWindow(host, FormId::MailingList, MailingListForm::fields(), "Form3.Command1",
                     MailingListForm::kBackdropTooltip)
{
}

}  // namespace wt
