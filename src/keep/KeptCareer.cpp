/*
 * Turns the career a game is playing into one JSON document and back. captureCareer copies the
 * game's state into a KeptCareer and keptText writes it; readKept parses a text, checks its hash,
 * brings an older version up to this one and takes it apart against the fields, commands and
 * timers of the game it is given; restoreCareer puts the result on a game. The hash covers the
 * document without its check, so it is added last when writing and verified before the migrations
 * change anything. Members this version does not know travel along as JSON text and are written
 * back.
 */
#include "keep/KeptCareer.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Utf8.h"
#include "keep/HexBytes.h"
#include "matchday/EventTable.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "willowtide career";
constexpr const char* kNotKept = "it is not a kept career";

// ---- Texts -------------------------------------------------------------------

// A text as JSON: a string when it is well-formed UTF-8, else its bytes in
// hex, so that a name from an old file in another encoding comes back byte
// for byte.
Json textJson(const std::string& t)
{
    if (wellFormedUtf8(t)) return t;
    return Json{{"bytes", hexOf(t)}};
}

// Takes a string, or an object whose one member is "bytes". The journal's short form with "x" is
// another one and is refused here.
std::optional<std::string> textFrom(const Json& j)
{
    if (j.is_string()) return j.get<std::string>();
    if (!j.is_object() || j.size() != 1 || !j.contains("bytes") || !j["bytes"].is_string())
        return std::nullopt;
    return bytesOfHex(j["bytes"].get_ref<const std::string&>());
}

