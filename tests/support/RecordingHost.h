#pragma once
// A host for tests: records every box, answers from queues, shows modal
// screens by running a callback (or returning at once).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/Game.h"
#include "screens/Host.h"
#include "sheet/Errors.h"

namespace wt::test {

struct Box {
    std::string kind{};  // message, question, input, open, save, beep, show, hide, close, history, enabled
    std::string text{};  // the text, prompt, line, form or control (a file dialog: its pattern)
    std::string title{};
    Icon icon = Icon::None;
    std::string answer{};

    bool operator==(const Box&) const = default;
};

class RecordingHost : public Host {
public:
    std::vector<Box> log;
    std::deque<bool> answers;                            // Yes/No questions
    std::deque<std::optional<std::string>> inputs;       // input boxes
    std::deque<std::optional<std::string>> files;        // file dialogs
    // What happens while a screen is shown modally. By default the main
    // screen stays shown (the modal wait returns at once, so a test goes on
    // clicking it) and any other screen is hidden again at once.
    std::function<void(Game&, FormId)> whileShown;
    Game* game = nullptr;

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

    // The texts of every message box, in order.
    std::vector<std::string> messages() const;
    void clear() { log.clear(); }
};

// A game with a recording host and a seeded chance source.
struct TestGame {
    RecordingHost host;
    Game game{host};
    TestGame(std::uint64_t seed = 1)
    {
        host.game = &game;
        game.chance().seed(seed);
    }
    // BEGIN, with the main screen left shown (the modal wait returns at once).
    void begin();
    PlayerSheet& sheet() { return game.sheet(); }
};

}  // namespace wt::test
