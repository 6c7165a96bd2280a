#pragma once
// The 24 off-field events as data: one row per outcome of the event draw.
// A row's message is its lead, one filled-in piece and its tail, joined with
// nothing between them; an offer (a question) changes the sheet only on Yes.
#include <array>

namespace wt {

enum class EventKind { Notice, Offer };

// The piece a message takes from the sheet or the snapshot.
enum class EventFill {
    None,
    Rate,       // the text of `points`, unchanged
    Price,      // Q, the offers' price, as a whole number
    ValueText,  // the text of `value` when the message is built
    Costs,      // `points` + 20, real
};

enum class EventEffect {
    None,
    MoneyIsWealthPlusRate,   // money := W + R
    MoneyIsWealthMinusRate,  // money := W - R
    MoneyIsWealthLessCosts,  // money := C
    MoneyMinusPrice,         // money - Q, real
    MoneyPlusPrice,          // money + Q, real
    MoneyPlusStartValue,     // money := V + money, real
    MoneyMinusRate,          // money - points, both real
    HappyIsDayPlus10,        // happy := H + 10
    HappyIsDayMinus5,        // happy := H - 5
    HappyIsDay,              // happy := H
    PopIsDayPlus10,          // pop := P + 10
    PopIsDayPlus15,          // pop := P + 15, whole
    PopMinus3,               // pop - 3, real
    FitnessMinus10,          // fitness - 10, real
    SkillIsDayPlus200,       // skill := K
    OnDrugs,                 // ondrugs := "1"
    Bookmaker,               // bkr := "1"
};

struct OffFieldEventRow {
    EventKind kind;
    const char* lead;
    EventFill fill;
    const char* tail;
    std::array<EventEffect, 4> effects;  // in order; None pads the rest
    const char* history;                 // the History piece, or nullptr
};

// The row of event e, 1 to 24.
const OffFieldEventRow& offFieldEventRow(int e);

// An offer whose Yes can end the career: taking drugs, or the book-maker's
// money (either can be found out and the player sacked).
bool risksTheCareer(const OffFieldEventRow& row);

}  // namespace wt
