#pragma once
// What a career tells as data, beside the texts it shows: how and when it
// ended, the figures of each played match day, and what the player chose
// between them. The simulator, the outlook, the statistics, the career card
// and the kept career read these; nothing reads the game's own messages or
// History lines back.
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
    Ending::Bankruptcy, Ending::MatchFixing, Ending::Drugs,       Ending::ForcedRetirement,
    Ending::Accident,   Ending::Retired,     Ending::ScenarioWon,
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

// What the player chose between match days, counted as he chose it: the
// purchases that went through (TRAINING, BAT, PHYSIO), what they cost, and
// where the figure stood that each one answers. The offers he took are in
// the days. The outlook's "as I play" learns from these.
struct Choices {
    std::int64_t trainings = 0;        // TRAINING presses that paid
    double trainingPaid = 0;           // what they paid in all
    std::int64_t trainingDays = 0;     // match days before which he trained
    std::int64_t trainedAtMatch = -1;  // the match count at the last training
    double leastWealthTraining = 0;    // the least wealth he trained with
    std::int64_t bats = 0;             // bats bought
    double batsPaid = 0;
    double batConditions = 0;  // the old bats' conditions, added up
    std::int64_t physios = 0;  // PHYSIO presses
    double physioFitness = 0;  // the fitness he was sent at, added up
    bool operator==(const Choices&) const = default;
};

}  // namespace wt
