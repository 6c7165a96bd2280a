/*
 * Ties the sheet's fields to their names and default texts through one table, which reset and find
 * both walk. The constructor binds the fields to a single change counter and then lets reset fill
 * in the defaults. The History stands outside that table, so the methods that touch it move the
 * counter themselves. Code that watches the counter therefore sees field writes and History
 * changes alike.
 */
#include "sheet/PlayerSheet.h"

namespace wt {

// Built once, at the first call, and shared by all sheets: an entry holds a pointer to member, not
// a field, so it needs a sheet to be applied to. A field left out here would stay empty after
// reset, and find would not know it.
const std::vector<PlayerSheet::Entry>& PlayerSheet::fields()
{
    using S = PlayerSheet;
    static const std::vector<Entry> table = {
        {"namess", &S::namess, "R.Halvern"},
        {"age", &S::age, "17"},
        {"matches", &S::matches, "0"},
        {"highest", &S::highest, "0"},
        {"average", &S::average, "0"},
        {"hundreds", &S::hundreds, "0"},
        {"fifties", &S::fifties, "0"},
        {"runs", &S::runs, "0"},
        {"balls", &S::balls, "0"},
        {"sr", &S::sr, "0"},
        {"no", &S::no, "0"},
        {"Text1", &S::Text1, "5"},
        {"value", &S::value, "0"},
        {"money", &S::money, "350"},
        {"pop", &S::pop, "100"},
        {"happy", &S::happy, "100"},
        {"fitness", &S::fitness, "100"},
        {"bat", &S::bat, "100"},
        {"skill", &S::skill, "5"},
        {"aggresion", &S::aggresion, ""},
        {"points", &S::points, "20"},
        {"score", &S::score, "0"},
        {"bffd", &S::bffd, "0"},
        {"noto", &S::noto, ""},
        {"sruns", &S::sruns, "0"},
        {"selected", &S::selected, "0"},
        {"myskilll", &S::myskilll, "0"},
        {"well", &S::well, "0"},
        {"ondrugs", &S::ondrugs, ""},
        {"bkr", &S::bkr, ""},
        {"graph", &S::graph, "0"},
        {"chart1", &S::chart1, "0"},
        {"chart2", &S::chart2, "0"},
        {"chart3", &S::chart3, "0"},
        {"chart4", &S::chart4, "0"},
        {"chart5", &S::chart5, "0"},
        {"chart6", &S::chart6, "0"},
        {"chart7", &S::chart7, "0"},
        {"chart8", &S::chart8, "0"},
        {"chart9", &S::chart9, "0"},
        {"chart10", &S::chart10, "0"},
        {"equation", &S::equation, "0"},
        {"thing", &S::thing, ""},
        {"scoree", &S::scoree, ""},
        {"win", &S::win, ""},
    };
    return table;
}

#define WT_FIELD(name) name(changes_, "")
PlayerSheet::PlayerSheet(std::uint64_t* changes)
    : changes_(changes ? changes : &ownChanges_),
      WT_FIELD(namess),
      WT_FIELD(age),
      WT_FIELD(matches),
      WT_FIELD(highest),
      WT_FIELD(average),
      WT_FIELD(hundreds),
      WT_FIELD(fifties),
      WT_FIELD(runs),
      WT_FIELD(balls),
      WT_FIELD(sr),
      WT_FIELD(no),
      WT_FIELD(Text1),
      WT_FIELD(value),
      WT_FIELD(money),
      WT_FIELD(pop),
      WT_FIELD(happy),
      WT_FIELD(fitness),
      WT_FIELD(bat),
      WT_FIELD(skill),
      WT_FIELD(aggresion),
      WT_FIELD(points),
      WT_FIELD(score),
      WT_FIELD(bffd),
      WT_FIELD(noto),
      WT_FIELD(sruns),
      WT_FIELD(selected),
      WT_FIELD(myskilll),
      WT_FIELD(well),
      WT_FIELD(ondrugs),
      WT_FIELD(bkr),
      WT_FIELD(graph),
      WT_FIELD(chart1),
      WT_FIELD(chart2),
      WT_FIELD(chart3),
      WT_FIELD(chart4),
      WT_FIELD(chart5),
      WT_FIELD(chart6),
      WT_FIELD(chart7),
      WT_FIELD(chart8),
      WT_FIELD(chart9),
      WT_FIELD(chart10),
      WT_FIELD(equation),
      WT_FIELD(thing),
      WT_FIELD(scoree),
      WT_FIELD(win)
{
    // The fields start empty, and their defaults come from the table alone, so a new sheet and a
    // reset one hold the same texts.
    reset();
}
#undef WT_FIELD

void PlayerSheet::reset()
{
    for (const Entry& e : fields()) this->*e.member = e.defaultText;
    // An empty History is no change and is not counted. The counter itself is never set back, and
    // onHistory is neither called nor removed.
    if (!History_.empty()) {
        History_.clear();
        ++*changes_;
    }
}

// A slot outside 1..10 is drawn to the nearest end: 0 gives chart1 and 12 gives chart10.
Field& PlayerSheet::chart(int k)
{
    static constexpr Field PlayerSheet::*slots[] = {
        &PlayerSheet::chart1, &PlayerSheet::chart2, &PlayerSheet::chart3, &PlayerSheet::chart4,
        &PlayerSheet::chart5, &PlayerSheet::chart6, &PlayerSheet::chart7, &PlayerSheet::chart8,
        &PlayerSheet::chart9, &PlayerSheet::chart10};
    return this->*slots[(k < 1 ? 1 : (k > 10 ? 10 : k)) - 1];
}

void PlayerSheet::appendHistory(std::string line)
{
    History_.push_back(std::move(line));
    // Counted before the listener runs, so changes() already includes the line it is told of. The
    // listener gets a reference into the list, which a further append may move.
    ++*changes_;
    if (onHistory) onHistory(History_.back());
}

void PlayerSheet::restoreHistory(std::vector<std::string> lines)
{
    History_ = std::move(lines);
    // One change, however many lines were put back.
    ++*changes_;
}

// The spelling must match exactly, case included: "Text1" is found, "text1" gives nullptr. The
// pointer leads into this sheet and lives no longer than it does.
Field* PlayerSheet::find(std::string_view name)
{
    for (const Entry& e : fields())
        if (name == e.name) return &(this->*e.member);
    return nullptr;
}

const Field* PlayerSheet::find(std::string_view name) const
{
    // The search only takes addresses and writes nothing, so both versions can share it; the
    // result is const again for the caller.
    return const_cast<PlayerSheet*>(this)->find(name);
}

}  // namespace wt