// The check: FNV-1a over the document without its check, written compactly
// with its keys sorted, as 16 hex digits. It tells a file the game wrote
// from one changed since; it is no lock against a determined forger.
std::string checkOf(const Json& body)
{
    std::uint64_t h = 14695981039346656037ull;
    // nlohmann's default object keeps its keys sorted and dump() writes without spaces, so neither
    // the order members were added in nor the file's indentation changes the check.
    for (unsigned char c : body.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// A whole number of up to 64 bits written as decimal text. 18446744073709551615 passes; one more,
// "-1", "12 " and an empty text give nothing.
std::optional<std::uint64_t> wholeFrom(const Json& j)
{
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// ---- The migrations ----------------------------------------------------------

// Version 2 keeps the game's clock, whether the player is retired, the
// career's end and each played day's figures, and the journal's place.
// A version 1 file (Willowtide 2.60) knew none of them: its timers' phases
// were kept from a clock at 0, a career kept as ended with NEXT MATCH still
// enabled was a retired one, and its days are what its History tells.
void toVersion2(Json& doc)
{
    doc["clock"] = 0;
    doc["shown"] = true;  // CONTINUE showed every career it took up
    const Json* commands = doc.contains("commands") ? &doc["commands"] : nullptr;
    // contains is false for anything but an object, so a "commands" of another kind does not throw
    // here; readContent refuses it afterwards.
    const bool nextMatch = commands && commands->contains(MainScreen::kNextMatch.name) &&
                           (*commands)[MainScreen::kNextMatch.name] == true;
    doc["retired"] = doc.contains("ended") && doc["ended"] == true && nextMatch;
    std::vector<std::string> history;
    // A line that cannot be read is passed over here, and the file is still refused: readContent
    // goes over the same lines.
    if (doc.contains("history") && doc["history"].is_array())
        for (const Json& line : doc["history"])
            if (auto t = textFrom(line)) history.push_back(*t);
    Json days = Json::array();
    // Seven values in the order that keptText writes and dayFrom reads; a change to the order has
    // to be made in all three.
    for (const DayFigures& d : daysFromHistory(history))
        days.push_back({d.match, d.score, d.balls, d.notOut, d.newHighest, d.event, d.accepted});
    doc["days"] = std::move(days);
}

// A migration's public description together with the function that does it. readKept runs the rows
// from first to last, so they must stand in rising order of version.
struct MigrationRow {
    KeptMigration row;
    void (*apply)(Json& doc);
};
const MigrationRow kMigrations[] = {
    {{2,
      "the game's clock, whether the player is retired and the main screen shown, the "
      "career's end, each played day's figures (taken from the History) and the journal's "
      "place"},
     toVersion2},
};

// ---- Taking a document apart ------------------------------------------------

std::vector<std::string> namesOf(const Game& game, bool timers)
{
    // The names come from the game's own main screen, not from the file: they decide which
    // commands and timers are read and which are carried along as unknown.
    std::vector<std::string> names;
    for (const Element& e : game.screen(FormId::MainScreen).elements())
        if (timers ? e.timer.has_value() : e.command != nullptr) names.push_back(e.name);
    return names;
}

bool sheetHas(const std::string& name)
{
    for (const PlayerSheet::Entry& e : PlayerSheet::fields())
        if (name == e.name) return true;
    return false;
}

bool has(const std::vector<std::string>& names, const std::string& n)
{
    for (const std::string& x : names)
        if (x == n) return true;
    return false;
}

std::optional<DayFigures> dayFrom(const Json& j)
{
    if (!j.is_array() || j.size() != 7) return std::nullopt;
    // Places 0, 1, 2 and 5 are match, score, balls and event; 3, 4 and 6 are the flags not out,
    // new highest and accepted. So [12,45,60,true,false,0,false] is match 12, 45 not out off 60
    // balls, with no event.
    for (int i : {0, 1, 2, 5})
        if (!j[i].is_number_integer()) return std::nullopt;
    for (int i : {3, 4, 6})
        if (!j[i].is_boolean()) return std::nullopt;
    return DayFigures{j[0].get<std::int64_t>(), j[1].get<std::int64_t>(), j[2].get<std::int64_t>(),
                      j[3].get<bool>(),         j[4].get<bool>(),         j[5].get<int>(),
                      j[6].get<bool>()};
}

// What the player chose, by name: a file that does not name them (one kept
// before the game counted them) starts the count at nothing.
struct ChoiceCount {
    const char* name;
    // A row sets one of the two member pointers and leaves the other null. Both loops below use
    // `amount` untested when `whole` is null, so a row with neither would crash.
    std::int64_t Choices::*whole;
    double Choices::*amount;
};
// The names stand in kept files: after a rename the old member is skipped when reading and its
// count starts again from nothing.
constexpr ChoiceCount kChoiceCounts[] = {
    {"trainings", &Choices::trainings, nullptr},
    {"trainingPaid", nullptr, &Choices::trainingPaid},
    {"trainingDays", &Choices::trainingDays, nullptr},
    {"trainedAtMatch", &Choices::trainedAtMatch, nullptr},
    {"leastWealthTraining", nullptr, &Choices::leastWealthTraining},
    {"bats", &Choices::bats, nullptr},
    {"batsPaid", nullptr, &Choices::batsPaid},
    {"batConditions", nullptr, &Choices::batConditions},
    {"physios", &Choices::physios, nullptr},
    {"physioFitness", nullptr, &Choices::physioFitness},
};

Json choicesJson(const Choices& c)
{
    Json j = Json::object();
    for (const ChoiceCount& n : kChoiceCounts) {
        if (n.whole) {
            j[n.name] = c.*n.whole;
        } else {
            // JSON has no infinity: a sum beyond a double (a sheet holding
            // 1e308) is kept as the largest one.
            const double v = c.*n.amount;
            // nlohmann writes NaN and infinity as null, which choicesFrom refuses along with the
            // whole career. NaN is tested apart because clamp lets it through: its comparisons are
            // all false.
            j[n.name] = std::isnan(v) ? 0.0 : std::clamp(v, -DBL_MAX, DBL_MAX);
        }
    }
    return j;
}

bool choicesFrom(const Json& j, Choices& c)
{
    // A failure halfway leaves `c` partly filled; the caller then drops the whole KeptCareer.
    if (!j.is_object()) return false;
    for (const ChoiceCount& n : kChoiceCounts) {
        if (!j.contains(n.name)) continue;
        const Json& v = j[n.name];
        if (n.whole) {
            if (!v.is_number_integer()) return false;
            c.*n.whole = v.get<std::int64_t>();
        } else {
            if (!v.is_number()) return false;
            c.*n.amount = v.get<double>();
        }
    }
    return true;
}

// The content of a document of this version whose check holds; false when
// it is not what the game writes. What it lacks takes a new career's value.
bool readContent(const Json& j, const Game& game, KeptCareer& k)
{
    // Whatever keptText writes at the top level must be named here. A member left out would count
    // as unknown, and as those are written last, its old value would replace the new one at every
    // keep: a clock would stand still.
    static const char* const kKnown[] = {"format", "version", "needs", "ended",    "retired",
                                         "shown",  "end",     "seed",  "chance",   "clock",
                                         "sheet",  "history", "days",  "commands", "timers",
                                         "career", "journal", "check", "choices"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* n : kKnown) known = known || key == n;
        if (!known) k.unknown.members.emplace_back(key, value.dump());
    }

    if (!j.contains("ended") || !j["ended"].is_boolean()) return false;
    k.ended = j["ended"].get<bool>();
    // Each flag's kind is looked at before it is taken: a text where a flag
    // belongs threw out of the reader.
    for (const char* flag : {"retired", "shown"})
        if (j.contains(flag) && !j[flag].is_boolean()) return false;
    k.retired = j.contains("retired") && j["retired"].get<bool>();
    // A missing "shown" counts as true, while a missing "retired" counts as false.
    k.shown = !j.contains("shown") || j["shown"].get<bool>();
    if (j.contains("end")) {
        const Json& e = j["end"];
        if (!e.is_object() || !e.contains("why") || !e["why"].is_string() ||
            !e.contains("matches") || !e["matches"].is_number_integer())
            return false;
        // An ending whose key this version does not have refuses the career, rather than losing
        // why it ended.
        const auto why = endingByKey(e["why"].get<std::string>());
        if (!why) return false;
        k.end = EndOfCareer{*why, e["matches"].get<std::int64_t>()};
    }

    const auto seed = j.contains("seed") ? wholeFrom(j["seed"]) : std::nullopt;
    if (!seed) return false;
    k.seed = *seed;
    if (!j.contains("chance") || !j["chance"].is_string()) return false;
    k.chance = j["chance"].get<std::string>();
    // Tried on a chance source of its own because restoreCareer does not look at what restore
    // returns: a state that cannot be taken up has to be found here.
    if (Chance probe(0); !probe.restore(k.chance, k.seed)) return false;
    if (j.contains("clock")) {
        if (!j["clock"].is_number_integer() || j["clock"].get<std::int64_t>() < 0 ||
            j["clock"].get<std::int64_t>() > kLatestClock)
            return false;
        k.clock = j["clock"].get<std::int64_t>();
    }

    if (!j.contains("sheet") || !j["sheet"].is_object()) return false;
    const Json& sheet = j["sheet"];
    // Goes by the sheet's own fields, so each gets an entry: a field the file lacks takes its
    // default text, while one that is there but cannot be read refuses the file.
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) {
        std::string text = e.defaultText;
        if (sheet.contains(e.name)) {
            auto t = textFrom(sheet[e.name]);
            if (!t) return false;
            text = std::move(*t);
        }
        k.fields.emplace_back(e.name, std::move(text));
    }
    for (const auto& [name, value] : sheet.items())
        if (!sheetHas(name)) k.unknown.fields.emplace_back(name, value.dump());

    if (!j.contains("history") || !j["history"].is_array()) return false;
    // Both limits refuse the file instead of cutting it. A line's length is taken after decoding:
    // a text kept as 20 hex digits counts as 10 bytes.
    if (j["history"].size() > kHistoryLines) return false;
    for (const Json& line : j["history"]) {
        auto text = textFrom(line);
        if (!text || text->size() > kHistoryLineBytes) return false;
        k.history.push_back(std::move(*text));
    }
    if (j.contains("days")) {
        if (!j["days"].is_array()) return false;
        for (const Json& d : j["days"]) {
            auto day = dayFrom(d);
            if (!day) return false;
            k.days.push_back(*day);
        }
    }

    if (j.contains("choices") && !choicesFrom(j["choices"], k.choices)) return false;

    const std::vector<std::string> commandNames = namesOf(game, false);
    if (!j.contains("commands") || !j["commands"].is_object()) return false;
    const Json& commands = j["commands"];
    for (const std::string& name : commandNames) {
        bool enabled = true;  // a new screen has every command enabled
        if (commands.contains(name)) {
            if (!commands[name].is_boolean()) return false;
            enabled = commands[name].get<bool>();
        }
        k.mainScreen.commands.push_back({name, enabled});
    }
    for (const auto& [name, value] : commands.items())
        if (!has(commandNames, name)) k.unknown.commands.emplace_back(name, value.dump());

    const std::vector<std::string> timerNames = namesOf(game, true);
    if (!j.contains("timers") || !j["timers"].is_object()) return false;
    const Json& timers = j["timers"];
    for (const std::string& name : timerNames) {
        // Used without a null test: the name was just taken from this same screen, and namesOf
        // picked only elements that have a timer.
        const Element* e = game.screen(FormId::MainScreen).element(name);
        const TimerDef* def = nullptr;
        for (const TimerDef& t : game.screen(FormId::MainScreen).timers())
            if (t.id == *e->timer) def = &t;
        // A timer the file does not name starts as on a new screen; one without a definition is
        // off and due in 0.
        bool enabled = def && def->enabledAtCreation;  // as a new screen starts it
        std::int64_t dueIn = def ? def->intervalMs : 0;
        if (timers.contains(name)) {
            const Json& t = timers[name];
            if (!t.is_object() || !t.contains("enabled") || !t["enabled"].is_boolean() ||
                !t.contains("dueIn") || !t["dueIn"].is_number_integer())
                return false;
            enabled = t["enabled"].get<bool>();
            dueIn = t["dueIn"].get<std::int64_t>();
        }
        k.mainScreen.timers.push_back({name, enabled, dueIn});
    }
    for (const auto& [name, value] : timers.items())
        if (!has(timerNames, name)) k.unknown.timers.emplace_back(name, value.dump());

    if (j.contains("career")) {
        if (!j["career"].is_string()) return false;
        k.career = j["career"].get<std::string>();
    }
    // Bytes, steps and check make one mark and are taken together or not at all, since the
    // journal's chain can only go on from a place whose check is known.
    if (j.contains("journal")) {
        const Json& m = j["journal"];
        if (!m.is_object() || !m.contains("bytes") || !m["bytes"].is_number_unsigned() ||
            !m.contains("steps") || !m["steps"].is_number_unsigned() || !m.contains("check") ||
            !m["check"].is_string())
            return false;
        k.journal = {m["bytes"].get<std::uint64_t>(), m["steps"].get<std::uint64_t>(),
                     m["check"].get<std::string>()};
    }
    return true;
}

}  // namespace

