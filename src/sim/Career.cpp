/*
 * Plays whole careers with nobody at the screen. SimHost owns an App and is its host as well: it
 * presses the controls, and it answers the questions, inputs and file dialogs that come back from
 * the plan and the strategy. The days run inside the modal call of the main screen, so a career is
 * over once the call that showed that screen returns, and its figures are read then. A host can
 * play many careers in turn, each from a cleared state, or go on repeatedly from one kept career.
 * On request it also writes a script of its actions and a journal.
 */
#include "sim/Career.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <string_view>

#include "app/App.h"
#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/FileSystem.h"
#include "game/Host.h"
#include "keep/JournalFile.h"
#include "keep/KeptCareer.h"
#include "mail/Mailer.h"
#include "records/ChartScreen.h"
#include "records/RecordsScreen.h"
#include "sheet/Numbers.h"
#include "sim/Strategy.h"
#include "storage/MemoryFileSystem.h"

namespace wt {
namespace {

struct EndName {
    const char* name;
    const char* key;
};
// Looked up by the value of CareerEnd, so the order here must be that of the enumeration; the
// assertion below checks only the count.
constexpr EndName kEndNames[] = {
    {"bankruptcy", "bankruptcy"},
    {"match fixing", "match_fixing"},
    {"drugs", "drugs"},
    {"forced retirement", "forced_retirement"},
    {"accident", "accident"},
    {"retired", "retired"},
    {"scenario won", "scenario_won"},
    {"cap reached", "cap_reached"},
};
static_assert(std::size(kEndNames) == kCareerEndCount, "every end has its names");

// No mail leaves a simulation.
class NoMail : public MailService {
public:
    std::unique_ptr<Mailer> create() override { return nullptr; }
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_;
};

// Ignores case for the letters A to Z only. Empty words are found in any text, so an answer given
// without a text fits whatever question comes.
bool contains(const std::string& text, const std::string& words)
{
    if (words.empty()) return true;
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    return lower(text).find(lower(words)) != std::string::npos;
}

// Scatters neighbouring values far apart. Each step can be undone, so two different inputs never
// give the same output; the sums and products are meant to wrap at 64 bits.
std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A policy's own draws, from the career's seed but never equal to the
// game's: the two sources do not walk in step.
PolicyDraws policyDraws(std::uint64_t seed)
{
    return PolicyDraws(splitmix(seed ^ 0x706F6C696379ull));
}

}  // namespace

class SimHost : public Host {
public:
    explicit SimHost(const CareerPlan& plan) : plan_(plan), app_(*this, Services{&disk_, &mail_})
    {
        putScenario();
    }

    // Both sources of draws are seeded before anything is pressed, and the journal begins after
    // that because its head records the state of the game's draws. The begin click comes back only
    // when the career has ended or reached its cap.
    CareerResult play(std::uint64_t seed, std::vector<std::string>* script)
    {
        if (played_) startAfresh();
        played_ = true;
        script_ = script;
        afterPress_ = nullptr;
        draws_ = policyDraws(seed);
        game().chance().seed(seed);
        if (script_) script_->push_back("seed " + std::to_string(seed));
        if (plan_.journal) beginJournal(seed);
        click(StartPanel::kBegin);
        return result();
    }

    // Must come before the first playOn. That call restores from start_ each time, so one kept
    // career serves any number of continuations.
    void startFrom(const KeptCareer& from)
    {
        start_ = from;
        // The continuations draw afresh and nothing reads a History back:
        // neither is copied again for every one of them.
        start_.chance.clear();
        start_.history.clear();
        start_.days.clear();
    }

    // Goes on from the career given to startFrom, with draws of its own. No script is written, and
    // afterPress is held by pointer for the length of this call.
    CareerResult playOn(std::uint64_t seed, const std::function<void(const Game&)>& afterPress)
    {
        if (played_) startAfresh();
        played_ = true;
        script_ = nullptr;
        afterPress_ = afterPress ? &afterPress : nullptr;
        draws_ = policyDraws(seed);
        // This game's clock has gone on past the copy's: the copy is taken
        // up at the present moment, its timers as far from their ticks as
        // they were.
        start_.clock = game().now();
        restoreCareer(game(), start_);
        // Seeded after the restoring, so that the draws follow this seed whatever restoreCareer
        // did to them; the kept state was emptied in startFrom.
        game().chance().seed(seed);
        // A career that had already ended shows no main screen and plays no day; its figures are
        // read as they stand.
        if (!careerEnded(game())) game().showModal(FormId::MainScreen);
        return result();
    }

