#pragma once
// Where the game's windows appear. Each screen opens with its frame (title
// bar and borders included) centred over the window that opened it, the main
// screen centred on the screen, every time it is shown.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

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

// Where the person left the program's own windows (the start panel, the
// main screen), one place for each arrangement of screens, kept with
// QSettings in $XDG_CONFIG_HOME/willowtide/desktop.conf. Written only when
// a window closes or hides somewhere else than the game would put it, so an
// idle game writes nothing.
namespace remembered {
// The top left corner of the frame where `name`'s window was left, if its
// frame of `frameSize` would lie wholly within one screen's free area.
std::optional<QPoint> place(const QString& name, const QSize& frameSize);
// Keeps `frame` as the window's place, or forgets the place when the frame
// sits where the game would put it anyway (`usual`). Nothing is written
// when nothing changes.
void keep(const QString& name, const QRect& frame, const QRect& usual);
// Forgets every place (tests start from none).
void forgetAll();
}  // namespace remembered

}  // namespace wt::place
