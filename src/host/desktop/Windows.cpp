#include "host/desktop/Windows.h"

#include "host/desktop/ChartWindow.h"
#include "host/desktop/MailingListWindow.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/RecordsWindow.h"
#include "host/desktop/StartPanelWindow.h"
#include "host/desktop/SubmitRecordsWindow.h"

namespace wt {

std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form)
{
    switch (form) {
    case FormId::UserControl1: return std::make_unique<StartPanelWindow>(host);
    case FormId::Form1: return std::make_unique<MainWindow>(host);
    case FormId::Form2: return std::make_unique<RecordsWindow>(host);
    case FormId::Form3: return std::make_unique<MailingListWindow>(host);
    case FormId::Form4: return std::make_unique<ChartWindow>(host);
    case FormId::Form5: return std::make_unique<SubmitRecordsWindow>(host);
    }
    return std::make_unique<MainWindow>(host);  // not reached: every screen has its window
}

}  // namespace wt
