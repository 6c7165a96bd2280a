/*
 * Stands between a host, which shows boxes and forms, and the screens, whose elements carry
 * handlers and fields. A call from the host names a control as text; the name is split, looked up
 * on its screen, and acted on if the form's state allows it. Screens and their created/shown state
 * share one index, while a modal stack decides which form takes clicks. Timers run their rules
 * against the game's own clock, and a change counter lets reactive rules rest while nothing has
 * changed. A form must be created before its timers tick or its text can be set.
 */
#include "screens/Game.h"

#include <algorithm>

#include "mail/MailForms.h"
#include "mail/Mailer.h"
#include "records/ChartScreen.h"
#include "records/RecordsScreen.h"
#include "screens/MainScreen.h"
#include "screens/StartPanel.h"
#include "sheet/Errors.h"
#include "storage/Files.h"

namespace wt {
namespace {
// The enum value is the index into both screens_ and forms_, so the enumerators must stay
// contiguous from 0.
std::size_t slot(FormId f) { return static_cast<std::size_t>(f); }

// The first n characters of a UTF-8 text: a box's length counts characters,
// and a cut never splits one.
std::string firstCharacters(std::string text, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // Counts lead bytes and cuts in front of the one that starts character n + 1: with n = 2,
        // "aéb" is cut at byte 3 and keeps "aé" whole.
        if (!continuation && count++ == n) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// Clears a flag when a scope ends, however it ends.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};
}  // namespace

// The start panel is created and shown from the outset, without going through create or showModal.
// The history callback captures this, so the object must stay at its address.
Game::Game(Host& host)
    : host_(host), realFiles_(std::make_unique<RealFileSystem>()), files_(realFiles_.get())
{
    screens_.resize(kAllForms.size());
    screens_[slot(FormId::UserControl1)] = std::make_unique<StartPanel>(&changes_);
    screens_[slot(FormId::Form1)] = std::make_unique<MainScreen>(sheet_);
    screens_[slot(FormId::Form2)] = std::make_unique<RecordsScreen>(&changes_);
    screens_[slot(FormId::Form3)] = std::make_unique<MailingListForm>(&changes_);
    screens_[slot(FormId::Form4)] = std::make_unique<ChartScreen>(&changes_);
    screens_[slot(FormId::Form5)] = std::make_unique<SubmitRecordsForm>(&changes_);
    forms_[slot(FormId::UserControl1)] = {true, true};
    timers_.resize(timerTable().size());
    sheet_.onHistory = [this](const std::string& line) { host_.historyAppended(line); };
}

Game::~Game() = default;

// Null goes back to the real file system. A substitute is kept as a plain pointer, so it must
// outlive its use here.
void Game::setFileSystem(FileSystem* files) { files_ = files ? files : realFiles_.get(); }

// A substitute in mail_ wins; otherwise the SMTP service is made on first use and kept.
MailService& Game::mail()
{
    if (mail_) return *mail_;
    if (!realMail_) realMail_ = makeSmtpMailService();
    return *realMail_;
}

Screen& Game::screen(FormId form) { return *screens_[slot(form)]; }
const Screen& Game::screen(FormId form) const { return *screens_[slot(form)]; }
// The casts in these accessors are unchecked: they hold because the constructor puts exactly these
// types in these slots.
StartPanel& Game::startPanel() { return static_cast<StartPanel&>(screen(FormId::UserControl1)); }
MainScreen& Game::mainScreen() { return static_cast<MainScreen&>(screen(FormId::Form1)); }
RecordsScreen& Game::records() { return static_cast<RecordsScreen&>(screen(FormId::Form2)); }
ChartScreen& Game::chart() { return static_cast<ChartScreen&>(screen(FormId::Form4)); }
MailingListForm& Game::mailingList() { return static_cast<MailingListForm&>(screen(FormId::Form3)); }
SubmitRecordsForm& Game::submitRecords()
{
    return static_cast<SubmitRecordsForm&>(screen(FormId::Form5));
}

bool Game::created(FormId form) const { return forms_[slot(form)].created; }
bool Game::shown(FormId form) const { return forms_[slot(form)].shown; }
FormId Game::activeForm() const
{
    return modalStack_.empty() ? FormId::UserControl1 : modalStack_.back();
}

// ---- Names ---------------------------------------------------------------

std::pair<std::string_view, std::string_view> Game::split(std::string_view control)
{
    auto dot = control.find('.');
    if (dot == std::string_view::npos) return {"Form1", control};
    return {control.substr(0, dot), control.substr(dot + 1)};
}

Element* Game::find(std::string_view control)
{
    auto [formText, name] = split(control);
    auto form = formByName(formText);
    if (!form) return nullptr;
    return screen(*form).element(name);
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

std::string Game::qualified(const Screen& s, const Element& e) const
{
    return std::string(formName(s.id())) + "." + e.name;
}

bool Game::timerEnabled(TimerId t) const { return timers_[static_cast<std::size_t>(t)].enabled; }
bool Game::timerRunning(TimerId t) const { return timers_[static_cast<std::size_t>(t)].running; }

bool Game::commandEnabled(std::string_view control) const
{
    const Element* e = find(control);
    return e && e->command && e->command->enabled;
}

// ---- Calls in ------------------------------------------------------------

Game::Outcome Game::click(std::string_view control)
{
    auto [formText, name] = split(control);
    auto form = formByName(formText);
    Element* e = form ? screen(*form).element(name) : nullptr;
    if (!e || !e->onClick) return Outcome::Unknown;
    if (*form != activeForm() || !created(*form)) return Outcome::Unreachable;
    if (e->command && !e->command->enabled) return Outcome::Disabled;
    try {
        e->onClick(*this);
    } catch (const GameError&) {
        // A handler outside the error-tolerant style met text it cannot
        // read: it stops there, and the game goes on.
    }
    return Outcome::Done;
}

// Unlike click, this asks for a created form, not the active one, so text can be set on a form
// that is hidden or lies under another.
Game::Outcome Game::setText(std::string_view control, std::string text)
{
    auto [formText, name] = split(control);
    auto form = formByName(formText);
    Element* e = form ? screen(*form).element(name) : nullptr;
    if (!e) return Outcome::Unknown;
    if (!e->text) return Outcome::NotText;
    if (!created(*form)) return Outcome::Unreachable;
    if (e->maxLength) text = firstCharacters(std::move(text), e->maxLength);
    *e->text = std::move(text);
    return Outcome::Done;
}

void Game::close(FormId form)
{
    if (form == FormId::UserControl1 || !created(form)) return;
    if (form == FormId::Form1) {
        // The main screen's own close control only hides it, like RETIRE
        // without the question: a career is never lost to a stray click.
        hide(form);
        return;
    }
    FormState& st = forms_[slot(form)];
    st.created = false;
    st.shown = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
    // Clearing the timer states drops old due times; create fills them in afresh when the form is
    // next opened.
    for (std::size_t i = 0; i < timerTable().size(); ++i)
        if (timerTable()[i].form == form) timers_[i] = TimerState{};
    screen(form).discard();
    host_.formClosed(form);
}

// ---- Timers --------------------------------------------------------------

bool Game::live(std::size_t i) const
{
    return timers_[i].enabled && created(timerTable()[i].form);
}

void Game::deliver(std::size_t i)
{
    TimerState& t = timers_[i];
    // A rule may wait in a box while the host keeps the clock going; the running flag keeps the
    // same timer from entering its rule a second time.
    if (!live(i) || t.running) return;
    Running guard(t.running);
    try {
        timerTable()[i].rule(*this);
    } catch (const GameError&) {
        // A rule that meets text it cannot read stops for this tick.
    }
    // Taken after the rule, so its own writes do not wake it again. A rule stopped by a GameError
    // is marked too, and if reactive waits in runDue for the next change.
    t.seenChanges = changes_;
}

void Game::tick(TimerId timer) { deliver(static_cast<std::size_t>(timer)); }

// Plays through all the time up to target, earliest due first; the strict comparison gives ties to
// the lower table index. Missed ticks are made up: a 300 ms timer due at 300 and advanced to 1000
// ticks at 300, 600 and 900, and is next due at 1200. Reactive timers tick here even when nothing
// changed.
void Game::advanceTo(std::int64_t target)
{
    for (;;) {
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            if (!live(i) || timers_[i].running || timers_[i].nextDue > target) continue;
            if (!next || timers_[i].nextDue < timers_[*next].nextDue) next = i;
        }
        if (!next) break;
        TimerState& t = timers_[*next];
        now_ = std::max(now_, t.nextDue);
        // Moved on before the rule runs, so that a rule which restarts its own timer has the last
        // word on the due time.
        t.nextDue += timerTable()[*next].intervalMs;
        deliver(*next);
    }
    now_ = std::max(now_, target);
}

// Gives a late timer one tick and counts its next interval from now: a 300 ms timer due at 300 and
// met at 1000 ticks once and is next due at 1300. Timers go in table order, not by due time, and
// the clock never steps back.
void Game::runDue(std::int64_t now)
{
    now_ = std::max(now_, now);
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerState& t = timers_[i];
        if (!live(i) || t.running || t.nextDue > now_) continue;
        t.nextDue = now_ + timerTable()[i].intervalMs;
        // The due time has already moved on, so an idle reactive timer is looked at again one
        // interval later.
        if (timerTable()[i].reactive && t.seenChanges == changes_) continue;
        deliver(i);
    }
}

// Idle reactive timers are left out, so the host can sleep through them; once something changes,
// the answer may differ and can already lie in the past. nullopt means no timer needs a wake.
std::optional<std::int64_t> Game::nextWake() const
{
    std::optional<std::int64_t> wake;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const TimerState& t = timers_[i];
        if (!live(i) || t.running) continue;
        if (timerTable()[i].reactive && t.seenChanges == changes_) continue;
        if (!wake || t.nextDue < *wake) wake = t.nextDue;
    }
    return wake;
}

