#include "host/desktop/ScreenWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "game/Game.h"
#include "game/Screen.h"
#include "host/desktop/DesktopHost.h"

namespace wt {

ScreenWindow::ScreenWindow(DesktopHost& host, FormId form) : host_(host), form_(form)
{
    setWindowTitle(QString::fromStdString(game().screen(form).caption()));
}

Game& ScreenWindow::game() { return host_.game(); }

QPushButton* ScreenWindow::commandButton(const char* control)
{
    const Element* e = game().find(control);
    auto* button = new QPushButton(this);
    if (e) {
        button->setText(QString::fromStdString(e->caption));
        button->setToolTip(QString::fromStdString(e->tooltip));
    }
    button->setObjectName(control);
    // Enter presses the focused command, as Space does.
    button->setAutoDefault(true);
    const std::string name = control;
    connect(button, &QPushButton::clicked, this, [this, name] { host_.click(name); });
    syncEnabled(button, control);
    return button;
}

void ScreenWindow::syncEnabled(QPushButton* button, const char* control)
{
    button->setEnabled(game().commandEnabled(control));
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
    host_.closeForm(form_);
}

void ScreenWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!escapeCommand_.empty()) {
            if (game().commandEnabled(escapeCommand_.c_str())) host_.click(escapeCommand_);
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
