#pragma once
// One window per screen of the game, named after what the user sees. A
// window shows the game's state and turns clicks and typing into calls on
// the game through the desktop host; it never computes a rule.
#include <QWidget>
#include <optional>

#include "game/Control.h"
#include "game/Forms.h"

class QPushButton;
class QLabel;

namespace wt {

class DesktopHost;
class Front;

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // `fit` below 1 builds the window that much smaller (its font, its
    // spaces, its picture) for a screen too small to hold it as it is.
    ScreenWindow(DesktopHost& host, FormId form, double fit = 1.0);
    FormId form() const { return form_; }
    double fit() const { return fit_; }

    // The window's size with everything it may show at times shown (the
    // start panel's commands offered only now and then): what must fit.
    virtual QSize largestSize() { return sizeHint(); }

    // Shows the game's state again. Called after every call into the game
    // and before every box, so what the person sees is always current.
    virtual void refresh() = 0;

    // While the game waits on a long job started from this window: the
    // window says so (`status`, empty when the wait is over), shows the busy
    // cursor and takes no input; its close control does nothing meanwhile.
    void setBusy(const QString& status);
    bool busy() const { return busy_; }

    // The control's name as the game knows it ("Form1.Command3"): the
    // object name of the widget that shows it.
    static QString objectNameOf(Control control);

protected:
    // What the window shows, and the calls in, by typed control.
    Front& front();
    DesktopHost& host() { return host_; }
    // A length in pixels as this window is built (see fit).
    int px(int pixels) const { return qRound(pixels * fit_); }
    // A command button with the game's caption and tooltip for the control;
    // clicking it clicks the game's command. A control the screen does not
    // declare as a command is a programming error (std::logic_error): the
    // window fails when it is built, never shows a blank button.
    QPushButton* commandButton(Control control);
    // Where the window shows a wait's status line; none by default.
    virtual void showStatus(const QString& /*status*/) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps a button's enabled state, and whether it is offered, equal to
    // the game's.
    void syncEnabled(QPushButton* button, Control control);
    // The window's own close control: the game decides what it means.
    void closeEvent(QCloseEvent* event) override;

    // What Escape does on this window: press the screen's command that
    // leaves it (EXIT), or act as the window's close control. By default it
    // does nothing.
    void setEscapeCommand(Control control) { escapeCommand_ = control; }
    void setEscapeCloses() { escapeCloses_ = true; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    DesktopHost& host_;
    FormId form_;
    double fit_;
    std::optional<Control> escapeCommand_;
    bool escapeCloses_ = false;
    bool busy_ = false;
};

}  // namespace wt
