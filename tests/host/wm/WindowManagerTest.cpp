// What only a window manager shows: where each screen appears, which window
// it stays above, what its title bar offers, and the order in which boxes
// reach the person. Runs on a real X server with openbox
// (with-window-manager); the positions are read from the X server, not from
// what Qt believes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Placement.h"
#include "host/desktop/ScreenWindow.h"
#include "records/RecordsScreen.h"
#include "support/RecordBookFile.h"

namespace wt {
namespace {

std::string str(const QString& s) { return s.toStdString(); }

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A window as the X server and the window manager have it.
struct XWindow {
    QRect frame;                 // with the title bar and borders
    unsigned long transientFor;  // 0: none
    QStringList actions;         // what the title bar and menu offer
};

XWindow inspect(const QWidget* w)
{
    const QString id = QString::number(w->winId());
    const QString info = run("xwininfo", {"-id", id});
    auto number = [&](const char* key) {
        const auto m = QRegularExpression(QString(key) + R"(:\s+(-?\d+))").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                       number("Width"), number("Height"));
    const QString props = run(
        "xprop", {"-id", id, "_NET_FRAME_EXTENTS", "WM_TRANSIENT_FOR", "_NET_WM_ALLOWED_ACTIONS"});
    XWindow x{client, 0, {}};
    const auto extents =
        QRegularExpression(R"(_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+))")
            .match(props);
    if (extents.hasMatch())
        x.frame = client.adjusted(-extents.captured(1).toInt(), -extents.captured(3).toInt(),
                                  extents.captured(2).toInt(), extents.captured(4).toInt());
    // The X server counts device pixels; the windows, at a scale factor,
    // their own.
    const qreal scale = w->devicePixelRatioF();
    if (scale != 1.0)
        x.frame = QRect(qRound(x.frame.x() / scale), qRound(x.frame.y() / scale),
                        qRound(x.frame.width() / scale), qRound(x.frame.height() / scale));
    const auto transient = QRegularExpression(R"(window id # (0x[0-9a-f]+))").match(props);
    if (transient.hasMatch()) x.transientFor = transient.captured(1).toULong(nullptr, 16);
    const auto actions =
        QRegularExpression(R"(_NET_WM_ALLOWED_ACTIONS\(ATOM\) = (.*))").match(props);
    if (actions.hasMatch()) x.actions = actions.captured(1).split(", ");
    return x;
}

// Waits until the window manager has framed `w` and left it in one place.
XWindow settled(const QWidget* w)
{
    XWindow last = inspect(w);
    // Generous: a sanitizer build on a busy machine is slow to draw.
    for (int i = 0; i < 500; ++i) {
        QTest::qWait(30);
        XWindow now = inspect(w);
        if (!now.actions.isEmpty() && now.frame == last.frame) return now;
        last = now;
    }
    ADD_FAILURE() << "the window manager never settled " << str(w->windowTitle());
    return last;
}

void expectCentredOver(const QRect& frame, const QRect& over, int within = 2)
{
    EXPECT_LE(std::abs(frame.center().x() - over.center().x()), within)
        << frame.x() << " " << over.x();
    EXPECT_LE(std::abs(frame.center().y() - over.center().y()), within)
        << frame.y() << " " << over.y();
}

bool offersMaximise(const XWindow& x)
{
    return x.actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ") ||
           x.actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT");
}

class WindowManager : public ::testing::Test {
protected:
    DesktopHost host;
    QTimer boxes;
    std::vector<std::string> seen;  // every message box's text, in order

