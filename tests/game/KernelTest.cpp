// The kernel on its own: a game with screens made up for the test, no
// feature and no composition root. What the timers promise (when they first
// tick, in which order, that a rule never runs inside itself) and that a
// wrong name fails loudly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Game.h"
#include "sheet/Errors.h"
#include "support/MemoryDisk.h"
#include "support/RecordingHost.h"

namespace wt {
namespace {

struct Tick {
    std::string timer;
    std::int64_t at;
    bool operator==(const Tick&) const = default;
};

// A screen whose timers write down when they tick. On the main screen's
// place the recording host leaves it shown; anywhere else it is hidden
// again at once, as a screen left with EXIT.
class ClockScreen : public Screen {
public:
    std::vector<Tick> ticks;
    Field& text;

    explicit ClockScreen(FormId form = FormId::MainScreen) : Screen(form, "Clock"), text(field(""))
    {
        addCommand({"Command1", "GO", ""}, [](Game&) {});
        add({.name = "Text1", .kind = Kind::TextBox, .text = &text, .maxLength = 3});
    }
    TimerDef timer(TimerId id, const char* name, int interval, bool enabled, bool reactive)
    {
        return {id,      name,     interval,
                enabled, reactive, [this, name](Game& g) { ticks.push_back({name, g.now()}); }};
    }
};

using MakeTimer = TimerDef (*)(ClockScreen&);
TimerDef fast(ClockScreen& s) { return s.timer(TimerId::Bounds, "fast", 1, true, false); }
TimerDef slow(ClockScreen& s) { return s.timer(TimerId::Scandal, "slow", 300, true, false); }
TimerDef five(ClockScreen& s) { return s.timer(TimerId::Bankruptcy, "five", 5, true, false); }
TimerDef off(ClockScreen& s) { return s.timer(TimerId::StrikeRate, "off", 4, false, false); }
TimerDef reactive(ClockScreen& s) { return s.timer(TimerId::GoalCheck, "reactive", 1, true, true); }

struct Kernel {
    test::RecordingHost host;
    test::MemoryDisk disk;
    Game game{host, disk};
    ClockScreen* screen = nullptr;