// Gives out the descriptions without the functions. The list is built at the first call and lives
// as long as the program, so the reference stays good.
const std::vector<KeptMigration>& keptMigrations()
{
    static const std::vector<KeptMigration> rows = [] {
        std::vector<KeptMigration> r;
        for (const MigrationRow& m : kMigrations) r.push_back(m.row);
        return r;
    }();
    return rows;
}

bool KeptCareer::operator==(const KeptCareer&) const = default;

// The career's name, the journal's mark and the unknown members stay empty, as they are not read
// from the game. A caller that wants them kept must fill them in before keptText; without a name
// neither the name nor the mark is written.
KeptCareer captureCareer(const Game& game)
{
    KeptCareer k;
    const PlayerSheet& s = game.sheet();
    for (const PlayerSheet::Entry& e : PlayerSheet::fields())
        k.fields.emplace_back(e.name, (s.*e.member).text());
    k.history = s.history();
    k.mainScreen = game.screenState(FormId::MainScreen);
    k.ended = careerEnded(game);
    const MainScreen& main = mainScreenOf(game);
    k.retired = main.retired;
    k.shown = game.shown(FormId::MainScreen);
    k.end = main.end;
    k.days = main.days;
    k.choices = main.choices;
    k.seed = main.seed;
    k.chance = game.chance().state();
    k.clock = game.now();
    return k;
}