    void SetUp() override
    {
        place::remembered::forgetAll();  // each test starts where a new player does
        host.game().chance().seed(7);
        // RECORDS shows the book only when its file can be read.
        host.app().records().setBookPath(
            test::writeDefaultBook(::testing::TempDir() + "wm_wlt.wlt"));
        host.showStartPanel();
        settled(host.startPanel());
        // Answers every box as it comes: OK, or No to an offer; a scenario
        // file dialog gets `scenario`.
        boxes.setInterval(20);
        QObject::connect(&boxes, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                seen.push_back(str(box->accessibleDescription()));
                QAbstractButton* answer = box->button(QMessageBox::No);
                box->done(answer ? QMessageBox::No : QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                dialog->selectFile(scenario);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
    }

    void TearDown() override { host.startPanel()->close(); }

    ScreenWindow* window(FormId form) { return host.window(form); }
    // Runs `step` once the screen shown next has opened.
    void whenShown(FormId form, std::function<void(ScreenWindow*)> step)
    {
        QTimer::singleShot(0, [this, form, step] {
            ScreenWindow* w = window(form);
            EXPECT_TRUE(w->isVisible());
            if (!w->isVisible()) return;  // the steps after it would wait for nothing
            step(w);
            if (host.game().shown(form)) host.closeForm(form);
        });
    }
    void begin(std::function<void(ScreenWindow*)> step)
    {
        whenShown(FormId::MainScreen, step);
        host.click(StartPanel::kBegin);
    }

    QString scenario;
};

// Each screen opens centred over the one that opened it and stays above it;
// none of them offers to maximise; the main screen comes back where it was.
TEST_F(WindowManager, ScreensOpenCentredOverTheirOpenerAndOfferNoMaximise)
{
    const XWindow panel = settled(host.startPanel());
    EXPECT_FALSE(offersMaximise(panel));
    QRect mainFrame;
    begin([&](ScreenWindow* main) {
        const XWindow m = settled(main);
        mainFrame = m.frame;
        expectCentredOver(m.frame, main->screen()->availableGeometry());
        EXPECT_FALSE(offersMaximise(m));
        EXPECT_EQ(m.transientFor, host.startPanel()->winId());

        struct Row {
            const char* name;
            FormId form;
            std::function<void()> open;
        };
        const Row rows[] = {
            {"record book", FormId::RecordBook, [&] { host.click(MainScreen::kRecords); }},
            {"mailing list", FormId::MailingList, [&] { host.click(MainScreen::kInternet); }},
            {"chart", FormId::Chart, [&] { host.game().showModal(FormId::Chart); }},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            whenShown(r.form, [&](ScreenWindow* w) {
                const XWindow x = settled(w);
                expectCentredOver(x.frame, m.frame);
                EXPECT_EQ(x.transientFor, main->winId());
                EXPECT_FALSE(offersMaximise(x));
                if (r.form != FormId::RecordBook) return;
                // The record book opens the submission form over itself.
                whenShown(FormId::RecordSubmission, [&](ScreenWindow* form) {
                    const XWindow f = settled(form);
                    expectCentredOver(f.frame, x.frame);
                    EXPECT_EQ(f.transientFor, w->winId());
                    EXPECT_FALSE(offersMaximise(f));
                });
                host.click(RecordsScreen::kInternet);
            });
            r.open();
        }
    });
    // Closed, then opened again: in the same place, frame and all.
    begin([&](ScreenWindow* main) { EXPECT_EQ(settled(main).frame, mainFrame); });
}

// A long name is drawn cut: the main screen keeps its width.
TEST_F(WindowManager, TheMainScreenKeepsItsWidthWithA140CharacterName)
{
    begin([&](ScreenWindow* main) {
        const XWindow before = settled(main);
        host.game().sheet().namess = std::string(140, 'W');
        host.refreshAll();
        const XWindow after = settled(main);
        EXPECT_EQ(after.frame, before.frame);
    });
}

// No rule runs while a box is open: the boxes of the press come first, then
// those of the rule that the press set off.
TEST_F(WindowManager, BoxesComeInTheOrderThingsHappened)
{
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> last;  // the boxes that must come last
    };
    const QString dir = QDir::currentPath();
    scenario = dir + "/met.SCR";
    {
        std::ofstream f(str(scenario), std::ios::binary);
        f << "\"K.Rivers\",\"24\",\"30\",\"88\",\"35\",\"0\",\"4\",\"1600\",\"1400\",\"5000\","
             "\"90\",\"80\",\"60\",\"70\",\"No\",\"Prove yourself.\",\"You made it!\",\"x\","
             "\"Runs\",\"1500\"\r\n";
    }
    const Row rows[] = {
        {"a ruinous salary",
         [&] {
             host.setText(MainScreen::kSalaryBox, "99999");
             host.click(MainScreen::kNextMatch);
         },
         {"YOU ARE BANKRUPT!!!",
          "You have to exit out of internet explorer and re-enter willowtide!"}},
        {"a scenario met at once",
         [&] { host.click(MainScreen::kScenario); },
         {"You made it!", "Refresh Willowtide to Play Again!"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        seen.clear();
        boxes.start();
        begin([&](ScreenWindow*) {
            r.act();
            // The career ends: the main screen goes by itself.
            for (int i = 0; i < 200 && host.game().shown(FormId::MainScreen); ++i) QTest::qWait(20);
        });
        boxes.stop();
        ASSERT_GT(seen.size(), r.last.size());
        const std::vector<std::string> tail(seen.end() - static_cast<long>(r.last.size()),
                                            seen.end());
        EXPECT_EQ(tail, r.last) << "the first box: " << seen.front();
        if (std::string(r.name) == "a ruinous salary")
            EXPECT_NE(seen.front().find(" scored "), std::string::npos) << seen.front();
        else EXPECT_EQ(seen.front(), "Loading " + str(scenario) + "...");
        host.closeForm(FormId::MainScreen);
    }
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// Presses Enter where the keyboard is in the box in front, as a person
// does, and tells which button was the box's default.
QString pressEnterIn(QMessageBox* box)
{
    QAbstractButton* answer = box->defaultButton();
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key_Return);
    return answer ? answer->text().remove(QLatin1Char('&')) : QString("(none)");
}

// The draws of one match day that brings off-field event `event`: no
// not-out, the lowest band, every ball draw 1, no accident.
void scriptDayWithEvent(Game& game, int event)
{
    for (int r : {20, 1, event, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}) game.chance().script(r);
}

// A question whose Yes destroys something or can end the career has No as
// its default: Enter, pressed as a person would, answers No. A harmless
// offer keeps Yes. (Enter, Enter once sold the player drugs.)
TEST_F(WindowManager, EnterAnswersNoToEveryDestructiveQuestion)
{
    struct Row {
        const char* name;
        std::function<void()> ask;
        QString defaultAnswer;
        std::function<bool()> unharmed;
    };
    const Row rows[] = {
        {"RETIRE", [&] { host.click(MainScreen::kRetire); }, "No",
         [&] { return host.game().shown(FormId::MainScreen) && !careerEnding(host.game()); }},
        {"the drug dealer's offer",
         [&] {
             scriptDayWithEvent(host.game(), 13);
             host.click(MainScreen::kNextMatch);
         },
         "No", [&] { return host.game().sheet().ondrugs.text().empty(); }},
        {"the book-maker's offer",
         [&] {
             scriptDayWithEvent(host.game(), 14);
             host.click(MainScreen::kNextMatch);
         },
         "No", [&] { return host.game().sheet().bkr.text().empty(); }},
        {"a celebrity game (harmless)",
         [&] {
             scriptDayWithEvent(host.game(), 15);
             host.click(MainScreen::kNextMatch);
         },
         "Yes", [] { return true; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList questions;  // each question's default, as Enter found it
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            const bool question = box->button(QMessageBox::No) != nullptr;
            const QString answered = pressEnterIn(box);
            if (question) questions << answered;
        });
        person.start(50);
        begin([&](ScreenWindow*) {
            r.ask();
            EXPECT_TRUE(r.unharmed());
        });
        person.stop();
        EXPECT_EQ(questions, QStringList{r.defaultAnswer});
    }
}

// A career kept by the last run: the start panel offers CONTINUE with the
// keyboard on it, so Enter takes the career up; BEGIN's question "Start a
// new career in its place?" answers No to Enter and the career stays
// offered. (Enter, Enter once replaced a 10-match career.)
TEST_F(WindowManager, AKeptCareerHasTheFocusAndEnterNeverReplacesIt)
{
    const std::string kept = QDir::currentPath().toStdString() + "/kept-career.json";
    std::remove(kept.c_str());
    {
        DesktopHost first({.keptCareer = kept});
        first.game().chance().seed(11);
        QTimer::singleShot(0, [&] { first.closeForm(FormId::MainScreen); });
        first.click(StartPanel::kBegin);
        first.game().sheet().matches = "10";
        first.app().close();
        first.startPanel()->close();
    }
    DesktopHost again({.keptCareer = kept});
    again.app().start();
    again.showStartPanel();
    ScreenWindow* panel = again.startPanel();
    settled(panel);
    auto* continueButton =
        panel->findChild<QPushButton*>(ScreenWindow::objectNameOf(StartPanel::kContinue));
    ASSERT_NE(continueButton, nullptr);
    EXPECT_TRUE(continueButton->isVisible());
    ASSERT_EQ(panel->focusWidget(), continueButton);

    // BEGIN, then Enter in its question: No.
    QString answered;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            answered = pressEnterIn(box);
    });
    again.click(StartPanel::kBegin);
    EXPECT_EQ(answered, "No");
    EXPECT_FALSE(again.game().created(FormId::MainScreen));
    EXPECT_TRUE(again.front().offered(StartPanel::kContinue));

    // Enter on the panel: CONTINUE, the same career.
    std::string matches;
    QTimer::singleShot(100, [&] {
        matches = again.front().text(Control{FormId::MainScreen, "matches"});
        again.closeForm(FormId::MainScreen);
    });
    QTest::keyClick(panel->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(matches, "10");
    panel->close();
    std::remove(kept.c_str());
}

// Boxes and dialogs open with their frame, title bar and all, centred over
// the window they speak of; none of them offers to maximise.
TEST_F(WindowManager, BoxesOpenCentredWithTheirFrameAndOfferNoMaximise)
{
    struct Row {
        const char* name;
        std::function<void()> open;
    };
    begin([&](ScreenWindow* main) {
        const XWindow m = settled(main);
        const Row rows[] = {
            {"a message", [&] { host.game().message("The innings is over."); }},
            {"a question", [&] { host.game().ask("Are you sure?", "Willowtide", Default::No); }},
            {"an input box", [&] { host.game().inputOrCancel("How much?", "Player Training"); }},
            {"How to play", [&] { host.click(MainScreen::kHowToPlay); }},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            bool looked = false;
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                const XWindow b = settled(box);
                looked = true;
                expectCentredOver(b.frame, m.frame, 4);
                EXPECT_FALSE(offersMaximise(b));
                static_cast<QDialog*>(box)->reject();
            });
            r.open();
            EXPECT_TRUE(looked);
        }
    });
}

// The start panel keeps its centre when a command comes or goes.
TEST_F(WindowManager, TheStartPanelKeepsItsCentreWhenItsCommandsChange)
{
    ScreenWindow* panel = host.startPanel();
    const XWindow before = settled(panel);
    host.game().setVisible(StartPanel::kNewCareer, true);
    host.game().setVisible(StartPanel::kPrevious, true);
    host.refreshAll();
    QTest::qWait(100);
    const XWindow after = settled(panel);
    EXPECT_GT(after.frame.height(), before.frame.height());
    expectCentredOver(after.frame, before.frame, 4);
}

// The main screen comes back where the person left it, in this run and the
// next (the place is kept in the settings); a place no screen holds any
// more is not used.
TEST_F(WindowManager, AMovedMainScreenComesBackWhereItWasLeft)
{
    QRect moved;
    begin([&](ScreenWindow* main) {
        const XWindow m = settled(main);
        // As a person's drag ends. (The first drag once snapped back to the
        // centre: the placing of the first showing was still watching.)
        main->setGeometry(main->geometry().translated(-120, 60));
        // A slow machine (the sanitizer build) takes its time to move it.
        for (int i = 0; i < 100 && inspect(main).frame == m.frame; ++i) QTest::qWait(30);
        moved = settled(main).frame;
        EXPECT_NE(moved, m.frame);
    });
    ASSERT_TRUE(moved.isValid());
    EXPECT_EQ(place::remembered::place("main-screen", moved.size()), moved.topLeft());
    begin([&](ScreenWindow* main) { EXPECT_EQ(settled(main).frame, moved); });

    // Kept off every screen (a screen since taken away): centred instead.
    const QRect away(QPoint(5000, 5000), moved.size());
    place::remembered::keep("main-screen", away, QRect());
    begin([&](ScreenWindow* main) {
        expectCentredOver(settled(main).frame, main->screen()->availableGeometry());
    });
}

TEST_F(WindowManager, TheMainScreenCarriesTheGamesIcon)
{
    begin([&](ScreenWindow* main) {
        settled(main);
        const QString icon = run("xprop", {"-id", QString::number(main->winId()), "_NET_WM_ICON"});
        EXPECT_TRUE(icon.contains("Icon (")) << str(icon.left(200));
    });
}

// On a screen too small for a window as it is (run at scale 2 on 1280x800
// by the desktop_wm_small test), the window is built smaller: the start
// panel with all its commands offered and the main screen keep every
// command inside the screen.
TEST_F(WindowManager, EveryCommandIsInsideTheScreen)
{
    auto inside = [](QWidget* window) {
        const QRect screen = window->screen()->availableGeometry();
        const XWindow x = settled(window);
        EXPECT_TRUE(screen.contains(x.frame))
            << str(window->windowTitle()) << " " << x.frame.width() << "x" << x.frame.height();
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            const QRect at(b->mapToGlobal(QPoint()), b->size());
            EXPECT_TRUE(screen.contains(at)) << str(b->text());
        }
    };
    for (Control c : {StartPanel::kContinue, StartPanel::kNewCareer, StartPanel::kPrevious})
        host.game().setVisible(c, true);
    host.refreshAll();
    QTest::qWait(100);
    inside(host.startPanel());
    for (Control c : {StartPanel::kContinue, StartPanel::kNewCareer, StartPanel::kPrevious})
        host.game().setVisible(c, false);
    host.refreshAll();
    begin([&](ScreenWindow* main) {
        inside(main);
        whenShown(FormId::RecordBook, [&](ScreenWindow* book) { inside(book); });
        host.click(MainScreen::kRecords);
        whenShown(FormId::MailingList, [&](ScreenWindow* form) { inside(form); });
        host.click(MainScreen::kInternet);
    });
}

// WCAG's contrast of two colours: 1 to 21.
double contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The text on a patch of the screen against its background, as a person
// sees it: the background is the commonest colour, the text the pixels
// that differ from it most (a dozen of them at least, not one stray).
double textContrast(const QImage& patch)
{
    std::map<QRgb, int> count;
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x) ++count[patch.pixel(x, y)];
    const QRgb background = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    std::vector<double> ratios;
    for (const auto& [colour, n] : count)
        for (int i = 0; i < n; ++i) ratios.push_back(contrast(QColor(colour), QColor(background)));
    std::sort(ratios.rbegin(), ratios.rend());
    return ratios.size() > 12 ? ratios[11] : 1.0;
}

