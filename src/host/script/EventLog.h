#pragma once
// The scripted player's output: everything that happens, as one JSON object
// a line, in the order it happens (docs/scripting.md lists the events).
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Forms.h"
#include "game/Host.h"

namespace wt {

class EventLog {
public:
    explicit EventLog(std::ostream& out) : out_(out) {}

    void message(const std::string& text, const std::string& title, Icon icon);
    void question(const std::string& text, const std::string& title, bool yes);
    void input(const std::string& prompt, const std::string& title,
               const std::optional<std::string>& answer);
    void file(FileMode mode, const std::string& title, const std::string& pattern,
              const std::optional<std::string>& answer);
    void beep();
    void shown(FormId form);
    void hidden(FormId form);
    void history(const std::string& line);
    void enabled(const std::string& control, bool value);

    // Career, Outlook…: the outlook's figures, given as the members that
    // follow "event" (sim/OutlookText.h writes them).
    void outlook(const std::string& members);
    // SCENARIO's difficulty, as sim/Difficulty.h writes its members.
    void difficulty(const std::string& members);

    // What `print` shows of an element.
    void printFlag(const std::string& name, bool value);
    void printText(const std::string& name, const std::string& text);
    void printLines(const std::string& name, const std::vector<std::string>& lines);

private:
    void put(const std::string& json);

    std::ostream& out_;
};

}  // namespace wt
