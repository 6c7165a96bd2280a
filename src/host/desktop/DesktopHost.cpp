#include "host/desktop/DesktopHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "host/desktop/ScreenWindow.h"
#include "host/desktop/Windows.h"

namespace wt {

DesktopHost::DesktopHost(Services services) : app_(*this, services)
{
    clock_.start();
    timer_.setSingleShot(true);
    // A coarse timer may wake a little early and find nothing due.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DesktopHost::onTimer);
}

DesktopHost::~DesktopHost() = default;

ScreenWindow* DesktopHost::window(FormId form)
{
    auto& slot = windows_[form];
    if (!slot) slot = makeWindow(*this, form);
    return slot.get();
}

ScreenWindow* DesktopHost::startPanel() { return window(FormId::StartPanel); }

void DesktopHost::refreshAll()
{
    for (auto& [form, w] : windows_)
        if (w && w->isVisible()) w->refresh();
}

// ---- Timers ----------------------------------------------------------------

void DesktopHost::arm()
{
    auto wake = game_.nextWake();
    if (!wake) {
        timer_.stop();
        return;
    }
    const qint64 delay = std::max<qint64>(0, *wake - clock_.elapsed());
    timer_.start(static_cast<int>(std::min<qint64>(delay, 24 * 3600 * 1000)));
}

void DesktopHost::onTimer()
{
    game_.runDue(clock_.elapsed());
    refreshAll();
    arm();
}

// ---- Calls in ----------------------------------------------------------------

void DesktopHost::click(const std::string& control)
{
    game_.click(control);
    refreshAll();
    arm();
}

void DesktopHost::setText(const std::string& control, const std::string& text)
{
    game_.setText(control, text);
    refreshAll();
    arm();
}

void DesktopHost::closeForm(FormId form)
{
    game_.close(form);
    refreshAll();
    arm();
}

// ---- Calls out ---------------------------------------------------------------

namespace {
QWidget* parentWindow() { return QApplication::activeModalWidget(); }
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void DesktopHost::beforeWait()
{
    // The person sees the state the box speaks of, and the other rules go on
    // ticking in the box's own event loop (the rule that opened it does not:
    // the game never re-enters a rule that waits in one of its boxes).
    refreshAll();
    arm();
}

void DesktopHost::message(const std::string& text, const std::string& title, Icon icon)
{
    beforeWait();
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, qs(title),
                    qs(text), QMessageBox::Ok, parentWindow());
    // Names and texts the person typed are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DesktopHost::question(const std::string& text, const std::string& title)
{
    beforeWait();
    QMessageBox box(QMessageBox::NoIcon, qs(title), qs(text), QMessageBox::Yes | QMessageBox::No,
                    parentWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> DesktopHost::input(const std::string& prompt, const std::string& title)
{
    beforeWait();
    QInputDialog box(parentWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(qs(title));
    box.setLabelText(qs(prompt));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<std::string> DesktopHost::chooseFile(FileMode mode, const std::string& title,
                                                   const std::string& pattern)
{
    beforeWait();
    // The pattern in both cases: "*.SCR" also finds "challenge.scr".
    const QString p = qs(pattern);
    QString patterns = p;
    for (const QString& other : {p.toLower(), p.toUpper()})
        if (!patterns.split(QLatin1Char(' ')).contains(other)) patterns += QLatin1Char(' ') + other;
    const QString filter = p + QStringLiteral(" (") + patterns + QLatin1Char(')');
    const QString path =
        mode == FileMode::Open
            ? QFileDialog::getOpenFileName(parentWindow(), qs(title), QString(), filter)
            : QFileDialog::getSaveFileName(parentWindow(), qs(title), QString(), filter);
    if (path.isEmpty()) return std::nullopt;  // Cancel is its own answer
    return path.toStdString();
}

void DesktopHost::beep() { QApplication::beep(); }

void DesktopHost::runModal(FormId form)
{
    if (!game_.shown(form)) return;
    QPointer<ScreenWindow> w = window(form);
    w->refresh();
    w->setWindowModality(Qt::ApplicationModal);
    arm();
    w->show();
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    connect(this, &DesktopHost::formGone, &loop, [&loop, form](FormId gone) {
        if (gone == form) loop.quit();
    });
    if (game_.shown(form)) loop.exec();
}

void DesktopHost::formHidden(FormId form)
{
    if (auto it = windows_.find(form); it != windows_.end() && it->second) it->second->hide();
    emit formGone(form);
}

void DesktopHost::formClosed(FormId form)
{
    // A discarded screen's window goes too; its next showing builds a new one.
    if (auto it = windows_.find(form); it != windows_.end() && it->second) {
        it->second->hide();
        it->second.release()->deleteLater();
        windows_.erase(it);
    }
    emit formGone(form);
}

}  // namespace wt
