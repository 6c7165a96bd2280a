#include "host/desktop/SubmitRecordsWindow.h"

#include "host/desktop/DesktopHost.h"
#include "screens/Game.h"

namespace wt {

SubmitRecordsWindow::SubmitRecordsWindow(DesktopHost& host)
    : MailFormWindow(host, FormId::Form5, SubmitRecordsForm::fields(), "Form5.Command2", nullptr)
{
    refresh();  // now that the choices can be asked for
}

std::vector<std::string> SubmitRecordsWindow::choices() { return game().submitRecords().choices(); }

}  // namespace wt
