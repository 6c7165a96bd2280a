#pragma once
// A host for tests: records every box, answers from queues, shows modal
// screens by running a callback (or returning at once), and lets a test act
// while a box is open.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Host.h"
#include "sheet/Errors.h"

namespace wt::test {

struct Box {
    std::string
        kind{};  // message, question, input, open, save, beep, show, hide, close, history, enabled
    std::string text{};  // the text, prompt, line, form or control (a file dialog: its pattern)
    std::string title{};
    Icon icon = Icon::None;
    std::string answer{};

    bool operator==(const Box&) const = default;
};

class RecordingHost : public Host {
public:
    std::vector<Box> log;
    std::deque<bool> answers;                       // Yes/No questions
    std::vector<Default> defaults;                  // the default of each question asked
    std::deque<std::optional<std::string>> inputs;  // input boxes
    std::deque<std::optional<std::string>> files;   // file dialogs
    // What happens while a screen is shown modally. By default the main
    // screen stays shown (the modal wait returns at once, so a test goes on
    // clicking it) and any other screen is hidden again at once.
    std::function<void(Game&, FormId)> whileShown;
    // What happens while a box of that kind is open, once it is logged (and
    // a question or input box answered from its queue): what the desktop
    // program's nested event loop lets happen meanwhile, a timer's tick say.
    std::function<void(Game&)> whileMessage;
    std::function<void(Game&)> whileQuestion;
    std::function<void(Game&)> whileInput;
    std::function<void(Game&)> whileFileDialog;
    Game* game = nullptr;

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    // Runs the job here, as the scripted player does, and notes its status.
    void wait(const std::string& status, const std::function<void()>& job) override;
    std::vector<std::string> waits;
    void runModal(FormId form) override;
    void formShown(FormId form) override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void historyAppended(const std::string& line) override;
    void enabledChanged(Control control, bool value) override;

    // The texts of every message box, in order.
    std::vector<std::string> messages() const;
    void clear() { log.clear(); }
};

}  // namespace wt::test
