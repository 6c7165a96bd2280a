#include "host/desktop/Windows.h"

#include "host/desktop/MailingListWindow.h"
#include "host/desktop/PlaceholderWindow.h"
#include "host/desktop/SubmitRecordsWindow.h"

namespace wt {

std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form)
{
    switch (form) {
    case FormId::Form3: return std::make_unique<MailingListWindow>(host);
    case FormId::Form5: return std::make_unique<SubmitRecordsWindow>(host);
    default: return std::make_unique<PlaceholderWindow>(host, form);
    }
}

}  // namespace wt
