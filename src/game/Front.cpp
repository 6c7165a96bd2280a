#include "game/Front.h"

#include <stdexcept>

#include "game/Game.h"

namespace wt {

// Each call in is journaled before it acts: its outcome is fixed from the
// moment it is drawn. The start panel's commands are not the career's own
// (they choose which career is played); its keeper journals what they do.
// A look aside (the outlook) is no step of the career at all.
Outcome Front::click(Control control)
{
    const Outcome o = game_.clickable(control);
    const Element* e =
        o == Outcome::Done ? game_.screen(control.form).element(control.name) : nullptr;
    const bool aside = e && e->command && e->command->aside;
    if (o == Outcome::Done && control.form != FormId::StartPanel && !aside)
        game_.journal().record({.kind = Step::Kind::Click, .at = game_.now(), .control = control});
    game_.click(control);
    // CONTINUE hands the steps it did not play inside its screen to the
    // game's top level: the career's own presses and its BEGIN.
    while (game_.replayStep()) {}
    return o;
}

Outcome Front::setText(Control control, std::string text)
{
    const Outcome o = game_.typable(control);
    if (o == Outcome::Done)
        game_.journal().record(
            {.kind = Step::Kind::Type, .at = game_.now(), .control = control, .text = text});
    game_.setText(control, std::move(text));
    return o;
}

void Front::close(FormId form)
{
    if (form != FormId::StartPanel && game_.created(form))
        game_.journal().record(
            {.kind = Step::Kind::Close, .at = game_.now(), .control = {form, ""}});
    game_.close(form);
}

void Front::tick(TimerId timer)
{
    // A tick that finds nothing to do is not journaled: an open record book
    // looked at once a second by the desktop writes nothing while idle.
    const FormId form = game_.timerForm(timer);
    if (game_.created(form))
        game_.journal().recordIfItCounts({.kind = Step::Kind::Tick,
                                          .at = game_.now(),
                                          .control = {form, game_.timerName(timer)}});
    const std::uint64_t before = game_.changes() + game_.flagChanges();
    game_.tick(timer);
    game_.journal().settle(game_.changes() + game_.flagChanges() != before);
}

void Front::mark()
{
    game_.journal().record({.kind = Step::Kind::Mark, .at = game_.now()});
    game_.journal().sync();
}

void Front::roll(int outcome)
{
    game_.journal().record({.kind = Step::Kind::Roll, .at = game_.now(), .number = outcome});
    game_.chance().script(outcome);
}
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
void Front::seed(std::uint64_t seed)
{
    game_.journal().record(
        {.kind = Step::Kind::Seed, .at = game_.now(), .number = static_cast<std::int64_t>(seed)});
    game_.chance().seed(seed);
}

}  // namespace wt
