#pragma once
// The timer table and its clock. Timers join in the order the screens
// declare them; a timer runs only while it is enabled and its screen exists,
// and a tick that falls due while its rule still runs (waiting in one of its
// boxes) is not delivered to it. While any box is open no tick is delivered
// at all: the rules wait until it is answered.
//
// Two ways to drive it: the virtual clock (advanceTo: every enabled timer
// ticks at its interval, timers due in the same millisecond in table order;
// a reactive rule's ticks on a sheet unchanged since its last are passed
// over, as they would do nothing)
// for the scripted player and the tests, and the real clock (runDue and
// nextWake: each due timer once, a reactive rule only after a change) for
// the desktop program.
//
// Settle first. The virtual clock puts off moving the sleeping reactive
// timers past the ticks it passed over (pending_), since most ticks change
// nothing. So every member that reads or changes a timer's state (start,
// stop, setEnabled, restore, boxesAnswered, the clock's own loop) first
// settles what is pending, and dueIn works out the settled value without
// moving anything: whatever it is asked, the table answers as a plain loop
// that delivered every tick would. A new member that touches the entries
// starts with settle() too. tests/game/SchedulerTest.cpp holds that plain
// loop and compares the two on random timer sets.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/Forms.h"
#include "game/Timers.h"

namespace wt {

class Game;

class Scheduler {
public:
    // A timer of `form`, after those already added.
    void add(FormId form, TimerDef timer);
    bool has(TimerId id) const { return index_[slot(id)] >= 0; }

    // The form was created: each of its timers starts afresh, enabled as
    // declared and first due one interval from now.
    void start(FormId form);
    // The form was discarded: its timers stop and forget their state.
    void stop(FormId form);

    std::int64_t now() const { return now_; }
    FormId form(TimerId id) const { return entry(id).form; }
    const TimerDef& def(TimerId id) const { return entry(id).def; }
    bool enabled(TimerId id) const { return entry(id).enabled; }
    bool running(TimerId id) const { return entry(id).running; }
    // Enabling starts the interval afresh from now. True when the flag changed.
    bool setEnabled(TimerId id, bool enabled);
    // How far a live timer is from its next tick (0 to its interval: 0 for
    // one due now whose tick has not been delivered yet), so a later game
    // can pick the timer up in the same phase.
    std::int64_t dueIn(TimerId id) const;
    // A timer of a form just started, set as an earlier game left it: its
    // flag, and its next tick dueIn from now (kept within 0 to its interval).
    void restore(TimerId id, bool enabled, std::int64_t dueIn);

    // The last open box was answered: every timer that fell due meanwhile
    // is due now, once (not once for each interval it missed).
    void boxesAnswered();

    // One tick to a timer, delivered only if it is live and not running, and
    // no box is open.
    void tick(TimerId id, Game& game);
    void advanceTo(std::int64_t target, Game& game);
    void runDue(std::int64_t now, Game& game);
    std::optional<std::int64_t> nextWake(std::uint64_t changes) const;

private:
    struct Entry {
        // What the clock's loop looks at, together at the front.
        std::int64_t nextDue = 0;
        std::uint64_t seenChanges = ~std::uint64_t{0};
        bool formExists = false;
        bool enabled = false;
        bool running = false;
        bool reactive = false;  // def.reactive
        FormId form;
        TimerDef def;
    };
    static std::size_t slot(TimerId id) { return static_cast<std::size_t>(id); }
    Entry& entry(TimerId id);
    const Entry& entry(TimerId id) const;
    bool live(const Entry& e) const { return e.enabled && e.formExists; }
    void deliver(Entry& e, Game& game);
    // Passing the sleepers over, put off until it matters.
    struct Pending {
        std::int64_t moment;    // the tick that runs (or the stretch's end, plus one)
        std::size_t runs;       // the timer that runs then, by table order
        std::uint64_t changes;  // the sheet as it was: the sleepers are those that saw it
    };
    std::int64_t settledDue(std::size_t i) const;
    void settle();

    std::vector<Entry> timers_;  // table order
    std::array<int, kTimerCount> index_ = [] {
        std::array<int, kTimerCount> a{};
        a.fill(-1);
        return a;
    }();
    std::int64_t now_ = 0;
    std::optional<Pending> pending_;
    // The timers that are not reactive, in table order, and the sheet's
    // change count at which every reactive timer was last found asleep:
    // while it stands, the loop need look at the others alone.
    std::vector<std::size_t> steady_;
    std::optional<std::uint64_t> allAsleepAt_;
};

}  // namespace wt
