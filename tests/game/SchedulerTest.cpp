// The timer table against a plain loop. The scheduler passes over the ticks
// of reactive rules while the sheet stands still and settles the sleepers
// late; the loop here does neither: every millisecond, every enabled timer
// due then ticks, in table order. On random timer sets both must tell the
// same story: the same rules doing the same things at the same moments, and
// each timer as far from its next tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/MemoryDisk.h"
#include "support/RecordingHost.h"

namespace wt {
namespace {

constexpr int kFields = 6;

// What a rule sees and touches: numbered fields and the timers' flags.
class World {
public:
    virtual ~World() = default;
    virtual int get(int field) const = 0;
    virtual void set(int field, int value) = 0;
    virtual bool enabled(std::size_t timer) const = 0;
    virtual void setEnabled(std::size_t timer, bool on) = 0;
    virtual std::int64_t now() const = 0;
};

struct TimerPlan {
    int interval;
    bool enabledAtCreation;
    bool reactive;
    int from, to, seed;   // the fields a rule reads and writes, and its own number
    std::size_t toggles;  // the timer a counting rule switches now and then
};

// A counting rule moves its field on every tick and now and then switches a
// timer; a reactive rule writes one field from another, so ticking it again
// on a sheet that has not changed does nothing, as a reactive rule must.
void runRule(const TimerPlan& r, World& w, std::vector<std::string>& log, std::size_t self)
{
    const std::string at = "@" + std::to_string(w.now()) + " t" + std::to_string(self);
    if (!r.reactive) {
        const int v = (w.get(r.to) + r.seed) % 1000;
        w.set(r.to, v);
        log.push_back(at + " counts " + std::to_string(v));
        if (v % 5 == 0) {
            w.setEnabled(r.toggles, !w.enabled(r.toggles));
            log.push_back(at + " switches t" + std::to_string(r.toggles));
        }
        return;
    }
    const int v = (w.get(r.from) * 3 + r.seed) % 17;
    if (w.get(r.to) == v) return;
    w.set(r.to, v);
    log.push_back(at + " sets " + std::to_string(v));
}

std::vector<TimerPlan> randomPlans(std::mt19937& rng)
{
    static constexpr int kIntervals[] = {1, 1, 2, 3, 4, 5, 7, 10, 13, 50, 300};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<TimerPlan> plans(static_cast<std::size_t>(1 + pick(static_cast<int>(kTimerCount))));
    for (TimerPlan& s : plans) {
        s.interval = kIntervals[pick(static_cast<int>(std::size(kIntervals)))];
        s.enabledAtCreation = pick(4) != 0;
        s.reactive = pick(2) == 0;
        s.from = pick(kFields);
        s.to = (s.from + 1 + pick(kFields - 1)) % kFields;  // never the field it reads
        s.seed = 1 + pick(40);
        s.toggles = static_cast<std::size_t>(pick(static_cast<int>(plans.size())));
    }
    return plans;
}

// The game, with the timers on a screen of their own.
class GameWorld : public World {
public:
    explicit GameWorld(const std::vector<TimerPlan>& plans) : plans_(plans)
    {
        host_.game = &game_;
        auto screen = std::make_unique<Screen>(FormId::MainScreen, "Timers");
        names_.reserve(plans.size());  // the timers keep pointers to the names
        for (std::size_t i = 0; i < plans.size(); ++i) {
            names_.push_back("t" + std::to_string(i));
            screen->addTimer({kAllTimers[i], names_.back().c_str(), plans[i].interval,
                              plans[i].enabledAtCreation, plans[i].reactive,
                              [this, i](Game&) { runRule(plans_[i], *this, log, i); }});
        }
        game_.install(std::move(screen));
        for (int f = 0; f < kFields; ++f) set(f, 0);
        game_.showModal(FormId::MainScreen);
    }
    int get(int field) const override { return std::stoi((game_.sheet().*member(field)).text()); }
    void set(int field, int value) override
    {
        game_.sheet().*member(field) = std::to_string(value);
    }
    bool enabled(std::size_t timer) const override { return game_.timerEnabled(kAllTimers[timer]); }
    void setEnabled(std::size_t timer, bool on) override
    {
        game_.setTimerEnabled(kAllTimers[timer], on);
    }
    std::int64_t now() const override { return game_.now(); }
    void advanceTo(std::int64_t t) { game_.advanceTo(t); }
    // Each enabled timer's distance to its next tick.
    std::vector<std::int64_t> dueIn() const
    {
        std::vector<std::int64_t> r;
        for (const auto& t : game_.screenState(FormId::MainScreen).timers)
            r.push_back(t.enabled ? t.dueIn : -1);
        return r;
    }

