#include "career/EndNotice.h"

#include <cstdint>

namespace wt {
namespace {

// How the career ended, as the first line's opening says it.
std::string howItEnded(Ending why)
{
    switch (why) {
    case Ending::Bankruptcy: return "The career ended in bankruptcy";
    case Ending::MatchFixing: return "He was sacked for match fixing";
    case Ending::Drugs: return "He was sacked for taking drugs";
    case Ending::ForcedRetirement: return "He was forced to retire";
    case Ending::Accident: return "He was killed in a car accident";
    case Ending::Retired: return "He retired";
    case Ending::ScenarioWon: return "The scenario was won";
    }
    return "The career ended";
}

std::string afterMatches(std::int64_t matches)
{
    // 0 stands for a count the game could not read as well: no count is
    // told rather than a wrong one.
    if (matches <= 0) return "";
    return " after " + std::to_string(matches) + (matches == 1 ? " match" : " matches");
}

}  // namespace

std::string endNotice(const EndOfCareer& end)
{
    return howItEnded(end.why) + afterMatches(end.matches) +
           ".\nNEW CAREER on the start panel starts another.";
}

}  // namespace wt
