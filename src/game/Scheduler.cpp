#include "game/Scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/Game.h"
#include "sheet/Errors.h"

namespace wt {
namespace {

// Clears a flag when a scope ends, however it ends.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};

}  // namespace

void Scheduler::add(FormId form, TimerDef timer)
{
    if (has(timer.id))
        throw std::logic_error(std::string("timer ") + timer.name + " of " +
                               std::string(formName(form)) + " is declared twice");
    index_[slot(timer.id)] = static_cast<int>(timers_.size());
    const bool reactive = timer.reactive;
    if (!reactive) steady_.push_back(timers_.size());
    timers_.push_back(Entry{.reactive = reactive, .form = form, .def = std::move(timer)});
    allAsleepAt_.reset();
}

Scheduler::Entry& Scheduler::entry(TimerId id)
{
    const int i = index_[slot(id)];
    if (i < 0) throw std::logic_error("no screen declares timer " + std::to_string(slot(id)));
    return timers_[static_cast<std::size_t>(i)];
}

const Scheduler::Entry& Scheduler::entry(TimerId id) const
{
    return const_cast<Scheduler*>(this)->entry(id);
}

void Scheduler::start(FormId form)
{
    settle();
    allAsleepAt_.reset();
    for (Entry& e : timers_) {
        if (e.form != form) continue;
        e.formExists = true;
        e.enabled = e.def.enabledAtCreation;
        e.running = false;
        e.nextDue = now_ + e.def.intervalMs;
        e.seenChanges = ~std::uint64_t{0};
    }
}

void Scheduler::stop(FormId form)
{
    settle();
    allAsleepAt_.reset();
    for (Entry& e : timers_) {
        if (e.form != form) continue;
        e.formExists = false;
        e.enabled = false;
        e.running = false;
        e.nextDue = 0;
        e.seenChanges = ~std::uint64_t{0};
    }
}

bool Scheduler::setEnabled(TimerId id, bool enabled)
{
    settle();
    allAsleepAt_.reset();
    Entry& e = entry(id);
    if (e.enabled == enabled) return false;
    e.enabled = enabled;
    if (enabled) {
        e.nextDue = now_ + e.def.intervalMs;
        e.seenChanges = ~std::uint64_t{0};
    }
    return true;
}

std::int64_t Scheduler::dueIn(TimerId id) const
{
    const Entry& e = entry(id);
    const auto i = static_cast<std::size_t>(index_[slot(id)]);
    return std::clamp<std::int64_t>(settledDue(i) - now_, 0, e.def.intervalMs);
}

void Scheduler::restore(TimerId id, bool enabled, std::int64_t dueIn)
{
    settle();
    allAsleepAt_.reset();
    Entry& e = entry(id);
    e.enabled = enabled;
    e.running = false;
    e.nextDue = now_ + std::clamp<std::int64_t>(dueIn, 0, e.def.intervalMs);
    e.seenChanges = ~std::uint64_t{0};
}

void Scheduler::boxesAnswered()
{
    settle();
    for (Entry& e : timers_)
        if (live(e) && e.nextDue < now_) e.nextDue = now_;
}

void Scheduler::deliver(Entry& e, Game& game)
{
    if (!live(e) || e.running || game.boxOpen()) return;
    game.asCall([&] {
        Running guard(e.running);
        try {
            e.def.rule(game);
        } catch (const GameError&) {
            // A rule that meets text it cannot read stops for this tick.
        }
        e.seenChanges = game.changes();
    });
}

void Scheduler::tick(TimerId id, Game& game) { deliver(entry(id), game); }

// A reactive rule whose sheet has not changed since its last tick would do
// nothing, so the loop leaves it out: its ticks are passed over up to the
// moment something else runs, each sleeping timer moving to its first tick
// at or after that moment. A tick due at that very moment is passed over
// too when its timer comes before the one that runs in the table (it would
// run first, before any change).
//
// Passing over is put off, since most ticks change nothing: the moment and
// the timer that runs are noted (pending_), and the sleepers move only when
// that tick changed the sheet (they wake), when anything else asks for or
// sets a timer, and at the end of the stretch. Moving later to a later
// moment gives what moving at every tick would have given.
std::int64_t Scheduler::settledDue(std::size_t i) const
{
    const Entry& e = timers_[i];
    if (!pending_ || !live(e) || e.running || !e.def.reactive ||
        e.seenChanges != pending_->changes || e.nextDue > pending_->moment)
        return e.nextDue;
    const std::int64_t moment = pending_->moment, interval = e.def.intervalMs;
    std::int64_t due = e.nextDue;
    if (due < moment)
        due = interval == 1 ? moment : due + (moment - due + interval - 1) / interval * interval;
    if (due == moment && i < pending_->runs) due += interval;
    return due;
}

void Scheduler::settle()
{
    if (!pending_) return;
    for (std::size_t i = 0; i < timers_.size(); ++i) timers_[i].nextDue = settledDue(i);
    pending_.reset();
}

void Scheduler::advanceTo(std::int64_t target, Game& game)
{
    if (game.boxOpen()) {  // the clock goes on; the rules wait for the box
        now_ = std::max(now_, target);
        return;
    }
    settle();
    // However the stretch ends, the sleepers stand where they would.
    struct Settled {
        Scheduler& s;
        ~Settled() { s.settle(); }
    } settled{*this};
    for (;;) {
        const std::uint64_t changes = game.changes();
        std::size_t next = timers_.size();
        auto consider = [&](std::size_t i) {
            const Entry& e = timers_[i];
            if (e.nextDue > target || !live(e) || e.running) return;
            if (next == timers_.size() || e.nextDue < timers_[next].nextDue) next = i;
        };
        if (allAsleepAt_ == changes) {
            for (std::size_t i : steady_) consider(i);
        } else {
            bool allAsleep = true;
            for (std::size_t i = 0; i < timers_.size(); ++i) {
                const Entry& e = timers_[i];
                if (e.reactive && e.seenChanges == changes) continue;  // asleep
                if (e.reactive && live(e) && !e.running) allAsleep = false;
                consider(i);
            }
            if (allAsleep) allAsleepAt_ = changes;
        }
        if (next == timers_.size()) break;
        Entry& e = timers_[next];
        // Sleepers not yet moved since an earlier tick move as they would
        // have moved before this one.
        if (pending_ && pending_->changes != changes) settle();
        pending_ = Pending{e.nextDue, next, changes};
        now_ = std::max(now_, e.nextDue);
        e.nextDue += e.def.intervalMs;
        deliver(e, game);
        if (game.changes() != changes) settle();  // the sleepers wake
    }
    settle();
    pending_ = Pending{target + 1, 0, game.changes()};  // settled on the way out
    now_ = std::max(now_, target);
}

void Scheduler::runDue(std::int64_t now, Game& game)
{
    now_ = std::max(now_, now);
    if (game.boxOpen()) return;
    for (Entry& e : timers_) {
        if (!live(e) || e.running || e.nextDue > now_) continue;
        e.nextDue = now_ + e.def.intervalMs;
        if (e.def.reactive && e.seenChanges == game.changes()) continue;
        deliver(e, game);
    }
}

std::optional<std::int64_t> Scheduler::nextWake(std::uint64_t changes) const
{
    std::optional<std::int64_t> wake;
    for (const Entry& e : timers_) {
        if (!live(e) || e.running) continue;
        if (e.def.reactive && e.seenChanges == changes) continue;
        if (!wake || e.nextDue < *wake) wake = e.nextDue;
    }
    return wake;
}

}  // namespace wt