    std::vector<std::string> log;

private:
    static Field PlayerSheet::*member(int field)
    {
        return PlayerSheet::fields()[static_cast<std::size_t>(field)].member;
    }

    std::vector<TimerPlan> plans_;
    std::vector<std::string> names_;
    test::RecordingHost host_;
    test::MemoryDisk disk_;
    Game game_{host_, disk_};
};

// The plain loop.
class Reference : public World {
public:
    explicit Reference(const std::vector<TimerPlan>& plans) : plans_(plans)
    {
        for (const TimerPlan& s : plans) timers_.push_back({s.enabledAtCreation, s.interval});
    }
    int get(int field) const override { return fields_[static_cast<std::size_t>(field)]; }
    void set(int field, int value) override { fields_[static_cast<std::size_t>(field)] = value; }
    bool enabled(std::size_t timer) const override { return timers_[timer].enabled; }
    void setEnabled(std::size_t timer, bool on) override
    {
        Timer& t = timers_[timer];
        if (on && !t.enabled) t.nextDue = now_ + plans_[timer].interval;
        t.enabled = on;
    }
    std::int64_t now() const override { return now_; }
    void advanceTo(std::int64_t target)
    {
        while (now_ < target) {
            ++now_;
            for (std::size_t i = 0; i < timers_.size(); ++i) {
                Timer& t = timers_[i];
                if (!t.enabled || t.nextDue != now_) continue;
                t.nextDue += plans_[i].interval;
                runRule(plans_[i], *this, log, i);
            }
        }
    }
    std::vector<std::int64_t> dueIn() const
    {
        std::vector<std::int64_t> r;
        for (const Timer& t : timers_) r.push_back(t.enabled ? t.nextDue - now_ : -1);
        return r;
    }

    std::vector<std::string> log;

private:
    struct Timer {
        bool enabled;
        std::int64_t nextDue;
    };
    std::vector<TimerPlan> plans_;
    std::vector<Timer> timers_;
    std::vector<int> fields_ = std::vector<int>(kFields, 0);
    std::int64_t now_ = 0;
};

TEST(Scheduler, TellsTheSameStoryAsAPlainLoopOnRandomTimerSets)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 rng(seed);
        const std::vector<TimerPlan> plans = randomPlans(rng);
        GameWorld game(plans);
        Reference plain(plans);
        std::int64_t t = 0;
        for (int stretch = 0; stretch < 12; ++stretch) {
            // Stretches of any length, and between them what a person or a
            // host does: a field typed, a timer switched.
            t += 1 + static_cast<std::int64_t>(rng() % 400);
            game.advanceTo(t);
            plain.advanceTo(t);
            ASSERT_EQ(game.log, plain.log) << "seed " << seed << " at " << t;
            ASSERT_EQ(game.dueIn(), plain.dueIn()) << "seed " << seed << " at " << t;
            for (int f = 0; f < kFields; ++f)
                ASSERT_EQ(game.get(f), plain.get(f)) << "seed " << seed;
            const int poke = static_cast<int>(rng() % kFields);
            const int value = static_cast<int>(rng() % 17);
            game.set(poke, value);
            plain.set(poke, value);
            if (rng() % 3 == 0) {
                const std::size_t timer = rng() % plans.size();
                const bool on = rng() % 2 == 0;
                game.setEnabled(timer, on);
                plain.setEnabled(timer, on);
            }
        }
    }
}

}  // namespace
}  // namespace wt
