/*
 * Draws SVG pictures from the program's resources in two ways. The TitlePicture widget loads one
 * renderer when built and fits the whole picture inside itself, leaving margins where the
 * proportions differ. paintPicture() instead loads the named picture on each call and fills the
 * area, cutting off what sticks out.
 */
#include "host/desktop/TitlePicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace wt {
namespace {

QString resource(const QString& name) { return QStringLiteral(":/pictures/") + name; }

// The smallest rectangle of `size`'s proportions that covers `area`,
// centred on it.
QRectF covering(const QSizeF& size, const QRectF& area)
{
    // A 100 by 50 picture over a 100 by 100 area becomes 200 by 100, and centring puts 50 beyond
    // the left and right edges.
    const QSizeF scaled = size.scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

TitlePicture::TitlePicture(Kind kind, QWidget* parent)
    : QWidget(parent),
      picture_(new QSvgRenderer(resource(kind == Kind::Title ? QStringLiteral("title.svg")
                                                             : QStringLiteral("emblem.svg")),
                                this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TitlePicture::sizeHint() const { return picture_->defaultSize(); }

void TitlePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred at its own proportions whatever size the layout gives it.
    const QSizeF size =
        picture_->viewBoxF().size().scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    picture_->render(
        &p, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void paintPicture(QPainter& painter, const QString& name, const QRectF& area)
{
    QSvgRenderer picture(resource(name));
    painter.setRenderHint(QPainter::Antialiasing);
    // Needed because the covering rectangle can be larger than the area.
    painter.setClipRect(area);
    picture.render(&painter, covering(picture.viewBoxF().size(), area));
}

}  // namespace wt
