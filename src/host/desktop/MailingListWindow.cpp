#include "host/desktop/MailingListWindow.h"

namespace wt {

MailingListWindow::MailingListWindow(DesktopHost& host)
    : MailFormWindow(host, FormId::Form3, MailingListForm::fields(), "Form3.Command1",
                     MailingListForm::kBackdropTooltip)
{
}

}  // namespace wt
