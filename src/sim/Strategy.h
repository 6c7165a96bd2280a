#pragma once
// A strategy: a few lines in the scripted player's language, run before
// every NEXT MATCH press of a simulated career. Besides the script's
// set, click and type, a strategy may say how to answer questions
// (yes/no, optionally only for questions holding some words) and guard any
// line with a condition on what the main screen shows:
//
//     set Text1 30                     the salary
//     if fitness <= 30 click Command4  the physio when fitness runs low
//     if money > 2000 type 50          train when rich: the amount ...
//     if money > 2000 click Command1   ... and the press
//     yes celebrity                    Yes to the celebrity game
//
// A question no yes/no line matches is answered No. A guard that could never
// hold (a field the main screen does not have, < <= > >= with a value that
// is no number, a number beyond a double such as 1e999) is an error with
// its line, as is anything else the game cannot carry out.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace wt {

class Game;

// A strategy that cannot be read, or a line that cannot be carried out.
struct StrategyError {
    std::string what;
};

// What one run before a press asks for, in order.
struct StrategyAction {
    enum class Kind { Set, Click, Type, Answer } kind;
    std::string control{};  // Set, Click
    std::string text{};     // Set, Type; Answer: the words a question must hold
    bool yes = false;       // Answer
    std::size_t line = 0;
};

// A career's own draws for a policy that decides by chance, apart from the
// game's chance source: numbers in [0, 1), the same for the same seed.
class PolicyDraws {
public:
    explicit PolicyDraws(std::uint64_t seed = 0) : state_(seed) {}
    double next();

private:
    std::uint64_t state_;
};

// What a career does before each press of NEXT MATCH: a strategy's lines,
// or a way of playing learnt from a career (the outlook's "as I play").
class Policy {
public:
    virtual ~Policy() = default;
    virtual const std::string& name() const = 0;
    // The actions for this press, each given to `act` as it is decided, so
    // that a later decision sees what an earlier one did.
    virtual void decide(const Game& game, PolicyDraws& draws,
                        const std::function<void(const StrategyAction&)>& act) const = 0;
};

class Strategy : public Policy {
public:
    struct Step;
    // Reads a strategy; throws StrategyError naming the faulty line.
    static Strategy read(std::istream& in, const std::string& name);

    Strategy();
    ~Strategy() override;
    Strategy(Strategy&&) noexcept;
    Strategy& operator=(Strategy&&) noexcept;

    using Action = StrategyAction;
    // The steps whose conditions hold on the game as it stands. A condition
    // is checked when its line is reached, so an action before it counts.
    template <class Do>
    void run(const Game& game, Do&& act) const;
    void decide(const Game& game, PolicyDraws& draws,
                const std::function<void(const StrategyAction&)>& act) const override;

    // Throws StrategyError for the first line that names a field, box or
    // command the game does not have, before anything is played.
    void check(const Game& game) const;

    const std::string& name() const override { return name_; }
    bool empty() const { return steps_.empty(); }

    struct Condition {
        std::string field;
        enum class Op { Eq, Ne, Lt, Le, Gt, Ge } op;
        std::string value;
    };
    struct Step {
        std::vector<Condition> conditions;
        Action action;
    };
    static bool holds(const Game& game, const Condition& c);

private:
    std::string name_;
    std::vector<Step> steps_;
};

template <class Do>
void Strategy::run(const Game& game, Do&& act) const
{
    for (const Step& s : steps_) {
        bool all = true;
        for (const Condition& c : s.conditions)
            if (!holds(game, c)) {
                all = false;
                break;
            }
        if (all) act(s.action);
    }
}

}  // namespace wt
