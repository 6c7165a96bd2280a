// Career, Outlook… on the desktop: the continuations run off the window's
// thread (its timers keep firing), the progress bar comes to the end, the
// game's tables and fan chart are shown; Cancel stops it and says how far
// it came.
// The scripted player first: Qt's `emit` would stand for nothing in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/Front.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/OutlookWindow.h"
#include "host/desktop/PlotView.h"
#include "host/desktop/ScenarioNote.h"
#include "host/desktop/ScreenWindow.h"
#include "host/script/ScriptHost.h"
#include "keep/KeptCareer.h"
#include "stats/StatisticsScreen.h"
#include "support/MemoryDisk.h"

namespace wt {
namespace {

CareerCopy fewMatchesIn()
{
    test::MemoryDisk disk;
    std::ostringstream out, err;
    ScriptHost host(out, err, Services{&disk, nullptr});
    std::istringstream script(
        "seed 77\nclick UserControl1.Command4\nset Text1 10\n"
        "click Command3\nwait 3000\nclick Command3\nwait 3000\n");
    EXPECT_EQ(host.run(script), 0) << err.str();
    return host.app().copyCareer();
}

// Waits for the window to finish, the event loop running meanwhile; false
// if it never does (a hang, not a speed: the bound is generous).
bool waitFor(const OutlookWindow& w, int& ticks)
{
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start();
    QElapsedTimer clock;
    clock.start();
    while (w.running() && clock.elapsed() < 300'000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !w.running();
}

TEST(OutlookWindow, PlaysOffTheWindowsThreadAndShowsTheTablesAndTheFan)
{
    OutlookWindow w(fewMatchesIn(), nullptr, 400);
    w.show();
    w.start();
    EXPECT_TRUE(w.running());
    int ticks = 0;
    ASSERT_TRUE(waitFor(w, ticks));
    EXPECT_GT(ticks, 0);  // the window's own timers ran while it played
    EXPECT_EQ(w.findChild<QProgressBar*>("Outlook.progress")->value(), 100);
    EXPECT_TRUE(w.findChild<QLabel*>("Outlook.summary")->text().startsWith("400 continuations"));
    auto* tables = w.findChild<QTabWidget*>("Outlook.tables");
    ASSERT_EQ(tables->count(), 4);
    EXPECT_EQ(tables->tabText(0), "How the career ends");
    auto* ends = qobject_cast<QTableWidget*>(tables->widget(0));
    ASSERT_NE(ends, nullptr);
    EXPECT_GE(ends->rowCount(), 6);
    const Plot& fan = w.findChild<PlotView*>("Outlook.fan")->plot();
    EXPECT_FALSE(fan.shapes.empty());
    if (const QString dir = qEnvironmentVariable("WT_SHOT_DIR"); !dir.isEmpty())
        w.grab().save(dir + "/outlook.png");
}

TEST(OutlookWindow, CancelStopsAndSaysHowFar)
{
    OutlookWindow w(fewMatchesIn(), nullptr, 1'000'000);
    w.show();
    w.start();
    w.cancel();
    int ticks = 0;
    ASSERT_TRUE(waitFor(w, ticks));
    EXPECT_TRUE(w.findChild<QLabel*>("Outlook.summary")->text().startsWith("Stopped after"));
    EXPECT_LT(w.findChild<QProgressBar*>("Outlook.progress")->value(), 100);
}

// How hard a scenario is: estimated while the program's events run, told as
// the scripted player tells it, at once for a file told before, and gone
// with the scenario.
TEST(ScenarioNote, EstimatesBetweenEventsAndKnowsAFileAgain)
{
    std::ifstream in(WT_EXAMPLES_DIR "/newman.SCR", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<QString> told, whole;
    ScenarioNote note(
        [&](const QString& t, const QString& w) {
            told.push_back(t);
            whole.push_back(w);
        },
        300);
    note.loaded(text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.back(), "Estimating how hard this scenario is…");
    int ticks = 0;
    QTimer beat;
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start();
    QElapsedTimer clock;
    clock.start();
    while (!told.back().startsWith("Scenario: won by") && clock.elapsed() < 300'000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ScenarioDifficulty same(text, 300);
    same.play();
    EXPECT_EQ(told.back().toStdString(), difficultyBrief(same.won()));
    EXPECT_EQ(whole.back().toStdString(), difficultyText(same.won(), 300));
    EXPECT_GT(ticks, 0);  // the program's own timers ran meanwhile

    const std::size_t before = told.size();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(told.size(), before);  // nothing more once told
    note.loaded(text);
    EXPECT_EQ(whole.back().toStdString(), difficultyText(same.won(), 300));  // at once
    note.over();
    EXPECT_TRUE(told.back().isEmpty());
}

// The statistics window shows what the game's screen holds, beside the
// game's graph; its close control leaves it.
TEST(StatisticsWindow, ShowsTheScreensFiguresAndGraph)
{
    DesktopHost host;
    restoreCareer(host.game(), fewMatchesIn().career);
    bool looked = false;
    QTimer::singleShot(0, [&] {
        ScreenWindow* w = host.window(FormId::Statistics);
        for (const StatisticsScreen::Row& r : StatisticsScreen::figures()) {
            auto* label = w->findChild<QLabel*>(QString("Statistics.") + r.name);
            ASSERT_NE(label, nullptr) << r.name;
            EXPECT_EQ(label->text().toStdString(), host.front().text({FormId::Statistics, r.name}));
        }
        EXPECT_EQ(w->findChild<QLabel*>("Statistics.battingAverage")->text(), "13.50");
        EXPECT_FALSE(w->findChild<PlotView*>("Statistics.graph")->plot().shapes.empty());
        if (const QString dir = qEnvironmentVariable("WT_SHOT_DIR"); !dir.isEmpty())
            w->grab().save(dir + "/statistics.png");
        looked = true;
        w->close();
    });
    host.game().showModal(FormId::Statistics);
    EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace wt
