#pragma once
// Where the game's windows appear. Each screen opens with its frame (title
// bar and borders included) centred over the window that opened it, the main
// screen centred on the screen, every time it is shown.
#include <QMargins>
#include <QRect>

class QWidget;

namespace wt::place {

// The frame the window manager put around `w`; before `w` was first shown,
// `guess` (the frame of a window that was, since they all look alike).
QMargins frameMargins(const QWidget* w, QMargins guess = {});

// The rectangle of `w` with its frame.
QRect frameRect(const QWidget* w, QMargins guess = {});

// Moves `w` so that its frame is centred over `area`, kept inside the screen
// `area` is on.
void centreOver(QWidget* w, const QRect& area, QMargins guess = {});

}  // namespace wt::place
