#include "matchday/OffFieldEvents.h"

#include <cstdint>
#include <string>

#include "game/Game.h"
#include "matchday/EventTable.h"
#include "matchday/MatchDay.h"
#include "sheet/Errors.h"
#include "sheet/Join.h"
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
    return join({row.lead, fill, row.tail});
}

// Money and skill come from the 64-bit twins of the snapshot: the same
// figures wherever the 16-bit ones fit, and the true ones where they do not.
void applyEffect(Game& game, Tolerant& t, const DayContext& day, EventEffect effect)
{
    PlayerSheet& s = game.sheet();
    switch (effect) {
    case EventEffect::None: break;
    case EventEffect::MoneyWplusR: t.step([&] { s.money.setInt(day.WplusR64); }); break;
    case EventEffect::MoneyWminusR: t.step([&] { s.money.setInt(day.WminusR64); }); break;
    case EventEffect::MoneyC: t.step([&] { s.money.setInt(day.C64); }); break;
    case EventEffect::MoneyMinusQ:
        t.step([&] { s.money.setDouble(readDouble(s.money) - static_cast<double>(day.Q64)); });
        break;
    case EventEffect::MoneyPlusQ:
        t.step([&] { s.money.setDouble(readDouble(s.money) + static_cast<double>(day.Q64)); });
        break;
    case EventEffect::MoneyPlusV:
        // The celebrity game pays the value the press started with, whatever
        // the field says by the time the question is answered.
        t.step([&] { s.money.setDouble(day.V + readDouble(s.money)); });
        break;
    case EventEffect::MoneyMinusRate:
        t.step([&] { s.money.setDouble(readDouble(s.money) - readDouble(s.points)); });
        break;
    case EventEffect::HappyHplus10: t.step([&] { s.happy.setInt(day.Hplus10); }); break;
    case EventEffect::HappyHminus5: t.step([&] { s.happy.setInt(day.Hminus5); }); break;
    case EventEffect::HappyH: t.step([&] { s.happy.setInt(day.H); }); break;
    case EventEffect::PopPplus10: t.step([&] { s.pop.setInt(day.Pplus10); }); break;
    case EventEffect::PopPplus15: t.step([&] { s.pop.setInt(add16(day.P, 15)); }); break;
    case EventEffect::PopMinus3:
        t.step([&] { s.pop.setDouble(readDouble(s.pop) - 3); });
        break;
    case EventEffect::FitnessMinus10:
        t.step([&] { s.fitness.setDouble(readDouble(s.fitness) - 10); });
        break;
    case EventEffect::SkillK: t.step([&] { s.skill.setInt(day.K64); }); break;
    case EventEffect::OnDrugs: t.step([&] { s.ondrugs = "1"; }); break;
    case EventEffect::Bookmaker: t.step([&] { s.bkr = "1"; }); break;
    }
}

}  // namespace

// Every figure is taken on its own: one that cannot be read, or falls
// outside its range, is left as it was (0 for a new day) and the rest are
// still taken. Written with the readings that say so rather than throw:
// a rich career meets these failures on every match day.
void takeDaySnapshot(Game& game, Tolerant&, DayContext& day)
{
    const PlayerSheet& s = game.sheet();
    auto set = [](auto& target, const auto& value) {
        if (value) target = *value;
    };
    const std::optional<double> skill = tryReadDouble(s.skill), points = tryReadDouble(s.points),
                                money = tryReadDouble(s.money);
    auto plus = [](const std::optional<double>& x, double y) -> std::optional<double> {
        if (!x) return std::nullopt;
        return *x + y;
    };
    // money - (points + 20), read left to right: nothing when either cannot be read
    const std::optional<double> costs =
        money && points ? std::optional<double>(*money - (*points + 20)) : std::nullopt;
    auto to16 = [](const std::optional<double>& x) -> std::optional<std::int16_t> {
        return x ? tryTo16(*x) : std::nullopt;
    };
    auto whole = [](const std::optional<double>& x) -> std::optional<std::int64_t> {
        return x ? exactWhole(*x) : std::nullopt;
    };

    set(day.H, tryReadInt16(s.happy));
    set(day.P, tryReadInt16(s.pop));
    set(day.Hplus10, tryAdd16(day.H, 10));
    set(day.Pplus10, tryAdd16(day.P, 10));
    set(day.Hminus5, trySub16(day.H, 5));
    set(day.K, to16(plus(skill, 200)));
    set(day.Q, to16(plus(points, 200)));
    set(day.W, tryReadInt16(s.money));
    set(day.R, tryReadInt16(s.points));
    set(day.WplusR, tryAdd16(day.W, day.R));
    set(day.WminusR, trySub16(day.W, day.R));
    set(day.C, to16(costs));
    day.V = day.startValue;

    // The same money and skill figures without the 16-bit limit. A text that
    // is no number at all still leaves 0 behind, as in the 16-bit reading.
    set(day.K64, whole(plus(skill, 200)));
    set(day.Q64, whole(plus(points, 200)));
    set(day.W64, whole(money));
    set(day.R64, whole(points));
    day.WplusR64 = day.W64 + day.R64;  // both within 2^53: no overflow
    day.WminusR64 = day.W64 - day.R64;
    set(day.C64, whole(costs));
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
            [&] { game.appendHistory(join({s.matches, ": ", s.namess, row.history})); });
}

}  // namespace wt
