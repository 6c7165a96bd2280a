#include "host/desktop/ChartWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "game/Front.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ElidedLabel.h"
#include "host/desktop/Look.h"
#include "records/ChartDrawing.h"
#include "sheet/Field.h"

namespace wt {
namespace {

// What a title line leaves free at the chart's right edge.
constexpr Twips kTitleMargin{120, 0};

// A text of the chart, as the game names it.
Control textControl(const ChartText& t) { return {FormId::Chart, t.name.c_str()}; }

}  // namespace

ChartWindow::ChartWindow(DesktopHost& host) : ScreenWindow(host, FormId::Chart)
{
    setObjectName("Form4");
    look::paintYellow(this);
    for (const ChartText& t : chart().texts()) {
        // The two title lines (the second is the player's name) keep to the
        // chart's width: a long name is drawn cut.
        const bool titleLine = t.name == "Label23" || t.name == "Label11";
        QLabel* label = titleLine ? new ElidedLabel(0, this) : new QLabel(this);
        label->setObjectName(objectNameOf(textControl(t)));
        label->setTextFormat(
            Qt::PlainText);  // the player's name is shown as typed, never as markup
        label->setToolTip(QString::fromStdString(front().element(textControl(t)).tooltip));
        if (titleLine) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        texts_.push_back({t, label});
    }
    for (const ChartButton& b : chart().buttons())
        buttons_.emplace_back(b, commandButton(Control{FormId::Chart, b.name.c_str()}));
    setEscapeCommand(ChartScreen::kExit);  // Escape leaves as EXIT does
    refresh();
}

ChartScreen& ChartWindow::chart() { return host().app().chart(); }

double ChartWindow::scale() const
{
    // The screen's logical dots per inch, in this window's own (device-
    // independent) pixels: a scale factor of 2 doubles the device pixels
    // under the window, not the number of its own pixels per inch.
    return logicalDpiX() / (96.0 * ChartScreen::kTwipsPerPixel);
}

QPointF ChartWindow::toPixels(Twips at) const { return {at.x * scale(), at.y * scale()}; }

void ChartWindow::layOut()
{
    laidOutAt_ = scale();
    const QPointF size = toPixels(ChartScreen::kSize);
    setFixedSize(qRound(size.x()), qRound(size.y()));
    for (PlacedText& t : texts_) {
        const QPoint at = toPixels(t.text.topLeft).toPoint();
        t.label->move(at);
        if (auto* line = dynamic_cast<ElidedLabel*>(t.label))
            line->setPlaceWidth(width() - at.x() - qRound(toPixels(kTitleMargin).x()));
        t.label->adjustSize();
    }
    for (auto& [place, button] : buttons_) {
        const QPointF at = toPixels(place.topLeft);
        const QPointF extent = toPixels(place.size);
        button->setGeometry(QRectF(at, QSizeF(extent.x(), extent.y())).toRect());
    }
}

void ChartWindow::refresh()
{
    for (PlacedText& t : texts_) {
        const Element& e = front().element(textControl(t.text));
        const QString text = QString::fromStdString(e.text ? e.text->text() : e.caption);
        if (t.label->text() != text) {
            t.label->setText(text);
            t.label->adjustSize();
        }
    }
    for (auto& [place, button] : buttons_)
        syncEnabled(button, Control{FormId::Chart, place.name.c_str()});
    // What the drawing shows, for a screen reader.
    setAccessibleDescription(QString::fromStdString(chart().textAlternative()));
    if (laidOutAt_ != scale()) layOut();
    update();
}

void ChartWindow::showEvent(QShowEvent* event)
{
    ScreenWindow::showEvent(event);
    layOut();
}

void ChartWindow::paintEvent(QPaintEvent*)
{
    // The game's drawing of the chart, as the web page shows it too.
    QSvgRenderer drawing(QByteArray::fromStdString(chartDrawing(chart())));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF size = toPixels(ChartScreen::kSize);
    drawing.render(&painter, QRectF(0, 0, size.x(), size.y()));
}

}  // namespace wt
