#include "rules/StandingRules.h"

#include <algorithm>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "game/Readable.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

// None of these rules is error-tolerant: a field they cannot read stops the
// rule for that tick (the game's dispatcher catches the failure), and the
// next tick meets the same text again, so an odd text is never acted on.
//
// Every rule that ends a career or moves a stage shows its message before it
// changes what stops it from firing again (its timer, its stage field). While
// the rule waits in that box the game delivers no tick of the same timer to
// it, so each of these effects happens once.

namespace wt {

// Popularity and happiness stay within 5..100; unhappiness costs skill.
// Both tests of a field use the value read at the start, and happiness goes
// straight back to 5, so one fall to 0 or below costs 20 skill once.
void boundsRule(Game& game)
{
    PlayerSheet& s = game.sheet();
    const int p = readInt16(s.pop);
    const int h = readInt16(s.happy);
    if (p >= 100) s.pop = "100";
    if (p <= 0) s.pop = "5";
    if (h >= 100) s.happy = "100";
    if (h <= 0) {
        s.happy = "5";
        s.skill.setDouble(readDouble(s.skill) - 20);
    }
}

// Wealth above 0, however small, is not bankruptcy.
void bankruptcyRule(Game& game)
{
    if (readDouble(game.sheet().money) > 0) return;
    recordEnd(game, Ending::Bankruptcy);
    game.message("YOU ARE BANKRUPT!!!", "BAD LUCK", Icon::Error);
    game.hide(FormId::MainScreen);
    game.setTimerEnabled(TimerId::Bankruptcy, false);
    game.setEnabled(MainScreen::kNextMatch, false);
    game.message("You have to exit out of internet explorer and re-enter willowtide!");
}

namespace {

// A sacking leaves the wealth at nothing; the bankruptcy rule ends the
// career on its next tick.
void sack(Game& game, Ending why, const char* finding)
{
    recordEnd(game, why);
    game.message(finding);
    game.message("You have been sacked!");
    game.sheet().money = "0";
    game.setTimerEnabled(TimerId::Scandal, false);
}

}  // namespace

// Both draws are made on every tick, whatever the flags, and both findings
// are checked in the same tick.
void scandalRule(Game& game)
{
    Chance& chance = game.chance();
    chance.reseed();
    // A draw is whole, so it is compared as a number rather than written out.
    const int d1 = chance.roll(350);
    const int d2 = chance.roll(350);
    PlayerSheet& s = game.sheet();
    if (textEquals(s.bkr, "1") && d1 == 23)
        sack(game, Ending::MatchFixing, "Your player has been found guilty of match fixing!!");
    if (textEquals(s.ondrugs, "1") && d2 == 34)
        sack(game, Ending::Drugs, "Your player has been found guilty of taking drugs!");
}

namespace {

struct Milestone {
    double runs;
    const char* stageBefore;
    const char* stageAfter;
    const char* figure;
};

// Each stage test reads the stage afresh, so a player far past several
// thresholds passes them one after the other in the same tick.
constexpr Milestone kMilestones[] = {
    {1000, "0", "1", "1000"},
    {5000, "1", "2", "5000"},
    {10000, "2", "3", "10000"},
};

}  // namespace

void valueAndHonoursRule(Game& game)
{
    PlayerSheet& s = game.sheet();

    if (readDouble(s.fitness) <= 20)
        for (int i = 0; i < 5; ++i) game.beep();

    // The sum runs left to right in 16 bits.
    std::int16_t v = add16(readInt16(s.pop), readInt16(s.happy));
    v = sub16(v, 100);
    v = add16(v, readInt16(s.average));
    v = sub16(v, readInt16(s.matches));
    s.value.setInt(v);
    // The value is compared as text: anything ordering at or before "0" (a
    // minus sign first, or "0" itself) is 0 or negative.
    if (textOrder(s.value, "0") <= 0) s.value = "20";

    // Read once: when captaincy and the World XI come in the same tick, both
    // write the same raised figures, so the player gains 20 once.
    const std::int16_t p2 = add16(readInt16(s.pop), 20);
    const std::int16_t h2 = add16(readInt16(s.happy), 20);

    if (textEquals(s.myskilll, "0") && readDouble(s.skill) >= 1600) {
        game.message("Your player has been promoted to Captain of the team!");
        s.happy.setInt(h2);
        s.pop.setInt(p2);
        s.myskilll = "4";
        game.appendHistory(s.namess.text() + " has been promoted to captain");
    }
    if (textEquals(s.myskilll, "4") && readDouble(s.skill) >= 2200) {
        game.message("Your player has been selected in the World 11 Team!");
        s.happy.setInt(h2);
        s.pop.setInt(p2);
        s.myskilll = "9";
        game.appendHistory(s.namess.text() + " has been selected in the World 11");
    }

    for (const Milestone& m : kMilestones) {
        if (readDouble(s.runs) >= m.runs && textEquals(s.well, m.stageBefore)) {
            game.message("That is " + readable(s.namess.text()) + "'s " + m.figure + " runs!");
            s.well = m.stageAfter;
            game.appendHistory(s.namess.text() + " get his " + m.figure + "th run");
        }
    }
}

// Runs per hundred balls. While the career balls total is 0 or below there
// is no rate to show (a fast innings can face no balls, or fewer than none),
// so the strike rate keeps its text until the total is above 0. A rate past
// the 16-bit range (many runs from a handful of balls) is shown at the
// range's end, where the record book and the player file can still read it.
// Runs and balls are read as whole numbers halves to even like every whole
// figure, but without the 16-bit limit, so a career past 32767 runs or balls
// keeps its strike rate up to date instead of freezing it.
void strikeRateRule(Game& game)
{
    PlayerSheet& s = game.sheet();
    const std::int64_t runs = readWhole(s.runs);
    const std::int64_t balls = readWhole(s.balls);
    if (balls <= 0) return;
    const double rate = roundHalfEven(static_cast<double>(runs) / balls * 100);
    s.sr.setInt(static_cast<std::int64_t>(std::clamp(rate, -32768.0, 32767.0)));
}

}  // namespace wt

namespace wt {

std::vector<TimerDef> mainScreenTimers()
{
    return {
        {TimerId::Bounds, "Timer1", 1, true, true, boundsRule},
        {TimerId::Bankruptcy, "averagee", 1, true, true, bankruptcyRule},
        {TimerId::Scandal, "Timer2", 300, true, false, scandalRule},
        {TimerId::ValueAndHonours, "Timer5", 1000, true, false, valueAndHonoursRule},
        {TimerId::StrikeRate, "Timer6", 1, false, true, strikeRateRule},
        {TimerId::GoalCheck, "Timer7", 1, false, true, goalCheck},
    };
}

}  // namespace wt
