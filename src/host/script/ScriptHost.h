#pragma once
// The scripted player: the game with no window. Reads one command a line,
// answers the game's boxes from a queue, drives timers from a virtual clock
// and writes everything that happens to its event log.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "game/Host.h"
#include "host/script/EventLog.h"
#include "sim/Outlook.h"

namespace wt {

class ScriptHost : public Host {
public:
    ScriptHost(std::ostream& out, std::ostream& err, Services services = {});

    // Runs the script; the exit status: 0 done, 1 a failed expect, 2 a script error.
    int run(std::istream& script, std::optional<std::uint64_t> seed = std::nullopt);

    App& app() { return *app_; }
    Game& game() { return app_->game(); }
    Front& front() { return app_->front(); }

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    using Host::wait;  // a long job runs right here, between two script lines
    void runModal(FormId form) override;
    void formShown(FormId form) override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void historyAppended(const std::string& line) override;
    void enabledChanged(Control control, bool value) override;

private:
    enum class AnswerKind { Yes, No, Type, Cancel, File, Crash };
    struct Answer {
        AnswerKind kind;
        std::string text;
        std::size_t line;
    };
    // One script line taken apart: its command word, the rest after one
    // blank, and the rest's words.
    struct Line {
        std::string command;
        std::string rest;
        std::vector<std::string> args;
    };
    // What print shows and expect compares of an element.
    struct Reading {
        enum class Kind { Flag, Text, Lines } kind;
        bool flag = false;
        std::string text{};
        const std::vector<std::string>* lines = nullptr;
    };
    using Run = void (ScriptHost::*)(const Line&);
    struct CommandDef {
        std::string_view word;
        std::size_t minArgs;
        Run run;
    };
    static const std::vector<CommandDef>& commands();

    void execute(std::size_t index);
    // The next answer, for `what`; one of `fits` (any, if none) or a script
    // error saying what the box `needs`.
    Answer takeAnswer(const char* what, std::initializer_list<AnswerKind> fits, const char* needs);
    Reading read(const std::string& name) const;

    void seed(const Line& l);
    void roll(const Line& l);
    void yesOrNo(const Line& l);
    void type(const Line& l);
    void cancel(const Line& l);
    void file(const Line& l);
    void click(const Line& l);
    void set(const Line& l);
    void close(const Line& l);
    void tick(const Line& l);
    void advanceClock(const Line& l);  // the script's wait
    void print(const Line& l);
    void expect(const Line& l);
    void restart(const Line& l);
    void kill(const Line& l);
    void crash(const Line& l);
    void outlook(const Line& l);
    // Career, Outlook…: played at once, told as one event.
    void lookAheadFrom(const CareerCopy& copy);
    void difficulty(const Line& l);
    // SCENARIO loaded a scenario: how hard it is, told as one event when
    // the script asked for it (the `difficulty` command).
    void tellDifficulty(const std::string& scenario);

    std::ostream& err_;
    EventLog log_;
    Services services_;
    std::unique_ptr<App> app_;
    std::optional<std::uint64_t> seed_;  // the last seed given, for a restarted program
    std::vector<std::string> lines_;
    std::size_t next_ = 0;     // the next line to run
    std::size_t current_ = 0;  // the line running now (1-based), for messages
    bool midStep_ = false;     // the script failed with a box open
    std::deque<Answer> answers_;
    // How the next Career, Outlook… looks ahead (the `outlook` command).
    OutlookStrategy outlookStrategy_ = OutlookStrategy::AsIPlay;
    std::uint64_t outlookContinuations_ = OutlookRequest::kDefaultContinuations;
    std::uint64_t outlookSeed_ = 1;
    // How many careers tell a scenario's difficulty after SCENARIO; none
    // until a script asks (the `difficulty` command).
    std::uint64_t difficultyCareers_ = 0;
};

// The program's scripted player: the script file `path` ("-": standard
// input) read whole first, so that one that cannot be used (missing, a
// folder, empty, too large, not text) is said on `err` and ends in status 2
// before anything is played; then run as ScriptHost::run.
int playScriptFile(const std::string& path, std::optional<std::uint64_t> seed, std::ostream& out,
                   std::ostream& err, Services services = {});

}  // namespace wt
