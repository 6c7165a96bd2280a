#include "sim/Strategy.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <optional>
#include <string_view>

#include "game/Game.h"
#include "sheet/Field.h"
#include "sheet/Numbers.h"

namespace wt {
namespace {

struct OpName {
    const char* text;
    Strategy::Condition::Op op;
};
constexpr OpName kOps[] = {
    {"=", Strategy::Condition::Op::Eq}, {"!=", Strategy::Condition::Op::Ne},
    {"<", Strategy::Condition::Op::Lt}, {"<=", Strategy::Condition::Op::Le},
    {">", Strategy::Condition::Op::Gt}, {">=", Strategy::Condition::Op::Ge},
};

// The first word of `rest` and what follows it after blanks.
std::string takeWord(std::string& rest)
{
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    const std::size_t end = rest.find_first_of(" \t", start);
    std::string w = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return w;
}

// Digits with an optional sign, point and exponent: a number as written,
// whether or not a double can hold it (1e999 cannot).
bool writtenAsNumber(std::string_view s)
{
    std::size_t i = 0, digits = 0;
    auto run = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits += run();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += run();
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (run() == 0) return false;
    }
    return i == s.size();
}

// A line without the blanks around it, carriage returns counted among
// them: a CR left at the end of a typed text would be lost from the line
// --script-out writes for it (the scripted player drops one there), and the
// career played again would type something else.
std::string trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

double PolicyDraws::next()
{
    // splitmix64: a new 64-bit number each call, its top 53 bits the fraction.
    std::uint64_t x = (state_ += 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<double>(x >> 11) * 0x1p-53;
}

void Strategy::decide(const Game& game, PolicyDraws&,
                      const std::function<void(const StrategyAction&)>& act) const
{
    run(game, act);
}

Strategy::Strategy() = default;
Strategy::~Strategy() = default;
Strategy::Strategy(Strategy&&) noexcept = default;
Strategy& Strategy::operator=(Strategy&&) noexcept = default;

Strategy Strategy::read(std::istream& in, const std::string& name)
{
    Strategy s;
    s.name_ = name;
    std::string text;
    std::size_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::string rest = trimmed(text);
        if (rest.empty() || rest[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            throw StrategyError{name + ":" + std::to_string(number) + ": " + why};
        };
        Step step;
        std::string word = takeWord(rest);
        while (word == "if") {
            Condition c;
            c.field = takeWord(rest);
            const std::string op = takeWord(rest);
            c.value = takeWord(rest);
            auto it = std::find_if(std::begin(kOps), std::end(kOps),
                                   [&](const OpName& o) { return op == o.text; });
            if (c.field.empty() || c.value.empty() || it == std::end(kOps))
                fail("\"if\" needs a field, one of = != < <= > >= and a value");
            c.op = it->op;
            // A guard that could never hold is a mistake, not a choice.
            const bool numeric = tryReadDouble(c.value).has_value();
            if (!numeric && writtenAsNumber(c.value))
                fail("\"" + c.value + "\" is beyond the numbers a field can hold");
            if (!numeric && c.op != Condition::Op::Eq && c.op != Condition::Op::Ne)
                fail("\"" + op + "\" compares numbers, and \"" + c.value + "\" is none");
            step.conditions.push_back(std::move(c));
            word = takeWord(rest);
        }
        Action& a = step.action;
        a.line = number;
        if (word == "set") {
            a.kind = Action::Kind::Set;
            a.control = takeWord(rest);
            a.text = rest;
            if (a.control.empty()) fail("\"set\" needs a control");
        } else if (word == "click") {
            a.kind = Action::Kind::Click;
            a.control = takeWord(rest);
            if (a.control.empty()) fail("\"click\" needs a control");
        } else if (word == "type") {
            a.kind = Action::Kind::Type;
            a.text = rest;
        } else if (word == "yes" || word == "no") {
            a.kind = Action::Kind::Answer;
            a.yes = word == "yes";
            a.text = trimmed(rest);
        } else {
            fail("a strategy knows set, click, type, yes, no and if, not \"" + word + "\"");
        }
        s.steps_.push_back(std::move(step));
    }
    return s;
}

void Strategy::check(const Game& game) const
{
    for (const Step& s : steps_) {
        auto fail = [&](const std::string& why) {
            throw StrategyError{name_ + ":" + std::to_string(s.action.line) + ": " + why};
        };
        for (const Condition& c : s.conditions) {
            const Element* e = game.find(c.field);
            if (!e || !e->text) fail("there is no field called " + c.field);
        }
        const Action& a = s.action;
        if (a.kind == Action::Kind::Click && !game.find(a.control))
            fail("there is nothing to click called " + a.control);
        if (a.kind == Action::Kind::Set) {
            const Element* e = game.find(a.control);
            if (!e || !e->text) fail("there is no box or label called " + a.control);
        }
    }
}

// Numbers compare as numbers; a text that is no number is only equal or
// unequal (read() lets no other comparison through).
bool Strategy::holds(const Game& game, const Condition& c)
{
    const Element* e = game.find(c.field);
    if (!e || !e->text) return false;
    const Field& field = *e->text;
    const std::optional<double> a = tryReadDouble(field);  // the number the field keeps
    const std::optional<double> b = tryReadDouble(c.value);
    using Op = Condition::Op;
    if (!a || !b) {
        if (c.op == Op::Eq) return field.text() == c.value;
        if (c.op == Op::Ne) return field.text() != c.value;
        return false;
    }
    switch (c.op) {
    case Op::Eq: return *a == *b;
    case Op::Ne: return *a != *b;
    case Op::Lt: return *a < *b;
    case Op::Le: return *a <= *b;
    case Op::Gt: return *a > *b;
    case Op::Ge: return *a >= *b;
    }
    return false;
}

}  // namespace wt