// Under a dark desktop theme (run with gtk3's Adwaita:dark by the
// desktop_wm_dark test) the game's screens keep their own colours: the menu
// bar's titles and the commands read at 4.5:1 at least, taken from the
// screen itself. (They were near-white on yellow.)
TEST_F(WindowManager, TheMenuBarAndCommandsContrastOnAnyTheme)
{
    if (qEnvironmentVariableIsSet("WT_EXPECT_DARK")) {
        ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128)
            << "the desktop's theme is not dark: the test shows nothing";
    }
    begin([&](ScreenWindow* main) {
        settled(main);
        QTest::qWait(200);
        auto* bar = main->findChild<QMenuBar*>("Form1.menuBar");
        ASSERT_NE(bar, nullptr);
        struct Patch {
            QString what;
            QRect at;  // in global coordinates
        };
        std::vector<Patch> patches;
        for (QAction* a : bar->actions())
            patches.push_back({a->text(), QRect(bar->mapToGlobal(bar->actionGeometry(a).topLeft()),
                                                bar->actionGeometry(a).size())});
        for (QPushButton* b : main->findChildren<QPushButton*>())
            patches.push_back(
                {b->text(), QRect(b->mapToGlobal(QPoint()), b->size()).adjusted(4, 4, -4, -4)});
        const QString dir = qEnvironmentVariable("WT_SHOT_DIR");
        for (const Patch& p : patches) {
            SCOPED_TRACE(str(p.what));
            const QImage patch =
                main->screen()
                    ->grabWindow(0, p.at.x(), p.at.y(), p.at.width(), p.at.height())
                    .toImage();
            ASSERT_FALSE(patch.isNull());
            EXPECT_GE(textContrast(patch), 4.5);
        }
        if (!dir.isEmpty()) main->screen()->grabWindow(0).save(dir + "/theme-main-screen.png");
    });
}

}  // namespace
}  // namespace wt
