#pragma once
#include <vector>

#include "host/desktop/ScreenWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wt {

// The start panel: the title picture, its commands (BEGIN, and CONTINUE,
// NEW CAREER or PREVIOUS CAREER while the game offers them), the notice and
// the web address on yellow. Closing it ends the program.
class StartPanelWindow : public ScreenWindow {
    Q_OBJECT
public:
    StartPanelWindow(DesktopHost& host, double fit);
    void refresh() override;
    QSize largestSize() override;

protected:
    // The panel grows and shrinks as commands come and go: it keeps its
    // centre where it was.
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Command {
        Control control;
        QPushButton* button;
        bool offered;
    };
    std::vector<Command> commands_;
    QPlainTextEdit* notice_;
    QLabel* address_;
};

}  // namespace wt
