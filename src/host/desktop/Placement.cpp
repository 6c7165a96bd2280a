#include "host/desktop/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace wt::place {
namespace {

// Watches a window until its frame is known, then centres it again once,
// and goes: a move after that is the person's. A window manager that never
// tells of a frame (or draws none) is given a second.
class Reframe : public QObject {
public:
    static constexpr const char* kName = "wt-reframe";
    Reframe(QWidget* w, QRect area) : QObject(w), w_(w), area_(area)
    {
        setObjectName(kName);
        w->installEventFilter(this);
        look_.setInterval(20);
        connect(&look_, &QTimer::timeout, this, [this] { tryNow(); });
        look_.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Show || e->type() == QEvent::Resize)
            tryNow();
        return false;
    }

private:
    void tryNow()
    {
        if (done_) return;
        if (frameMargins(w_).isNull()) {
            if (++looks_ > 50) finish();
            return;
        }
        finish();
        centreOver(w_, area_);
    }
    void finish()
    {
        done_ = true;
        look_.stop();
        w_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* w_;
    QRect area_;
    QTimer look_;
    int looks_ = 0;
    bool done_ = false;
};

}  // namespace

QMargins frameMargins(const QWidget* w, QMargins guess)
{
    const QWindow* window = w->windowHandle();
    const QMargins known = window ? window->frameMargins() : QMargins();
    return known.isNull() ? guess : known;
}

QRect frameRect(const QWidget* w, QMargins guess)
{
    return w->geometry().marginsAdded(frameMargins(w, guess));
}

void centreOver(QWidget* w, const QRect& area, QMargins guess)
{
    const QMargins m = frameMargins(w, guess);
    const QSize frame = w->size().grownBy(m);
    QRect target(QPoint(), frame);
    target.moveCenter(area.center());
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Never under the screen's edge: the title bar stays in reach.
        const QRect room = screen->availableGeometry();
        target.moveLeft(std::clamp(target.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - frame.width())));
        target.moveTop(std::clamp(target.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - frame.height())));
    }
    // The client area's place, so that no window manager's idea of gravity
    // moves it by its own frame.
    w->setGeometry(QRect(target.topLeft() + QPoint(m.left(), m.top()), w->size()));
    // A frame not known yet was guessed: once the window manager has framed
    // the window, place it again with the frame it really has.
    if (frameMargins(w).isNull() &&
        !w->findChild<QObject*>(Reframe::kName, Qt::FindDirectChildrenOnly))
        new Reframe(w, area);
}

namespace remembered {
namespace {

QSettings settings() { return QSettings(QStringLiteral("willowtide"), QStringLiteral("desktop")); }

// The arrangement of screens the places belong to: each screen's name and
// where it stands.
QString layoutKey()
{
    QStringList screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        screens << QStringLiteral("%1 %2x%3+%4+%5")
                       .arg(s->name())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(g.x())
                       .arg(g.y());
    }
    screens.sort();
    return screens.join(QStringLiteral(", "));
}

QString key(const QString& name)
{
    return QStringLiteral("places/") + layoutKey() + QLatin1Char('/') + name;
}

}  // namespace

std::optional<QPoint> place(const QString& name, const QSize& frameSize)
{
    const QVariant kept = settings().value(key(name));
    if (!kept.canConvert<QPoint>()) return std::nullopt;
    const QRect frame(kept.toPoint(), frameSize);
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().contains(frame)) return frame.topLeft();
    return std::nullopt;  // off every screen now: the usual place instead
}

void keep(const QString& name, const QRect& frame, const QRect& usual)
{
    QSettings s = settings();
    const QString k = key(name);
    const bool usualPlace = (frame.topLeft() - usual.topLeft()).manhattanLength() <= 2;
    if (usualPlace) {
        if (s.contains(k)) s.remove(k);
        return;
    }
    if (s.value(k).toPoint() != frame.topLeft() || !s.contains(k)) s.setValue(k, frame.topLeft());
}

void forgetAll() { settings().remove(QStringLiteral("places")); }

}  // namespace remembered

}  // namespace wt::place
