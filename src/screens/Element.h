#pragma once
// What a host can name on a screen: "Form1.Command3", "Form1.namess",
// "Form2.score1", "Form1.Timer6". One table per screen; the hosts look
// controls up here, so neither needs to know what a command does.
#include <cstddef>
#include <functional>
#include <string>

#include "screens/Forms.h"

namespace wt {

class Game;
class Field;

enum class Kind { Command, Label, TextBox, ComboBox, List, Timer, Picture };

struct Command {
    std::string caption;
    std::string tooltip;
    bool enabled = true;
};

struct Element {
    std::string name{};
    Kind kind = Kind::Label;
    std::string caption{};  // fixed text shown on it (commands, headings)
    std::string tooltip{};
    Field* text = nullptr;        // labels, text and combo boxes
    Command* command = nullptr;   // commands
    int timer = -1;               // timers: index into the game's timer table
    std::function<void(Game&)> onClick{};  // commands and clickable labels
    std::size_t maxLength = 0;    // text boxes: characters; 0 means no limit
};

}  // namespace wt
