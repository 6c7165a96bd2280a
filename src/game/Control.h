#pragma once
// A control by its screen and its name there: how the rules and the hosts
// address what they press, type into or watch (MainScreen::kNextMatch is
// the main screen's Command3). The scripted player's text names
// ("Form1.Command3") are read into these once, at its edge.
#include <string>
#include <string_view>

#include "game/Forms.h"

namespace wt {

struct Control {
    FormId form;
    const char* name;
};

// What became of a call in.
enum class Outcome {
    Done,
    Unknown,      // no such control (or nothing to click on it)
    Unreachable,  // its screen is not the one in front (or does not exist)
    Disabled,     // a disabled command: nothing happens
    NotText,      // text typed into something that holds none
    Hidden,       // a command not offered now
};

// "Form1.Command3".
inline std::string qualifiedName(Control c) { return std::string(formName(c.form)) + "." + c.name; }

}  // namespace wt
