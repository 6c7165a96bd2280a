#include "keep/KeptCareer.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

using Json = nlohmann::json;
// The file lists its parts in the order a reader wants them; the check does
// not depend on that order.
using OrderedJson = nlohmann::ordered_json;

constexpr const char* kFormat = "willowtide career";
constexpr const char* kNotKept = "it is not a kept career";

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c == 0xE0) extra = 2, lo = 0xA0;
        else if (c == 0xED) extra = 2, hi = 0x9F;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) extra = 2;
        else if (c == 0xF0) extra = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) extra = 3;
        else if (c == 0xF4) extra = 3, hi = 0x8F;
        else return false;
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

// A text of the sheet: a JSON string when it is UTF-8, else its bytes in
// hex, so that a name read from an old player file in another encoding
// comes back byte for byte.
OrderedJson textJson(const std::string& text)
{
    if (validUtf8(text)) return text;
    std::string hex;
    char two[3];
    for (unsigned char c : text) {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return OrderedJson{{"bytes", hex}};
}

std::optional<std::string> textFrom(const Json& j)
{
    if (j.is_string()) return j.get<std::string>();
    if (!j.is_object() || j.size() != 1 || !j.contains("bytes") || !j["bytes"].is_string())
        return std::nullopt;
    const std::string& hex = j["bytes"].get_ref<const std::string&>();
    if (hex.size() % 2) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        text += static_cast<char>(value);
    }
    return text;
}

// The check: FNV-1a over the document without its check, written compactly
// with its keys sorted, as 16 hex digits. It tells a file the game wrote
// from one changed since; it is no lock against a determined forger.
std::string checkOf(const Json& body)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : body.dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The main screen's commands or timers, in the order the screen has them.
std::vector<std::string> namesOf(const Game& game, bool timers)
{
    std::vector<std::string> names;
    for (const Element& e : game.screen(FormId::MainScreen).elements())
        if (timers ? e.timer.has_value() : e.command != nullptr) names.push_back(e.name);
    return names;
}

// The object's keys are exactly `names`.
bool hasExactly(const Json& j, const std::vector<std::string>& names)
{
    if (!j.is_object() || j.size() != names.size()) return false;
    for (const std::string& n : names)
        if (!j.contains(n)) return false;
    return true;
}

// The content of a document whose check holds; false when it is not what
// the game writes.
bool take(const Json& j, const Game& game, KeptCareer& k)
{
    if (!j.contains("ended") || !j["ended"].is_boolean()) return false;
    k.ended = j["ended"].get<bool>();

    if (!j.contains("seed") || !j["seed"].is_string()) return false;
    const std::string& seed = j["seed"].get_ref<const std::string&>();
    auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), k.seed);
    if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size()) return false;

    if (!j.contains("chance") || !j["chance"].is_string()) return false;
    k.chance = j["chance"].get<std::string>();
    if (Chance probe(0); !probe.restore(k.chance, k.seed)) return false;

    std::vector<std::string> fieldNames;
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) fieldNames.push_back(e.name);
    if (!j.contains("sheet") || !hasExactly(j["sheet"], fieldNames)) return false;
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) {
        auto text = textFrom(j["sheet"][e.name]);
        if (!text) return false;
        k.fields.emplace_back(e.name, std::move(*text));
    }

    if (!j.contains("history") || !j["history"].is_array()) return false;
    for (const Json& line : j["history"]) {
        auto text = textFrom(line);
        if (!text) return false;
        k.history.push_back(std::move(*text));
    }

    const std::vector<std::string> commandNames = namesOf(game, false);
    const Json* commands = j.contains("commands") ? &j["commands"] : nullptr;
    if (!commands || !hasExactly(*commands, commandNames)) return false;
    for (const std::string& name : commandNames) {
        const Json& enabled = (*commands)[name];
        if (!enabled.is_boolean()) return false;
        k.mainScreen.commands.push_back({name, enabled.get<bool>()});
    }
    const std::vector<std::string> timerNames = namesOf(game, true);
    const Json* timers = j.contains("timers") ? &j["timers"] : nullptr;
    if (!timers || !hasExactly(*timers, timerNames)) return false;
    for (const std::string& name : timerNames) {
        const Json& t = (*timers)[name];
        if (!t.is_object() || t.size() != 2 || !t.contains("enabled") ||
            !t["enabled"].is_boolean() || !t.contains("dueIn") || !t["dueIn"].is_number_integer())
            return false;
        k.mainScreen.timers.push_back(
            {name, t["enabled"].get<bool>(), t["dueIn"].get<std::int64_t>()});
    }
    return true;
}

}  // namespace

bool KeptCareer::operator==(const KeptCareer&) const = default;

KeptCareer takeCareer(const Game& game)
{
    KeptCareer k;
    const PlayerSheet& s = game.sheet();
    for (const PlayerSheet::Entry& e : PlayerSheet::fields())
        k.fields.emplace_back(e.name, (s.*e.member).text());
    k.history = s.history();
    k.mainScreen = game.screenState(FormId::MainScreen);
    k.ended = careerEnded(game);
    k.seed = careerOf(game).seed;
    k.chance = game.chance().state();
    return k;
}

void restoreCareer(Game& game, const KeptCareer& k)
{
    game.chance().restore(k.chance, k.seed);
    game.restoreScreen(FormId::MainScreen, k.mainScreen);
    PlayerSheet& s = game.sheet();
    for (const auto& [name, text] : k.fields) *s.find(name) = text;
    s.restoreHistory(k.history);
    MainScreen& main = careerOf(game);
    main.seed = k.seed;
    // Ended with NEXT MATCH still enabled: the player had retired.
    main.retired = k.ended && game.commandEnabled(MainScreen::kNextMatch);
}

std::string keptText(const KeptCareer& k)
{
    OrderedJson sheet = OrderedJson::object();
    for (const auto& [name, text] : k.fields) sheet[name] = textJson(text);
    OrderedJson history = OrderedJson::array();
    for (const std::string& line : k.history) history.push_back(textJson(line));
    OrderedJson commands = OrderedJson::object();
    for (const auto& c : k.mainScreen.commands) commands[c.name] = c.enabled;
    OrderedJson timers = OrderedJson::object();
    for (const auto& t : k.mainScreen.timers)
        timers[t.name] = {{"enabled", t.enabled}, {"dueIn", t.dueIn}};
    OrderedJson doc = {
        {"format", kFormat},
        {"version", kKeptCareerVersion},
        {"ended", k.ended},
        {"seed", std::to_string(k.seed)},
        {"sheet", std::move(sheet)},
        {"history", std::move(history)},
        {"commands", std::move(commands)},
        {"timers", std::move(timers)},
        {"chance", k.chance},
    };
    doc["check"] = checkOf(Json(doc));
    return doc.dump(2) + "\n";
}

std::optional<KeptCareer> readKept(std::string_view text, const Game& game, std::string& why)
{
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("format") ||
        doc["format"] != kFormat) {
        why = kNotKept;
        return std::nullopt;
    }
    if (!doc.contains("version") || doc["version"] != kKeptCareerVersion) {
        why = "it was kept by another version of Willowtide";
        return std::nullopt;
    }
    const Json check = doc.contains("check") ? doc["check"] : Json();
    doc.erase("check");
    if (!check.is_string() || check.get<std::string>() != checkOf(doc)) {
        why = "it has been changed outside the game";
        return std::nullopt;
    }
    KeptCareer k;
    if (!take(doc, game, k)) {
        why = kNotKept;
        return std::nullopt;
    }
    return k;
}

}  // namespace wt
