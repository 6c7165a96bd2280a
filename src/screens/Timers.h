#pragma once
// The game's timers, in creation order. A tick that falls due while the same
// rule still runs (waiting in one of its boxes) is not delivered to it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "screens/Forms.h"

namespace wt {

class Game;

enum class TimerId { Timer1, averagee, Timer2, Timer5, Timer6, Timer7, RecordsTimer1 };

struct TimerDef {
    TimerId id;
    FormId form;
    const char* name;       // as the game names it on its screen
    int intervalMs;
    bool enabledAtCreation;
    // A rule that only reacts to the sheet: ticking it again while nothing
    // changed does nothing, so a desktop host may let it sleep until a change.
    bool reactive;
    void (*rule)(Game&);
};

const std::vector<TimerDef>& timerTable();
const TimerDef& timerDef(TimerId id);

}  // namespace wt
