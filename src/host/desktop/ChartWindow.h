#pragma once
// The charts screen's window: draws the lines and places the texts and
// buttons exactly where the game's chart says, in twips turned into the
// screen's pixels (15 twips to a pixel at 96 dots per inch).
#include <QPointF>
#include <vector>

#include "host/desktop/ScreenWindow.h"
#include "records/ChartScreen.h"

class QLabel;

namespace wt {

class ChartWindow : public ScreenWindow {
    Q_OBJECT
public:
    explicit ChartWindow(DesktopHost& host);
    void refresh() override;

    // Pixels per twip on this window's screen.
    double scale() const;
    QPointF toPixels(Twips at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ChartScreen& chart();
    void layOut();

    struct PlacedText {
        ChartText text;
        QLabel* label;
    };
    std::vector<PlacedText> texts_;
    std::vector<std::pair<ChartButton, QPushButton*>> buttons_;
    double laidOutAt_ = 0;
};

}  // namespace wt