    CareerResult result()
    {
        CareerResult r;
        if (plan_.journal) {
            // Marked while the journal is still being recorded, or the mark would not reach the
            // text. The text is moved out afterwards, and beginJournal writes a new one.
            front().mark();  // the clock as the career was left
            game().journal().recordInto(nullptr);
            r.journal = std::move(journal_.text);
        }
        const CareerFigures f = careerFigures(game());
        r.end = simEnd(careerEnding(game()));
        r.matches = f.matches;
        r.runs = f.runs;
        r.average = f.average;
        r.hundreds = f.hundreds;
        r.highest = f.highest;
        r.wealth = f.wealth;
        // Copied only when a script is written; otherwise the result's history stays empty.
        if (script_) r.history = game().sheet().history();
        return r;
    }

    void message(const std::string&, const std::string&, Icon) override {}

    // The first answer whose text occurs in the question decides, in the order the strategy gave
    // them, and without a match it is no, whatever default the dialog offers. An answer is not
    // used up: it can serve several questions until the day's press is over.
    bool question(const std::string& text, const std::string&, Default) override
    {
        bool yes = false;
        for (const StrategyAction& a : answers_)
            if (contains(text, a.text)) {
                yes = a.yes;
                break;
            }
        answer(yes ? "yes" : "no");
        return yes;
    }

    // Unlike answers, typed texts are used up, the oldest first; with none left the dialog is
    // cancelled.
    std::optional<std::string> input(const std::string&, const std::string&) override
    {
        if (types_.empty()) {
            answer("cancel");
            return std::nullopt;
        }
        std::string typed = std::move(types_.front());
        types_.pop_front();
        answer(typed.empty() ? "type" : "type " + typed);
        return typed;
    }

    std::optional<std::string> chooseFile(FileMode, const std::string&, const std::string&) override
    {
        // A file is given only while the scenario is being loaded. Any other file dialog, such as
        // one for saving, is cancelled.
        if (!choosing_ || !plan_.settings.scenario) {
            answer("cancel");
            return std::nullopt;
        }
        answer("file " + *plan_.settings.scenario);
        return plan_.settings.scenario;
    }

    void beep() override {}

    // The whole career runs within the main screen's call. Other screens are left as soon as they
    // open, which lets the press that showed them finish.
    void runModal(FormId form) override
    {
        switch (form) {
        case FormId::MainScreen: playCareer(); break;
        case FormId::Chart: click(ChartScreen::kExit); break;         // left with its EXIT
        case FormId::RecordBook: click(RecordsScreen::kExit); break;  // likewise
        default: {
            const std::string name(formName(form));
            act("close", name, [&] { front().close(form); });
            break;
        }
        }
    }

    Game& game() { return app_.game(); }
    Front& front() { return app_.front(); }

private:
    // The journal's lines, as the kept career's file would hold them.
    struct JournalText : Journal::Sink {
        std::string text;
        // Handed to journalHead and then to each journalLine, so it is cleared for a new journal
        // and left alone between lines.
        std::string check;
        void append(const Step& step) override { text += journalLine(step, check); }
    };
    void beginJournal(std::uint64_t seed)
    {
        JournalStart start;
        start.career = newCareerName(seed);
        start.begin = JournalStart::Begin{game().now(), seed, game().chance().state()};
        journal_.check.clear();
        journal_.text = journalHead(start, journal_.check);
        // Recording starts only now, so the head stands before the first step.
        game().journal().recordInto(&journal_);
    }

    bool playing() { return game().shown(FormId::MainScreen); }

    // Back to a new game: the last career's screens go (a career stopped at
    // the cap still shows its main screen), and so does all it wrote.
    void startAfresh()
    {
        // The start panel is spared in both passes, since play presses its begin control next.
        for (FormId form : kAllForms)
            if (form != FormId::StartPanel) game().hide(form);
        for (FormId form : kAllForms)
            if (form != FormId::StartPanel) game().discard(form);
        // The scenario's file stays, to spare writing it again for each career; putScenario puts
        // its text right if the game changed it.
        std::erase_if(disk_.files, [&](const auto& file) {
            return !plan_.settings.scenario || file.first != *plan_.settings.scenario;
        });
        putScenario();
        choosing_ = false;
        answers_.clear();
        types_.clear();
        // An action that threw never took its frame off, and a leftover one would swallow the next
        // script's lines.
        frames_.clear();
    }

