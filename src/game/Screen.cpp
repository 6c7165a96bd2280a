/*
 * Builds up a screen's elements and finds them by name. Commands, menu items and timers all pass
 * through add(), which refuses a second element of the same name and enters the new one in the
 * hash table that element() and bind() search. The table holds positions in elements_, not
 * pointers, so it stays right when the vector moves its elements; an Element pointer or reference
 * does not survive such a move.
 */
#include "game/Screen.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace wt {

namespace {

std::size_t hashName(std::string_view name)
{
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed, so a name
    // hashes alike on every platform.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

// The slot that holds `name`, or the free slot where it would go.
std::size_t Screen::slotOf(std::string_view name) const
{
    // Needs a table that is not empty and whose size is a power of two, so that the mask picks a
    // slot. The probe for an unknown name ends only at a free slot, which the half-full limit in
    // add() guarantees.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashName(name) & mask;; i = (i + 1) & mask)
        if (!slots_[i] || elements_[slots_[i] - 1].name == name) return i;
}

void Screen::index(std::size_t element)
{
    slots_[slotOf(elements_[element].name)] = static_cast<std::uint32_t>(element + 1);
}

Element* Screen::element(std::string_view name)
{
    if (slots_.empty()) return nullptr;
    const std::uint32_t at = slots_[slotOf(name)];
    return at ? &elements_[at - 1] : nullptr;
}

const Element* Screen::element(std::string_view name) const
{
    return const_cast<Screen*>(this)->element(name);
}

Field& Screen::field(std::string initial)
{
    return fields_.emplace_back(&unattached_, std::move(initial));
}

void Screen::attach(std::uint64_t* changes)
{
    for (Field& f : fields_) f.countInto(changes);
}

Element& Screen::add(Element e)
{
    if (element(e.name))
        throw std::logic_error(std::string(formName(id_)) + " has two elements called " + e.name);
    elements_.push_back(std::move(e));
    // Growing changes the mask, so every element is entered again. The 33rd element finds 64
    // slots, fewer than 66, and the table becomes bit_ceil(132) = 256.
    if (slots_.size() < 2 * elements_.size()) {
        slots_.assign(std::bit_ceil(std::max<std::size_t>(64, 4 * elements_.size())), 0);
        for (std::size_t i = 0; i < elements_.size(); ++i) index(i);
    } else {
        index(elements_.size() - 1);
    }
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
    for (const MenuRow& row : rows) {
        Element& e = addCommand({row.name, row.caption, ""});
        e.menu = row.menu;
        e.command->aside = row.aside;
    }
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
    // Adding the element first means a duplicate name throws before timers_ has changed.
    add({.name = timer.name, .kind = Kind::Timer, .timer = timer.id});
    timers_.push_back(std::move(timer));
}

}  // namespace wt
