#pragma once
#include "host/desktop/ScreenWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wt {

// The start panel: the title picture, BEGIN (and CONTINUE or NEW CAREER
// when the game offers them), the notice and the web address on yellow.
// Closing it ends the program.
class StartPanelWindow : public ScreenWindow {
    Q_OBJECT
public:
    explicit StartPanelWindow(DesktopHost& host);
    void refresh() override;

private:
    QPushButton* begin_;
    QPushButton* continue_;
    QPushButton* newCareer_;
    QPlainTextEdit* notice_;
    QLabel* address_;
};

}  // namespace wt
