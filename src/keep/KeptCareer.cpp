#include "keep/KeptCareer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "willowtide career";
constexpr const char* kNotKept = "it is not a kept career";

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
std::string checkOfText(std::string_view compact)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : compact) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string checkOf(const Json& body) { return checkOfText(body.dump()); }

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

namespace {

// The file is written by hand, byte for byte as nlohmann-json would write the
// document (the game keeps the career at every change, and building the
// document only to print it cost more than the rest of a match day; the
// tests hold the two to the same bytes). Reading goes through the library.
class KeptWriter {
public:
    explicit KeptWriter(bool pretty) : pretty_(pretty) { out_.reserve(16384); }

    void openObject() { open('{'); }
    void openArray() { open('['); }
    void close(char bracket)
    {
        const bool empty = counts_.back() == 0;
        counts_.pop_back();
        if (pretty_ && !empty) {
            out_ += '\n';
            indent();
        }
        out_ += bracket;
    }
    void key(std::string_view name)
    {
        item();
        appendJsonString(out_, name);
        out_ += pretty_ ? ": " : ":";
        keyed_ = true;
    }
    void text(const std::string& t)
    {
        if (wellFormedUtf8(t)) {  // else its bytes in hex, so that a name from an old file
            // in another encoding comes back byte for byte
            item();
            appendJsonString(out_, t);
            return;
        }
        openObject();
        key("bytes");
        std::string hex;
        char two[3];
        for (unsigned char c : t) {
            std::snprintf(two, sizeof two, "%02x", c);
            hex += two;
        }
        plain(hex);
        close('}');
    }
    void plain(std::string_view t)  // a string that is plain text
    {
        item();
        appendJsonString(out_, t);
    }
    void raw(std::string_view literal)  // a number, true or false
    {
        item();
        out_ += literal;
    }
    std::string& text() { return out_; }

private:
    void open(char bracket)
    {
        item();
        out_ += bracket;
        counts_.push_back(0);
    }
    // Starts a value: after its key, or as the next element of an array.
    void item()
    {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (counts_.empty()) return;
        if (counts_.back()++ > 0) out_ += ',';
        if (pretty_) {
            out_ += '\n';
            indent();
        }
    }
    void indent() { out_.append(2 * counts_.size(), ' '); }

    bool pretty_;
    bool keyed_ = false;
    std::vector<int> counts_;  // members so far of each open object or array
    std::string out_;
};

// Keys in the order the file lists them, or sorted for the check.
template <class T, class Name>
std::vector<const T*> inOrder(const std::vector<T>& items, bool sorted, Name name)
{
    std::vector<const T*> order;
    order.reserve(items.size());
    for (const T& i : items) order.push_back(&i);
    if (sorted)
        std::stable_sort(order.begin(), order.end(),
                         [&](const T* a, const T* b) { return name(*a) < name(*b); });
    return order;
}

// The whole document: pretty, in the file's order, with its check; or
// compact with every object's keys sorted and no check, which is what the
// check is taken over.
std::string keptDocument(const KeptCareer& k, bool pretty, const std::string* check)
{
    KeptWriter w(pretty);
    auto sheet = [&] {
        w.key("sheet");
        w.openObject();
        for (const auto* f : inOrder(k.fields, !pretty, [](const auto& p) { return p.first; })) {
            w.key(f->first);
            w.text(f->second);
        }
        w.close('}');
    };
    auto history = [&] {
        w.key("history");
        w.openArray();
        for (const std::string& line : k.history) w.text(line);
        w.close(']');
    };
    auto commands = [&] {
        w.key("commands");
        w.openObject();
        for (const auto* c : inOrder(k.mainScreen.commands, !pretty, [](const auto& c) { return c.name; })) {
            w.key(c->name);
            w.raw(c->enabled ? "true" : "false");
        }
        w.close('}');
    };
    auto timers = [&] {
        w.key("timers");
        w.openObject();
        for (const auto* t : inOrder(k.mainScreen.timers, !pretty, [](const auto& t) { return t.name; })) {
            w.key(t->name);
            w.openObject();
            const std::string dueIn = std::to_string(t->dueIn);
            if (pretty) {
                w.key("enabled");
                w.raw(t->enabled ? "true" : "false");
            }
            w.key("dueIn");
            w.raw(dueIn);
            if (!pretty) {
                w.key("enabled");
                w.raw(t->enabled ? "true" : "false");
            }
            w.close('}');
        }
        w.close('}');
    };
    const std::string version = std::to_string(kKeptCareerVersion);
    const std::string seed = std::to_string(k.seed);
    w.openObject();
    if (pretty) {
        w.key("format"), w.plain(kFormat);
        w.key("version"), w.raw(version);
        w.key("ended"), w.raw(k.ended ? "true" : "false");
        w.key("seed"), w.plain(seed);
        sheet();
        history();
        commands();
        timers();
        w.key("chance"), w.plain(k.chance);
        w.key("check"), w.plain(*check);
    } else {
        w.key("chance"), w.plain(k.chance);
        commands();
        w.key("ended"), w.raw(k.ended ? "true" : "false");
        w.key("format"), w.plain(kFormat);
        history();
        w.key("seed"), w.plain(seed);
        sheet();
        timers();
        w.key("version"), w.raw(version);
    }
    w.close('}');
    return std::move(w.text());
}

}  // namespace

std::string keptText(const KeptCareer& k)
{
    const std::string check = checkOfText(keptDocument(k, false, nullptr));
    return keptDocument(k, true, &check) + "\n";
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
