/*
 * Turns an ending into either of its two texts by indexing one table, and searches that same table
 * to get from a key back to the ending.
 */
#include "career/Outcome.h"

#include "sheet/EnumList.h"

namespace wt {
namespace {

struct EndingName {
    Ending ending;
    std::string_view name;
    std::string_view key;
};
constexpr EndingName kNames[] = {
    {Ending::Bankruptcy, "bankruptcy", "bankruptcy"},
    {Ending::MatchFixing, "match fixing", "match_fixing"},
    {Ending::Drugs, "drugs", "drugs"},
    {Ending::ForcedRetirement, "forced retirement", "forced_retirement"},
    {Ending::Accident, "accident", "accident"},
    {Ending::Retired, "retired", "retired"},
    {Ending::ScenarioWon, "scenario won", "scenario_won"},
};
// Both lookups below use the enum's value as the row number, so a row out of place would give
// another ending's texts; this stops the build instead.
static_assert(std::size(kNames) == kEndingCount && inEnumOrder(kEndings) &&
                  inEnumOrder(kNames, &EndingName::ending),
              "every ending has its names, in the endings' order");

}  // namespace

std::string_view endingName(Ending ending) { return kNames[static_cast<std::size_t>(ending)].name; }
std::string_view endingKey(Ending ending) { return kNames[static_cast<std::size_t>(ending)].key; }

std::optional<Ending> endingByKey(std::string_view key)
{
    // Keys match exactly: "match_fixing" gives MatchFixing, "match fixing" gives nullopt.
    for (const EndingName& n : kNames)
        if (n.key == key) return n.ending;
    return std::nullopt;
}

}  // namespace wt
