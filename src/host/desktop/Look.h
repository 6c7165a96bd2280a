#pragma once
// The game's look, shared by its windows: the yellow every screen stands on
// with the colours of everything on it, the notice's font, the web
// address's red, and focus rings that stand out on them.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

class QWidget;

namespace wt::look {

inline const QColor kYellow{0xFF, 0xF1, 0x4A};
inline const QColor kAddressRed{0xC8, 0x10, 0x10};
inline const QColor kInk{0x20, 0x1A, 0x08};
// The keyboard's place: a ring of this blue, thick enough to see at a glance.
inline const QColor kFocus{0x1A, 0x3F, 0x9E};

// Every colour role a screen's widgets use, in every state: the game's
// screens look the same on a light, a dark or a high-contrast desktop.
QPalette gamePalette();

// Gives a window (and so every widget on it, its menu bar included) the
// game's palette, on its yellow background. Menus are windows of their own
// and take the palette themselves.
void paintYellow(QWidget* window);

// Arial 9.75 pt, or the platform's sans-serif face where Arial is missing.
QFont noticeFont();

// The game's icon: the installed one, else the one built into the program.
QIcon gameIcon();

// The platform's style, with a focus ring two pixels wide in kFocus around
// the command, box or list that has the keyboard. Installed once for the
// program (installStyle) so boxes and dialogs have it too.
class GameStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
void installStyle();

}  // namespace wt::look