void Game::setTimerEnabled(TimerId timer, bool enabled)
{
    const std::size_t i = static_cast<std::size_t>(timer);
    TimerState& t = timers_[i];
    // Enabling a timer that is already on must not push its due time back.
    if (t.enabled == enabled) return;
    t.enabled = enabled;
    if (enabled) {
        t.nextDue = now_ + timerTable()[i].intervalMs;
        // A count that changes_ will not reach in practice, so a reactive timer ticks at its first
        // due time even if nothing has changed since.
        t.seenChanges = ~std::uint64_t{0};
    }
    host_.enabledChanged(std::string(formName(timerTable()[i].form)) + "." + timerTable()[i].name,
                         enabled);
}

// ---- Services ------------------------------------------------------------

void Game::message(const std::string& text, std::string_view title, Icon icon)
{
    host_.message(text, std::string(title), icon);
}

bool Game::ask(const std::string& text, std::string_view title)
{
    return host_.question(text, std::string(title));
}

// Cancel and an empty entry both come back as empty text; callers that must tell them apart use
// inputOrCancel.
std::string Game::input(const std::string& prompt, std::string_view title)
{
    return inputOrCancel(prompt, title).value_or(std::string());
}

std::optional<std::string> Game::inputOrCancel(const std::string& prompt, std::string_view title)
{
    return host_.input(prompt, std::string(title));
}

