#include "matchday/CareerEnd.h"

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "matchday/MatchDay.h"
#include "sheet/Numbers.h"
#include "sheet/Tolerant.h"

namespace wt {
namespace {

// Nothing enables NEXT MATCH again: the closing message sends the user to
// reload the page.
void endCareer(Game& game, Ending why, const char* cause, const char* refresh)
{
    recordEnd(game, why);
    game.message(cause);
    game.hide(FormId::MainScreen);
    game.setEnabled(MainScreen::kNextMatch, false);
    game.message(refresh);
}

void accident(Game& game, Tolerant& t)
{
    int draw = 0;
    t.step([&] { draw = game.chance().roll(20000); });
    if (t.test([&] { return textEquals(formatInt(draw), "1"); }))
        endCareer(game, Ending::Accident, "Your player has been killed in a freak car accident!",
                  "You have to Refresh Internet Explorer if you want to play again!");
}

// Four presses make a selection period, counted whether or not an innings was
// played; a period of 60 runs or fewer costs the player his place next time
// and happiness now.
void selectionReview(Game& game, Tolerant& t, const DayContext& day)
{
    PlayerSheet& s = game.sheet();
    t.step([&] { s.selected.setInt(add16(readInt16(s.selected), 1)); });
    if (!t.test([&] { return textEquals(s.selected, "4"); })) return;

    t.step([&] { s.selected = "0"; });
    if (t.test([&] { return readDouble(s.sruns) <= 60; })) {
        game.message("Your player has not been selected for the next match!");
        // On a played day this replaces whatever the event did to happiness.
        if (day.played) t.step([&] { s.happy.setInt(sub16(day.happyMinus5, 5)); });
        else t.step([&] { s.happy.setInt(sub16(readInt16(s.happy), 10)); });
    }
    t.step([&] { s.sruns = "0"; });
}

}  // namespace

void retirementCheck(Game& game, Tolerant& t, DayContext& day)
{
    if (!day.played) return;
    if (t.test([&] { return readDouble(game.sheet().fitness) <= 0; })) {
        endCareer(game, Ending::ForcedRetirement,
                  "Your player has been forced to retire due to injury!",
                  "You have to refresh Internet Explorer if you want to play again!");
        game.setTimerEnabled(TimerId::ValueAndHonours, false);
    }
}

void tailChecks(Game& game, Tolerant& t, DayContext& day)
{
    accident(game, t);
    selectionReview(game, t, day);
}

}  // namespace wt
