#include "game/Screen.h"

#include <stdexcept>

namespace wt {

Element* Screen::element(std::string_view name)
{
    for (Element& e : elements_)
        if (e.name == name) return &e;
    return nullptr;
}

const Element* Screen::element(std::string_view name) const
{
    return const_cast<Screen*>(this)->element(name);
}

Element& Screen::add(Element e)
{
    if (element(e.name))
        throw std::logic_error(std::string(formName(id_)) + " has two elements called " + e.name);
    elements_.push_back(std::move(e));
    return elements_.back();
}

Element& Screen::addCommand(const CommandRow& row, Handler onClick)
{
    Command& command = commands_.emplace_back(Command{row.caption, row.tooltip, true});
    return add({.name = row.name,
                .kind = Kind::Command,
                .caption = row.caption,
                .tooltip = row.tooltip,
                .command = &command,
                .onClick = std::move(onClick)});
}

void Screen::addCommands(std::span<const CommandRow> rows)
{
    for (const CommandRow& row : rows) addCommand(row);
}

void Screen::addMenuItems(std::span<const MenuRow> rows)
{
    for (const MenuRow& row : rows) addCommand({row.name, row.caption, ""}).menu = row.menu;
}

void Screen::bind(std::string_view name, Handler handler)
{
    Element* e = element(name);
    if (!e || (e->kind != Kind::Command && e->kind != Kind::Label))
        throw std::logic_error(std::string(formName(id_)) + " has no command or label called " +
                               std::string(name));
    e->onClick = std::move(handler);
}

void Screen::addTimer(TimerDef timer)
{
    add({.name = timer.name, .kind = Kind::Timer, .timer = timer.id});
    timers_.push_back(std::move(timer));
}

}  // namespace wt
