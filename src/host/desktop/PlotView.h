#pragma once
// A graph the game laid out (stats/Plot.h), painted with Qt: the same
// shapes the career card and the page show as SVG, scaled to the widget.
// It only paints; where anything goes is the game's.
#include <QWidget>

#include "stats/Plot.h"

namespace wt {

class PlotView : public QWidget {
public:
    explicit PlotView(QWidget* parent = nullptr);
    void setPlot(Plot plot);
    const Plot& plot() const { return plot_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Plot plot_;
};

}  // namespace wt