    // Every career's disk: the scenario to load, and whatever the game
    // writes (the record book, a saved player), kept in memory so that a
    // simulation never touches the player's files.
    void putScenario()
    {
        if (!plan_.settings.scenario) return;
        std::string& text = disk_.files[*plan_.settings.scenario];
        if (text != plan_.scenarioText) text = plan_.scenarioText;
    }

    // A day is the strategy's actions, one press of the next match and a pause on the game's
    // clock. The loop ends at the cap or once the main screen is gone; at the cap that screen is
    // still shown.
    void playCareer()
    {
        if (plan_.settings.scenario) {
            // Raised only around this click, because chooseFile names the scenario only while it
            // is set.
            choosing_ = true;
            click(MainScreen::kScenario);
            choosing_ = false;
        }
        for (std::int64_t day = 0; day < plan_.settings.capDays && playing(); ++day) {
            if (plan_.policy || plan_.strategy) runStrategy();
            // The strategy's own clicks can end the career, and then there is no match left to
            // press.
            if (!playing()) break;
            // Adds up the time of the presses alone, with the dialogs answered inside them; the
            // strategy and the pauses are not counted.
            if (plan_.pressNanos) {
                const auto start = std::chrono::steady_clock::now();
                click(MainScreen::kNextMatch);
                *plan_.pressNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count();
            } else {
                click(MainScreen::kNextMatch);
            }
            // Answers and typed texts hold for one press. Leftovers must not meet the next day's
            // questions, for which the strategy decides anew.
            answers_.clear();
            types_.clear();
            if (playing())
                act("wait", std::to_string(plan_.settings.gapMs),
                    [&] { front().advanceTo(front().now() + plan_.settings.gapMs); });
            // Told after the press that ended the career too, though no pause follows that one.
            if (afterPress_) (*afterPress_)(game());
        }
    }

    void runStrategy()
    {
        // The policy goes before the strategy when both are given; at least one must be, as the
        // caller has checked.
        const Policy& policy = plan_.policy ? *plan_.policy : *plan_.strategy;
        policy.decide(game(), draws_, [&](const StrategyAction& a) {
            // An earlier action of the same day may have closed the main screen; the rest of the
            // day's actions are then dropped.
            if (!playing()) return;
            switch (a.kind) {
            case Strategy::Action::Kind::Set:
                act("set", a.control + " " + a.text, [&] {
                    const auto c = front().control(a.control);
                    if (!c || front().setText(*c, a.text) != Outcome::Done)
                        throw StrategyError{policy.name() + ":" + std::to_string(a.line) +
                                            ": cannot set " + a.control};
                });
                break;
            case Strategy::Action::Kind::Click:
                act("click", a.control, [&] {
                    const auto c = front().control(a.control);
                    if (!c) throw cannotClick(a.control, a.line);
                    // The two-argument click writes no script line, so the action appears once,
                    // under the name the strategy used.
                    click(*c, a.line);
                });
                break;
            // Typed texts and answers do nothing yet: they wait for a dialog, and reach the script
            // only when one asks.
            case Strategy::Action::Kind::Type: types_.push_back(a.text); break;
            case Strategy::Action::Kind::Answer: answers_.push_back(a); break;
            }
        });
    }

    std::string policyName() const
    {
        // The fallback name serves the career's own clicks when the plan has neither a policy nor
        // a strategy.
        const Policy* policy = plan_.policy ? plan_.policy : plan_.strategy;
        return policy ? policy->name() : std::string("strategy");
    }
    StrategyError cannotClick(const std::string& control, std::size_t line) const
    {
        return StrategyError{policyName() + ":" + std::to_string(line) + ": cannot click " +
                             control};
    }
    // A click the career makes itself, and its line in a script written of
    // it (the main screen's controls by their bare names, as scripts give them).
    void click(Control c)
    {
        act("click", c.form == FormId::MainScreen ? std::string(c.name) : qualifiedName(c),
            [&] { click(c, 0); });
    }
    void click(Control c, std::size_t line)
    {
        const Outcome o = front().click(c);
        // Only a control that is unknown or out of reach stops the career; other outcomes are let
        // pass.
        if (o == Outcome::Unknown || o == Outcome::Unreachable)
            throw cannotClick(qualifiedName(c), line);
    }

