#pragma once
// The statistics screen's window: the figures under their headings, the
// seasons, the best scores and every innings, and the game's graph of runs
// by match. The window's close control (or Escape) leaves it.
#include <QLabel>
#include <vector>

#include "host/desktop/ScreenWindow.h"

class QPlainTextEdit;

namespace wt {

class PlotView;

class StatisticsWindow : public ScreenWindow {
    Q_OBJECT
public:
    StatisticsWindow(DesktopHost& host, double fit = 1.0);
    void refresh() override;

private:
    std::vector<std::pair<Control, QLabel*>> figures_;
    QPlainTextEdit* seasons_ = nullptr;
    QPlainTextEdit* highScores_ = nullptr;
    QPlainTextEdit* innings_ = nullptr;
    PlotView* graph_ = nullptr;
};

}  // namespace wt
