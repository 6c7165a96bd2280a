#include "host/script/ScriptHost.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "host/script/Json.h"
#include "screens/Screen.h"
#include "sheet/Errors.h"

namespace wt {
namespace {

// The script ran out while a screen was still shown: the run ends there.
struct ScriptEnded : HostAbort {
    ScriptEnded() : HostAbort("the script ended") {}
};

struct ScriptError : HostAbort {
    using HostAbort::HostAbort;
};

// A failed expect stops the run with status 1.
struct ExpectFailed : HostAbort {
    using HostAbort::HostAbort;
};

// The first word and the rest of the line after one blank.
std::pair<std::string, std::string> word(const std::string& s)
{
    auto sp = s.find(' ');
    if (sp == std::string::npos) return {s, ""};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::int64_t number(const std::string& s, const char* what)
{
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        throw ScriptError(std::string(what) + " must be a whole number, not \"" + s + "\"");
    return v;
}

const char* flag(bool v) { return v ? "true" : "false"; }

}  // namespace

ScriptHost::ScriptHost(std::ostream& out, std::ostream& err) : out_(out), err_(err), game_(*this) {}

void ScriptHost::emit(const std::string& json)
{
    out_ << json << '\n';
    out_.flush();
}

int ScriptHost::run(std::istream& script, std::optional<std::uint64_t> seed)
{
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    if (seed) game_.chance().seed(*seed);
    try {
        try {
            while (next_ < lines_.size()) execute(next_++);
        } catch (const ScriptEnded&) {
        }
        if (!answers_.empty())
            throw ScriptError("an answer given on line " + std::to_string(answers_.front().line) +
                              " was never asked for");
    } catch (const ExpectFailed& e) {
        err_ << "script:" << current_ << ": " << e.what() << '\n';
        return 1;
    } catch (const HostAbort& e) {
        err_ << "script:" << current_ << ": " << e.what() << '\n';
        return 2;
    }
    return expectFailed_ ? 1 : 0;
}

std::optional<TimerId> ScriptHost::timerByName(const std::string& name) const
{
    const Element* e = game_.find(name);
    if (!e || e->kind != Kind::Timer) return std::nullopt;
    return static_cast<TimerId>(e->timer);
}

void ScriptHost::execute(std::size_t index)
{
    const std::size_t saved = current_;
    current_ = index + 1;
    std::string text = lines_[index];
    std::size_t lead = text.find_first_not_of(" \t");
    if (lead == std::string::npos || text[lead] == '#') {
        current_ = saved;
        return;
    }
    text.erase(0, lead);
    auto [cmd, rest] = word(text);
    const auto args = words(rest);

    auto needArgs = [&](std::size_t n) {
        if (args.size() < n) throw ScriptError("\"" + cmd + "\" needs more words");
    };

    if (cmd == "seed") {
        needArgs(1);
        game_.chance().seed(static_cast<std::uint64_t>(number(args[0], "a seed")));
    } else if (cmd == "roll") {
        needArgs(1);
        for (const std::string& a : args) game_.chance().script(static_cast<int>(number(a, "a roll")));
    } else if (cmd == "yes" || cmd == "no") {
        answers_.push_back({cmd == "yes" ? AnswerKind::Yes : AnswerKind::No, "", current_});
    } else if (cmd == "type") {
        answers_.push_back({AnswerKind::Type, rest, current_});
    } else if (cmd == "cancel") {
        answers_.push_back({AnswerKind::Cancel, "", current_});
    } else if (cmd == "file") {
        if (rest.empty()) throw ScriptError("\"file\" needs a path");
        answers_.push_back({AnswerKind::File, rest, current_});
    } else if (cmd == "click") {
        needArgs(1);
        switch (game_.click(args[0])) {
        case Game::Outcome::Unknown: throw ScriptError("there is nothing to click called " + args[0]);
        case Game::Outcome::Unreachable:
            throw ScriptError(args[0] + " cannot be reached: " +
                              std::string(formName(game_.activeForm())) + " is in front");
        default: break;
        }
    } else if (cmd == "set") {
        auto [name, value] = word(rest);
        if (name.empty()) throw ScriptError("\"set\" needs a control");
        switch (game_.setText(name, value)) {
        case Game::Outcome::Unknown: throw ScriptError("there is no control called " + name);
        case Game::Outcome::NotText: throw ScriptError(name + " holds no text");
        case Game::Outcome::Unreachable: throw ScriptError(name + " is on a screen that does not exist yet");
        default: break;
        }
    } else if (cmd == "close") {
        needArgs(1);
        auto form = formByName(args[0]);
        if (!form) throw ScriptError("there is no screen called " + args[0]);
        if (!game_.shown(*form) || game_.activeForm() != *form)
            throw ScriptError(args[0] + " is not the screen in front");
        game_.close(*form);
    } else if (cmd == "tick") {
        needArgs(1);
        auto timer = timerByName(args[0]);
        if (!timer) throw ScriptError("there is no timer called " + args[0]);
        std::int64_t n = args.size() > 1 ? number(args[1], "a tick count") : 1;
        for (std::int64_t k = 0; k < n; ++k) game_.tick(*timer);
    } else if (cmd == "wait") {
        needArgs(1);
        std::int64_t ms = number(args[0], "a wait");
        if (ms < 0) throw ScriptError("a wait cannot go back in time");
        game_.advanceTo(game_.now() + ms);
    } else if (cmd == "print") {
        needArgs(1);
        for (const std::string& name : args) print(name);
    } else if (cmd == "expect") {
        auto [name, value] = word(rest);
        if (name.empty()) throw ScriptError("\"expect\" needs a name");
        if (!expect(name, value)) {
            current_ = index + 1;
            throw ExpectFailed("expected " + name + " to be \"" + value + "\"");
        }
    } else {
        throw ScriptError("unknown command \"" + cmd + "\"");
    }
    current_ = saved;
}

void ScriptHost::print(const std::string& name)
{
    const Element* e = game_.find(name);
    if (!e) throw ScriptError("there is nothing called " + name);
    std::string head = "{\"event\":\"print\",\"name\":" + jsonString(name) + ",";
    if (e->kind == Kind::Timer) {
        emit(head + "\"value\":" + flag(game_.timerEnabled(static_cast<TimerId>(e->timer))) + "}");
    } else if (e->command) {
        emit(head + "\"value\":" + flag(e->command->enabled) + "}");
    } else if (e->kind == Kind::List) {
        std::string lines = "[";
        for (const std::string& l : game_.sheet().history()) {
            if (lines.size() > 1) lines += ',';
            lines += jsonString(l);
        }
        emit(head + "\"lines\":" + lines + "]}");
    } else if (e->text) {
        emit(head + "\"text\":" + jsonString(e->text->text()) + "}");
    } else {
        throw ScriptError(name + " has nothing to print");
    }
}

bool ScriptHost::expect(const std::string& name, const std::string& text)
{
    const Element* e = game_.find(name);
    if (!e) throw ScriptError("there is nothing called " + name);
    if (e->kind == Kind::Timer) return text == flag(game_.timerEnabled(static_cast<TimerId>(e->timer)));
    if (e->command) return text == flag(e->command->enabled);
    if (e->kind == Kind::List) {
        const auto& h = game_.sheet().history();
        return h.empty() ? text.empty() : h.back() == text;
    }
    if (e->text) return e->text->text() == text;
    throw ScriptError(name + " has nothing to compare");
}

ScriptHost::Answer ScriptHost::takeAnswer(const char* what)
{
    if (answers_.empty()) throw ScriptError(std::string("no answer is queued for ") + what);
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

// ---- Calls out -----------------------------------------------------------

void ScriptHost::message(const std::string& text, const std::string& title, Icon icon)
{
    emit("{\"event\":\"message\",\"title\":" + jsonString(title) + ",\"icon\":\"" +
         (icon == Icon::Error ? "error" : "none") + "\",\"text\":" + jsonString(text) + "}");
}

bool ScriptHost::question(const std::string& text, const std::string& title)
{
    Answer a = takeAnswer("a Yes/No question");
    if (a.kind != AnswerKind::Yes && a.kind != AnswerKind::No)
        throw ScriptError("a Yes/No question needs yes or no; line " + std::to_string(a.line) +
                          " answers something else");
    const bool yes = a.kind == AnswerKind::Yes;
    emit("{\"event\":\"question\",\"title\":" + jsonString(title) + ",\"text\":" + jsonString(text) +
         ",\"answer\":\"" + (yes ? "yes" : "no") + "\"}");
    return yes;
}

std::optional<std::string> ScriptHost::input(const std::string& prompt, const std::string& title)
{
    Answer a = takeAnswer("an input box");
    if (a.kind != AnswerKind::Type && a.kind != AnswerKind::Cancel)
        throw ScriptError("an input box needs type or cancel; line " + std::to_string(a.line) +
                          " answers something else");
    std::optional<std::string> answer;
    if (a.kind == AnswerKind::Type) answer = a.text;
    emit("{\"event\":\"input\",\"title\":" + jsonString(title) + ",\"prompt\":" + jsonString(prompt) +
         ",\"answer\":" + (answer ? jsonString(*answer) : "null") + "}");
    return answer;
}

std::optional<std::string> ScriptHost::chooseFile(FileMode mode, const std::string& title,
                                                  const std::string& pattern)
{
    Answer a = takeAnswer("a file dialog");
    if (a.kind != AnswerKind::File && a.kind != AnswerKind::Cancel)
        throw ScriptError("a file dialog needs file or cancel; line " + std::to_string(a.line) +
                          " answers something else");
    std::optional<std::string> answer;
    if (a.kind == AnswerKind::File) answer = a.text;
    emit(std::string("{\"event\":\"file\",\"mode\":\"") + (mode == FileMode::Open ? "open" : "save") +
         "\",\"title\":" + jsonString(title) + ",\"pattern\":" + jsonString(pattern) +
         ",\"answer\":" + (answer ? jsonString(*answer) : "null") + "}");
    return answer;
}

void ScriptHost::beep() { emit("{\"event\":\"beep\"}"); }

void ScriptHost::runModal(FormId form)
{
    // The script's following lines run inside the screen until it goes.
    while (game_.shown(form)) {
        if (next_ >= lines_.size()) throw ScriptEnded();
        execute(next_++);
    }
}

void ScriptHost::formShown(FormId form)
{
    emit("{\"event\":\"show\",\"form\":\"" + std::string(formName(form)) + "\"}");
}

void ScriptHost::formHidden(FormId form)
{
    emit("{\"event\":\"hide\",\"form\":\"" + std::string(formName(form)) + "\"}");
}

void ScriptHost::formClosed(FormId form) { formHidden(form); }

void ScriptHost::historyAppended(const std::string& line)
{
    emit("{\"event\":\"history\",\"text\":" + jsonString(line) + "}");
}

void ScriptHost::enabledChanged(const std::string& control, bool value)
{
    emit("{\"event\":\"enabled\",\"control\":" + jsonString(control) + ",\"value\":" + flag(value) + "}");
}

}  // namespace wt
