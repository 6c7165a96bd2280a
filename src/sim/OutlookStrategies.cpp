/*
 * Makes the Policy that plays a career on. The two fixed strategies are texts that Strategy::read
 * parses; the learnt one starts in learnPlay, which boils the kept career down to counts and
 * means, and AsIPlay then acts on those at each press. describe tells the same numbers in words,
 * so a change to how AsIPlay decides needs the matching change there. The policies learn nothing
 * further while they play: chance comes in through the draws handed to decide.
 */
#include "sim/OutlookStrategies.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <cmath>
#include <sstream>

#include "career/MainScreen.h"
#include "game/Game.h"
#include "keep/KeptCareer.h"
#include "matchday/EventTable.h"
#include "sheet/Numbers.h"

namespace wt {

// Parsed at run time each time the policy is made, so a mistake in a line shows then and not when
// the program is built.
const char* const kCarefulStrategy =
    "# A careful player: a new bat as soon as the old one breaks, the physio when\n"
    "# fitness runs low, training when there is money to spare, and Yes only to\n"
    "# the celebrity game.\n"
    "set Text1 10\n"
    "if bat <= 0 type 100\n"
    "if bat <= 0 click Command2\n"
    "if fitness <= 20 click Command4\n"
    "if money > 2000 type 50\n"
    "if money > 2000 click Command1\n"
    "yes celebrity\n";

const char* const kRecklessStrategy =
    "# A reckless player: the best pay there is, a bat when it breaks, and Yes to\n"
    "# every offer, the drug dealer and the book-maker included.\n"
    "set Text1 300\n"
    "if bat <= 0 type 100\n"
    "if bat <= 0 click Command2\n"
    "yes\n";

namespace {

struct StrategyName {
    OutlookStrategy strategy;
    const char* key;
    const char* name;
};
// Looked up by the enumerator's value, so the rows must stand in the order of OutlookStrategy:
// Careful is 0, Reckless 1, AsIPlay 2.
constexpr StrategyName kNames[] = {
    {OutlookStrategy::Careful, "careful", "Careful"},
    {OutlookStrategy::Reckless, "reckless", "Reckless"},
    {OutlookStrategy::AsIPlay, "as-i-play", "As I play"},
};

// The four offers in a few words, by the events that make them.
const char* offerWords(int event)
{
    // learnPlay finds the offers by their kind in the event table, not from these numbers; an
    // offer added there is told as "an offer" until it gets a case here.
    switch (event) {
    case 13: return "the drug dealer";
    case 14: return "the book-maker";
    case 15: return "the celebrity game";
    case 17: return "the merchandise";
    }
    return "an offer";
}

// A field that is missing or does not read as a number counts as 0, so a career without a match
// count is learnt from as one of 0 matches.
double fieldOf(const KeptCareer& k, std::string_view name)
{
    for (const auto& [n, text] : k.fields)
        if (n == name) return tryReadDouble(text).value_or(0);
    return 0;
}

double number(const Field& f) { return tryReadDouble(f).value_or(0); }

std::string whole(double x) { return formatFixed(x, 0); }

class AsIPlay : public Policy {
public:
    // words_[i] is the lead of offers[i]'s event, and decide answers by it, so the two arrays must
    // keep the same order.
    explicit AsIPlay(const LearntPlay& learnt) : learnt_(learnt)
    {
        for (std::size_t i = 0; i < learnt_.offers.size(); ++i)
            words_[i] = offFieldEventRow(learnt_.offers[i].event).lead;
    }

    // Returns a reference, which is why the name is kept as a member and not made on each call.
    const std::string& name() const override { return name_; }