    // Runs one action. When a script is written, the action's line goes
    // into it after the answers the action asked for (the scripted player
    // takes them from its queue) and before the lines of what ran inside it
    // (a screen it showed, and its EXIT).
    struct Frame {
        std::vector<std::string> answers;
        std::vector<std::string> inside;
    };
    // Frames nest as actions do. If a click shows the chart, the chart's EXIT runs in an inner
    // frame and its line lands in the outer frame's inside; the outer action then writes its
    // answers, its own line and last the EXIT.
    template <class F>
    void act(const char* verb, const std::string& argument, F&& run)
    {
        if (!script_) {
            run();
            return;
        }
        frames_.emplace_back();
        run();
        // Taken by value and only after the run, since nested actions can move the frames in
        // memory. Once it is popped, the back of the list is the enclosing action.
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        std::vector<std::string>& out = frames_.empty() ? *script_ : frames_.back().inside;
        for (std::string& a : f.answers) out.push_back(std::move(a));
        out.push_back(std::string(verb) + " " + argument);
        for (std::string& l : f.inside) out.push_back(std::move(l));
    }
    // Belongs to the innermost running action, the one whose dialog asked; without a script it is
    // dropped.
    void answer(std::string line)
    {
        if (script_ && !frames_.empty()) frames_.back().answers.push_back(std::move(line));
    }

    // Held by reference: the plan must outlive the host, and so the CareerPlayer that owns it.
    const CareerPlan& plan_;
    std::vector<std::string>* script_ = nullptr;
    JournalText journal_;
    bool played_ = false;
    // The disk and the mail stand before the App, which is given pointers to them: they are built
    // first and destroyed last.
    MemoryFileSystem disk_;
    NoMail mail_;
    App app_;
    bool choosing_ = false;
    const std::function<void(const Game&)>* afterPress_ = nullptr;
    PolicyDraws draws_;
    KeptCareer start_;
    std::vector<StrategyAction> answers_;
    std::deque<std::string> types_;
    std::vector<Frame> frames_;
};

const char* careerEndName(CareerEnd end) { return kEndNames[static_cast<std::size_t>(end)].name; }
const char* careerEndKey(CareerEnd end) { return kEndNames[static_cast<std::size_t>(end)].key; }

// The cast needs each Ending to have the same value as its CareerEnd, so a new ending goes into
// both at the same place. No ending means that the days ran out.
CareerEnd simEnd(std::optional<Ending> ending)
{
    return ending ? static_cast<CareerEnd>(*ending) : CareerEnd::CapReached;
}

// The seed is mixed before the index goes in. With a bare seed ^ index, seed 1 with index 0 and
// seed 0 with index 1 would both give 1 and share a career. The shift keeps the result below 2^63,
// so it also fits a signed 64-bit number.
std::uint64_t careerSeed(std::uint64_t seed, std::uint64_t index)
{
    return splitmix(splitmix(seed) ^ index) >> 1;
}

CareerPlayer::CareerPlayer(const CareerPlan& plan) : host_(std::make_unique<SimHost>(plan)) {}
// Defined here because destroying the host needs the whole of SimHost, which only this file has.
CareerPlayer::~CareerPlayer() = default;

CareerResult CareerPlayer::play(std::uint64_t seed, std::vector<std::string>* script)
{
    return host_->play(seed, script);
}

void CareerPlayer::startFrom(const KeptCareer& from) { host_->startFrom(from); }

// Takes the game as it now stands; the result can be given to startFrom, on this player or
// another.
KeptCareer CareerPlayer::copy() const { return captureCareer(host_->game()); }

CareerResult CareerPlayer::playOn(std::uint64_t seed,
                                  const std::function<void(const Game&)>& afterPress)
{
    return host_->playOn(seed, afterPress);
}

// Builds a host only to have a game the strategy can be checked against; no day is played. A
// plan's policy is not checked.
void checkPlan(const CareerPlan& plan)
{
    if (plan.strategy) plan.strategy->check(SimHost(plan).game());
}

// Builds a new player for this one career; for many careers of one plan, a kept CareerPlayer
// spares building the App each time.
CareerResult playCareer(const CareerPlan& plan, std::uint64_t seed,
                        std::vector<std::string>* script)
{
    return CareerPlayer(plan).play(seed, script);
}

}  // namespace wt
