/*
 * Maps each screen of the game to the window class that shows it, building that window with the
 * host and, except for the chart, the fit. The windows are made without a parent widget, so the
 * returned pointer owns the result.
 */
#include "host/desktop/Windows.h"

#include "host/desktop/ChartWindow.h"
#include "host/desktop/MailingListWindow.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/RecordsWindow.h"
#include "host/desktop/StartPanelWindow.h"
#include "host/desktop/StatisticsWindow.h"
#include "host/desktop/SubmitRecordsWindow.h"

namespace wt {

std::unique_ptr<ScreenWindow> makeWindow(DesktopHost& host, FormId form, double fit)
{
    // There is no default label, so a compiler that checks enum switches can report a FormId added
    // without a case here.
    switch (form) {
    case FormId::StartPanel: return std::make_unique<StartPanelWindow>(host, fit);
    case FormId::MainScreen: return std::make_unique<MainWindow>(host, fit);
    case FormId::RecordBook: return std::make_unique<RecordsWindow>(host, fit);
    case FormId::MailingList: return std::make_unique<MailingListWindow>(host, fit);
    case FormId::Chart: return std::make_unique<ChartWindow>(host);  // drawn to its own scale
    case FormId::RecordSubmission: return std::make_unique<SubmitRecordsWindow>(host, fit);
    case FormId::Statistics: return std::make_unique<StatisticsWindow>(host, fit);
    }
    return std::make_unique<MainWindow>(host, fit);  // not reached: every screen has its window
}

}  // namespace wt
