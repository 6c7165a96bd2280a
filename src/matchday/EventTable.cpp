/*
 * Holds the wording and the sheet changes of the off-field events as constant data, looked up by
 * number instead of branching per event. A row's position is its event number: the numbers beside
 * the rows are only comments, so inserting, removing or moving a row renumbers those after it. The
 * sum shown in a message and the sum in its effects are chosen separately and have to be kept in
 * step, as in row 13, which shows Price and lists MoneyMinusPrice. The career-risk test reads the
 * same effect lists, so its answer follows a changed row.
 */
#include "matchday/EventTable.h"

#include <stdexcept>
#include <string>

namespace wt {
namespace {

using K = EventKind;
using F = EventFill;
using E = EventEffect;

// Ten sponsor payments, eight charges (the knee operation is also an
// injury), two injuries and four offers. Amounts are the going rate, so a
// better batsman earns and pays more.
constexpr std::array<OffFieldEventRow, 24> kEvents{{
    /* 1 */ {K::Notice,
             "Slazenger have given you ",
             F::Rate,
             " dollars if you use their bats",
             {E::MoneyIsWealthPlusRate, E::HappyIsDayPlus10},
             nullptr},
    /* 2 */
    {K::Notice,
     "Your player has pulled a muscle",
     F::None,
     "",
     {E::FitnessMinus10, E::HappyIsDayMinus5},
     " has pulled a muscle"},
    /* 3 */
    {K::Notice,
     "Reebok have given you ",
     F::Rate,
     " dollars if your player will use their shoes",
     {E::MoneyIsWealthPlusRate, E::HappyIsDayPlus10},
     nullptr},
    /* 4 */
    {K::Notice,
     "Your player had to pay an ",
     F::Rate,
     " dollar fine",
     {E::MoneyIsWealthMinusRate, E::HappyIsDayMinus5},
     nullptr},
    /* 5 */
    {K::Notice,
     "Your player has to pay ",
     F::Rate,
     " dollars in new batting pads!",
     {E::MoneyIsWealthMinusRate, E::HappyIsDayMinus5},
     nullptr},
    /* 6 */
    {K::Notice,
     "Mc'Donalds have payed you ",
     F::Rate,
     " if your player will display their logo on your shirt!",
     {E::MoneyIsWealthPlusRate, E::PopIsDayPlus10, E::HappyIsDayPlus10},
     nullptr},
    /* 7 */
    {K::Notice,
     "Your player has injured his elbow!",
     F::None,
     "",
     {E::FitnessMinus10, E::HappyIsDayMinus5},
     " has injured his elbow"},
    /* 8 */
    {K::Notice,
     "You have been payed ",
     F::Rate,
     " dollars for your player to be involved in a television commercial!",
     {E::MoneyIsWealthPlusRate, E::HappyIsDay, E::PopIsDayPlus10},
     nullptr},
    /* 9 */
    {K::Notice,
     "Your player has to under-go a knee operation!",
     F::None,
     "",
     {E::MoneyIsWealthMinusRate, E::HappyIsDayMinus5},
     " had a knee operation"},
    /* 10 */
    {K::Notice,
     "Mattel have paid you ",
     F::Rate,
     " to release a doll of your cricket player!",
     {E::MoneyIsWealthPlusRate, E::PopIsDayPlus10, E::HappyIsDayPlus10},
     nullptr},
    /* 11 */
    {K::Notice,
     "Wrigley's have payed you ",
     F::Rate,
     " if your player will chew their chewing gum!",
     {E::MoneyIsWealthPlusRate, E::PopIsDayPlus10, E::HappyIsDayPlus10},
     nullptr},
    /* 12 */
    {K::Notice,
     "Bad Boy have payed you ",
     F::Rate,
     " for your player to wear their sunglasses!",
     {E::MoneyIsWealthPlusRate, E::PopIsDayPlus10, E::HappyIsDayPlus10},
     nullptr},
    /* 13 */
    {K::Offer,
     "You have been confronted by a 'Performance Enhancing' Drug Dealer asking you whether "
     "you would like to buy some drugs for ",
     F::Price,
     " dollars!",
     {E::MoneyMinusPrice, E::HappyIsDayPlus10, E::SkillIsDayPlus200, E::OnDrugs},
     nullptr},
    /* 14 */
    {K::Offer,
     "You have been confronted by a 'Book-Maker' asking you whether your player will play "
     "poorly in next match for ",
     F::Price,
     " dollars!",
     {E::MoneyPlusPrice, E::HappyIsDayPlus10, E::Bookmaker},
     nullptr},
    /* 15 */
    {K::Offer,
     "You have been confronted by a group of people asking whether your player can play in "
     "a Celebrity Cricket game for $",
     F::ValueText,
     "!",
     {E::MoneyPlusStartValue},
     nullptr},
    /* 16 */
    {K::Notice,
     "You have been payed ",
     F::Rate,
     " for your player to commentate a cricket match on T.V!",
     {E::MoneyIsWealthPlusRate, E::PopIsDayPlus10, E::HappyIsDayPlus10},
     nullptr},
    /* 17 */
    {K::Offer,
     "You have been confronted by a man asking you if you wanted him to release T-Shirts, "
     "Calendars, and other merchandise with your players photo for ",
     F::Price,
     "",
     {E::MoneyMinusPrice, E::PopIsDayPlus15},
     nullptr},
    /* 18 */
    {K::Notice,
     "Your player has been fined ",
     F::Rate,
     " for striking an umpire!",
     {E::MoneyMinusRate, E::PopMinus3},
     nullptr},
    /* 19 */
    {K::Notice,
     "Your player has to pay ",
     F::Costs,
     " dollars in costs for overseas trips!",
     {E::MoneyIsWealthLessCosts, E::HappyIsDayMinus5},
     nullptr},
    /* 20 */
    {K::Notice,
     "Your player has to pay ",
     F::Costs,
     " dollars for transport to and from matches!",
     {E::MoneyIsWealthLessCosts, E::HappyIsDayMinus5},
     nullptr},
    /* 21 */
    {K::Notice,
     "AquaSun have given you ",
     F::Rate,
     " dollars if you use their sunscreen!",
     {E::MoneyIsWealthPlusRate, E::HappyIsDayPlus10},
     nullptr},
    /* 22 */
    {K::Notice,
     "Powerade have given you ",
     F::Rate,
     " dollars if you drink their drinks during the Drink Break!",
     {E::MoneyIsWealthPlusRate, E::HappyIsDayPlus10},
     nullptr},
    /* 23 */
    {K::Notice,
     "Your player had to pay an ",
     F::Rate,
     " dollar fine for spitting at an umpire",
     {E::MoneyIsWealthMinusRate, E::HappyIsDayMinus5},
     nullptr},
    /* 24 */
    {K::Notice,
     "Your player had to pay an ",
     F::Rate,
     " dollar fine for striking another player!",
     {E::MoneyIsWealthMinusRate, E::HappyIsDayMinus5},
     nullptr},
}};

}  // namespace

// The reference points into the constant table, which lasts for the whole run, so a caller may
// hold on to it without copying the row.
const OffFieldEventRow& offFieldEventRow(int e)
{
    // Has to come before the indexing, because operator[] of std::array promises no range check.
    // The upper limit is taken from the table's size. DayContext::event is 0 until the draw, so a
    // lookup with that starting value throws here instead of reading outside the table.
    if (e < 1 || e > static_cast<int>(kEvents.size()))
        throw std::out_of_range("no off-field event " + std::to_string(e));
    // Events count from 1 and the array from 0: event 1 reads index 0 and event 24 reads index 23.
    // Without the check above, event 0 would turn into a huge unsigned index.
    return kEvents[static_cast<std::size_t>(e - 1)];
}

// Goes by the effects alone, not by the kind or the number: row 13 gives true through OnDrugs and
// row 14 through Bookmaker, while the other offers, rows 15 and 17, give false.
bool risksTheCareer(const OffFieldEventRow& row)
{
    // Looks at every slot, since the position is not fixed: OnDrugs stands fourth in row 13,
    // Bookmaker third in row 14. Unused slots are value-initialised to None and match neither.
    for (EventEffect e : row.effects)
        if (e == EventEffect::OnDrugs || e == EventEffect::Bookmaker) return true;
    // A new effect that can end the career has to join the test above, or its offers end up here
    // as harmless.
    return false;
}

}  // namespace wt
