#include "matchday/OffFieldEvents.h"

#include <cstdint>
#include <string>

#include "game/Game.h"
#include "matchday/EventTable.h"
#include "matchday/MatchDay.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/Tolerant.h"

namespace wt {
namespace {

std::string eventMessage(const PlayerSheet& s, const DayContext& day, const OffFieldEventRow& row)
{
    std::string fill;
    switch (row.fill) {
    case EventFill::None: break;
    case EventFill::Rate: fill = s.points.text(); break;
    case EventFill::Price: fill = formatInt(day.Q64); break;
    case EventFill::ValueText: fill = s.value.text(); break;
    case EventFill::Costs: fill = formatDouble(readDouble(s.points) + 20); break;
    }
    return row.lead + fill + row.tail;
}

// Money and skill come from the 64-bit twins of the snapshot: the same
// figures wherever the 16-bit ones fit, and the true ones where they do not.
void applyEffect(Game& game, Tolerant& t, const DayContext& day, EventEffect effect)
{
    PlayerSheet& s = game.sheet();
    switch (effect) {
    case EventEffect::None: break;
    case EventEffect::MoneyWplusR: t.step([&] { s.money = formatInt(day.WplusR64); }); break;
    case EventEffect::MoneyWminusR: t.step([&] { s.money = formatInt(day.WminusR64); }); break;
    case EventEffect::MoneyC: t.step([&] { s.money = formatInt(day.C64); }); break;
    case EventEffect::MoneyMinusQ:
        t.step([&] { s.money = formatDouble(readDouble(s.money) - static_cast<double>(day.Q64)); });
        break;
    case EventEffect::MoneyPlusQ:
        t.step([&] { s.money = formatDouble(readDouble(s.money) + static_cast<double>(day.Q64)); });
        break;
    case EventEffect::MoneyPlusV:
        // The celebrity game pays the value the press started with, whatever
        // the field says by the time the question is answered.
        t.step([&] { s.money = formatDouble(day.V + readDouble(s.money)); });
        break;
    case EventEffect::MoneyMinusRate:
        t.step([&] { s.money = formatDouble(readDouble(s.money) - readDouble(s.points)); });
        break;
    case EventEffect::HappyHplus10: t.step([&] { s.happy = formatInt(day.Hplus10); }); break;
    case EventEffect::HappyHminus5: t.step([&] { s.happy = formatInt(day.Hminus5); }); break;
    case EventEffect::HappyH: t.step([&] { s.happy = formatInt(day.H); }); break;
    case EventEffect::PopPplus10: t.step([&] { s.pop = formatInt(day.Pplus10); }); break;
    case EventEffect::PopPplus15: t.step([&] { s.pop = formatInt(add16(day.P, 15)); }); break;
    case EventEffect::PopMinus3:
        t.step([&] { s.pop = formatDouble(readDouble(s.pop) - 3); });
        break;
    case EventEffect::FitnessMinus10:
        t.step([&] { s.fitness = formatDouble(readDouble(s.fitness) - 10); });
        break;
    case EventEffect::SkillK: t.step([&] { s.skill = formatInt(day.K64); }); break;
    case EventEffect::OnDrugs: t.step([&] { s.ondrugs = "1"; }); break;
    case EventEffect::Bookmaker: t.step([&] { s.bkr = "1"; }); break;
    }
}

}  // namespace

void takeDaySnapshot(Game& game, Tolerant& t, DayContext& day)
{
    const PlayerSheet& s = game.sheet();
    t.step([&] { day.H = readInt16(s.happy); });
    t.step([&] { day.P = readInt16(s.pop); });
    t.step([&] { day.Hplus10 = add16(day.H, 10); });
    t.step([&] { day.Pplus10 = add16(day.P, 10); });
    t.step([&] { day.Hminus5 = sub16(day.H, 5); });
    t.step([&] { day.K = to16(200 + readDouble(s.skill)); });
    t.step([&] { day.Q = to16(200 + readDouble(s.points)); });
    t.step([&] { day.W = readInt16(s.money); });
    t.step([&] { day.R = readInt16(s.points); });
    t.step([&] { day.WplusR = add16(day.W, day.R); });
    t.step([&] { day.WminusR = sub16(day.W, day.R); });
    t.step([&] { day.C = to16(readDouble(s.money) - (readDouble(s.points) + 20)); });
    day.V = day.startValue;

    // The same money and skill figures without the 16-bit limit. A text that
    // is no number at all still leaves 0 behind, as in the 16-bit reading.
    t.step([&] { day.K64 = toWhole(200 + readDouble(s.skill)); });
    t.step([&] { day.Q64 = toWhole(200 + readDouble(s.points)); });
    t.step([&] { day.W64 = readWhole(s.money); });
    t.step([&] { day.R64 = readWhole(s.points); });
    day.WplusR64 = day.W64 + day.R64;  // both within 2^53: no overflow
    day.WminusR64 = day.W64 - day.R64;
    t.step([&] { day.C64 = toWhole(readDouble(s.money) - (readDouble(s.points) + 20)); });
}

void offFieldEvent(Game& game, Tolerant& t, DayContext& day)
{
    if (!day.played) return;
    PlayerSheet& s = game.sheet();
    takeDaySnapshot(game, t, day);

    game.chance().reseed();
    const OffFieldEventRow& row = offFieldEventRow(game.chance().roll(24));

    bool accepted = true;
    if (row.kind == EventKind::Notice) t.step([&] { game.message(eventMessage(s, day, row)); });
    else accepted = t.test([&] { return game.ask(eventMessage(s, day, row)); });
    if (!accepted) return;  // a refused offer changes nothing

    for (EventEffect effect : row.effects) applyEffect(game, t, day, effect);
    if (row.history)
        t.step(
            [&] { game.appendHistory(s.matches.text() + ": " + s.namess.text() + row.history); });
}

}  // namespace wt
