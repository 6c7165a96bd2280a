#include "host/desktop/Windows.h"

#include "host/desktop/PlaceholderWindow.h"
#include "host/desktop/RecordsWindow.h"

namespace wt {

std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form)
{
    switch (form) {
    case FormId::Form2: return std::make_unique<RecordsWindow>(host);
    default: return std::make_unique<PlaceholderWindow>(host, form);
    }
}

}  // namespace wt