// The sheet and the main screen's figures are set after the screen is restored, so the kept values
// stand over anything that step sets up. `ended` and `shown` are not put back here.
void restoreCareer(Game& game, const KeptCareer& k)
{
    // Without a chance state the game's own source is left as it stands.
    if (!k.chance.empty()) game.chance().restore(k.chance, k.seed);
    game.advanceTo(k.clock);  // no screen of the career exists yet: only the clock moves
    game.restoreScreen(FormId::MainScreen, k.mainScreen);
    PlayerSheet& s = game.sheet();
    // find is used without a null test, which holds because readContent and captureCareer take the
    // names from PlayerSheet::fields(). A KeptCareer filled another way must keep to those names.
    for (const auto& [name, text] : k.fields) *s.find(name) = text;
    s.restoreHistory(k.history);
    MainScreen& main = mainScreenOf(game);
    main.seed = k.seed;
    main.retired = k.retired;
    main.end = k.end;
    main.days = k.days;
    main.choices = k.choices;
}

std::string keptText(const KeptCareer& k)
{
    Json doc;
    doc["format"] = kFormat;
    doc["version"] = kKeptCareerVersion;
    doc["ended"] = k.ended;
    doc["retired"] = k.retired;
    doc["shown"] = k.shown;
    if (k.end)
        doc["end"] = {{"why", std::string(endingKey(k.end->why))}, {"matches", k.end->matches}};
    doc["seed"] = std::to_string(k.seed);
    doc["chance"] = k.chance;
    doc["clock"] = k.clock;
    // This reference and the ones below stay good while more members are added, because nlohmann's
    // default object is a std::map, whose nodes do not move. With an ordered object they could
    // dangle.
    Json& sheet = doc["sheet"] = Json::object();
    for (const auto& [name, text] : k.fields) sheet[name] = textJson(text);
    Json& history = doc["history"] = Json::array();
    for (const std::string& line : k.history) history.push_back(textJson(line));
    Json& days = doc["days"] = Json::array();
    for (const DayFigures& d : k.days)
        days.push_back({d.match, d.score, d.balls, d.notOut, d.newHighest, d.event, d.accepted});
    doc["choices"] = choicesJson(k.choices);
    Json& commands = doc["commands"] = Json::object();
    for (const auto& c : k.mainScreen.commands) commands[c.name] = c.enabled;
    Json& timers = doc["timers"] = Json::object();
    for (const auto& t : k.mainScreen.timers)
        timers[t.name] = {{"enabled", t.enabled}, {"dueIn", t.dueIn}};
    // The mark belongs to a named journal, so the two are written together or both left out.
    if (!k.career.empty()) {
        doc["career"] = k.career;
        doc["journal"] = {
            {"bytes", k.journal.bytes}, {"steps", k.journal.steps}, {"check", k.journal.check}};
    }
    // Put in after this version's own members. Parsing cannot fail on them, as readContent made
    // each text with dump().
    for (const auto& [name, json] : k.unknown.members) doc[name] = Json::parse(json);
    for (const auto& [name, json] : k.unknown.fields) sheet[name] = Json::parse(json);
    for (const auto& [name, json] : k.unknown.commands) commands[name] = Json::parse(json);
    for (const auto& [name, json] : k.unknown.timers) timers[name] = Json::parse(json);
    // Has to come last: a change to the document after this would make readKept refuse the file.
    // "check" is among the names readContent knows, so no old one has come in with the unknown
    // members.
    doc["check"] = checkOf(doc);
    return doc.dump(2) + "\n";
}