    explicit Kernel(std::vector<MakeTimer> timers = {}, FormId form = FormId::MainScreen)
    {
        host.game = &game;
        auto s = std::make_unique<ClockScreen>(form);
        screen = s.get();
        for (MakeTimer make : timers) s->addTimer(make(*s));
        game.install(std::move(s));
    }
    void create() { game.showModal(screen->id()); }
    const std::vector<Tick>& ticksUpTo(std::int64_t t)
    {
        game.advanceTo(t);
        return screen->ticks;
    }
};

TEST(Timers, EachFirstTicksOneIntervalAfterItsScreenIsCreated)
{
    Kernel k({slow});
    k.game.advanceTo(50);
    EXPECT_TRUE(k.screen->ticks.empty());  // no screen yet, no ticks
    k.create();
    EXPECT_EQ(k.ticksUpTo(349), std::vector<Tick>{});
    EXPECT_EQ(k.ticksUpTo(950), (std::vector<Tick>{{"slow", 350}, {"slow", 650}, {"slow", 950}}));
    EXPECT_EQ(k.game.now(), 950);
}

TEST(Timers, EnablingStartsTheIntervalAfreshAndOnlyChangesAreTold)
{
    Kernel k({off});
    k.create();
    k.game.advanceTo(10);
    EXPECT_TRUE(k.screen->ticks.empty());  // declared disabled
    k.game.setTimerEnabled(TimerId::StrikeRate, true);
    k.game.setTimerEnabled(TimerId::StrikeRate, true);  // no change, no notice
    EXPECT_EQ(k.ticksUpTo(18), (std::vector<Tick>{{"off", 14}, {"off", 18}}));
    k.game.setTimerEnabled(TimerId::StrikeRate, false);
    k.game.advanceTo(31);
    k.game.setTimerEnabled(TimerId::StrikeRate, true);
    EXPECT_EQ(k.ticksUpTo(35).back(), (Tick{"off", 35}));
    std::vector<std::string> told;
    for (const test::Box& b : k.host.log)
        if (b.kind == "enabled") told.push_back(b.text + "=" + b.answer);
    EXPECT_EQ(told,
              (std::vector<std::string>{"Form1.off=true", "Form1.off=false", "Form1.off=true"}));
}

TEST(Timers, TimersDueTogetherTickInTheOrderTheScreenDeclaresThem)
{
    Kernel k({five, fast});
    k.create();
    const auto& ticks = k.ticksUpTo(5);
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[4], (Tick{"five", 5}));  // declared first, so first at 5
    EXPECT_EQ(ticks[5], (Tick{"fast", 5}));
}

TEST(Timers, OnTheRealClockAReactiveRuleSleepsUntilSomethingChanges)
{
    Kernel k({reactive, slow});
    k.create();
    k.game.runDue(1);
    EXPECT_EQ(k.screen->ticks, (std::vector<Tick>{{"reactive", 1}}));
    EXPECT_EQ(k.game.nextWake(), 300);  // only the slow timer has work
    k.game.runDue(2);
    EXPECT_EQ(k.screen->ticks.size(), 1u);
    k.game.sheet().money = "123";
    EXPECT_EQ(k.game.nextWake(), 3);
    k.game.runDue(3);
    EXPECT_EQ(k.screen->ticks.back(), (Tick{"reactive", 3}));
}

TEST(Timers, AHiddenScreenKeepsItsTimersAndADiscardedOneStartsThemAfresh)
{
    Kernel k({five}, FormId::Chart);
    k.create();  // shown, then hidden again at once: still there
    EXPECT_FALSE(k.game.shown(FormId::Chart));
    EXPECT_EQ(k.ticksUpTo(10).size(), 2u);
    k.game.close(FormId::Chart);  // discarded
    EXPECT_EQ(k.ticksUpTo(12).size(), 2u);
    k.create();  // at 12: a fresh screen, its timer first due at 17
    EXPECT_EQ(k.ticksUpTo(17).back(), (Tick{"five", 17}));
    EXPECT_EQ(k.screen->ticks.size(), 3u);
}

TEST(Timers, ARuleIsNeverRunAgainWhileItWaitsInItsBox)
{
    int depth = 0, deepest = 0;
    Kernel k;
    auto s = std::make_unique<ClockScreen>(FormId::Chart);
    s->addTimer({TimerId::Bounds, "boxed", 1, true, false, [&](Game& g) {
                     ++depth;
                     deepest = std::max(deepest, depth);
                     g.message("inside");
                     --depth;
                 }});
    k.game.install(std::move(s));
    k.host.whileMessage = [](Game& g) { g.tick(TimerId::Bounds); };
    k.game.showModal(FormId::Chart);
    k.game.advanceTo(3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(k.host.messages().size(), 3u);
}

// Our choice: no rule runs while a message box, question, input box or file
// dialog is open, however its tick arrives, so the person reads the outcomes
// in the order they happened. Once the box is answered, each timer that fell
// due meanwhile ticks once, not once for every interval it missed.
TEST(Timers, NoRuleRunsWhileABoxIsOpenAndEachHeldTimerTicksOnceAfter)
{
    struct Way {
        const char* name;
        void (*deliver)(Game&);
        std::vector<Tick> after;  // what ticks once the box is answered
    };
    const Way ways[] = {
        {"tick", [](Game& g) { g.tick(TimerId::Bounds); }, {{"fast", 0}}},
        {"advanceTo", [](Game& g) { g.advanceTo(3000); }, {{"fast", 3000}, {"slow", 3000}}},
        {"runDue", [](Game& g) { g.runDue(3000); }, {{"fast", 3000}, {"slow", 3000}}},
    };
    struct Box {
        const char* name;
        void (*open)(Kernel&);
    };
    const Box boxes[] = {
        {"message", [](Kernel& k) { k.game.message("A box"); }},
        {"question",
         [](Kernel& k) {
             k.host.answers.push_back(true);
             k.game.ask("A question");
         }},
        {"input",
         [](Kernel& k) {
             k.host.inputs.push_back("typed");
             k.game.input("A prompt");
         }},
        {"file dialog",
         [](Kernel& k) {
             k.host.files.push_back("a.wlt");
             k.game.chooseFile(FileMode::Open, "A title", "*.wlt");
         }},
    };
    for (const Way& way : ways)
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(way.name) + " during a " + box.name);
            Kernel k({fast, slow});
            k.create();
            std::size_t ticksInBox = 99;
            std::optional<std::int64_t> wakeInBox = 0;
            auto during = [&](Game& g) {
                way.deliver(g);
                ticksInBox = k.screen->ticks.size();
                wakeInBox = g.nextWake();
            };
            k.host.whileMessage = k.host.whileQuestion = k.host.whileInput =
                k.host.whileFileDialog = during;
            box.open(k);
            EXPECT_EQ(ticksInBox, 0u);
            EXPECT_FALSE(wakeInBox.has_value());  // the desktop's timer sleeps meanwhile
            if (std::string(way.name) == "tick") k.game.tick(TimerId::Bounds);
            else k.game.advanceTo(k.game.now());
            EXPECT_EQ(k.screen->ticks, way.after);
        }
}

