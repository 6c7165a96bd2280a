/*
 * Builds the palette, font and icon the windows share, and a proxy style that lets the platform
 * draw each element first and then lays a focus ring over some of them. The drawing overrides
 * share ring() for the shape and, where an element is also drawn without focus, focused() for the
 * decision. The palette and the style are independent: paintYellow() acts on one window,
 * installStyle() on the whole application.
 */
#include "host/desktop/Look.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace wt::look {
namespace {

void setAll(QPalette& p, QPalette::ColorRole role, const QColor& normal, const QColor& disabled)
{
    p.setColor(QPalette::Active, role, normal);
    p.setColor(QPalette::Inactive, role, normal);
    p.setColor(QPalette::Disabled, role, disabled);
}

// One colour for all three groups: a role set this way looks the same on a disabled widget.
void setAll(QPalette& p, QPalette::ColorRole role, const QColor& colour)
{
    setAll(p, role, colour, colour);
}

void ring(QPainter* painter, const QRect& around, qreal radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(kFocus, 2));
    painter->setBrush(Qt::NoBrush);
    // The two-pixel pen straddles its path, so the path is inset by one to keep the stroke inside
    // the rectangle: at width 100 it runs from 1 to 99 and the ink covers 0 to 100.
    painter->drawRoundedRect(QRectF(around).adjusted(1, 1, -1, -1), radius, radius);
    painter->restore();
}

// A null option counts as unfocused, and a disabled widget gets no ring even if its state still
// carries the focus flag.
bool focused(const QStyleOption* option)
{
    return option && (option->state & QStyle::State_HasFocus) &&
           (option->state & QStyle::State_Enabled);
}

}  // namespace

QPalette gamePalette()
{
    QPalette p;
    const QColor faint{0x7A, 0x71, 0x50};
    setAll(p, QPalette::Window, kYellow);
    setAll(p, QPalette::WindowText, kInk, faint);
    setAll(p, QPalette::Base, Qt::white, QColor(0xF6, 0xF2, 0xDC));
    setAll(p, QPalette::AlternateBase, QColor(0xFF, 0xFB, 0xE0));
    setAll(p, QPalette::Text, kInk, faint);
    setAll(p, QPalette::PlaceholderText, QColor(0x6B, 0x63, 0x50));
    setAll(p, QPalette::Button, QColor(0xF6, 0xF3, 0xE6), QColor(0xEE, 0xEA, 0xDB));
    setAll(p, QPalette::ButtonText, kInk, faint);
    setAll(p, QPalette::BrightText, Qt::white);
    setAll(p, QPalette::Light, Qt::white);
    setAll(p, QPalette::Midlight, QColor(0xFB, 0xF9, 0xF0));
    setAll(p, QPalette::Mid, QColor(0xB8, 0xB0, 0x90));
    setAll(p, QPalette::Dark, QColor(0x7A, 0x70, 0x50));
    setAll(p, QPalette::Shadow, QColor(0x3A, 0x34, 0x20));
    setAll(p, QPalette::Highlight, kFocus, QColor(0xB8, 0xB0, 0x90));
    setAll(p, QPalette::HighlightedText, Qt::white);
    setAll(p, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    setAll(p, QPalette::ToolTipText, Qt::black);
    setAll(p, QPalette::Link, QColor(0x0B, 0x4F, 0xB3));
    setAll(p, QPalette::LinkVisited, QColor(0x6A, 0x2E, 0x9E));
    return p;
}

void paintYellow(QWidget* window)
{
    const QPalette p = gamePalette();
    window->setPalette(p);
    // Without this a child widget would take the palette but leave its own background unfilled.
    window->setAutoFillBackground(true);
}

QFont noticeFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    return f;
}

QIcon gameIcon()
{
    QIcon built;
    // Each size is a separate picture, 32 giving willowtide-32.png, so that small icons need not
    // be scaled down from a large one.
    for (int size : {32, 64, 128, 256})
        built.addFile(QStringLiteral(":/willowtide/willowtide-%1.png").arg(size),
                      QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("willowtide"), built);
}

void GameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const
{
    // The base draws first; the other way round its frame could cover the ring.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    // This element is itself the focus mark, requested when focus is to be shown, so it needs no
    // test. A line edit's frame is drawn with or without focus and does.
    case PE_FrameFocusRect: ring(painter, option->rect, 2); break;
    case PE_FrameLineEdit:
        if (focused(option)) ring(painter, option->rect, 2);
        break;
    default: break;
    }
}

void GameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The bevel is drawn before the button's label, so the ring lies beneath the caption.
    if (element == CE_PushButtonBevel && focused(option)) ring(painter, option->rect, 3);
}

void GameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && focused(option)) ring(painter, option->rect, 2);
}

void installStyle()
{
    // Makes repeated calls harmless: a second one keeps the style in place. QApplication owns the
    // style it is given, so nothing here deletes it.
    if (qobject_cast<GameStyle*>(QApplication::style())) return;
    // The platform's own style underneath: only the rings are the game's.
    QApplication::setStyle(new GameStyle);
}

}  // namespace wt::look
