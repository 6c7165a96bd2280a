/*
 * Runs the game's screens: presses, typed text, closes and clock ticks come in, are checked
 * against the state of the screen they name, and reach its handlers. Handlers call back here for
 * screens, boxes, flags and answers from outside, which pass through a relay to the host. A screen
 * must be installed before it is used; its first showing creates it, starts its timers and sets it
 * up, and the top of the modal stack is the one that takes presses. During a replay, replayStep
 * sends the journaled calls through these same methods.
 */
#include "game/Game.h"

#include <algorithm>
#include <stdexcept>

#include "game/JournalFiles.h"
#include "game/Relay.h"
#include "game/Scheduler.h"
#include "sheet/Errors.h"

namespace wt {
namespace {

// The first n characters of a UTF-8 text: a box's length counts characters,
// and a cut never splits one.
std::string firstCharacters(std::string text, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // Bytes of the form 10xxxxxx continue a character and are not counted. With n at 2, "aéb"
        // is cut where its third character starts, at byte 3, and leaves "aé"; a text of n
        // characters or fewer comes back whole.
        if (!continuation && count++ == n) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::string qualified(FormId form, std::string_view name)
{
    return std::string(formName(form)) + "." + std::string(name);
}

}  // namespace

// Counts a box as open for as long as the guard lives, so the count is right even when the host
// throws. Boxes can nest: with two open, closing the inner one leaves the count at 1, and the
// timers are told when it reaches 0.
class Game::BoxOpen {
public:
    explicit BoxOpen(Game& game) : game_(game) { ++game_.boxesOpen_; }
    ~BoxOpen()
    {
        if (--game_.boxesOpen_ == 0) game_.timers_->boxesAnswered();
    }
    // A copy would take the same box off the count twice.
    BoxOpen(const BoxOpen&) = delete;
    BoxOpen& operator=(const BoxOpen&) = delete;

private:
    Game& game_;
};

// host_ refers to the relay, not to the host passed in, so what the methods below tell or ask goes
// through the relay first. Members are initialised in the order of their declaration, so relay_
// has to be declared before host_.
Game::Game(Host& host, FileSystem& files)
    : outer_(host),
      relay_(std::make_unique<Relay>(*this, host)),
      host_(*relay_),
      files_(std::make_unique<JournalFiles>(*this, files)),
      timers_(std::make_unique<Scheduler>())
{
    // The start panel exists and is shown from the beginning; show, hide, close and discard all
    // pass over it.
    forms_[slot(FormId::StartPanel)] = {true, true};
    sheet_.onHistory = [this](const std::string& line) { host_.historyAppended(line); };
}

Game::~Game() = default;

FileSystem& Game::files() { return *files_; }

// Takes ownership of the screen and returns a reference to it. The checks come before anything is
// registered, so a second screen with the same id, or a command without a handler, throws and
// leaves the timers and the table untouched.
Screen& Game::install(std::unique_ptr<Screen> screen)
{
    const FormId form = screen->id();
    if (screens_[slot(form)])
        throw std::logic_error(std::string(formName(form)) + " is installed twice");
    for (const Element& e : screen->elements())
        if (e.kind == Kind::Command && !e.onClick)
            throw std::logic_error(qualified(form, e.name) + " has no handler");
    for (const TimerDef& t : screen->timers()) timers_->add(form, t);
    screen->attach(&changes_);
    screens_[slot(form)] = std::move(screen);
    return *screens_[slot(form)];
}

void Game::noScreen(FormId form) const
{
    throw std::logic_error(std::string(formName(form)) + " has no screen installed");
}

bool Game::created(FormId form) const { return forms_[slot(form)].created; }
bool Game::shown(FormId form) const { return forms_[slot(form)].shown; }
FormId Game::activeForm() const
{
    return modalStack_.empty() ? FormId::StartPanel : modalStack_.back();
}

// ---- Names ---------------------------------------------------------------

std::optional<Game::Address> Game::resolve(std::string_view control) const
{
    // A name without a dot belongs to the main screen: "Command3" is looked up as
    // "Form1.Command3". An unknown or uninstalled screen gives nullopt, but an unknown name on a
    // known screen gives an Address whose element is null, so callers check both.
    const auto dot = control.find('.');
    const std::string_view formText =
        dot == std::string_view::npos ? "Form1" : control.substr(0, dot);
    const std::string_view name = dot == std::string_view::npos ? control : control.substr(dot + 1);
    const auto form = formByName(formText);
    if (!form || !screens_[slot(*form)]) return std::nullopt;
    return Address{*form, screens_[slot(*form)]->element(name)};
}

Element* Game::find(std::string_view control)
{
    const auto at = resolve(control);
    return at ? at->element : nullptr;
}

const Element* Game::find(std::string_view control) const
{
    return const_cast<Game*>(this)->find(control);
}

std::optional<std::string> Game::text(std::string_view control) const
{
    const Element* e = find(control);
    if (!e || !e->text) return std::nullopt;
    return e->text->text();
}

bool Game::commandEnabled(std::string_view control) const
{
    const Element* e = find(control);
    return e && e->command && e->command->enabled;
}

// Finds a command through a small cache keyed by the address of the name's characters, not by
// their content, so an address must go on meaning the same command. The cache keeps the element's
// position in its screen, which stays right if the elements' storage moves but not if they are
// reordered. Names that fall in one slot replace each other and cost just a new search.
Element& Game::command(Control c)
{
    Screen& s = screen(c.form);
    KnownCommand& k =
        knownCommands_[(reinterpret_cast<std::uintptr_t>(c.name) >> 3) % knownCommands_.size()];
    if (k.name == c.name && k.form == c.form) return s.elementAt(k.element);
    Element* e = s.element(c.name);
    if (!e || !e->command) throw std::logic_error(qualified(c.form, c.name) + " is not a command");
    k = {c.name, c.form, static_cast<std::size_t>(e - s.elements().data())};
    return *e;
}

bool Game::commandEnabled(Control c) const
{
    // The cast lets a const query fill the cache; the command itself is merely read.
    return const_cast<Game*>(this)->command(c).command->enabled;
}

bool Game::commandShown(std::string_view control) const
{
    const Element* e = find(control);
    return e && e->command && e->command->visible;
}

bool Game::commandShown(Control c) const
{
    return const_cast<Game*>(this)->command(c).command->visible;
}

// ---- Calls in ------------------------------------------------------------

std::optional<Control> Game::control(std::string_view name) const
{
    const auto at = resolve(name);
    if (!at || !at->element) return std::nullopt;
    // The name points into the element's own string, so the Control is good for as long as the
    // screen keeps that element.
    return Control{at->form, at->element->name.c_str()};
}

Game::Outcome Game::click(std::string_view name)
{
    const auto c = control(name);
    return c ? click(*c) : Outcome::Unknown;
}

Game::Outcome Game::setText(std::string_view name, std::string text)
{
    const auto c = control(name);
    return c ? setText(*c, std::move(text)) : Outcome::Unknown;
}

// The order of the checks decides the reason given: a command both hidden and disabled answers
// Hidden, and on a screen that is not in front it answers Unreachable. A clickable label has no
// command and passes the last two checks.
Game::Outcome Game::clickable(Control c) const
{
    const Element* e = screens_[slot(c.form)] ? screens_[slot(c.form)]->element(c.name) : nullptr;
    if (!e || !e->onClick) return Outcome::Unknown;
    if (c.form != activeForm() || !created(c.form)) return Outcome::Unreachable;
    if (e->command && !e->command->visible) return Outcome::Hidden;
    if (e->command && !e->command->enabled) return Outcome::Disabled;
    return Outcome::Done;
}

// Typing needs the screen to exist but, unlike a press, not to be in front.
Game::Outcome Game::typable(Control c) const
{
    const Element* e = screens_[slot(c.form)] ? screens_[slot(c.form)]->element(c.name) : nullptr;
    if (!e) return Outcome::Unknown;
    if (!e->text) return Outcome::NotText;
    if (!created(c.form)) return Outcome::Unreachable;
    return Outcome::Done;
}

Game::Outcome Game::click(Control c)
{
    // Asked here even though Front has asked already, because replayed steps and presses by text
    // name come in without passing through Front.
    if (const Outcome o = clickable(c); o != Outcome::Done) return o;
    const Element& e = *screens_[slot(c.form)]->element(c.name);
    const Handler& onClick = e.onClick;
    if (e.command && e.command->aside) {
        // A look aside is no call in: the game is not busy with it and
        // comes to no rest after it, so nothing kept or offered moves.
        try {
            onClick(*this);
        } catch (const GameError&) {
        }
        return Outcome::Done;
    }
    asCall([&] {
        try {
            onClick(*this);
        } catch (const GameError&) {
            // A handler outside the error-tolerant style met text it cannot
            // read: it stops there, and the game goes on.
        }
    });
    return Outcome::Done;
}

Game::Outcome Game::setText(Control c, std::string text)
{
    if (const Outcome o = typable(c); o != Outcome::Done) return o;
    Element& e = *screens_[slot(c.form)]->element(c.name);
    // A maxLength of 0 means no limit and must skip the cut, which would otherwise empty the text.
    // The journal holds the text as Front received it, so a replay cuts it here again to the same
    // result.
    if (e.maxLength) text = firstCharacters(std::move(text), e.maxLength);
    asCall([&] { *e.text = std::move(text); });
    return Outcome::Done;
}

void Game::close(FormId form)
{
    if (form == FormId::StartPanel || !created(form)) return;
    asCall([&] {
        if (form == FormId::MainScreen) {
            // The main screen's own close control only hides it, like RETIRE
            // without the question: a career is never lost to a stray click.
            hide(form);
            return;
        }
        // The screen is gone before the host is told, so a host that asks created() from the
        // notice gets false.
        drop(form);
        host_.formClosed(form);
    });
}

// Removes a hidden screen. Where close() hides the main screen, this really drops it, and the host
// hears formDiscarded rather than formClosed.
void Game::discard(FormId form)
{
    if (form == FormId::StartPanel || !created(form)) return;
    if (shown(form))
        throw std::logic_error(std::string(formName(form)) + " is shown and cannot be discarded");
    drop(form);
    host_.formDiscarded(form);
}

// Takes a screen back to not created. The installed Screen object stays, so the next showing runs
// its setUp again.
void Game::drop(FormId form)
{
    FormState& st = forms_[slot(form)];
    st.created = false;
    st.shown = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
    timers_->stop(form);
    // A new screen has every command enabled.
    for (const Element& e : screen(form).elements())
        if (e.command && !e.command->enabled) setEnabled({form, e.name.c_str()}, true);
    screen(form).discard();
    ++flagChanges_;
}

// ---- Rest ----------------------------------------------------------------

void Game::whenAtRest(std::function<void(Game&)> listener)
{
    restListeners_.push_back(std::move(listener));
}

// Tells the listeners in the order they were added. telling_ makes a rest reached from inside a
// listener return at once instead of starting a second round, and it is cleared on a throw too, or
// no later rest would be told. The list is walked directly, so a listener must not add another
// during the round.
void Game::rest()
{
    if (telling_) return;
    telling_ = true;
    try {
        for (const auto& listener : restListeners_) listener(*this);
    } catch (...) {
        telling_ = false;
        throw;
    }
    telling_ = false;
}

// ---- Timers --------------------------------------------------------------

std::int64_t Game::now() const { return timers_->now(); }
bool Game::timerEnabled(TimerId timer) const { return timers_->enabled(timer); }
FormId Game::timerForm(TimerId timer) const { return timers_->form(timer); }
const char* Game::timerName(TimerId timer) const { return timers_->def(timer).name; }
bool Game::timerRunning(TimerId timer) const { return timers_->running(timer); }

void Game::tick(TimerId timer) { timers_->tick(timer, *this); }
void Game::advanceTo(std::int64_t target) { timers_->advanceTo(target, *this); }
void Game::runDue(std::int64_t now) { timers_->runDue(now, *this); }
std::optional<std::int64_t> Game::nextWake() const
{
    if (boxOpen()) return std::nullopt;
    return timers_->nextWake(changes_);
}

void Game::setTimerEnabled(TimerId timer, bool enabled)
{
    if (!timers_->setEnabled(timer, enabled)) return;
    ++flagChanges_;
    host_.enabledChanged(Control{timers_->form(timer), timers_->def(timer).name}, enabled);
}

// ---- Services ------------------------------------------------------------

void Game::message(const std::string& text, std::string_view title, Icon icon)
{
    BoxOpen open(*this);
    host_.message(text, std::string(title), icon);
}

bool Game::ask(const std::string& text, std::string_view title, Default answer)
{
    // The guard lives until the answer has been fetched, so the box counts as open for the whole
    // of the host's call.
    BoxOpen open(*this);
    return host_.question(text, std::string(title), answer);
}

std::string Game::input(const std::string& prompt, std::string_view title)
{
    // Cancel and an empty answer come out alike here; a caller that must tell them apart uses
    // inputOrCancel.
    return inputOrCancel(prompt, title).value_or(std::string());
}

std::optional<std::string> Game::inputOrCancel(const std::string& prompt, std::string_view title)
{
    BoxOpen open(*this);
    return host_.input(prompt, std::string(title));
}

std::optional<std::string> Game::chooseFile(FileMode mode, const std::string& title,
                                            const std::string& pattern)
{
    BoxOpen open(*this);
    return host_.chooseFile(mode, title, pattern);
}

void Game::beep() { host_.beep(); }

void Game::showText(const std::string& title, const std::string& text)
{
    BoxOpen open(*this);
    host_.showText(title, text);
}

// Live, the job runs under the host's wait and its answer is journaled; in a replay the job does
// not run and the journaled answer is returned. That keeps a replay on the recorded course even if
// the outside would now answer differently.
std::string Game::fromOutside(const std::string& status, const std::string& what,
                              const std::function<std::string()>& job)
{
    relay_->passRuns();
    if (journal_.replaying()) {
        // An answer to another question means the replay has left the recorded course, so it stops
        // rather than return a text meant for something else.
        if (journal_.next().kind == Step::Kind::World && journal_.next().what != what)
            throw ReplayMismatch("the journal holds \"" + journal_.next().what +
                                 "\" where the game asks \"" + what + "\"");
        return relay_->take({Step::Kind::World}, what.c_str()).text;
    }
    std::string answer;
    // The answer is journaled as soon as wait returns, so the host must have finished the job by
    // then. A job that throws past wait leaves no step behind.
    host_.wait(status, [&] { answer = job(); });
    journal_.record({.kind = Step::Kind::World, .at = now(), .text = answer, .what = what});
    return answer;
}

// Works as fromOutside does, but calls ask directly, with no status shown and no wait by the host.
std::string Game::fromWorld(const std::string& what, const std::function<std::string()>& ask)
{
    relay_->passRuns();
    if (journal_.replaying()) {
        if (journal_.next().kind == Step::Kind::World && journal_.next().what != what)
            throw ReplayMismatch("the journal holds \"" + journal_.next().what +
                                 "\" where the game asks \"" + what + "\"");
        return relay_->take({Step::Kind::World}, what.c_str()).text;
    }
    std::string answer = ask();
    journal_.record({.kind = Step::Kind::World, .at = now(), .text = answer, .what = what});
    return answer;
}

// Plays the next journaled step and returns true, or returns false when no replay is under way, so
// a caller can loop on it until the journal is used up.
bool Game::replayStep()
{
    if (!journal_.replaying()) return false;
    const Step& next = journal_.next();
    // Moving the clock can fire timers whose rules take answers from the journal. If the number of
    // steps left has changed, the step seen above may be gone, so the method returns and the next
    // call starts from the new front.
    const std::uint64_t left = journal_.left();
    advanceTo(next.at);
    if (journal_.left() != left) return true;  // a timer's rule took its answer
    if (journal_.next().kind == Step::Kind::Run) {
        // A program took the career up here and showed it: as it was where
        // the last one was killed, or behind the start panel where it closed.
        journal_.take();
        // A main screen that was never created is left so, because opening it would create it and
        // run its setUp.
        if (created(FormId::MainScreen) && !shown(FormId::MainScreen))
            openScreen(FormId::MainScreen);
        return true;
    }
    if (journal_.next().kind == Step::Kind::Mark) {
        journal_.take();  // the clock has come this far: nothing more
        return true;
    }
    if (journal_.next().kind == Step::Kind::Quit) {
        // The program closed here, at rest, and the next one kept only the
        // career: every other screen went, and the main screen with them
        // until CONTINUE showed it again.
        journal_.take();
        for (FormId form : kAllForms)
            if (form != FormId::StartPanel && form != FormId::MainScreen) {
                // Hiding comes first because discard throws on a screen that is still shown.
                hide(form);
                discard(form);
            }
        hide(FormId::MainScreen);
        return true;
    }
    // A rule takes its answer when it asks for it, so an answer still in front here has no rule
    // waiting.
    if (!journal_.next().callIn())
        throw ReplayMismatch(std::string("the journal holds ") +
                             stepKindName(journal_.next().kind) + " where no rule asks for one");
    // Taken off the journal before it is played, so that answers the handler asks for are looked
    // up among the steps after it.
    const Step step = journal_.take();
    Outcome outcome = Outcome::Done;
    switch (step.kind) {
    case Step::Kind::Click: outcome = click(step.control); break;
    case Step::Kind::Type: outcome = setText(step.control, step.text); break;
    case Step::Kind::Close: close(step.control.form); break;
    case Step::Kind::Tick: {
        const Element* e = screen(step.control.form).element(step.control.name);
        if (!e || !e->timer) throw ReplayMismatch(qualifiedName(step.control) + " is no timer");
        tick(*e->timer);
        break;
    }
    case Step::Kind::Seed: chance_.seed(static_cast<std::uint64_t>(step.number)); break;
    case Step::Kind::Roll: chance_.script(static_cast<int>(step.number)); break;
    default: break;
    }
    // A press on a disabled command changes nothing and is let through; the other failures mean
    // the screens no longer stand as they did when the step was recorded.
    if (outcome != Outcome::Done && outcome != Outcome::Disabled)
        throw ReplayMismatch(qualifiedName(step.control) +
                             " cannot be reached where the journal presses it");
    return true;
}

void Game::showModal(FormId form) { show(form, false); }
void Game::openScreen(FormId form) { show(form, true); }

void Game::show(FormId form, bool wholeWork)
{
    if (form == FormId::StartPanel || shown(form)) return;
    if (!created(form)) {
        forms_[slot(form)].created = true;
        timers_->start(form);
        // A screen's setUp can decline the showing by hiding its own screen. settingUp_ lets
        // hide() recognise this and setUpHid_ carries it back here; the screen then stays created,
        // with its timers started, but is not shown.
        settingUp_ = form;
        setUpHid_ = false;
        try {
            screen(form).setUp(*this);
        } catch (...) {
            settingUp_.reset();
            throw;
        }
        settingUp_.reset();
        if (setUpHid_) return;
    }
    // Flag and stack are set before the host is told, so shown() and activeForm() already give the
    // new screen inside formShown.
    forms_[slot(form)].shown = true;
    ++flagChanges_;
    modalStack_.push_back(form);
    host_.formShown(form);
    // The command that opened the screen has done its work: it rests while
    // the screen is shown, and is busy again when the showing ends.
    const bool rests = wholeWork && busy_ > 0;
    // With busy_ at 1 the count drops to 0 and the listeners hear of the rest before the screen
    // runs; at 2 it drops to 1 and they do not. It is raised again whether runModal returns or
    // throws, since the call that opened the screen is still under way.
    if (rests) --busy_;
    try {
        if (rests && busy_ == 0) rest();
        host_.runModal(form);
    } catch (...) {
        if (rests) ++busy_;
        throw;
    }
    if (rests) ++busy_;
}

// Recreates a screen from what screenState saved, without running setUp and without showing it.
// The state holds whether commands are enabled and where timers stand; texts, and whether a
// command is offered, must be restored by other means.
void Game::restoreScreen(FormId form, const ScreenState& state)
{
    if (form == FormId::StartPanel || created(form))
        throw std::logic_error(std::string(formName(form)) + " exists and cannot be restored");
    Screen& s = screen(form);
    forms_[slot(form)].created = true;
    // The timers are started first and the saved phases laid over them; the other way round,
    // starting could undo what was restored.
    timers_->start(form);
    for (const ScreenState::CommandFlag& c : state.commands) {
        const Element* e = s.element(c.name);
        if (!e || !e->command)
            throw std::logic_error(qualified(form, c.name) + " is not a command");
        // Set directly rather than through setEnabled, so the host gets no enabledChanged for it;
        // the single step of flagChanges_ below covers the whole restoring.
        e->command->enabled = c.enabled;
    }
    for (const ScreenState::TimerPhase& t : state.timers) {
        const Element* e = s.element(t.name);
        if (!e || !e->timer) throw std::logic_error(qualified(form, t.name) + " is not a timer");
        timers_->restore(*e->timer, t.enabled, t.dueIn);
    }
    ++flagChanges_;
}

Game::ScreenState Game::screenState(FormId form) const
{
    if (!created(form)) throw std::logic_error(std::string(formName(form)) + " does not exist");
    ScreenState state;
    for (const Element& e : screen(form).elements()) {
        if (e.command) state.commands.push_back({e.name, e.command->enabled});
        if (e.timer)
            state.timers.push_back({e.name, timers_->enabled(*e.timer), timers_->dueIn(*e.timer)});
    }
    return state;
}

// Takes the screen out of sight but leaves it created and its timers unstopped, so the next
// showing skips setUp and finds it as it was.
void Game::hide(FormId form)
{
    if (settingUp_ == form && !shown(form)) {
        setUpHid_ = true;
        return;
    }
    if (form == FormId::StartPanel || !shown(form)) return;
    forms_[slot(form)].shown = false;
    ++flagChanges_;
    // The screen may lie beneath others, so it is removed wherever it stands, not just from the
    // top.
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
    host_.formHidden(form);
}

void Game::setEnabled(Control c, bool enabled)
{
    Element& e = command(c);
    // Setting the state a command already has moves no count and tells the host nothing, so rules
    // may repeat the call without causing a redraw.
    if (e.command->enabled == enabled) return;
    e.command->enabled = enabled;
    ++flagChanges_;
    host_.enabledChanged(c, enabled);
}

// Offering is independent of enabling: a command made visible while disabled is shown, but a press
// on it still answers Disabled.
void Game::setVisible(Control c, bool visible)
{
    Element& e = command(c);
    if (e.command->visible == visible) return;
    e.command->visible = visible;
    ++flagChanges_;
    host_.visibleChanged(c, visible);
}

}  // namespace wt