// Counts brackets outside strings without parsing: [[{}]] gives 3 and {"a":"[["} gives 1. It stops
// as soon as the limit is passed, so a result above the limit says only that the text is too deep,
// not how deep.
int jsonDepth(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<KeptCareer> readKept(std::string_view text, const Game& game, std::string& why)
{
    // Nothing recursive runs over a document deeper than a kept career can
    // be: a hostile file of 50,000 brackets is refused like any other.
    if (jsonDepth(text, kKeptDepth) > kKeptDepth) {
        why = kNotKept;
        return std::nullopt;
    }
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("format") ||
        doc["format"] != kFormat || !doc.contains("version") ||
        !doc["version"].is_number_unsigned() || doc["version"] < 1) {
        why = kNotKept;
        return std::nullopt;
    }
    // A newer version's file is taken as long as it says this version can
    // read it (a newer version only adds to what it writes unless it says so).
    const std::uint64_t version = doc["version"].get<std::uint64_t>();
    // The oldest version able to read the file; where it is missing or no whole number, 1 is
    // taken. A version 3 file that needs 2 is read by a game of version 2, while one that needs 3
    // is refused.
    const std::uint64_t needs = doc.contains("needs") && doc["needs"].is_number_unsigned()
                                    ? doc["needs"].get<std::uint64_t>()
                                    : 1;
    if (needs > static_cast<std::uint64_t>(kKeptCareerVersion)) {
        why = "it was kept by a newer version of Willowtide";
        return std::nullopt;
    }
    // Taken out before hashing, since keptText made the hash without it. A missing check becomes
    // null, which is no string, so the file is refused.
    const Json check = doc.contains("check") ? doc["check"] : Json();
    doc.erase("check");
    if (!check.is_string() || check.get<std::string>() != checkOf(doc)) {
        why = "it has been changed outside the game";
        return std::nullopt;
    }
    // Comes after the check because it changes the document. A version 1 file goes through
    // toVersion2, a later one does not. The members' kinds are not tested until readContent, so a
    // migration must look at each kind itself.
    for (const MigrationRow& m : kMigrations)
        if (version < static_cast<std::uint64_t>(m.row.to)) m.apply(doc);
    KeptCareer k;
    if (!readContent(doc, game, k)) {
        why = kNotKept;
        return std::nullopt;
    }
    return k;
}

