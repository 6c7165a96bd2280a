#include "host/desktop/DesktopHost.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <utility>

#include "career/MainScreen.h"
#include "host/desktop/Accessible.h"
#include "host/desktop/Look.h"
#include "host/desktop/OutlookWindow.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"
#include "host/desktop/Windows.h"
#include "host/desktop/Wrap.h"

namespace wt {

namespace {

// Career, Outlook…: a window of its own over a copy of the career, beside
// the main screen, which stays live. SCENARIO: how hard the scenario is,
// beside the main screen's menu bar.
Services withOutlook(Services services, DesktopHost& host)
{
    if (!services.outlook)
        services.outlook = [&host](const CareerCopy& copy) {
            auto* w = new OutlookWindow(copy, host.window(FormId::MainScreen));
            w->show();
            w->raise();
        };
    if (!services.scenarioLoaded)
        services.scenarioLoaded = [&host](const std::string& text) { host.scenarioLoaded(text); };
    return services;
}

}  // namespace

DesktopHost::DesktopHost(Services services) : app_(*this, withOutlook(std::move(services), *this))
{
    look::installStyle();
    accessible::install();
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
    if (slot) return slot.get();
    slot = makeWindow(*this, form, 1.0);
    // A window taller or wider than the screen's free area is built again
    // smaller, until all of it (every command included) is in reach. Fonts
    // come in whole pixels, so a second look may be needed.
    const QScreen* screen = topWindow() && topWindow() != slot.get() && topWindow()->screen()
                                ? topWindow()->screen()
                                : QGuiApplication::primaryScreen();
    if (!screen) return slot.get();
    const QMargins frame =
        topWindow() && topWindow() != slot.get() ? place::frameMargins(topWindow()) : QMargins();
    const QSize room =
        screen->availableGeometry().size().shrunkBy(frame.isNull() ? kFrameGuess : frame);
    double fit = 1.0;
    for (int tries = 0; tries < 8; ++tries) {
        const QSize need = slot->largestSize();
        if (need.width() <= room.width() && need.height() <= room.height()) break;
        fit *= std::min(double(room.width()) / need.width(), double(room.height()) / need.height());
        fit = std::max(fit * 0.97, kSmallestFit);
        slot.reset();
        slot = makeWindow(*this, form, fit);
        if (fit <= kSmallestFit) break;
    }
    return slot.get();
}

ScreenWindow* DesktopHost::startPanel() { return window(FormId::StartPanel); }

void DesktopHost::scenarioLoaded(const std::string& text) { note_.loaded(text); }

void DesktopHost::showScenarioNote(const QString& note, const QString& whole)
{
    scenarioNote_ = note;
    scenarioNoteWhole_ = whole;
    if (const auto w = windows_.find(FormId::MainScreen); w != windows_.end() && w->second)
        w->second->refresh();
}

void DesktopHost::refreshAll()
{
    // The note on a scenario goes with the scenario (won, or a new career).
    if (!scenarioNote_.isEmpty() && !game_.timerEnabled(TimerId::GoalCheck)) note_.over();
    for (auto& [form, w] : windows_)
        if (w && w->isVisible()) w->refresh();
}

// ---- Timers ----------------------------------------------------------------

// The game's clock follows the real one, except that a machine that slept
// (or a program stopped in a debugger) moves it on a second, not an hour:
// every tick on the way is delivered, as the journal will play them again.
std::optional<std::int64_t> DesktopHost::moment()
{
    constexpr qint64 kLongestStep = 1000;
    const qint64 real = clock_.elapsed();
    gameTime_ += std::clamp<qint64>(real - lastReal_, 0, kLongestStep);
    lastReal_ = real;
    // A career taken up moves the game's clock on to where it was kept.
    gameTime_ = std::max<qint64>(gameTime_, front().now());
    return gameTime_;
}

void DesktopHost::arm()
{
    auto wake = front().nextWake();
    if (!wake) {
        timer_.stop();
        return;
    }
    const qint64 delay = std::max<qint64>(0, *wake - *moment());
    timer_.start(static_cast<int>(std::min<qint64>(delay, qint64{24} * 3600 * 1000)));
}

void DesktopHost::onTimer()
{
    front().advanceTo(*moment());
    refreshAll();
    arm();
}

// ---- Calls in ----------------------------------------------------------------

// Each comes at the present moment: the rules due before it run first.
void DesktopHost::click(Control control)
{
    front().advanceTo(*moment());
    front().click(control);
    refreshAll();
    arm();
}

void DesktopHost::setText(Control control, const std::string& text)
{
    front().advanceTo(*moment());
    front().setText(control, text);
    refreshAll();
    arm();
}

void DesktopHost::closeForm(FormId form)
{
    front().advanceTo(*moment());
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
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(box.icon() == QMessageBox::Critical ? QStringLiteral("Error")
                                                                    : QString());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(&box, qs(title)), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

ScreenWindow* DesktopHost::topWindow()
{
    for (auto it = ahead_.rbegin(); it != ahead_.rend(); ++it)
        if (auto w = windows_.find(*it); w != windows_.end() && w->second && w->second->isVisible())
            return w->second.get();
    for (auto it = showing_.rbegin(); it != showing_.rend(); ++it)
        if (auto w = windows_.find(*it); w != windows_.end() && w->second && w->second->isVisible())
            return w->second.get();
    return startPanel();
}

void DesktopHost::beforeWait()
{
    // A box can come before the screen it belongs to is shown here: CONTINUE
    // plays a day that a kill cut short up to the box it was killed at, and
    // the main screen's own wait comes only when the day is done. The person
    // sees that screen behind the box all the same.
    for (FormId form : kAllForms) {
        if (form == FormId::StartPanel || !front().shown(form)) continue;
        if (std::find(showing_.begin(), showing_.end(), form) != showing_.end()) continue;
        ScreenWindow* w = window(form);
        if (w->isVisible()) continue;
        ScreenWindow* opener = topWindow();
        w->refresh();
        w->setWindowModality(Qt::ApplicationModal);  // as its wait will have it
        w->winId();
        if (opener && opener != w && opener->windowHandle())
            w->windowHandle()->setTransientParent(opener->windowHandle());
        place(w, opener);
        ahead_.push_back(form);
        w->show();
        w->raise();
    }
    // The person sees the state the box speaks of. No rule runs while the
    // box is open (the game holds them), so the timer sleeps until it is
    // answered, and wakes once the game has taken the answer.
    refreshAll();
    arm();
}

void DesktopHost::armLater() { QTimer::singleShot(0, this, &DesktopHost::arm); }

void DesktopHost::placeBox(QDialog& box)
{
    // A box has nothing to maximise or minimise: its title, its close
    // control, its size.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.adjustSize();
    // Centred, frame and all, over the window it speaks of.
    ScreenWindow* over = topWindow();
    if (over && over->isVisible()) {
        place::centreOver(&box, place::frameRect(over), place::frameMargins(over));
        return;
    }
    if (QScreen* s = QGuiApplication::primaryScreen())
        place::centreOver(&box, s->availableGeometry());
}

void DesktopHost::message(const std::string& text, const std::string& title, Icon icon)
{
    beforeWait();
    const auto answered = qScopeGuard([this] { armLater(); });
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, QString(),
                    QString(), QMessageBox::Ok, topWindow());
    prepare(box, text, title);
    placeBox(box);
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
    placeBox(box);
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
    // One line to type: the box keeps its size (a maximised one was a strip
    // across the screen). Its layout is made at the first measure, and the
    // size it fixes is the one the box is centred with.
    box.adjustSize();
    if (box.layout()) {
        box.layout()->setSizeConstraint(QLayout::SetFixedSize);
        box.layout()->activate();
    }
    placeBox(box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

namespace {

// The folder a file dialog opens in: the one last used, the home folder at
// first. Kept with the windows' places.
QSettings desktopSettings()
{
    return QSettings(QStringLiteral("willowtide"), QStringLiteral("desktop"));
}
const QString kLastFolder = QStringLiteral("files/folder");

// The player's name as a file's name: what no file name may hold, and what
// would hide the file or climb out of the folder, made harmless.
QString fileNameFor(QString name)
{
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    name = name.left(64).trimmed();
    return name.isEmpty() ? QStringLiteral("player") : name;
}

}  // namespace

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
    QString folder = desktopSettings().value(kLastFolder).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QFileDialog dialog(topWindow(), qs(title), folder,
                       p + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    dialog.setFileMode(mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(mode == FileMode::Open ? QFileDialog::AcceptOpen
                                                : QFileDialog::AcceptSave);
    // A name typed without an extension gets the pattern's, here already,
    // so that the dialog asks before replacing the file it will write.
    if (mode == FileMode::Save && p.startsWith(QStringLiteral("*."))) {
        dialog.setDefaultSuffix(p.mid(2));
        // Saved under the player's name unless the person types another.
        const QString name = front().created(FormId::MainScreen)
                                 ? qs(front().text(MainScreen::kNameLabel))
                                 : QString();
        dialog.selectFile(fileNameFor(name) + p.mid(1));
    }
    dialog.adjustSize();
    if (ScreenWindow* over = topWindow(); over && over->isVisible())
        place::centreOver(&dialog, place::frameRect(over), place::frameMargins(over));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;  // Cancel is its own answer
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString chosenFolder = QFileInfo(chosen).absolutePath();
    QSettings settings = desktopSettings();
    if (settings.value(kLastFolder).toString() != chosenFolder)
        settings.setValue(kLastFolder, chosenFolder);
    return chosen.toStdString();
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
    // A long word breaks where the line is full rather than running off.
    page->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetrics fm(page->font());
    page->setMinimumSize(fm.averageCharWidth() * 72, fm.lineSpacing() * 24);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(page);
    layout->addWidget(buttons);
    // A page of its own size, nothing to maximise.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    placeBox(box);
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

namespace {

// The program's own windows are put back where the person left them; every
// other screen opens over the one that opened it.
std::optional<QString> rememberedAs(FormId form)
{
    switch (form) {
    case FormId::StartPanel: return QStringLiteral("start-panel");
    case FormId::MainScreen: return QStringLiteral("main-screen");
    default: return std::nullopt;
    }
}

// Where the game puts a window of frame size `frame` on `screen`: centred.
QRect usualPlace(const QSize& frame, const QScreen* screen)
{
    QRect r(QPoint(), frame);
    if (screen) r.moveCenter(screen->availableGeometry().center());
    return r;
}

}  // namespace

void DesktopHost::place(ScreenWindow* w, ScreenWindow* opener)
{
    // All frames look alike: one shown already is the best guess for a
    // window the window manager has not framed yet.
    const QMargins guess = opener ? place::frameMargins(opener) : QMargins();
    w->adjustSize();
    if (w->form() == FormId::MainScreen || !opener || !opener->isVisible()) {
        QScreen* s =
            opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
        const QMargins m = place::frameMargins(w, guess);
        if (const auto name = rememberedAs(w->form()))
            if (const auto at = place::remembered::place(*name, w->size().grownBy(m))) {
                w->setGeometry(QRect(*at + QPoint(m.left(), m.top()), w->size()));
                return;
            }
        if (s) place::centreOver(w, s->availableGeometry(), guess);
        return;
    }
    place::centreOver(w, place::frameRect(opener), guess);
}

void DesktopHost::keepPlace(ScreenWindow* w)
{
    const auto name = rememberedAs(w->form());
    if (!name || !w->isVisible()) return;
    const QRect frame = place::frameRect(w);
    place::remembered::keep(*name, frame, usualPlace(frame.size(), w->screen()));
}

void DesktopHost::keepPlaces()
{
    for (auto& [form, w] : windows_)
        if (w) keepPlace(w.get());
}

void DesktopHost::showStartPanel()
{
    ScreenWindow* panel = startPanel();
    panel->refresh();
    place(panel, nullptr);
    panel->show();
}

void DesktopHost::quit()
{
    keepPlaces();
    QCoreApplication::quit();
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
    // Shown ahead of its wait (a box came first): it stays where it is.
    if (auto early = std::find(ahead_.begin(), ahead_.end(), form); early != ahead_.end())
        ahead_.erase(early);
    else place(w, opener);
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
    std::erase(ahead_, form);
    if (auto it = windows_.find(form); it != windows_.end() && it->second) {
        keepPlace(it->second.get());
        it->second->hide();
    }
    emit formGone(form);
}

void DesktopHost::formDiscarded(FormId form)
{
    std::erase(ahead_, form);
    // Not shown, so no wait ends; its next showing builds a new window.
    if (auto it = windows_.find(form); it != windows_.end() && it->second) {
        it->second->hide();
        it->second.release()->deleteLater();
        windows_.erase(it);
    }
}

void DesktopHost::formClosed(FormId form)
{
    std::erase(ahead_, form);
    // A discarded screen's window goes too; its next showing builds a new one.
    if (auto it = windows_.find(form); it != windows_.end() && it->second) {
        keepPlace(it->second.get());
        it->second->hide();
        it->second.release()->deleteLater();
        windows_.erase(it);
    }
    emit formGone(form);
}

}  // namespace wt
