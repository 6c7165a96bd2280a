#pragma once
// The ways the outlook plays a career on: the careful and the reckless
// player of examples/ (the same lines), and "as I play", learnt from the
// career's own choices so far.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "sim/Strategy.h"

namespace wt {

struct KeptCareer;

enum class OutlookStrategy { Careful, Reckless, AsIPlay };
inline constexpr std::array kOutlookStrategies = {
    OutlookStrategy::Careful, OutlookStrategy::Reckless, OutlookStrategy::AsIPlay};

// "careful", "reckless", "as-i-play": for scripts and JSON.
const char* outlookStrategyKey(OutlookStrategy s);
std::optional<OutlookStrategy> outlookStrategyByKey(const std::string& key);
// "Careful", "Reckless", "As I play": for people.
const char* outlookStrategyName(OutlookStrategy s);

// The lines of examples/careful.txt and examples/reckless.txt (a test holds
// them equal), built in so that the page, which has no files, has them too.
extern const char* const kCarefulStrategy;
extern const char* const kRecklessStrategy;

// What "as I play" learnt from a career, and from what:
// - training: the share of his match days before which he trained (the
//   match days with a TRAINING press that paid, over the matches played),
//   the mean he paid, and the least wealth he ever trained with; he trains
//   with that chance, that amount, while his wealth is at least that much;
// - the bat: the mean condition of the old bat when he bought a new one and
//   the mean he paid; with no bat bought yet, a bat for 100 when the old one
//   breaks (without one he cannot bat);
// - the physio: the mean fitness he sent him at; never, if he never did;
// - each offer (the drug dealer, the book-maker, the celebrity game, the
//   merchandise): the share of the times it came that he took it, from the
//   days' events; an offer that has not come yet is refused;
// - the salary: as it stands.
struct LearntPlay {
    double matches = 0;  // the match days learnt from
    std::int64_t trainings = 0;
    double trainingShare = 0, trainingAmount = 0, leastWealthTraining = 0;
    std::int64_t bats = 0;
    double batAt = 0, batAmount = 100;
    std::int64_t physios = 0;
    double physioAt = 0;
    struct Offer {
        int event = 0;  // the off-field event that makes it
        std::int64_t came = 0, taken = 0;
    };
    std::array<Offer, 4> offers{};
};
LearntPlay learnPlay(const KeptCareer& career);
// The same in a few sentences, for the outlook's window.
std::string describe(const LearntPlay& learnt);

// The way a career is played on for the outlook. Its name is what the
// outlook names it by.
std::unique_ptr<Policy> outlookPolicy(OutlookStrategy s, const KeptCareer& career);

}  // namespace wt
