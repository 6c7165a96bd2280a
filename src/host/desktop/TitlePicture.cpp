#include "host/desktop/TitlePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace wt {
namespace {

// Logical canvases; the widget scales them to its size.
constexpr QSizeF kTitleCanvas{420, 170};
constexpr QSizeF kEmblemCanvas{200, 130};

const QColor kSkyTop{0x7E, 0xC8, 0xF0};
const QColor kSkyLow{0xE6, 0xF6, 0xFF};
const QColor kGrassTop{0x5F, 0xB0, 0x45};
const QColor kGrassLow{0x2E, 0x7A, 0x2A};
const QColor kWillow{0xEE, 0xD3, 0x98};
const QColor kWillowEdge{0xB8, 0x8A, 0x45};
const QColor kGrip{0x8E, 0x1B, 0x1B};
const QColor kStump{0xF4, 0xE9, 0xCF};
const QColor kStumpEdge{0x9C, 0x7A, 0x45};
const QColor kBall{0xC0, 0x16, 0x16};
const QColor kTitleGreen{0x1E, 0x5A, 0x1C};

void drawGround(QPainter& p, const QRectF& area, qreal groundY)
{
    QPainterPath frame;
    frame.addRoundedRect(area.adjusted(1, 1, -1, -1), 10, 10);
    p.save();
    p.setClipPath(frame);
    QLinearGradient sky(area.topLeft(), QPointF(area.left(), groundY));
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyLow);
    p.fillRect(area, sky);
    QLinearGradient grass(QPointF(area.left(), groundY), area.bottomLeft());
    grass.setColorAt(0, kGrassTop);
    grass.setColorAt(1, kGrassLow);
    // A gentle rise of the outfield, then the flat pitch.
    QPainterPath field;
    field.moveTo(area.left(), groundY + 4);
    field.cubicTo(area.left() + area.width() * 0.3, groundY - 8, area.left() + area.width() * 0.7,
                  groundY + 6, area.right(), groundY - 2);
    field.lineTo(area.bottomRight());
    field.lineTo(area.bottomLeft());
    field.closeSubpath();
    p.fillPath(field, grass);
    p.restore();
    p.setPen(QPen(kTitleGreen, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

void drawStumps(QPainter& p, qreal left, qreal groundY, qreal height)
{
    const qreal w = height * 0.09, gap = height * 0.11;
    p.setPen(QPen(kStumpEdge, 1.2));
    p.setBrush(kStump);
    for (int i = 0; i < 3; ++i) {
        const qreal x = left + i * (w + gap);
        p.drawRoundedRect(QRectF(x, groundY - height, w, height + 2), w / 2, w / 2);
    }
    // Two bails across the tops.
    const qreal span = 3 * w + 2 * gap;
    const qreal y = groundY - height - w * 0.8;
    p.drawRoundedRect(QRectF(left - w * 0.2, y, span / 2 + w * 0.1, w * 0.75), w * 0.3, w * 0.3);
    p.drawRoundedRect(QRectF(left + span / 2 + w * 0.1, y, span / 2 + w * 0.1, w * 0.75), w * 0.3,
                      w * 0.3);
}

// The bat drawn upright with its toe at the origin, then turned and placed.
void drawBat(QPainter& p, QPointF toe, qreal length, qreal degrees)
{
    const qreal blade = length * 0.68, handle = length - blade, width = length * 0.17;
    p.save();
    p.translate(toe);
    p.rotate(degrees);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(-width / 2, -blade, width, blade), width * 0.3, width * 0.3);
    QLinearGradient wood(QPointF(-width / 2, 0), QPointF(width / 2, 0));
    wood.setColorAt(0, kWillow.lighter(108));
    wood.setColorAt(0.6, kWillow);
    wood.setColorAt(1, kWillowEdge);
    p.setPen(QPen(kWillowEdge.darker(130), 1.2));
    p.setBrush(wood);
    p.drawPath(shape);
    // The splice and the grip.
    const qreal hw = width * 0.32;
    p.setBrush(kGrip);
    p.drawRoundedRect(QRectF(-hw / 2, -length, hw, handle + width * 0.25), hw / 2, hw / 2);
    p.setPen(QPen(kGrip.lighter(160), 1));
    for (qreal y = -length + handle * 0.2; y < -blade - 2; y += handle * 0.16)
        p.drawLine(QPointF(-hw / 2, y), QPointF(hw / 2, y + handle * 0.08));
    // A maker's sticker on the face of the blade.
    p.setPen(Qt::NoPen);
    p.setBrush(kTitleGreen);
    p.drawRoundedRect(QRectF(-width * 0.3, -blade * 0.78, width * 0.6, blade * 0.16), 2, 2);
    p.restore();
}

void drawBall(QPainter& p, QPointF centre, qreal r, bool streaks)
{
    if (streaks) {
        p.setPen(QPen(QColor(255, 255, 255, 170), r * 0.28, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(centre.x() - r * 1.6, centre.y() + i * r * 0.6),
                       QPointF(centre.x() - r * (4.2 - qAbs(i) * 1.2), centre.y() + i * r * 0.9));
    }
    QRadialGradient shine(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
    shine.setColorAt(0, kBall.lighter(150));
    shine.setColorAt(1, kBall.darker(130));
    p.setPen(QPen(kBall.darker(160), 1));
    p.setBrush(shine);
    p.drawEllipse(centre, r, r);
    // The seam.
    p.setPen(QPen(QColor(0xFA, 0xF0, 0xE0), r * 0.14, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - r * 0.55, centre.y() - r, r * 1.1, r * 2), 60 * 16, 240 * 16);
}

void drawWord(QPainter& p, const QRectF& box, const QString& word, qreal pixels, bool bold,
              const QColor& fill, const QColor& outline, qreal outlineWidth, qreal spacing)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(pixels));
    f.setWeight(bold ? QFont::Black : QFont::DemiBold);
    f.setLetterSpacing(QFont::PercentageSpacing, spacing);
    QPainterPath path;
    path.addText(0, 0, f, word);
    const QRectF b = path.boundingRect();
    path.translate(box.center() - b.center());
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

void drawTitle(QPainter& p)
{
    const QRectF area(QPointF(0, 0), kTitleCanvas);
    const qreal ground = 146;
    drawGround(p, area, ground);
    drawWord(p, QRectF(0, 10, area.width(), 58), QStringLiteral("WILLOWTIDE"), 46, true,
             kTitleGreen, Qt::white, 6, 104);
    drawWord(p, QRectF(0, 66, area.width(), 18), QStringLiteral("INTERNET EDITION"), 13, false,
             kTitleGreen.darker(115), Qt::white, 0, 125);
    drawStumps(p, 326, ground, 58);
    drawBall(p, QPointF(236, 118), 8, true);
    drawBat(p, QPointF(118, ground + 2), 96, -38);
}

void drawEmblem(QPainter& p)
{
    const QRectF area(QPointF(0, 0), kEmblemCanvas);
    const qreal ground = 104;
    drawGround(p, area, ground);
    drawStumps(p, 112, ground, 62);
    drawBat(p, QPointF(74, ground + 4), 92, -28);
    drawBall(p, QPointF(150, 36), 8, true);
}

}  // namespace

TitlePicture::TitlePicture(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TitlePicture::sizeHint() const
{
    return (kind_ == Kind::Title ? kTitleCanvas : kEmblemCanvas).toSize();
}

void TitlePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF canvas = kind_ == Kind::Title ? kTitleCanvas : kEmblemCanvas;
    const qreal scale = std::min(width() / canvas.width(), height() / canvas.height());
    p.translate((width() - canvas.width() * scale) / 2, (height() - canvas.height() * scale) / 2);
    p.scale(scale, scale);
    if (kind_ == Kind::Title) drawTitle(p);
    else drawEmblem(p);
}

}  // namespace wt
