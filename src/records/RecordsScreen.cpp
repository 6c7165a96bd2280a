#include "records/RecordsScreen.h"

#include "screens/Game.h"

namespace wt {

RecordsScreen::RecordsScreen(std::uint64_t*) : Screen(FormId::Form2, kCaption)
{
    int index = 0;
    for (const TimerDef& t : timerTable()) {
        if (t.form == FormId::Form2) add({.name = t.name, .kind = Kind::Timer, .timer = index});
        ++index;
    }
}

void recordBookWrite(Game&) {}

}  // namespace wt
