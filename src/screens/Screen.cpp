/*
 * Looks up a screen's elements by name and adds its command and timer elements.
 */
#include "screens/Screen.h"

#include "screens/Timers.h"

namespace wt {

Element* Screen::element(std::string_view name)
{
    // With duplicate names the first one added wins.
    for (Element& e : elements_)
        if (e.name == name) return &e;
    return nullptr;
}

const Element* Screen::element(std::string_view name) const
{
    return const_cast<Screen*>(this)->element(name);
}

Element& Screen::addCommand(std::string name, Command& command, std::function<void(Game&)> onClick)
{
    // The element keeps the command's address, so the command has to live as long as the screen.
    return add({.name = std::move(name),
                .kind = Kind::Command,
                .caption = command.caption,
                .tooltip = command.tooltip,
                .command = &command,
                .onClick = std::move(onClick)});
}

void Screen::addTimers()
{
    // Counts every row, other forms' included, so it stays the position in timerTable(): Form2's
    // timer gets 6.
    int index = 0;
    for (const TimerDef& t : timerTable()) {
        if (t.form == id_) add({.name = t.name, .kind = Kind::Timer, .timer = index});
        ++index;
    }
}

}  // namespace wt