// A modal screen is no box: the timers go on while it is shown.
TEST(Timers, TimersGoOnWhileAModalScreenIsShown)
{
    Kernel k({fast});
    k.create();
    k.game.install(std::make_unique<ClockScreen>(FormId::Chart));
    k.host.whileShown = [](Game& g, FormId form) {
        if (form != FormId::Chart) return;
        g.advanceTo(5);
        g.hide(form);
    };
    k.game.showModal(FormId::Chart);
    EXPECT_EQ(k.screen->ticks.size(), 5u);
}

TEST(Timers, ARuleThatMeetsUnreadableTextStopsForThatTickOnly)
{
    int runs = 0;
    Kernel k;
    auto s = std::make_unique<ClockScreen>(FormId::Chart);
    s->addTimer({TimerId::Bounds, "reads", 1, true, false, [&](Game&) {
                     ++runs;
                     throw ReadFailure("cannot read");
                 }});
    k.game.install(std::move(s));
    k.game.showModal(FormId::Chart);
    k.game.advanceTo(3);
    EXPECT_EQ(runs, 3);
}

TEST(Names, AWrongNameFailsLoudlyAndClicksReachOnlyTheScreenInFront)
{
    Kernel k;
    EXPECT_THROW(k.game.setEnabled({FormId::MainScreen, "Command9"}, false), std::logic_error);
    EXPECT_THROW(k.game.setEnabled({FormId::MainScreen, "Text1"}, false), std::logic_error);
    EXPECT_THROW(k.game.setTimerEnabled(TimerId::RecordBookWrite, true), std::logic_error);
    EXPECT_THROW(k.game.screen(FormId::Chart), std::logic_error);
    EXPECT_THROW(k.game.install(std::make_unique<ClockScreen>()),
                 std::logic_error);  // a second screen for the same form

    EXPECT_EQ(k.game.click("Form1.Command1"), Game::Outcome::Unreachable);  // not created yet
    EXPECT_EQ(k.game.setText("Text1", "x"), Game::Outcome::Unreachable);
    k.create();
    EXPECT_EQ(k.game.click("Command1"), Game::Outcome::Done);  // a bare name is the main screen's
    EXPECT_EQ(k.game.click("Form1.Nothing"), Game::Outcome::Unknown);
    EXPECT_EQ(k.game.click("Form7.Command1"), Game::Outcome::Unknown);
    EXPECT_EQ(k.game.setText("Form1.Text1", "abcdef"), Game::Outcome::Done);
    EXPECT_EQ(k.screen->text.text(), "abc");  // cut to the box's length
    k.game.setEnabled({FormId::MainScreen, "Command1"}, false);
    EXPECT_EQ(k.game.click("Command1"), Game::Outcome::Disabled);
}

TEST(Names, ACommandWithoutAHandlerCannotBeInstalled)
{
    struct Bare : Screen {
        Bare() : Screen(FormId::Chart, "")
        {
            static constexpr CommandRow row{"Command1", "EXIT", ""};
            addCommands({&row, 1});
        }
    };
    Kernel k;
    EXPECT_THROW(k.game.install(std::make_unique<Bare>()), std::logic_error);
}

// A start panel for the kernel alone: OPEN shows the main screen as its whole
// work, STEP shows the chart as one step of a longer piece of work, as the
// match day shows its chart, and writes a field after it.
class Panel : public Screen {
public:
    Field& after;
    Panel() : Screen(FormId::StartPanel, ""), after(field(""))
    {
        addCommand({"Open", "OPEN", ""}, [](Game& g) { g.openScreen(FormId::MainScreen); });
        addCommand({"Step", "STEP", ""}, [this](Game& g) {
            g.showModal(FormId::Chart);
            after = "done";
        });
        addCommand({"Later", "LATER", ""}, [](Game&) {}).command->visible = false;
    }
};

struct Resting : Kernel {
    Panel* panel = nullptr;
    ClockScreen* chart = nullptr;
    int rests = 0;
    std::vector<bool> restingWhileShown;  // atRest() inside each showing

    Resting() : Kernel({slow})
    {
        auto p = std::make_unique<Panel>();
        panel = p.get();
        game.install(std::move(p));
        auto c = std::make_unique<ClockScreen>(FormId::Chart);
        c->addTimer(c->timer(TimerId::Bounds, "chartTimer", 1, true, false));
        chart = c.get();
        game.install(std::move(c));
        game.whenAtRest([this](Game& g) {
            ++rests;
            g.tick(TimerId::Scandal);  // a listener's own calls tell no rest again
        });
        host.whileShown = [this](Game& g, FormId f) {
            restingWhileShown.push_back(g.atRest());
            if (f == FormId::Chart) {
                g.tick(TimerId::Bounds);  // a rule ticking inside the step
                g.hide(f);
            }
        };
    }
};

