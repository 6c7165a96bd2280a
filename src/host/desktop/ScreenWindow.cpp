#include "host/desktop/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <stdexcept>

#include "game/Front.h"
#include "game/Screen.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"

namespace wt {

ScreenWindow::ScreenWindow(DesktopHost& host, FormId form, double fit)
    : host_(host), form_(form), fit_(fit)
{
    // Set before anything is put on the window: every font and every
    // length measured from one follows it.
    if (fit_ < 1.0) {
        QFont smaller = font();
        smaller.setPointSizeF(smaller.pointSizeF() * fit_);
        setFont(smaller);
    }
    setWindowTitle(QString::fromStdString(front().screen(form).caption()));
    // Every screen has a size of its own: nothing to maximise. The start
    // panel is the program's window; every other screen is a dialog of the
    // one that opened it, kept above it (the main screen can still be put
    // aside).
    Qt::WindowFlags flags = (form == FormId::StartPanel ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form == FormId::StartPanel || form == FormId::MainScreen)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowIcon(look::gameIcon());
    // Ctrl+Q ends the program from any screen, keeping the career; the main
    // screen has it in its Career menu.
    if (form != FormId::MainScreen) {
        auto* quit = new QShortcut(QKeySequence::Quit, this);
        connect(quit, &QShortcut::activated, this, [this] { host_.quit(); });
    }
}

QString ScreenWindow::objectNameOf(Control control)
{
    return QString::fromStdString(qualifiedName(control));
}

void ScreenWindow::setBusy(const QString& status)
{
    const bool busy = !status.isEmpty();
    if (busy == busy_) {
        showStatus(status);
        return;
    }
    busy_ = busy;
    showStatus(status);
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While busy, no input reaches this window or anything on it; it still
    // repaints.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!busy_ || !widget || (widget != this && !isAncestorOf(widget))) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close: event->ignore(); return true;
    default: return false;
    }
}

Front& ScreenWindow::front() { return host_.front(); }

QPushButton* ScreenWindow::commandButton(Control control)
{
    const Element& e = front().element(control);
    if (!e.command) throw std::logic_error(qualifiedName(control) + " is no command");
    auto* button = new QPushButton(QString::fromStdString(e.caption), this);
    button->setToolTip(QString::fromStdString(e.tooltip));
    // A screen reader says the caption and, as its description, the
    // tooltip.
    button->setAccessibleName(QString::fromStdString(e.caption));
    button->setAccessibleDescription(QString::fromStdString(e.tooltip));
    button->setObjectName(objectNameOf(control));
    // Enter presses the focused command, as Space does.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, control] { host_.click(control); });
    syncEnabled(button, control);
    return button;
}

void ScreenWindow::syncEnabled(QPushButton* button, Control control)
{
    button->setEnabled(front().enabled(control));
    // A command offered only at times (CONTINUE) is there only then.
    const bool shown = front().offered(control);
    if (button->isVisibleTo(this) != shown) button->setVisible(shown);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // The window stays as the game decides: the host hides or drops it
    // when the game says the screen went.
    if (form_ == FormId::StartPanel) {
        event->accept();  // closing the start panel ends the program
        return;
    }
    event->ignore();
    if (busy_) return;  // a send in progress finishes first
    host_.closeForm(form_);
}

void ScreenWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (escapeCommand_) {
            if (front().pressable(*escapeCommand_)) host_.click(*escapeCommand_);
            return;
        }
        if (escapeCloses_) {
            close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace wt
