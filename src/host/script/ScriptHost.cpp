/*
 * Plays a script against the game, standing in for the window and the person at it. run reads all
 * the lines and hands them to execute one by one; some act on the game at once, others queue an
 * answer for a box still to come. When the game opens a modal screen it calls back into runModal,
 * which goes on with the following lines through the same next_, so calls of execute nest as
 * screens do. Exceptions carry a failure, the script's end or a restart out through those nested
 * calls to run.
 */
#include "host/script/ScriptHost.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "sheet/Errors.h"
#include "sim/Difficulty.h"
#include "sim/OutlookText.h"
#include "storage/TextFile.h"

namespace wt {
namespace {

// The script ran out while a screen was still shown: the run ends there.
struct ScriptEnded : HostAbort {
    ScriptEnded() : HostAbort("the script ended") {}
};

// A script that cannot be carried out: a bad word, a control out of reach, an answer that is
// missing or does not fit. run ends with status 2.
struct ScriptError : HostAbort {
    using HostAbort::HostAbort;
};

// A failed expect stops the run with status 1.
struct ExpectFailed : HostAbort {
    using HostAbort::HostAbort;
};

// `restart`: the program closes wherever the script stands, screens and
// commands waiting included, and starts again. `kill` and `crash` end it
// the hard way: nothing at all is done on the way out.
struct Restart {
    // True has run close the App before dropping it. Restart is no HostAbort, so the handlers that
    // turn one into an exit status do not take it.
    bool orderly = true;
};

// The first word and the rest of the line after one blank.
std::pair<std::string, std::string> word(const std::string& s)
{
    // Only the one blank is dropped and the rest stays as written, so "type A  B" keeps both
    // blanks of its text.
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
        // Blanks at the end of the line would otherwise add an empty word, which would count
        // towards a command's minArgs.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::int64_t number(const std::string& s, const char* what)
{
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12x" stops short of the end and an empty text is a
    // fault. A leading minus is allowed, so callers that cannot take one must check, as count
    // does.
    if (ec != std::errc() || end != s.data() + s.size())
        throw ScriptError(std::string(what) + " must be a whole number, not \"" + s + "\"");
    return v;
}

// A whole number from `least` to `most`; anything else is a script error, so
// no count a script gives can overflow the clock or keep the run going for
// ever.
std::int64_t count(const std::string& s, const char* what, std::int64_t least, std::int64_t most)
{
    const std::int64_t v = number(s, what);
    if (v < least || v > most)
        throw ScriptError(std::string(what) + " must lie between " + std::to_string(least) +
                          " and " + std::to_string(most) + ", not " + s);
    return v;
}

// The most one line may ask for (docs/scripting.md): a wait of an hour of
// the game's clock, a million ticks. Each takes seconds at most.
constexpr std::int64_t kLongestWaitMs = 3'600'000;
constexpr std::int64_t kMostTicks = 1'000'000;
// Where the clock stops: far beyond any script, far below any overflow.
constexpr std::int64_t kLastMs = std::int64_t{1} << 52;

// The spelling a script must use in expect, the same as the event log writes.
const char* flag(bool v) { return v ? "true" : "false"; }

// No person waits on a script: its journal's steps are written at once (a
// kill loses none) and synced when the program closes.
Services& withoutSyncs(Services& s)
{
    // This changes the host's own services_, so the App made after a restart, which is given
    // services_ directly, has the setting too.
    s.syncSteps = false;
    return s;
}

}  // namespace

// The App is made inside the initializer because services_ must have its callbacks before it is
// handed over. That relies on services_ being declared ahead of app_, since members are
// initialized in the order of their declaration.
ScriptHost::ScriptHost(std::ostream& out, std::ostream& err, Services services)
    : err_(err), log_(out), services_(std::move(services)), app_([this]() {
          // Only empty slots are filled: a handler the caller supplied stays in place.
          if (!services_.outlook)
              services_.outlook = [this](const CareerCopy& copy) { lookAheadFrom(copy); };
          if (!services_.scenarioLoaded)
              services_.scenarioLoaded = [this](const std::string& text) { tellDifficulty(text); };
          return std::make_unique<App>(*this, withoutSyncs(services_));
      }())
{
}

int ScriptHost::run(std::istream& script, std::optional<std::uint64_t> seed)
{
    std::string line;
    while (std::getline(script, line)) {
        // Scripts with Windows line ends would otherwise carry a '\r' into the last word, and into
        // texts that are compared exactly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    // Kept beyond this call's first use so that a restarted program can be seeded again.
    seed_ = seed;
    // Done before start, so that whatever is drawn while starting follows the seed too.
    if (seed) game().chance().seed(*seed);
    int status = 0;
    try {
        app_->start();
        // One round for each life of the program. Only a Restart comes round again, and next_ is
        // not set back, so the script goes on with the line after the one that caused it.
        for (;;) {
            // next_ moves on before the line is run, so a screen opened by that line carries on
            // with the one after it.
            try {
                while (next_ < lines_.size()) execute(next_++);
                break;
            } catch (const ScriptEnded&) {
                break;
            } catch (const Restart& r) {
                // The program starts again on the same data folder, seeded
                // as the first one was.
                if (r.orderly) app_->close();
                // The old App is gone before the new one is made, so there are never two at work
                // on the same data.
                app_.reset();
                // What goes wrong while starting again belongs to no line of the script and is
                // reported under 0.
                current_ = 0;
                app_ = std::make_unique<App>(*this, services_);
                if (seed_) game().chance().seed(*seed_);
                app_->start();
            }
        }
        // Reached when the lines run out, also with a screen still open. A leftover answer means a
        // box the script expected did not come, which is an error.
        if (!answers_.empty())
            throw ScriptError("an answer given on line " + std::to_string(answers_.front().line) +
                              " was never asked for");
    } catch (const ExpectFailed& e) {
        // This handler must stand before the one for HostAbort, the base of ExpectFailed, or a
        // failed expect would end with status 2.
        err_ << "script:" << current_ << ": " << e.what() << '\n';
        status = 1;
    } catch (const HostAbort& e) {
        err_ << "script:" << current_ << ": " << e.what() << '\n';
        status = 2;
    }
    // The program closes: the career is kept as it stands, unless it stands
    // in the middle of a step; then the journal holds all there is.
    if (!midStep_) app_->close();
    return status;
}

// ---- The commands ------------------------------------------------------------

const std::vector<ScriptHost::CommandDef>& ScriptHost::commands()
{
    // The number is the fewest words after the command. It is 0 for set, file and expect too, as
    // they check their text themselves with a message of their own, and for type, whose text may
    // be empty. yes and no share a handler that looks at the command word.
    static const std::vector<CommandDef> table = {
        {"seed", 1, &ScriptHost::seed},
        {"roll", 1, &ScriptHost::roll},
        {"yes", 0, &ScriptHost::yesOrNo},
        {"no", 0, &ScriptHost::yesOrNo},
        {"type", 0, &ScriptHost::type},
        {"cancel", 0, &ScriptHost::cancel},
        {"file", 0, &ScriptHost::file},
        {"click", 1, &ScriptHost::click},
        {"set", 0, &ScriptHost::set},
        {"close", 1, &ScriptHost::close},
        {"tick", 1, &ScriptHost::tick},
        {"wait", 1, &ScriptHost::advanceClock},
        {"print", 1, &ScriptHost::print},
        {"expect", 0, &ScriptHost::expect},
        {"restart", 0, &ScriptHost::restart},
        {"kill", 0, &ScriptHost::kill},
        {"crash", 0, &ScriptHost::crash},
        {"outlook", 1, &ScriptHost::outlook},
        {"difficulty", 1, &ScriptHost::difficulty},
    };
    return table;
}

void ScriptHost::execute(std::size_t index)
{
    // A line that opens a screen is still running while later lines are, so its number is put back
    // once each of those is done.
    const std::size_t saved = current_;
    current_ = index + 1;
    std::string text = lines_[index];
    std::size_t lead = text.find_first_not_of(" \t");
    if (lead == std::string::npos || text[lead] == '#') {
        current_ = saved;
        return;
    }
    text.erase(0, lead);
    Line l;
    // args are for commands that take separate words; rest keeps the text unsplit for those whose
    // value may hold blanks.
    std::tie(l.command, l.rest) = word(text);
    l.args = words(l.rest);
    const CommandDef* def = nullptr;
    for (const CommandDef& c : commands())
        if (l.command == c.word) {
            def = &c;
            break;
        }
    if (!def) throw ScriptError("unknown command \"" + l.command + "\"");
    if (l.args.size() < def->minArgs) throw ScriptError("\"" + l.command + "\" needs more words");
    (this->*def->run)(l);
    // Not reached when the command throws: current_ then still names the failing line for run's
    // message.
    current_ = saved;
}

void ScriptHost::seed(const Line& l)
{
    // Replaces the seed run was given, so a later restart begins from this one.
    seed_ = static_cast<std::uint64_t>(number(l.args[0], "a seed"));
    front().seed(*seed_);
}

void ScriptHost::restart(const Line&)
{
    // An orderly restart treats unused answers as the end of the script does, while kill simply
    // drops them.
    if (!answers_.empty())
        throw ScriptError("an answer given on line " + std::to_string(answers_.front().line) +
                          " was never asked for");
    throw Restart{};
}

void ScriptHost::kill(const Line&)
{
    answers_.clear();
    throw Restart{.orderly = false};
}

// Nothing happens yet. The crash waits in the queue like an answer and strikes at the box or
// message that finds it in front.
void ScriptHost::crash(const Line&) { answers_.push_back({AnswerKind::Crash, "", current_}); }

// Only sets how the next look ahead is played; lookAheadFrom does the playing when the game asks
// for it.
void ScriptHost::outlook(const Line& l)
{
    const auto strategy = outlookStrategyByKey(l.args[0]);
    if (!strategy)
        throw ScriptError("an outlook plays careful, reckless or as-i-play, not \"" + l.args[0] +
                          "\"");
    const std::uint64_t most = OutlookRequest::kMostContinuations;
    // A count left out goes back to the default, but a seed left out stays as last set: after
    // "outlook careful 1 7", a plain "outlook reckless" plays the default count with seed 7.
    const std::uint64_t continuations =
        l.args.size() > 1 ? static_cast<std::uint64_t>(count(l.args[1], "a count of continuations",
                                                             1, static_cast<std::int64_t>(most)))
                          : OutlookRequest::kDefaultContinuations;
    const std::uint64_t seed =
        l.args.size() > 2 ? static_cast<std::uint64_t>(number(l.args[2], "a seed")) : outlookSeed_;
    outlookStrategy_ = *strategy;
    outlookContinuations_ = continuations;
    outlookSeed_ = seed;
}

void ScriptHost::lookAheadFrom(const CareerCopy& copy)
{
    OutlookRequest request;
    request.start = copy;
    request.strategy = outlookStrategy_;
    request.continuations = outlookContinuations_;
    request.seed = outlookSeed_;
    // As many threads as the machine has cores: the figures are the same.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    log_.outlook(outlookEventJson(lookAhead(std::move(request), threads)));
}

void ScriptHost::difficulty(const Line& l)
{
    // Takes effect at each scenario loaded from here on, until another difficulty line changes it.
    difficultyCareers_ = static_cast<std::uint64_t>(
        count(l.args[0], "a count of careers", 0,
              static_cast<std::int64_t>(OutlookRequest::kMostContinuations)));
}

void ScriptHost::tellDifficulty(const std::string& scenario)
{
    // Zero turns the estimate off, so loading a scenario then plays and logs nothing.
    if (difficultyCareers_ == 0) return;
    ScenarioDifficulty told(scenario, difficultyCareers_);
    // All the threads call play on the one object, and its result is read after onThreads returns.
    onThreads(std::max(1u, std::thread::hardware_concurrency()), [&told] { told.play(); });
    log_.difficulty(difficultyEventJson(told.won(), difficultyCareers_));
}

void ScriptHost::roll(const Line& l)
{
    for (const std::string& a : l.args)
        front().roll(static_cast<int>(count(a, "a roll", INT_MIN, INT_MAX)));
}

void ScriptHost::yesOrNo(const Line& l)
{
    // Answers are queued ahead: the line must come before the one that makes the box appear. The
    // line number is kept for messages about an answer that is unused or does not fit.
    answers_.push_back({l.command == "yes" ? AnswerKind::Yes : AnswerKind::No, "", current_});
}

// A bare "type" answers with an empty text, which the game sees as different from cancel.
void ScriptHost::type(const Line& l) { answers_.push_back({AnswerKind::Type, l.rest, current_}); }

void ScriptHost::cancel(const Line&) { answers_.push_back({AnswerKind::Cancel, "", current_}); }

void ScriptHost::file(const Line& l)
{
    if (l.rest.empty()) throw ScriptError("\"file\" needs a path");
    answers_.push_back({AnswerKind::File, l.rest, current_});
}

void ScriptHost::click(const Line& l)
{
    const std::string& control = l.args[0];
    const std::optional<Control> c = front().control(control);
    // A name that is no control is treated like one the game does not know. If the click opens a
    // modal screen, this call returns only after the script's lines inside that screen have run.
    switch (c ? front().click(*c) : Outcome::Unknown) {
    case Game::Outcome::Unknown: throw ScriptError("there is nothing to click called " + control);
    case Game::Outcome::Unreachable:
        throw ScriptError(control + " cannot be reached: " +
                          std::string(formName(game().activeForm())) + " is in front");
    case Game::Outcome::Hidden: throw ScriptError(control + " is not offered now");
    default: break;
    }
}

void ScriptHost::set(const Line& l)
{
    // The value is the rest of the line, blanks included, and may be empty to clear the control.
    auto [name, value] = word(l.rest);
    if (name.empty()) throw ScriptError("\"set\" needs a control");
    const std::optional<Control> c = front().control(name);
    switch (c ? front().setText(*c, value) : Outcome::Unknown) {
    case Game::Outcome::Unknown: throw ScriptError("there is no control called " + name);
    case Game::Outcome::NotText: throw ScriptError(name + " holds no text");
    case Game::Outcome::Unreachable:
        throw ScriptError(name + " is on a screen that does not exist yet");
    default: break;
    }
}

void ScriptHost::close(const Line& l)
{
    auto form = formByName(l.args[0]);
    if (!form) throw ScriptError("there is no screen called " + l.args[0]);
    // Being shown is not enough: a screen with another in front of it cannot be closed.
    if (!game().shown(*form) || game().activeForm() != *form)
        throw ScriptError(l.args[0] + " is not the screen in front");
    front().close(*form);
}

void ScriptHost::tick(const Line& l)
{
    const Element* e = game().find(l.args[0]);
    if (!e || !e->timer) throw ScriptError("there is no timer called " + l.args[0]);
    // One tick when no count is given; a count of 0 is allowed and does nothing.
    const std::int64_t n = l.args.size() > 1 ? count(l.args[1], "a tick count", 0, kMostTicks) : 1;
    for (std::int64_t k = 0; k < n; ++k) front().tick(*e->timer);
}

void ScriptHost::advanceClock(const Line& l)
{
    // Tested ahead of count so that a negative wait gets its own message and not the one about the
    // range.
    if (number(l.args[0], "a wait") < 0) throw ScriptError("a wait cannot go back in time");
    const std::int64_t ms = count(l.args[0], "a wait", 0, kLongestWaitMs);
    // Written as a subtraction so that the test cannot overflow: ms is at most an hour, far below
    // kLastMs.
    if (front().now() > kLastMs - ms) throw ScriptError("the game's clock has run out");
    front().advanceTo(front().now() + ms);
}

ScriptHost::Reading ScriptHost::read(const std::string& name) const
{
    const Game& g = app_->game();
    // The order of the tests decides what an element reads as: a timer gives whether it runs, and
    // its text is asked for only if it is no timer, command or list.
    const Element* e = g.find(name);
    if (!e) throw ScriptError("there is nothing called " + name);
    if (e->timer) return {Reading::Kind::Flag, g.timerEnabled(*e->timer)};
    // A command can be pressed when it is offered and enabled.
    if (e->command) return {Reading::Kind::Flag, e->command->visible && e->command->enabled};
    // Any list reads as the History. The pointer leads into the game's own sheet, so a Reading is
    // to be used at once, as print and expect do, and not kept while the game goes on.
    if (e->kind == Kind::List) return {Reading::Kind::Lines, false, {}, &g.sheet().history()};
    if (e->text) return {Reading::Kind::Text, false, e->text->text()};
    throw ScriptError(name + " holds nothing to print or compare");
}

void ScriptHost::print(const Line& l)
{
    for (const std::string& name : l.args) {
        // Names are read and logged in turn, so an unknown one ends the run after those before it
        // have been printed.
        const Reading r = read(name);
        switch (r.kind) {
        case Reading::Kind::Flag: log_.printFlag(name, r.flag); break;
        case Reading::Kind::Text: log_.printText(name, r.text); break;
        case Reading::Kind::Lines: log_.printLines(name, *r.lines); break;
        }
    }
}

void ScriptHost::expect(const Line& l)
{
    auto [name, value] = word(l.rest);
    if (name.empty()) throw ScriptError("\"expect\" needs a name");
    const Reading r = read(name);
    bool equal = false;
    switch (r.kind) {
    // Compared as text, so only "true" and "false" can match.
    case Reading::Kind::Flag: equal = value == flag(r.flag); break;
    case Reading::Kind::Text: equal = value == r.text; break;
    // For History, the last line (an empty text when there is none).
    case Reading::Kind::Lines:
        equal = r.lines->empty() ? value.empty() : r.lines->back() == value;
        break;
    }
    if (!equal) throw ExpectFailed("expected " + name + " to be \"" + value + "\"");
}

ScriptHost::Answer ScriptHost::takeAnswer(const char* what, std::initializer_list<AnswerKind> fits,
                                          const char* needs)
{
    // A box the script cannot answer ends the program in the middle of its
    // step, half a match day done: closing must not keep that half as the
    // whole career, as a kill would not.
    if (answers_.empty()) {
        // Tells run not to close the App at the end, which would keep the career in this state.
        midStep_ = true;
        throw ScriptError(std::string("no answer is queued for ") + what);
    }
    Answer a = answers_.front();
    answers_.pop_front();
    // Tested before fits, because a crash may come at any kind of box.
    if (a.kind == AnswerKind::Crash) {
        // Killed with the box open: the script goes on in a new program.
        answers_.clear();
        throw Restart{.orderly = false};
    }
    // An answer of the wrong kind leaves the game in mid-step just as a missing one does. An empty
    // fits lets every kind through.
    if (fits.size() != 0 && std::find(fits.begin(), fits.end(), a.kind) == fits.end()) {
        midStep_ = true;
        throw ScriptError(std::string(needs) + "; line " + std::to_string(a.line) +
                          " answers something else");
    }
    return a;
}

// ---- Calls out -----------------------------------------------------------

void ScriptHost::message(const std::string& text, const std::string& title, Icon icon)
{
    // A message needs no answer, but a queued crash comes at it.
    if (!answers_.empty() && answers_.front().kind == AnswerKind::Crash)
        takeAnswer("a message", {}, "");
    // Other answers stay queued for the next box. A message met by a crash is not logged, since
    // takeAnswer has thrown by then.
    log_.message(text, title, icon);
}

bool ScriptHost::question(const std::string& text, const std::string& title, Default)
{
    // The game's default button is ignored: a script has to say yes or no itself.
    Answer a = takeAnswer("a Yes/No question", {AnswerKind::Yes, AnswerKind::No},
                          "a Yes/No question needs yes or no");
    const bool yes = a.kind == AnswerKind::Yes;
    // Logged once the answer is known, so a question that ends the run leaves no event.
    log_.question(text, title, yes);
    return yes;
}

std::optional<std::string> ScriptHost::input(const std::string& prompt, const std::string& title)
{
    Answer a = takeAnswer("an input box", {AnswerKind::Type, AnswerKind::Cancel},
                          "an input box needs type or cancel");
    std::optional<std::string> answer;
    // For cancel the answer stays empty, and the log writes it as null.
    if (a.kind == AnswerKind::Type) answer = a.text;
    log_.input(prompt, title, answer);
    return answer;
}

std::optional<std::string> ScriptHost::chooseFile(FileMode mode, const std::string& title,
                                                  const std::string& pattern)
{
    Answer a = takeAnswer("a file dialog", {AnswerKind::File, AnswerKind::Cancel},
                          "a file dialog needs file or cancel");
    std::optional<std::string> answer;
    // The path goes to the game as the script wrote it, with no look at whether the file is there.
    if (a.kind == AnswerKind::File) answer = a.text;
    log_.file(mode, title, pattern, answer);
    return answer;
}

void ScriptHost::beep() { log_.beep(); }

void ScriptHost::runModal(FormId form)
{
    // The script's following lines run inside the screen until it goes.
    while (game().shown(form)) {
        // The game is still waiting inside this call, so the end of the script has to be thrown
        // through it to reach run.
        if (next_ >= lines_.size()) throw ScriptEnded();
        // Any line may close the screen, hence the test before each. A line that opens another
        // screen enters runModal again, one level deeper.
        execute(next_++);
    }
}

void ScriptHost::formShown(FormId form) { log_.shown(form); }
void ScriptHost::formHidden(FormId form) { log_.hidden(form); }
// Closing is logged as the same "hide" event as hiding, so a script's output does not tell the two
// apart.
void ScriptHost::formClosed(FormId form) { log_.hidden(form); }
void ScriptHost::historyAppended(const std::string& line) { log_.history(line); }
void ScriptHost::enabledChanged(Control control, bool value)
{
    log_.enabled(qualifiedName(control), value);
}

int playScriptFile(const std::string& path, std::optional<std::uint64_t> seed, std::ostream& out,
                   std::ostream& err, Services services)
{
    std::string error;
    // The text is read before a host is made, so a script that cannot be read ends with status 2
    // and no game is started.
    const std::optional<std::string> text = readTextFile(path, error);
    if (!text) {
        err << "willowtide: cannot use the script "
            << (path == "-" ? std::string("on standard input") : path) << ": " << error << '\n';
        return 2;
    }
    ScriptHost host(out, err, std::move(services));
    std::istringstream in(*text);
    return host.run(in, seed);
}

}  // namespace wt
