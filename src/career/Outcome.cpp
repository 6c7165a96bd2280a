#include "career/Outcome.h"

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
static_assert(std::size(kNames) == kEndingCount, "every ending has its names");

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < kEndingCount; ++i)
        if (kNames[i].ending != kEndings[i] || static_cast<std::size_t>(kEndings[i]) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the names stand in the endings' order");

}  // namespace

std::string_view endingName(Ending ending) { return kNames[static_cast<std::size_t>(ending)].name; }
std::string_view endingKey(Ending ending) { return kNames[static_cast<std::size_t>(ending)].key; }

std::optional<Ending> endingByKey(std::string_view key)
{
    for (const EndingName& n : kNames)
        if (n.key == key) return n.ending;
    return std::nullopt;
}

}  // namespace wt
