#include "matchday/MatchDay.h"

#include <cstdint>
#include <string_view>

#include "game/Game.h"
#include "matchday/CareerEnd.h"
#include "matchday/Innings.h"
#include "matchday/OffFieldEvents.h"
#include "sheet/Numbers.h"
#include "sheet/Tolerant.h"

namespace wt {
namespace {

constexpr int kNotOutDraw = 20;  // a not-out on a roll of 1
constexpr int kDeclineFromMatches = 100;
constexpr int kDecline = 100;
constexpr int kBatWear = 10;

// The salary ladder: the ladder skill picks the row, and a salary that
// reaches the row's threshold makes the player happier. A lower salary, or a
// ladder skill below 0, changes nothing.
struct LadderRow {
    int from;  // ladder skill
    int threshold;
};
constexpr LadderRow kSalaryLadder[] = {
    {1800, 300}, {1400, 200}, {800, 100}, {500, 70}, {100, 50}, {0, 30},
};
constexpr int kLadderReward = 20;

// Nine birthdays in a career, none after the 50th match.
constexpr std::string_view kBirthdays[] = {"10", "15", "20", "24", "28", "32", "40", "44", "50"};

const LadderRow* ladderRow(std::int64_t skill)
{
    for (const LadderRow& row : kSalaryLadder)
        if (skill >= row.from) return &row;
    return nullptr;
}

// Bat wear, salary, match count and birthdays, the innings, the event, the
// closing statistics and the retirement check.
void playedDay(Game& game, Tolerant& t, DayContext& day, std::int64_t ladderSkill)
{
    PlayerSheet& s = game.sheet();

    t.step([&] { s.bat.setInt(sub16(readInt16(s.bat), kBatWear)); });

    // Paid in full even beyond 16 bits (real); the ladder reads it whole.
    t.step([&] { s.money.setDouble(readDouble(s.money) - readDouble(s.Text1)); });
    int salary = 0;
    t.step([&] { salary = readInt16(s.Text1); });
    const LadderRow* row = ladderRow(ladderSkill);
    if (row && t.test([&] { return salary >= row->threshold; }))
        t.step([&] { s.happy.setInt(add16(readInt16(s.happy), kLadderReward)); });

    t.step([&] { s.matches.setDouble(readDouble(s.matches) + 1); });
    for (std::string_view birthday : kBirthdays) {
        if (t.test([&] { return textEquals(s.matches, birthday); }))
            t.step([&] { s.age.setDouble(readDouble(s.age) + 1); });
    }

    playInnings(game, t, day);
    t.step([&] { offFieldEvent(game, t, day); });
    closeInnings(game, t, day);
    t.step([&] { retirementCheck(game, t, day); });
}

}  // namespace

void playMatchDay(Game& game)
{
    Tolerant t;
    DayContext day;
    PlayerSheet& s = game.sheet();
    Chance& chance = game.chance();

    t.step([&] { day.startValue = readInt16(s.value); });

    // The not-out draw comes before the bat check: it counts on a day
    // without an innings too.
    int notOuts = 0;
    t.step([&] { notOuts = readInt16(s.no); });
    int notOutDraw = 0;
    t.step([&] { notOutDraw = chance.roll(kNotOutDraw); });
    if (t.test([&] { return notOutDraw == 1; })) {
        t.step([&] { s.noto = "*"; });
        t.step([&] { s.no.setInt(add16(notOuts, 1)); });
    }

    // Late-career decline, from the press that plays the 101st match on,
    // played or not. The skill is read beyond 16 bits: a great player must
    // not be knocked down to -100 because his skill no longer fits.
    std::int64_t ladderSkill = 0;
    t.step([&] { ladderSkill = readWhole(s.skill); });
    int matches = 0;
    t.step([&] { matches = readInt16(s.matches); });
    if (t.test([&] { return matches >= kDeclineFromMatches; }))
        t.step([&] { s.skill.setInt(ladderSkill - kDecline); });

    // The bat check: a bat that cannot be read counts as broken.
    if (t.test([&] { return readDouble(s.bat) <= 0; })) {
        t.step([&] { game.message("You need to buy a new Bat!"); });
    } else {
        day.played = true;
        playedDay(game, t, day, ladderSkill);
    }

    // On every press.
    t.step([&] { tailChecks(game, t, day); });
    t.step([&] { s.noto = ""; });
    t.step([&] { game.setTimerEnabled(TimerId::StrikeRate, true); });
}

}  // namespace wt
