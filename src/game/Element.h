#pragma once
// What a host can name on a screen: "Form1.Command3", "Form1.namess",
// "Form2.score1", "Form1.Timer6". One table per screen; the hosts look
// controls up here, so neither needs to know what a command does.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/Control.h"
#include "game/Forms.h"
#include "game/Timers.h"

namespace wt {

class Game;
class Field;

enum class Kind { Command, Label, TextBox, ComboBox, List, Timer, Picture };

// What a command or a clickable label does when it is pressed.
using Handler = std::function<void(Game&)>;

struct Command {
    std::string caption;
    std::string tooltip;
    bool enabled = true;
    // A command offered only at times (the start panel's CONTINUE) is not
    // shown, and cannot be pressed, while it is not offered.
    bool visible = true;
    // A command that only looks at the career and is no step of it (the
    // outlook): it is not journaled, and its press brings no rest, so a
    // career looked at ends exactly as one that was not.
    bool aside = false;
};

// A command as a screen declares it: its name, caption and tooltip.
struct CommandRow {
    const char* name;
    const char* caption;
    const char* tooltip;
};

// A command that stands in a menu of the screen's menu bar rather than on
// the screen itself: the menu's title, its name and the item's text.
struct MenuRow {
    const char* menu;
    const char* name;
    const char* caption;
    bool aside = false;  // see Command::aside
};

struct Element {
    std::string name{};
    Kind kind = Kind::Label;
    std::string caption{};  // fixed text shown on it (commands, headings)
    std::string tooltip{};
    Field* text = nullptr;           // labels, text and combo boxes
    Command* command = nullptr;      // commands
    std::optional<TimerId> timer{};  // timers
    Handler onClick{};               // commands and clickable labels
    std::size_t maxLength = 0;       // text boxes: characters; 0 means no limit
    std::string menu{};              // a command in the menu bar: the menu's title
};

}  // namespace wt
