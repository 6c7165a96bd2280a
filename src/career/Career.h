#pragma once
// A career as a whole: when it has ended, and NEW CAREER, which starts the
// next one in the same program. A career ends by bankruptcy, a sacking,
// forced retirement, an accident or a scenario won (each leaves NEXT MATCH
// disabled for good), or by RETIRE answered Yes until BEGIN brings the
// player back.
#include <cstdint>
#include <optional>

#include "career/Outcome.h"

namespace wt {

class Game;
class MainScreen;

// The main screen the composition root installed (a logic_error when the
// game has another in its place).
MainScreen& careerOf(Game& game);
const MainScreen& careerOf(const Game& game);

// The main screen exists and its career is over.
bool careerEnded(const Game& game);

// Why the career is over: its end for good, else Retired while the player
// is retired; nullopt while it goes on (or when it ended in a way no rule
// told, which only a hand-made sheet can do).
std::optional<Ending> careerEnding(const Game& game);

// The career's figures as numbers, NaN where a field cannot be read.
struct CareerFigures {
    double matches, runs, average, hundreds, fifties, highest, wealth;
};
CareerFigures careerFigures(const Game& game);

// Each rule that ends a career records why, right before it tells of it;
// the first end recorded stands. A sacking ends the career (the bankruptcy
// that follows, leaving no wealth, is only its consequence).
void recordEnd(Game& game, Ending why);

// NEW CAREER: a fresh career exactly as a fresh start gives one: a new seed
// drawn from the chance source, every screen discarded, and the main screen
// built anew with its set-up (new draws, its timers started afresh). The
// record book stays where it is.
void startNewCareer(Game& game);
// All of NEW CAREER but the showing: the new seed, every screen discarded.
void prepareNewCareer(Game& game);

// Offers NEW CAREER on the start panel while the career has ended; the
// composition root runs it whenever the game comes to rest. Whether the
// career has ended follows the screens' flags alone (a retirement hides the
// main screen, BEGIN shows it), so it is looked at again only after a flag
// changed: most rests come after a timer's tick that changed none.
class NewCareerOffer {
public:
    void operator()(Game& game);

private:
    std::optional<std::uint64_t> seenFlags_;
};

}  // namespace wt
