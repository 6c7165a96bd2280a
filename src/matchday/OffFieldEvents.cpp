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
    case EventFill::Price: fill = formatInt(day.offerPrice); break;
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
    case EventEffect::MoneyIsWealthPlusRate:
        t.step([&] { s.money.setInt(day.wealthPlusRate); });
        break;
    case EventEffect::MoneyIsWealthMinusRate:
        t.step([&] { s.money.setInt(day.wealthMinusRate); });
        break;
    case EventEffect::MoneyIsWealthLessCosts:
        t.step([&] { s.money.setInt(day.wealthLessCosts); });
        break;
    case EventEffect::MoneyMinusPrice:
        t.step(
            [&] { s.money.setDouble(readDouble(s.money) - static_cast<double>(day.offerPrice)); });
        break;
    case EventEffect::MoneyPlusPrice:
        t.step(
            [&] { s.money.setDouble(readDouble(s.money) + static_cast<double>(day.offerPrice)); });
        break;
    case EventEffect::MoneyPlusStartValue:
        // The celebrity game pays the value the press started with, whatever
        // the field says by the time the question is answered.
        t.step([&] { s.money.setDouble(day.startValue + readDouble(s.money)); });
        break;
    case EventEffect::MoneyMinusRate:
        t.step([&] { s.money.setDouble(readDouble(s.money) - readDouble(s.points)); });
        break;
    case EventEffect::HappyIsDayPlus10: t.step([&] { s.happy.setInt(day.happyPlus10); }); break;
    case EventEffect::HappyIsDayMinus5: t.step([&] { s.happy.setInt(day.happyMinus5); }); break;
    case EventEffect::HappyIsDay: t.step([&] { s.happy.setInt(day.happy); }); break;
    case EventEffect::PopIsDayPlus10: t.step([&] { s.pop.setInt(day.popPlus10); }); break;
    case EventEffect::PopIsDayPlus15: t.step([&] { s.pop.setInt(add16(day.pop, 15)); }); break;
    case EventEffect::PopMinus3: t.step([&] { s.pop.setDouble(readDouble(s.pop) - 3); }); break;
    case EventEffect::FitnessMinus10:
        t.step([&] { s.fitness.setDouble(readDouble(s.fitness) - 10); });
        break;
    case EventEffect::SkillIsDayPlus200: t.step([&] { s.skill.setInt(day.skillPlus200); }); break;
    case EventEffect::OnDrugs: t.step([&] { s.ondrugs = "1"; }); break;
    case EventEffect::Bookmaker: t.step([&] { s.bkr = "1"; }); break;
    }
}

}  // namespace

// Every figure is taken on its own: one that cannot be read, or falls
// outside its range, is left as it was (0 for a new day) and the rest are
// still taken. Written with the readings that say so rather than throw:
// a rich career meets these failures on every match day.
void takeDaySnapshot(Game& game, DayContext& day)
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
    auto whole = [](const std::optional<double>& x) -> std::optional<std::int64_t> {
        return x ? exactWhole(*x) : std::nullopt;
    };

    // Happiness and popularity as 16-bit whole numbers.
    set(day.happy, tryReadInt16(s.happy));
    set(day.pop, tryReadInt16(s.pop));
    set(day.happyPlus10, tryAdd16(day.happy, 10));
    set(day.popPlus10, tryAdd16(day.pop, 10));
    set(day.happyMinus5, trySub16(day.happy, 5));

    // Money and skill as whole numbers without the 16-bit limit. A text that
    // is no number at all leaves 0 behind.
    set(day.skillPlus200, whole(plus(skill, 200)));
    set(day.offerPrice, whole(plus(points, 200)));
    set(day.wealth, whole(money));
    set(day.rate, whole(points));
    day.wealthPlusRate = day.wealth + day.rate;  // both within 2^53: no overflow
    day.wealthMinusRate = day.wealth - day.rate;
    set(day.wealthLessCosts, whole(costs));
}

void offFieldEvent(Game& game, Tolerant& t, DayContext& day)
{
    if (!day.played) return;
    PlayerSheet& s = game.sheet();
    takeDaySnapshot(game, day);

    day.event = game.chance().roll(24);
    const OffFieldEventRow& row = offFieldEventRow(day.event);

    bool accepted = true;
    if (row.kind == EventKind::Notice) t.step([&] { game.message(eventMessage(s, day, row)); });
    else
        accepted = t.test([&] {
            return game.ask(eventMessage(s, day, row), kProgramTitle,
                            risksTheCareer(row) ? Default::No : Default::Yes);
        });
    day.accepted = accepted;
    if (!accepted) return;  // a refused offer changes nothing

    for (EventEffect effect : row.effects) applyEffect(game, t, day, effect);
    if (row.history)
        t.step([&] { game.appendHistory(join({s.matches, ": ", s.namess, row.history})); });
}

}  // namespace wt
