#pragma once
// What the kept-career targets share. A kept file's checks stop almost
// every changed byte at the door, so each input is also tried as a forger
// would hand it in: with every check taken again over what it holds. And
// the files are taken up as the program takes them up, by its keeper on a
// disk in memory: CONTINUE, a match day, and the close that keeps it again.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "keep/KeptCareer.h"

namespace wt::fuzz {

inline constexpr const char* kKeptPath = "/data/willowtide/career.json";
inline constexpr const char* kJournalPath = "/data/willowtide/career.journal";

inline std::string hex16(std::uint64_t h)
{
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// FNV-1a, as both files' checks take it.
inline std::uint64_t fnv(std::string_view text, std::uint64_t h = 14695981039346656037ull)
{
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A kept career's document with its check taken again (nullopt: no
// document a check could be taken over).
inline std::optional<nlohmann::json> resealedDoc(std::string_view text)
{
    // Deeper than a career: the game refuses it before parsing, and a
    // parse here would overflow the stack first.
    if (jsonDepth(text, kKeptDepth) > kKeptDepth) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    doc.erase("check");
    doc["check"] = hex16(fnv(doc.dump()));
    return doc;
}

inline std::string resealedKept(std::string_view text)
{
    const auto doc = resealedDoc(text);
    return doc ? doc->dump(2) + "\n" : std::string(text);
}

// A journal with every line's check taken again, each going on from the
// line before's (the head's kept career resealed too). A line without a
// check's place is left as it is.
inline std::string resealedJournal(std::string_view text)
{
    constexpr std::string_view kTail = ",\"h\":\"";
    constexpr std::size_t kTailSize = 24;  // `,"h":"` + 16 hex digits + `"}`
    std::string out, check;
    bool head = true;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        const bool whole = end != std::string_view::npos;
        if (!whole) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = whole ? end + 1 : end;
        if (line.size() < kTailSize + 2 || line.substr(line.size() - kTailSize, 6) != kTail ||
            line.substr(line.size() - 2) != "\"}") {
            out += line;
            if (whole) out += '\n';
            head = false;
            continue;
        }
        std::string body(line.substr(0, line.size() - kTailSize));
        body += '}';
        if (head && jsonDepth(body, kKeptDepth) <= kKeptDepth) {
            nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
            if (!j.is_discarded() && j.is_object() && j.contains("kept") && j["kept"].is_object())
                if (const auto kept = resealedDoc(j["kept"].dump())) {
                    j["kept"] = *kept;
                    body = j.dump();
                }
        }
        head = false;
        check = hex16(fnv(body, fnv(check)));
        body.pop_back();
        out += body + ",\"h\":\"" + check + "\"}";
        if (whole) out += '\n';
    }
    return out;
}

// The program started on a data folder holding `files`, taking up what it
// offers to continue, playing a match day and closing. A file it refuses is
// moved aside whole, never lost.
inline void keepAndContinue(const std::map<std::string, std::string>& files)
{
    test::MemoryDisk disk;
    for (const auto& [path, text] : files) disk.files[path] = text;
    test::TestGame t(7, Services{.files = &disk, .keptCareer = kKeptPath});
    // Every question answered No, every input box and file dialog cancelled.
    t.host.answers.assign(200, false);
    t.host.inputs.assign(200, std::nullopt);
    t.host.files.assign(200, std::nullopt);
    t.host.whileShown = [&t](Game&, FormId form) {
        if (form != FormId::MainScreen) t.app.front().close(form);
    };
    t.app.start();
    Front& front = t.app.front();
    if (!t.game.commandShown(StartPanel::kContinue)) {
        // Nothing to continue: every file the game was given was refused,
        // and stands aside as it was.
        for (const auto& [path, text] : files) {
            require(!disk.files.count(path), "a refused file was left in its place: " + path);
            require(disk.files.count(path + ".refused") && disk.files.at(path + ".refused") == text,
                    "a refused file was not moved aside whole: " + path);
        }
        return;
    }
    front.click(StartPanel::kContinue);
    if (t.game.shown(FormId::MainScreen)) {
        front.click(MainScreen::kNextMatch);
        front.advanceTo(front.now() + 1700);
    }
    t.app.close();
    // What the close kept is the game's own, and reads back.
    if (disk.files.count(kKeptPath)) {
        std::string why;
        require(readKept(disk.files.at(kKeptPath), t.game, why).has_value(),
                "the game does not read back the career it kept: " + why);
    }
}

}  // namespace wt::fuzz
