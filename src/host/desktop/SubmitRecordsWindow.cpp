#include "host/desktop/SubmitRecordsWindow.h"

#include "host/desktop/DesktopHost.h"

namespace wt {

SubmitRecordsWindow::SubmitRecordsWindow(DesktopHost& host, double fit)
    : MailFormWindow(host, FormId::RecordSubmission, fit, SubmitRecordsForm::fields(),
                     SubmitRecordsForm::kSend, std::nullopt)
{
    refresh();  // now that the choices can be asked for
}

std::vector<std::string> SubmitRecordsWindow::choices()
{
    return host().app().submitRecords().choices();
}

}  // namespace wt
