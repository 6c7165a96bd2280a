#include "host/desktop/DesktopHost.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "host/desktop/Look.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"
#include "host/desktop/Windows.h"
#include "host/desktop/Wrap.h"

namespace wt {

DesktopHost::DesktopHost(Services services) : app_(*this, services)
{
    look::installStyle();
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

void DesktopHost::click(Control control)
{
    front().click(control);
    refreshAll();
    arm();
}

void DesktopHost::setText(Control control, const std::string& text)
{
    front().setText(control, text);
    refreshAll();
    arm();
}

void DesktopHost::closeForm(FormId form)
{
    front().close(form);
    refreshAll();
    arm();
}

// ---- Calls out ---------------------------------------------------------------

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A box as wide as its title needs: the title in the title bar's bold face,
// with room for the window manager's buttons beside it.
int widthForTitle(const QWidget* box, const QString& title)
{
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(title) + fm.height() * 6 + 24;
}

// Sets up a message box: plain text (names and texts the person typed are
// never markup), even lines, and a width that shows the whole title.
void prepare(QMessageBox& box, const std::string& text, const std::string& title)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(qs(title));
    const QFontMetrics fm(box.font());
    box.setText(wrap::evenLines(qs(text), fm, fm.averageCharWidth() * 60));
    // Screen readers read the message as written, on one line.
    box.setAccessibleName(qs(title));
    box.setAccessibleDescription(qs(text));
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(&box, qs(title)), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

ScreenWindow* DesktopHost::topWindow()
{
    for (auto it = showing_.rbegin(); it != showing_.rend(); ++it)
        if (auto w = windows_.find(*it); w != windows_.end() && w->second && w->second->isVisible())
            return w->second.get();
    return startPanel();
}

void DesktopHost::beforeWait()
{
    // The person sees the state the box speaks of. No rule runs while the
    // box is open (the game holds them), so the timer sleeps until it is
    // answered, and wakes once the game has taken the answer.
    refreshAll();
    arm();
}

void DesktopHost::armLater() { QTimer::singleShot(0, this, &DesktopHost::arm); }

void DesktopHost::message(const std::string& text, const std::string& title, Icon icon)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, QString(),
                    QString(), QMessageBox::Ok, topWindow());
    prepare(box, text, title);
    box.exec();
}

bool DesktopHost::question(const std::string& text, const std::string& title, Default answer)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                    topWindow());
    prepare(box, text, title);
    box.setDefaultButton(answer == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> DesktopHost::input(const std::string& prompt, const std::string& title)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    QInputDialog box(topWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(qs(title));
    box.setLabelText(qs(prompt));
    box.setAccessibleName(qs(title));
    box.setAccessibleDescription(qs(prompt));
    box.setMinimumWidth(widthForTitle(&box, qs(title)));
    // The line reads as what the prompt asks for.
    if (auto* line = box.findChild<QLineEdit*>()) line->setAccessibleName(qs(prompt));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<std::string> DesktopHost::chooseFile(FileMode mode, const std::string& title,
                                                   const std::string& pattern)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    // The pattern in both cases: "*.SCR" also finds "challenge.scr".
    const QString p = qs(pattern);
    QString patterns = p;
    for (const QString& other : {p.toLower(), p.toUpper()})
        if (!patterns.split(QLatin1Char(' ')).contains(other)) patterns += QLatin1Char(' ') + other;
    QFileDialog dialog(topWindow(), qs(title), QString(),
                       p + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    dialog.setFileMode(mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(mode == FileMode::Open ? QFileDialog::AcceptOpen
                                                : QFileDialog::AcceptSave);
    // A name typed without an extension gets the pattern's, here already,
    // so that the dialog asks before replacing the file it will write.
    if (mode == FileMode::Save && p.startsWith(QStringLiteral("*.")))
        dialog.setDefaultSuffix(p.mid(2));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;  // Cancel is its own answer
    return dialog.selectedFiles().constFirst().toStdString();
}

void DesktopHost::beep() { QApplication::beep(); }

void DesktopHost::showText(const std::string& title, const std::string& text)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    QDialog box(topWindow());
    box.setWindowTitle(qs(title));
    box.setAccessibleName(qs(title));
    auto* page = new QPlainTextEdit(&box);
    page->setObjectName(QStringLiteral("text"));
    page->setReadOnly(true);
    page->setPlainText(qs(text));
    page->setAccessibleName(qs(title));
    const QFontMetrics fm(page->font());
    page->setMinimumSize(fm.averageCharWidth() * 72, fm.lineSpacing() * 24);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(page);
    layout->addWidget(buttons);
    box.exec();
}

void DesktopHost::wait(const std::string& status, const std::function<void()>& job)
{
    // The job runs on a thread of its own; meanwhile this thread goes on
    // drawing the windows (and ticking the timers, as a modal screen does),
    // and the window it was started from takes no input.
    QPointer<ScreenWindow> w = topWindow();
    if (w) w->setBusy(qs(status));
    refreshAll();
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&job, &failure] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    arm();
    if (!worker->isFinished()) loop.exec();
    worker->wait();
    if (w) w->setBusy(QString());
    if (failure) std::rethrow_exception(failure);
}

void DesktopHost::place(ScreenWindow* w, ScreenWindow* opener)
{
    // All frames look alike: one shown already is the best guess for a
    // window the window manager has not framed yet.
    const QMargins guess = opener ? place::frameMargins(opener) : QMargins();
    w->adjustSize();
    if (w->form() == FormId::MainScreen || !opener || !opener->isVisible()) {
        QScreen* s =
            opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
        if (s) place::centreOver(w, s->availableGeometry(), guess);
        return;
    }
    place::centreOver(w, place::frameRect(opener), guess);
}

void DesktopHost::runModal(FormId form)
{
    if (!front().shown(form)) return;
    ScreenWindow* opener = topWindow();
    QPointer<ScreenWindow> w = window(form);
    w->refresh();
    w->setWindowModality(Qt::ApplicationModal);
    // Transient for the window that opened it: kept above it.
    w->winId();
    if (opener && opener != w && opener->windowHandle())
        w->windowHandle()->setTransientParent(opener->windowHandle());
    place(w, opener);
    showing_.push_back(form);
    arm();
    w->show();
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    connect(this, &DesktopHost::formGone, &loop, [&loop, form](FormId gone) {
        if (gone == form) loop.quit();
    });
    if (front().shown(form)) loop.exec();
    showing_.erase(std::find(showing_.rbegin(), showing_.rend(), form).base() - 1);
}

void DesktopHost::formHidden(FormId form)
{
    if (auto it = windows_.find(form); it != windows_.end() && it->second) it->second->hide();
    emit formGone(form);
}

void DesktopHost::formDiscarded(FormId form)
{
    // Not shown, so no wait ends; its next showing builds a new window.
    if (auto it = windows_.find(form); it != windows_.end() && it->second) {
        it->second->hide();
        it->second.release()->deleteLater();
        windows_.erase(it);
    }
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