TEST(Rest, ACallRestsWhenItReturnsOrWaitsInTheScreenItOpenedAsItsWholeWork)
{
    const struct {
        const char* what;
        void (*act)(Resting&);
        int rests;
        std::vector<bool> restingWhileShown;
    } cases[] = {
        {"a command that opens a screen",
         [](Resting& r) { r.game.click("UserControl1.Open"); },
         2,
         {true}},
        {"a screen shown as one step of a command",
         [](Resting& r) { r.game.click("UserControl1.Step"); },
         1,
         {false}},
        {"a timer's tick", [](Resting& r) { r.game.tick(TimerId::Scandal); }, 1, {}},
        {"a typed text", [](Resting& r) { r.game.setText("Form1.Text1", "x"); }, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Resting r;
        r.game.showModal(FormId::MainScreen);  // outside any call: tells nothing
        r.game.hide(FormId::MainScreen);
        ASSERT_EQ(r.rests, 0);
        r.restingWhileShown.clear();
        c.act(r);
        EXPECT_EQ(r.rests, c.rests);
        EXPECT_EQ(r.restingWhileShown, c.restingWhileShown);
        EXPECT_TRUE(r.game.atRest());
    }
}

TEST(Rest, ACommandNotOfferedCannotBePressedAndItsComingIsTold)
{
    Resting r;
    const Control later{FormId::StartPanel, "Later"};
    EXPECT_EQ(r.game.click("UserControl1.Later"), Game::Outcome::Hidden);
    EXPECT_FALSE(r.game.commandShown(later));
    const auto flags = r.game.flagChanges();
    r.game.setVisible(later, true);
    r.game.setVisible(later, true);  // no change, no notice
    EXPECT_EQ(r.game.click("UserControl1.Later"), Game::Outcome::Done);
    EXPECT_GT(r.game.flagChanges(), flags);
}

TEST(ScreenState, ARestoredScreenTicksInTheSamePhaseWithTheSameFlagsAndNoSetUp)
{
    Kernel a({five, slow, off});
    a.create();
    a.game.advanceTo(1234);
    a.game.setTimerEnabled(TimerId::StrikeRate, true);  // due at 1238
    a.game.setEnabled({FormId::MainScreen, "Command1"}, false);
    a.game.advanceTo(1236);
    const Game::ScreenState state = a.game.screenState(FormId::MainScreen);

    Kernel b({five, slow, off});
    b.game.advanceTo(40);  // another program, another clock
    b.game.restoreScreen(FormId::MainScreen, state);
    EXPECT_TRUE(b.game.created(FormId::MainScreen));
    EXPECT_FALSE(b.game.shown(FormId::MainScreen));
    EXPECT_FALSE(b.game.commandEnabled({FormId::MainScreen, "Command1"}));
    EXPECT_EQ(b.game.screenState(FormId::MainScreen), state);

    a.screen->ticks.clear();
    a.game.advanceTo(a.game.now() + 700);
    b.game.advanceTo(b.game.now() + 700);
    ASSERT_EQ(a.screen->ticks.size(), b.screen->ticks.size());
    for (std::size_t i = 0; i < a.screen->ticks.size(); ++i) {
        EXPECT_EQ(a.screen->ticks[i].timer, b.screen->ticks[i].timer) << i;
        EXPECT_EQ(a.screen->ticks[i].at - 1236, b.screen->ticks[i].at - 40) << i;
    }
    EXPECT_THROW(b.game.restoreScreen(FormId::MainScreen, state), std::logic_error);  // exists
}

TEST(ScreenState, ADiscardedScreenIsAsNewAtItsNextShowing)
{
    Kernel k({five});
    k.create();
    k.game.setEnabled({FormId::MainScreen, "Command1"}, false);
    k.game.hide(FormId::MainScreen);
    k.game.discard(FormId::MainScreen);
    EXPECT_FALSE(k.game.created(FormId::MainScreen));
    EXPECT_TRUE(k.game.commandEnabled({FormId::MainScreen, "Command1"}));
    EXPECT_EQ(k.ticksUpTo(50).size(), 0u);  // its timers stopped
    k.create();
    EXPECT_EQ(k.ticksUpTo(55).size(), 1u);                               // and start afresh
    EXPECT_THROW(k.game.discard(FormId::MainScreen), std::logic_error);  // shown
}

}  // namespace
}  // namespace wt
