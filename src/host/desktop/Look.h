#pragma once
// The game's look, shared by its windows: the yellow every screen stands on,
// the notice's font, the web address's red.
#include <QColor>
#include <QFont>

class QWidget;

namespace wt::look {

inline const QColor kYellow{0xFF, 0xF1, 0x4A};
inline const QColor kAddressRed{0xC8, 0x10, 0x10};
inline const QColor kInk{0x20, 0x1A, 0x08};

// Paints a window's background in the game's yellow (its buttons and boxes
// keep the platform's own colours).
void paintYellow(QWidget* window);

// Arial 9.75 pt, or the platform's sans-serif face where Arial is missing.
QFont noticeFont();

}  // namespace wt::look
