#include "rules/PlayerActions.h"

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "sheet/Tolerant.h"

// TRAINING, BAT and PHYSIO run in the error-tolerant style: a statement that
// fails is skipped, working values start at 0, and a range test whose amount
// cannot be read behaves as if it held (so Cancel gives the range message).
// None of the actions checks what the player can afford: the bankruptcy rule
// draws that consequence on its next tick.

namespace wt {
namespace {

// Wealth and skill as whole numbers, halves to the even neighbour, as the
// 16-bit reading gives them, but without its limit: a rich player's wealth
// past 32767 must not read as 0 and turn a purchase into ruin, nor a great
// player's skill collapse to the price of one lesson. Within the 16-bit range
// this is exactly the 16-bit reading.
double readWholeAmount(std::string_view text) { return roundHalfEven(readDouble(text)); }

// The common core of TRAINING and BAT. The amount is rounded for the updates
// while the range tests (the caller's) look at the amount as typed. The new
// figures are computed before the tests and written only after them.
struct Purchase {
    double wealth = 0;
    double amount = 0;
    double skill = 0;
    double newSkill = 0;
    double newWealth = 0;

    // Read once the amount is typed: the other rules go on while the box is
    // open, and a sacking meanwhile must not be undone by writing back the
    // wealth from before it.
    void price(Tolerant& t, const PlayerSheet& s, const std::string& typed)
    {
        t.step([&] { wealth = readWholeAmount(s.money); });
        t.step([&] { amount = readInt16(typed); });
        t.step([&] { skill = readWholeAmount(s.skill); });
        newSkill = skill + amount;
        newWealth = wealth - amount;
    }

    void pay(PlayerSheet& s) const
    {
        s.skill = formatWholeAmount(newSkill);
        s.money = formatWholeAmount(newWealth);
    }
};

// True (as the error-tolerant test has it) when the typed amount cannot be
// read or lies outside the range.
bool outside(Tolerant& t, const std::string& typed, double low, double high)
{
    return t.test([&] {
        const double a = readDouble(typed);
        return a > high || a < low;
    });
}

// A figure as a number for the choices' record; 0 where it cannot be read.
double figure(const Field& f) { return tryReadDouble(f).value_or(0); }

}  // namespace

void training(Game& game)
{
    PlayerSheet& s = game.sheet();
    Tolerant t;
    Purchase p;
    const std::string typed =
        game.input("Enter the amount you want to spend on your players training! You have $" +
                       s.money.text() + " in the bank.",
                   "Player Training");
    p.price(t, s, typed);
    if (outside(t, typed, 0, 100)) {
        game.message("Your number must be between 0-100", "TRAINING", Icon::Error);
        return;
    }
    p.pay(s);
    Choices& c = mainScreenOf(game).choices;
    const std::int64_t matches = exactWhole(figure(s.matches)).value_or(-2);
    if (c.trainings == 0 || p.wealth < c.leastWealthTraining) c.leastWealthTraining = p.wealth;
    if (c.trainedAtMatch != matches) ++c.trainingDays;
    c.trainedAtMatch = matches;
    ++c.trainings;
    c.trainingPaid += p.amount;
}

void buyBat(Game& game)
{
    PlayerSheet& s = game.sheet();
    Tolerant t;
    Purchase p;
    const std::string typed =
        game.input("Enter the amount of money you want to spend on your players bat! You have $" +
                       s.money.text(),
                   "Buy Bat");
    p.price(t, s, typed);
    // Two tests with the same message: too dear (or unreadable), then too cheap.
    if (t.test([&] { return readDouble(typed) > 1000; })) {
        game.message("Your number must be between 100-1000", "NEW BAT", Icon::Error);
        return;
    }
    if (t.test([&] { return readDouble(typed) < 100; })) {
        game.message("Your number must be between 100-1000", "NEW BAT", Icon::Error);
        return;
    }
    p.pay(s);
    Choices& c = mainScreenOf(game).choices;
    ++c.bats;
    c.batsPaid += p.amount;
    c.batConditions += figure(s.bat);
    s.bat = "100";
}

// Every press costs 100 and restores full fitness, also at full fitness.
void physio(Game& game)
{
    PlayerSheet& s = game.sheet();
    Choices& c = mainScreenOf(game).choices;
    ++c.physios;
    c.physioFitness += figure(s.fitness);
    Tolerant t;
    t.step([&] { s.money.setDouble(readDouble(s.money) - 100); });
    t.step([&] { s.fitness = "100"; });
}

// Whatever is typed becomes the name; Cancel gives empty text, and so an
// empty name.
void rename(Game& game) { game.sheet().namess = game.input("Type the name of the player below"); }

// Retiring only hides the main screen: the sheet, the timers and NEXT MATCH
// stay as they were, and BEGIN shows the same player again. Until it does,
// the career counts as ended and the start panel offers NEW CAREER.
void retire(Game& game)
{
    if (!game.ask("Are you sure you want to retire?", kProgramTitle, Default::No)) return;
    game.hide(FormId::MainScreen);
    mainScreenOf(game).retired = true;
}

}  // namespace wt
