#include "screens/Timers.h"

#include "records/RecordsScreen.h"
#include "rules/StandingRules.h"
#include "storage/Scenario.h"

namespace wt {

const std::vector<TimerDef>& timerTable()
{
    // Creation order: timers due in the same millisecond tick in this order.
    static const std::vector<TimerDef> table = {
        {TimerId::Timer1, FormId::Form1, "Timer1", 1, true, true, boundsRule},
        {TimerId::averagee, FormId::Form1, "averagee", 1, true, true, bankruptcyRule},
        {TimerId::Timer2, FormId::Form1, "Timer2", 300, true, false, scandalRule},
        {TimerId::Timer5, FormId::Form1, "Timer5", 1000, true, false, valueAndHonoursRule},
        {TimerId::Timer6, FormId::Form1, "Timer6", 1, false, true, strikeRateRule},
        {TimerId::Timer7, FormId::Form1, "Timer7", 1, false, true, goalCheck},
        // The record book's write only has work when the book changed or the
        // file changed outside; the desktop host wakes it on a change of the
        // file too (RecordBookWatch), so it need not poll every 5 ms.
        {TimerId::RecordsTimer1, FormId::Form2, "Timer1", 5, true, true, recordBookWrite},
    };
    return table;
}

const TimerDef& timerDef(TimerId id) { return timerTable()[static_cast<std::size_t>(id)]; }

}  // namespace wt
