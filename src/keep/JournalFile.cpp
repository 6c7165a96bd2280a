/*
 * Turns a career's steps into the lines of its journal and reads such text back into steps.
 * Writing and reading share one chain: a line's check is a hash of the line before's check and its
 * own body, and the head starts from an empty check, so lines must be made in order with the same
 * `check` string handed from call to call. readJournal takes the head apart first, then follows
 * the chain from the head or from a mark further on, and gives up with a reason at a line that
 * does not fit. Text comes in and goes out as strings; the disk is left to the caller.
 */
#include "keep/JournalFile.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/Utf8.h"
#include "keep/HexBytes.h"
#include "sheet/Chance.h"

namespace wt {
namespace {

using Json = nlohmann::json;

constexpr const char* kJournal = "willowtide journal";
constexpr int kJournalVersion = 1;
constexpr const char* kNotAJournal = "its journal is not a journal of the game";
constexpr const char* kChanged = "its journal has been changed outside the game";
// `,"h":"` + 16 hex digits + `"}`: how every line ends.
constexpr std::size_t kCheckTail = 24;

// Padded with zeros to 16 digits, so 255 gives 00000000000000ff: bodyOf finds the check by its
// distance from the line's end and relies on that width.
std::string hex16(std::uint64_t h)
{
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// FNV-1a over the line before's check and this line's body.
std::string chained(const std::string& before, std::string_view body)
{
    std::uint64_t h = 14695981039346656037ull;
    auto eat = [&](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    // The line before's check goes in first, so the same body gets another check at another place:
    // two lines swapped, or one taken out, break the chain there.
    eat(before);
    eat(body);
    return hex16(h);
}

// The body as a line with its check at the end.
std::string sealed(const Json& body, std::string& check)
{
    // The compact form has no line break, and one inside a text is written as an escape, so a line
    // of the file is one step.
    std::string line = body.dump();
    // The check covers the body with its closing brace, which is why bodyOf puts a brace back
    // before anything is compared.
    check = chained(check, line);
    line.pop_back();  // the closing brace
    // The comma assumes the body has at least one member, as both callers give it:
    // {"k":"ok","t":5} becomes {"k":"ok","t":5,"h":"..."} with the 16 digits between the last
    // quotes.
    line += ",\"h\":\"" + check + "\"}\n";
    return line;
}

// A text as JSON: itself when it is well-formed UTF-8, else its bytes in hex.
Json textJson(const std::string& t)
{
    // nlohmann's dump throws on a string that is not UTF-8, so such a text must not reach it raw:
    // an A followed by the byte ff is written as {"x":"41ff"}.
    if (wellFormedUtf8(t)) return t;
    return Json{{"x", hexOf(t)}};
}

std::optional<std::string> textFrom(const Json& j)
{
    if (j.is_string()) return j.get<std::string>();
    if (!j.is_object() || !j.contains("x") || !j["x"].is_string()) return std::nullopt;
    return bytesOfHex(j["x"].get_ref<const std::string&>());
}

struct KindName {
    Step::Kind kind;
    const char* name;
};
// Read both ways, by nameOf when writing and kindNamed when reading. The names stand in journals
// already on disk: with one renamed, stepFrom refuses the older lines that hold it.
constexpr KindName kKinds[] = {
    {Step::Kind::Click, "click"}, {Step::Kind::Type, "type"},     {Step::Kind::Close, "close"},
    {Step::Kind::Tick, "tick"},   {Step::Kind::Seed, "seed"},     {Step::Kind::Roll, "roll"},
    {Step::Kind::Ok, "ok"},       {Step::Kind::Yes, "yes"},       {Step::Kind::No, "no"},
    {Step::Kind::Text, "text"},   {Step::Kind::Cancel, "cancel"}, {Step::Kind::File, "file"},
    {Step::Kind::World, "world"}, {Step::Kind::Quit, "quit"},     {Step::Kind::Run, "run"},
    {Step::Kind::Mark, "mark"},
};

std::optional<Step::Kind> kindNamed(std::string_view name)
{
    for (const KindName& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const char* nameOf(Step::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// The step a line's JSON holds; nullopt when this game cannot play it.
std::optional<Step> stepFrom(const Json& j, const Game& game)
{
    // Only the kind and the time must be there; journalLine leaves the other members out when they
    // are empty or zero. Each kind is tested before it is taken because get throws on a mismatch.
    if (!j.is_object() || !j.contains("k") || !j["k"].is_string() || !j.contains("t") ||
        !j["t"].is_number_integer())
        return std::nullopt;
    const auto kind = kindNamed(j["k"].get<std::string>());
    if (!kind) return std::nullopt;
    Step s{.kind = *kind, .at = j["t"].get<std::int64_t>()};
    if (s.at < 0 || s.at > kLatestClock) return std::nullopt;
    if (j.contains("c")) {
        if (!j["c"].is_string()) return std::nullopt;
        const std::string name = j["c"].get<std::string>();
        // A Close step names a form; the other kinds name a control by its qualified name, which
        // this game must have.
        if (s.kind == Step::Kind::Close) {
            const auto form = formByName(name);
            if (!form) return std::nullopt;
            s.control = {*form, ""};
        } else {
            const auto control = game.control(name);
            if (!control) return std::nullopt;
            s.control = *control;
        }
    }
    if (j.contains("s")) {
        auto t = textFrom(j["s"]);
        if (!t) return std::nullopt;
        s.text = std::move(*t);
    }
    if (j.contains("w")) {
        auto t = textFrom(j["w"]);
        if (!t) return std::nullopt;
        s.what = std::move(*t);
    }
    if (j.contains("n")) {
        if (!j["n"].is_number_integer()) return std::nullopt;
        s.number = j["n"].get<std::int64_t>();
    }
    return s;
}

// One line's body and check: the line without its check, closed again.
std::optional<std::pair<std::string, std::string>> bodyOf(std::string_view line)
{
    // The last 24 characters are 6 for the check's key, 16 digits and 2 to close. Only this shape
    // is tested here; the caller compares the digits. For a line of 50 characters the body is the
    // first 26 with a brace added, and the check is characters 32 to 47, counted from 0.
    if (line.size() < kCheckTail + 2 || line.substr(line.size() - kCheckTail, 6) != ",\"h\":\"" ||
        line.substr(line.size() - 2) != "\"}")
        return std::nullopt;
    std::string body(line.substr(0, line.size() - kCheckTail));
    body += '}';
    return std::pair{std::move(body), std::string(line.substr(line.size() - 18, 16))};
}

}  // namespace

std::string newCareerName(std::uint64_t entropy) { return hex16(entropy); }

std::string journalHead(const JournalStart& start, std::string& check)
{
    Json head{{"journal", kJournal}, {"version", kJournalVersion}, {"career", start.career}};
    if (start.begin)
        head["begin"] = {{"clock", start.begin->clock},
                         {"seed", std::to_string(start.begin->seed)},
                         {"chance", start.begin->chance}};
    // The whole kept document goes in as an object, its own check included, so that readKept can
    // put it through the same tests as a file.
    if (start.kept) head["kept"] = Json::parse(keptText(*start.kept));
    // A head starts a new chain, whatever check the caller's string still held.
    check.clear();
    return sealed(head, check);
}

// `check` has moved on by the time the line is returned, so lines must reach the file in the order
// they were made: one left out breaks the chain for those after it.
std::string journalLine(const Step& step, std::string& check)
{
    Json j{{"t", step.at}, {"k", nameOf(step.kind)}};
    if (step.kind == Step::Kind::Close) j["c"] = std::string(formName(step.control.form));
    else if (step.control.name) j["c"] = qualifiedName(step.control);
    if (!step.text.empty()) j["s"] = textJson(step.text);
    if (!step.what.empty()) j["w"] = textJson(step.what);
    if (step.number != 0) j["n"] = step.number;
    return sealed(j, check);
}

std::optional<ReadJournal> readJournal(std::string_view text, const Game& game, std::string& why,
                                       const JournalMark& from)
{
    ReadJournal r;
    // The head.
    const auto firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos ||
        jsonDepth(text.substr(0, firstEnd), kKeptDepth) > kKeptDepth) {
        why = kNotAJournal;
        return std::nullopt;
    }
    const auto head = bodyOf(text.substr(0, firstEnd));
    // Parsing with exceptions off gives a discarded value for bad JSON. Without a check at its end
    // the head is not parsed at all, and `!head` below ends the matter first.
    const Json j = head ? Json::parse(head->first, nullptr, false) : Json();
    if (!head || j.is_discarded() || !j.is_object() || !j.contains("journal") ||
        j["journal"] != kJournal || !j.contains("version") || !j["version"].is_number_unsigned() ||
        !j.contains("career") || !j["career"].is_string()) {
        why = kNotAJournal;
        return std::nullopt;
    }
    // Looked at before the check, so a newer journal is named as such even if its check is made
    // another way.
    if (j["version"].get<std::uint64_t>() > static_cast<std::uint64_t>(kJournalVersion)) {
        why = "its journal was kept by a newer version of Willowtide";
        return std::nullopt;
    }
    if (chained("", head->first) != head->second) {
        why = kChanged;
        return std::nullopt;
    }
    r.start.career = j["career"].get<std::string>();
    if (j.contains("begin")) {
        const Json& b = j["begin"];
        std::uint64_t seed = 0;
        // Each member's kind is looked at before it is taken: a head with a
        // number where a text belongs threw out of the reader.
        const std::string s = b.is_object() && b.contains("seed") && b["seed"].is_string()
                                  ? b["seed"].get<std::string>()
                                  : std::string();
        // from_chars stops at the first character that is no digit, so the end is compared as
        // well: "12x" reads as 12 but is refused.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
        if (!b.contains("clock") || !b["clock"].is_number_integer() ||
            b["clock"].get<std::int64_t>() < 0 || b["clock"].get<std::int64_t>() > kLatestClock ||
            s.empty() || ec != std::errc() || end != s.data() + s.size() || !b.contains("chance") ||
            !b["chance"].is_string()) {
            why = kNotAJournal;
            return std::nullopt;
        }
        r.start.begin = JournalStart::Begin{b["clock"].get<std::int64_t>(), seed,
                                            b["chance"].get<std::string>()};
        // A chance state the source cannot take up left each game playing
        // the journal with draws of its own: the rehearsal passed and the
        // real game met other outcomes.
        if (Chance probe(0); !probe.restore(r.start.begin->chance, seed)) {
            why = kNotAJournal;
            return std::nullopt;
        }
    } else if (j.contains("kept")) {
        // readKept checks and migrates the career as it would a file, and leaves its own reason in
        // `why`.
        r.start.kept = readKept(j["kept"].dump(), game, why);
        if (!r.start.kept) return std::nullopt;
    } else {
        why = kNotAJournal;
        return std::nullopt;
    }

    // The steps, from where the kept career says the journal had come.
    std::uint64_t at = firstEnd + 1;
    std::string check = head->second;
    std::uint64_t steps = 0;
    r.head = {at, 0, check};
    // An empty check means no mark. A mark before the head's end or past the text's end cannot
    // belong to this file: with 900 bytes of text, one at 1200 is refused.
    if (!from.check.empty()) {
        if (from.bytes > text.size() || from.bytes < at) {
            why = "its journal is shorter than the kept career says";
            return std::nullopt;
        }
        // Place, check and count move together: the next line's check must go on from the mark's,
        // so a mark from another journal fails at the first whole line after it.
        at = from.bytes;
        check = from.check;
        steps = from.steps;
    }
    r.end = {at, steps, check};
    while (at < text.size()) {
        const auto lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos) break;  // cut short: never acted
        const std::string_view line = text.substr(at, lineEnd - at);
        const auto body = bodyOf(line);
        const Json step = body ? Json::parse(body->first, nullptr, false) : Json();
        if (!body || step.is_discarded() || chained(check, body->first) != body->second) {
            // Only the last line can be left unfinished by a crash; one
            // before others was changed.
            if (text.find('\n', lineEnd + 1) == std::string_view::npos) break;
            why = kChanged;
            return std::nullopt;
        }
        // The line's check has held, so it was written whole. One that cannot be played refuses
        // the journal even when it is the last, rather than being dropped.
        auto s = stepFrom(step, game);
        if (!s) {
            why = "its journal holds a step this version of Willowtide cannot play";
            return std::nullopt;
        }
        r.steps.push_back(std::move(*s));
        check = body->second;
        at = lineEnd + 1;
        // Moves only once a step is taken, so bytes, count and check speak of the same line, and a
        // dropped last line stays outside. After a mark at 10 steps, the first one read makes 11.
        r.end = {at, ++steps, check};
    }
    return r;
}

}  // namespace wt
