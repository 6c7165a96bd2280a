#include "game/Front.h"

#include <stdexcept>

#include "game/Game.h"

namespace wt {

Outcome Front::click(Control control) { return game_.click(control); }
Outcome Front::setText(Control control, std::string text)
{
    return game_.setText(control, std::move(text));
}
void Front::close(FormId form) { game_.close(form); }
void Front::advanceTo(std::int64_t moment) { game_.advanceTo(moment); }
std::int64_t Front::now() const { return game_.now(); }
std::optional<std::int64_t> Front::nextWake() const { return game_.nextWake(); }
bool Front::boxOpen() const { return game_.boxOpen(); }

const Screen& Front::screen(FormId form) const { return game_.screen(form); }

const Element& Front::element(Control control) const
{
    if (const Element* e = game_.screen(control.form).element(control.name)) return *e;
    throw std::logic_error(qualifiedName(control) + " is not on its screen");
}

std::string Front::text(Control control) const
{
    const Element& e = element(control);
    return e.text ? e.text->text() : std::string();
}

bool Front::pressable(Control control) const { return offered(control) && enabled(control); }
bool Front::enabled(Control control) const
{
    const Element& e = element(control);
    return e.command && e.command->enabled;
}
bool Front::offered(Control control) const
{
    const Element& e = element(control);
    return e.command && e.command->visible;
}
bool Front::timerEnabled(TimerId timer) const { return game_.timerEnabled(timer); }
bool Front::shown(FormId form) const { return game_.shown(form); }
bool Front::created(FormId form) const { return game_.created(form); }
FormId Front::activeForm() const { return game_.activeForm(); }
const std::vector<std::string>& Front::history() const { return game_.sheet().history(); }
std::uint64_t Front::changes() const { return game_.changes(); }
std::uint64_t Front::flagChanges() const { return game_.flagChanges(); }
std::optional<Control> Front::control(std::string_view name) const { return game_.control(name); }
void Front::seed(std::uint64_t seed) { game_.chance().seed(seed); }

}  // namespace wt
