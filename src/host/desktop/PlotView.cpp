/*
 * Paints a Plot at whatever size the widget has. setPlot() stores it and asks for a new layout and
 * a repaint; paintEvent() scales the painter once, then draws the shapes in the plot's own
 * coordinates, later ones over earlier ones. An empty colour string means no background, outline
 * or fill, except for text, which falls back to black.
 */
#include "host/desktop/PlotView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace wt {
namespace {

QColor colour(const std::string& hex) { return QColor(QString::fromStdString(hex)); }

QPolygonF polygon(const std::vector<PlotPoint>& points)
{
    QPolygonF p;
    for (const PlotPoint& q : points) p << QPointF(q.x, q.y);
    return p;
}

}  // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlotView::setPlot(Plot plot)
{
    plot_ = std::move(plot);
    // A screen reader reads the picture by its title and what it shows.
    setAccessibleName(QString::fromStdString(plot_.title));
    setAccessibleDescription(QString::fromStdString(plot_.description));
    setToolTip(QString::fromStdString(plot_.description));
    // sizeHint() depends on the plot, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize PlotView::sizeHint() const
{
    // The lower bounds keep some room for a plot with no size or a tiny one.
    return {std::max(plot_.width, 100), std::max(plot_.height, 80)};
}

void PlotView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves before the divisions below, which need a positive width and height.
    if (plot_.width <= 0 || plot_.height <= 0) return;
    // The plot's pixels scaled to the widget, its shape kept, at the top of
    // its place (beside a table, the two start on one line).
    const double s = std::min(width() / double(plot_.width), height() / double(plot_.height));
    // Centred across, with spare height left below. A 560 by 360 plot in a widget of 840 by 450 is
    // scaled by 1.25, the smaller of 1.5 and 1.25, and so is 700 wide with 70 free on each side.
    p.translate((width() - plot_.width * s) / 2, 0);
    p.scale(s, s);
    if (!plot_.background.empty())
        p.fillRect(QRectF(0, 0, plot_.width, plot_.height), colour(plot_.background));
    QFont font = p.font();
    // Qt needs a pixel size above zero. The size is in plot units and grows with the painter's
    // scale.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(plot_.fontPx))));
    for (const PlotShape& shape : plot_.shapes) {
        QPen pen = shape.stroke.empty() ? QPen(Qt::NoPen) : QPen(colour(shape.stroke), shape.width);
        if (shape.dashed) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.setBrush(shape.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(colour(shape.fill)));
        const std::vector<PlotPoint>& pts = shape.points;
        switch (shape.kind) {
        case PlotShape::Kind::Line:
            if (pts.size() >= 2)
                p.drawLine(QPointF(pts[0].x, pts[0].y), QPointF(pts[1].x, pts[1].y));
            break;
        case PlotShape::Kind::Polyline: p.drawPolyline(polygon(pts)); break;
        case PlotShape::Kind::Polygon: p.drawPolygon(polygon(pts)); break;
        case PlotShape::Kind::Rect:
            if (pts.size() >= 2)
                p.drawRect(QRectF(QPointF(pts[0].x, pts[0].y), QPointF(pts[1].x, pts[1].y)));
            break;
        case PlotShape::Kind::Text: {
            if (pts.empty()) break;
            QFont f = font;
            f.setBold(shape.bold);
            // Text takes its colour from the fill, not the stroke, and the point's y is its
            // baseline.
            p.setFont(f);
            p.setPen(colour(shape.fill.empty() ? std::string("#000000") : shape.fill));
            const QString text = QString::fromStdString(shape.text);
            const double w = QFontMetricsF(f).horizontalAdvance(text);
            double x = pts[0].x;
            // With x at 100 and text 40 wide, Middle starts drawing at 80 and End at 60; otherwise
            // the text starts at x itself.
            if (shape.anchor == PlotShape::Anchor::Middle) x -= w / 2;
            if (shape.anchor == PlotShape::Anchor::End) x -= w;
            p.drawText(QPointF(x, pts[0].y), text);
            break;
        }
        }
    }
}

}  // namespace wt
