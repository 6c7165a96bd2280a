#pragma once
// What a career tells as data, beside the texts it shows: how and when it
// ended, and the figures of each played match day. The simulator, the
// career card and the kept career read these; nothing reads the game's own
// messages or History lines back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wt {

// How a career ends, in the order the simulator's report lists them.
enum class Ending {
    Bankruptcy,
    MatchFixing,  // sacked: found guilty of match fixing (the bankruptcy follows)
    Drugs,        // sacked: found guilty of taking drugs
    ForcedRetirement,
    Accident,
    Retired,  // RETIRE answered Yes, until BEGIN brings the player back
    ScenarioWon,
};
inline constexpr std::array kEndings = {
    Ending::Bankruptcy,       Ending::MatchFixing, Ending::Drugs,       Ending::ForcedRetirement,
    Ending::Accident,         Ending::Retired,     Ending::ScenarioWon,
};
inline constexpr std::size_t kEndingCount = kEndings.size();

// "bankruptcy", "match fixing" ...: for people.
std::string_view endingName(Ending ending);
// "bankruptcy", "match_fixing" ...: for files and reports.
std::string_view endingKey(Ending ending);
std::optional<Ending> endingByKey(std::string_view key);

// A career that has ended for good (every ending but Retired, which BEGIN
// takes back): why, and after how many matches.
struct EndOfCareer {
    Ending why = Ending::Bankruptcy;
    std::int64_t matches = 0;  // the match count when it ended; 0 when it could not be read
    bool operator==(const EndOfCareer&) const = default;
};

// One played match day as its History line tells it. A figure whose text
// could not be read is 0, as the error-tolerant day leaves it.
struct DayFigures {
    std::int64_t match = 0;  // the match count after the day
    std::int64_t score = 0;
    std::int64_t balls = 0;
    bool notOut = false;
    bool newHighest = false;
    int event = 0;          // the off-field event drawn, 1 to 24
    bool accepted = false;  // the event took effect: a notice, or an offer taken
    bool operator==(const DayFigures&) const = default;
};

}  // namespace wt