    void decide(const Game& game, PolicyDraws& draws,
                const std::function<void(const StrategyAction&)>& act) const override
    {
        using Kind = StrategyAction::Kind;
        const PlayerSheet& s = game.sheet();
        // Every press draws the same count, whatever is decided.
        const double trainingDraw = draws.next();
        // Five draws a press in all, one for training and four for the offers, taken before any
        // condition is looked at. A draw made only when needed would shift all the later ones.
        std::array<double, 4> offerDraws{};
        for (double& d : offerDraws) d = draws.next();

        // With no bat bought yet the threshold is 0, a broken bat. A condition that does not read
        // as a number is 0 too, and so buys one.
        const double batAt = learnt_.bats ? learnt_.batAt : 0;
        const double batPrice = learnt_.bats ? learnt_.batAmount : 100;
        if (number(s.bat) <= batAt) {
            // The amount is typed before the click that spends it. The learnt mean is held to 100
            // to 1000: bats at 100 and 250 give 175, while a mean of 60 would be typed as 100.
            act({Kind::Type, "", whole(std::clamp(batPrice, 100.0, 1000.0))});
            act({Kind::Click, MainScreen::kBat.name});
        }
        if (learnt_.physios && number(s.fitness) <= learnt_.physioAt)
            act({Kind::Click, MainScreen::kPhysio.name});
        // The comparison is strict, so a share of 0 never trains. With a share of 0.25, a draw of
        // 0.2 trains if the money is there, and one of 0.25 does not.
        if (learnt_.trainings && trainingDraw < learnt_.trainingShare &&
            number(s.money) >= learnt_.leastWealthTraining) {
            act({Kind::Type, "", whole(std::clamp(learnt_.trainingAmount, 0.0, 100.0))});
            act({Kind::Click, MainScreen::kTraining.name});
        }
        for (std::size_t i = 0; i < learnt_.offers.size(); ++i) {
            const LearntPlay::Offer& o = learnt_.offers[i];
            // The same as draw < taken / came, without dividing by zero for an offer that never
            // came. Taken 1 time of 4, a draw of 0.2 gives 0.8 < 1, a yes; 0.3 gives 1.2, a no.
            const bool yes = o.came && offerDraws[i] * static_cast<double>(o.came) <
                                           static_cast<double>(o.taken);
            // Each offer gets its answer at every press, a refusal included, as nothing here looks
            // at whether one has come.
            act({Kind::Answer, "", words_[i], yes});
        }
    }

private:
    LearntPlay learnt_;
    std::array<std::string, 4> words_;
    std::string name_ = outlookStrategyName(OutlookStrategy::AsIPlay);
};

// A strategy of its own lines under the outlook's name for it.
std::unique_ptr<Policy> linesOf(const char* text, OutlookStrategy s)
{
    std::istringstream in(text);
    return std::make_unique<Strategy>(Strategy::read(in, outlookStrategyName(s)));
}

}  // namespace

const char* outlookStrategyKey(OutlookStrategy s) { return kNames[static_cast<int>(s)].key; }
const char* outlookStrategyName(OutlookStrategy s) { return kNames[static_cast<int>(s)].name; }

// Matches the key exactly, case included: "careful" is found, the display name "Careful" is not.
std::optional<OutlookStrategy> outlookStrategyByKey(const std::string& key)
{
    for (const StrategyName& n : kNames)
        if (key == n.key) return n.strategy;
    return std::nullopt;
}

LearntPlay learnPlay(const KeptCareer& k)
{
    LearntPlay l;
    const Choices& c = k.choices;
    l.matches = fieldOf(k, "matches");
    l.trainings = c.trainings;
    if (c.trainings > 0) {
        // Days trained on, not presses, so two presses on one day count once. 12 such days in 48
        // matches give 0.25; the max keeps a career of no matches from dividing by zero.
        l.trainingShare =
            std::clamp(static_cast<double>(c.trainingDays) / std::max(l.matches, 1.0), 0.0, 1.0);
        // The mean is per press, unlike the share above.
        l.trainingAmount = c.trainingPaid / static_cast<double>(c.trainings);
        l.leastWealthTraining = c.leastWealthTraining;
    }
    l.bats = c.bats;
    // Choices holds sums, so each mean needs its count above 0; otherwise the defaults of
    // LearntPlay stand. Old bats at 0 and 10 give a threshold of 5.
    if (c.bats > 0) {
        l.batAt = c.batConditions / static_cast<double>(c.bats);
        l.batAmount = c.batsPaid / static_cast<double>(c.bats);
    }
    l.physios = c.physios;
    if (c.physios > 0) l.physioAt = c.physioFitness / static_cast<double>(c.physios);
    std::size_t i = 0;
    // The first four offer events, in rising order, fill the slots; draws, answers and the
    // description all follow this order.
    for (int e = 1; e <= 24 && i < l.offers.size(); ++e)
        if (offFieldEventRow(e).kind == EventKind::Offer) l.offers[i++].event = e;
    // One pass over the days counts both figures, so taken can't be more than came.
    for (const DayFigures& d : k.days)
        for (LearntPlay::Offer& o : l.offers)
            if (d.event == o.event) {
                ++o.came;
                if (d.accepted) ++o.taken;
            }
    return l;
}

std::string describe(const LearntPlay& l)
{
    std::string t = "Learnt from " + whole(l.matches) + " matches. ";
    if (l.trainings)
        t += "Trains before " + whole(100 * l.trainingShare) + " % of match days, $" +
             whole(l.trainingAmount) + " a time, while he has at least $" +
             whole(l.leastWealthTraining) + ". ";
    else t += "Never trains. ";
    // The same limits as in decide, so the price told is the one typed.
    if (l.bats)
        t += "Buys a $" + whole(std::clamp(l.batAmount, 100.0, 1000.0)) +
             " bat when the old one is at " + whole(l.batAt) + " % or less. ";
    else t += "Buys a $100 bat when the old one breaks. ";
    if (l.physios) t += "Sends him to the physio at " + whole(l.physioAt) + " % fitness or less. ";
    else t += "Never sends him to the physio. ";
    std::string offers;
    for (const LearntPlay::Offer& o : l.offers) {
        // Offers that never came are left out here and covered by the closing sentence; the others
        // read like "the drug dealer 1 of 4".
        if (!o.came) continue;
        offers += std::string(offers.empty() ? "" : ", ") + offerWords(o.event) + " " +
                  std::to_string(o.taken) + " of " + std::to_string(o.came);
    }
    t += offers.empty() ? "No offer has come yet: each is refused."
                        : "Offers taken: " + offers + "; one that has not come yet is refused.";
    return t;
}

// The career is read only for AsIPlay, and only during this call: the policy keeps the learnt
// numbers, not the career.
std::unique_ptr<Policy> outlookPolicy(OutlookStrategy s, const KeptCareer& career)
{
    switch (s) {
    case OutlookStrategy::Careful: return linesOf(kCarefulStrategy, s);
    case OutlookStrategy::Reckless: return linesOf(kRecklessStrategy, s);
    case OutlookStrategy::AsIPlay: break;
    }
    return std::make_unique<AsIPlay>(learnPlay(career));
}

}  // namespace wt
