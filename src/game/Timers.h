#pragma once
// The game's timers by what their rules do. Each is declared by the screen
// it belongs to (its name there, its interval, its rule); the scheduler
// keeps them in the order the screens declare them, which is the order in
// which timers due in the same millisecond tick.
#include <array>
#include <cstddef>
#include <functional>

#include "sheet/EnumList.h"

namespace wt {

class Game;

enum class TimerId {
    Bounds,           // the main screen's Timer1: popularity and happiness stay in bounds
    Bankruptcy,       // averagee
    Scandal,          // Timer2
    ValueAndHonours,  // Timer5
    StrikeRate,       // Timer6
    GoalCheck,        // Timer7: the scenario's goal
    RecordBookWrite,  // the record book's Timer1
};
inline constexpr std::array kAllTimers = {
    TimerId::Bounds,     TimerId::Bankruptcy, TimerId::Scandal,         TimerId::ValueAndHonours,
    TimerId::StrikeRate, TimerId::GoalCheck,  TimerId::RecordBookWrite,
};
// The scheduler finds a timer by its id in a table of this size.
inline constexpr std::size_t kTimerCount = kAllTimers.size();
static_assert(inEnumOrder(kAllTimers), "kAllTimers lists every timer once, in TimerId's order");

struct TimerDef {
    TimerId id;
    const char* name;  // as the game names it on its screen ("Timer1")
    int intervalMs;
    bool enabledAtCreation;
    // A rule that only reacts to the sheet: ticking it again while nothing
    // changed does nothing, so a host may let it sleep until a change.
    bool reactive;
    std::function<void(Game&)> rule;
};

}  // namespace wt
