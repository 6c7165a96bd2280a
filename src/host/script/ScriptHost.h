#pragma once
// The scripted player: the game with no window. Reads one command a line,
// answers the game's boxes from a queue, drives timers from a virtual clock
// and writes everything that happens as one JSON object a line.
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "screens/Game.h"
#include "screens/Host.h"

namespace wt {

class ScriptHost : public Host {
public:
    ScriptHost(std::ostream& out, std::ostream& err);

    // Runs the script; the exit status: 0 done, 1 a failed expect, 2 a script error.
    int run(std::istream& script, std::optional<std::uint64_t> seed = std::nullopt);

    Game& game() { return game_; }

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    void runModal(FormId form) override;
    void formShown(FormId form) override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void historyAppended(const std::string& line) override;
    void enabledChanged(const std::string& control, bool value) override;

private:
    enum class AnswerKind { Yes, No, Type, Cancel, File };
    struct Answer {
        AnswerKind kind;
        std::string text;
        std::size_t line;
    };

    void execute(std::size_t index);
    Answer takeAnswer(const char* what);
    void emit(const std::string& json);
    void print(const std::string& name);
    bool expect(const std::string& name, const std::string& text);
    std::optional<TimerId> timerByName(const std::string& name) const;

    std::ostream& out_;
    std::ostream& err_;
    Game game_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;     // the next line to run
    std::size_t current_ = 0;  // the line running now (1-based), for messages
    std::deque<Answer> answers_;
    bool expectFailed_ = false;
};

}  // namespace wt
