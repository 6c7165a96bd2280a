// What only a window manager shows: where each screen appears, which window
// it stays above, what its title bar offers, and the order in which boxes
// reach the person. Runs on a real X server with openbox
// (with-window-manager); the positions are read from the X server, not from
// what Qt believes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <functional>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "host/desktop/DesktopHost.h"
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

void expectCentredOver(const QRect& frame, const QRect& over)
{
    EXPECT_LE(std::abs(frame.center().x() - over.center().x()), 2) << frame.x() << " " << over.x();
    EXPECT_LE(std::abs(frame.center().y() - over.center().y()), 2) << frame.y() << " " << over.y();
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
        host.game().chance().seed(7);
        // RECORDS shows the book only when its file can be read.
        host.app().records().setBookPath(
            test::writeDefaultBook(::testing::TempDir() + "wm_wlt.wlt"));
        ScreenWindow* panel = host.startPanel();
        panel->refresh();
        panel->show();
        settled(panel);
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