std::optional<std::string> Game::chooseFile(FileMode mode, const std::string& title,
                                            const std::string& pattern)
{
    return host_.chooseFile(mode, title, pattern);
}

void Game::beep() { host_.beep(); }

// The form counts as created before its setUp runs, so its timers are already live and its text
// can be set during setUp.
void Game::create(FormId form)
{
    forms_[slot(form)].created = true;
    for (std::size_t i = 0; i < timerTable().size(); ++i) {
        const TimerDef& d = timerTable()[i];
        if (d.form != form) continue;
        timers_[i] = TimerState{};
        timers_[i].enabled = d.enabledAtCreation;
        timers_[i].nextDue = now_ + d.intervalMs;
    }
}

// setUp runs when the form is created, not each time it is shown: a form that was hidden comes
// back with its state as it was, while a closed one is set up anew.
void Game::showModal(FormId form)
{
    if (form == FormId::UserControl1 || shown(form)) return;
    if (!created(form)) {
        create(form);
        settingUp_ = form;
        setUpHid_ = false;
        try {
            screen(form).setUp(*this);
        } catch (...) {
            // Left set, settingUp_ would make a later hide of this form look like one made during
            // setUp.
            settingUp_.reset();
            throw;
        }
        settingUp_.reset();
        // setUp itself asked to hide the form: it stays created but is never put on the stack.
        if (setUpHid_) return;
    }
    forms_[slot(form)].shown = true;
    // The stack must hold the form before runModal, since clicks arriving meanwhile are checked
    // against activeForm.
    modalStack_.push_back(form);
    host_.formShown(form);
    host_.runModal(form);
}

void Game::hide(FormId form)
{
    // During setUp there is nothing to hide yet, so the wish is noted for showModal to act on.
    if (settingUp_ == form && !shown(form)) {
        setUpHid_ = true;
        return;
    }
    if (form == FormId::UserControl1 || !shown(form)) return;
    forms_[slot(form)].shown = false;
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), form), modalStack_.end());
    host_.formHidden(form);
}

void Game::setEnabled(std::string_view control, bool enabled)
{
    auto [formText, name] = split(control);
    auto form = formByName(formText);
    Element* e = form ? screen(*form).element(name) : nullptr;
    if (!e || !e->command || e->command->enabled == enabled) return;
    e->command->enabled = enabled;
    // The host gets the full name even if the caller left out the form, and hears nothing when the
    // state is unchanged.
    host_.enabledChanged(qualified(screen(*form), *e), enabled);
}

}  // namespace wt