// ---- Days from a History --------------------------------------------------------

namespace {

// The whole text must be a number: "45" passes, while "45*", "4 5" and an empty text give nothing.
// A leading minus is taken.
std::optional<std::int64_t> digitsOf(std::string_view s)
{
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The event whose History piece ends an injury line ("3: NAME has pulled a muscle").
int injuryEvent(std::string_view line)
{
    // Starts at 1 because 0 is the answer for no event. Rows without a History piece are skipped,
    // and the first piece that ends the line wins.
    for (int e = 1; e <= 24; ++e) {
        const char* piece = offFieldEventRow(e).history;
        if (!piece) continue;
        const std::string_view p(piece);
        if (line.size() >= p.size() && line.substr(line.size() - p.size()) == p) return e;
    }
    return 0;
}

}  // namespace

std::vector<DayFigures> daysFromHistory(const std::vector<std::string>& history)
{
    std::vector<DayFigures> days;
    // The event of an injury line, held until the score line that follows it. "7: NAME has pulled
    // a muscle" and then "7: NAME scored 12* (30) (New H.S)" make one day: match 7, 12 not out off
    // 30 balls, a new highest, with that injury's event, accepted.
    int pendingEvent = 0;
    for (const std::string& text : history) {
        std::string_view line(text);
        const auto colon = line.find(": ");
        const auto match =
            colon == std::string_view::npos ? std::nullopt : digitsOf(line.substr(0, colon));
        if (!match) continue;  // an honour or milestone
        // "N: NAME scored S[*] (B)[ (New H.S)]", read from its end: a name
        // may hold anything.
        DayFigures d{.match = *match};
        constexpr std::string_view kNew = " (New H.S)";
        // The line must be longer than the ending, so at least one character is left for
        // line.back() below.
        if (line.size() > kNew.size() && line.substr(line.size() - kNew.size()) == kNew) {
            d.newHighest = true;
            line.remove_suffix(kNew.size());
        }
        // In "7: AL scored 12* (30)", `open` is 16 and `scored` is 5: the balls are the 2
        // characters from 18, "30", and the score is the 3 from 13, "12*". Searching back from
        // `open` passes over a " scored " inside the name.
        const auto open = line.rfind(" (");
        const auto scored = line.rfind(" scored ", open);
        const auto balls = open == std::string_view::npos || line.back() != ')'
                               ? std::nullopt
                               : digitsOf(line.substr(open + 2, line.size() - open - 3));
        if (!balls || scored == std::string_view::npos || scored < colon) {
            // Set, not only tested: a numbered line that is neither a score nor an injury gives 0
            // and clears an event still held.
            pendingEvent = injuryEvent(line);
            continue;
        }
        std::string_view score = line.substr(scored + 8, open - scored - 8);
        if (!score.empty() && score.back() == '*') {
            d.notOut = true;
            score.remove_suffix(1);
        }
        const auto s = digitsOf(score);
        if (!s) continue;
        d.score = *s;
        d.balls = *balls;
        d.event = pendingEvent;
        // The History has no word on whether an event was accepted; its injury line standing there
        // is taken as yes.
        d.accepted = pendingEvent != 0;
        // Cleared so that one injury line counts for one played day.
        pendingEvent = 0;
        days.push_back(d);
    }
    return days;
}

}  // namespace wt
