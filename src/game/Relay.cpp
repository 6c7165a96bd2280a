/*
 * Puts the game's boxes to the outer host and journals the answers, or takes the answers from the
 * journal during a replay. A live box follows a fixed order: sync the journal, ask, move the clock
 * on, record the answer at that time. Screen and control notifications are passed on only outside
 * a replay.
 */
#include "game/Relay.h"

#include <algorithm>

#include "game/Game.h"

namespace wt {

bool Relay::replaying() const { return game_.journal().replaying(); }

void Relay::passRuns()
{
    Journal& j = game_.journal();
    // A mark says how far the clock had come: it moves there (a box open
    // only holds the rules meanwhile).
    while (j.replaying() &&
           (j.next().kind == Step::Kind::Run || j.next().kind == Step::Kind::Mark)) {
        if (j.next().kind == Step::Kind::Mark) game_.advanceTo(j.next().at);
        j.take();
    }
}

Step Relay::take(std::initializer_list<Step::Kind> kinds, const char* what)
{
    passRuns();
    Journal& j = game_.journal();
    if (!j.replaying()) throw ReplayMismatch(std::string("the journal ends before ") + what);
    const Step& next = j.next();
    // A step of the wrong kind is left in the journal, and the error names both sides, as in "the
    // journal has click where the game asks for Yes or No".
    if (std::find(kinds.begin(), kinds.end(), next.kind) == kinds.end())
        throw ReplayMismatch(std::string("the journal has ") + stepKindName(next.kind) +
                             " where the game asks for " + what);
    // The clock moves before the step is taken, so the journal still counts as replaying when the
    // move begins, even for the last step.
    game_.advanceTo(next.at);
    return j.take();
}

void Relay::catchUp()
{
    // A host that gives no moment leaves the clock where it is. Otherwise time spent in a box
    // counts: opened at 1000 and answered at 4000, its step is recorded at 4000.
    if (auto now = outer_.moment()) game_.advanceTo(*now);
}

void Relay::message(const std::string& text, const std::string& title, Icon icon)
{
    // Comes before the replaying() test: if a run or mark was the last step left, taking it ends
    // the replay and the box goes to the real host.
    passRuns();
    if (replaying()) {
        take({Step::Kind::Ok}, "a message's OK");
        return;
    }
    // The steps that led to this box must be kept before the person sees it, or a kill while it is
    // open could lose them.
    game_.journal().sync();
    outer_.message(text, title, icon);
    catchUp();
    game_.journal().record({.kind = Step::Kind::Ok, .at = game_.now()});
}

bool Relay::question(const std::string& text, const std::string& title, Default answer)
{
    passRuns();
    if (replaying())
        return take({Step::Kind::Yes, Step::Kind::No}, "Yes or No").kind == Step::Kind::Yes;
    game_.journal().sync();
    const bool yes = outer_.question(text, title, answer);
    catchUp();
    game_.journal().record({.kind = yes ? Step::Kind::Yes : Step::Kind::No, .at = game_.now()});
    return yes;
}

std::optional<std::string> Relay::input(const std::string& prompt, const std::string& title)
{
    passRuns();
    if (replaying()) {
        Step s = take({Step::Kind::Text, Step::Kind::Cancel}, "typed text");
        if (s.kind == Step::Kind::Cancel) return std::nullopt;
        return std::move(s.text);
    }
    game_.journal().sync();
    std::optional<std::string> typed = outer_.input(prompt, title);
    catchUp();
    // The kind, not the text, tells a cancelled box from an empty answer, since both are recorded
    // with empty text.
    game_.journal().record({.kind = typed ? Step::Kind::Text : Step::Kind::Cancel,
                            .at = game_.now(),
                            .text = typed.value_or(std::string())});
    return typed;
}

std::optional<std::string> Relay::chooseFile(FileMode mode, const std::string& title,
                                             const std::string& pattern)
{
    passRuns();
    if (replaying()) {
        Step s = take({Step::Kind::File, Step::Kind::Cancel}, "a file");
        if (s.kind == Step::Kind::Cancel) return std::nullopt;
        return std::move(s.text);
    }
    game_.journal().sync();
    std::optional<std::string> path = outer_.chooseFile(mode, title, pattern);
    catchUp();
    game_.journal().record({.kind = path ? Step::Kind::File : Step::Kind::Cancel,
                            .at = game_.now(),
                            .text = path.value_or(std::string())});
    return path;
}

void Relay::beep()
{
    // A beep brings back no answer, so it leaves no step.
    if (!replaying()) outer_.beep();
}

void Relay::showText(const std::string& title, const std::string& text)
{
    passRuns();
    if (replaying()) {
        take({Step::Kind::Ok}, "a text's Close");
        return;
    }
    game_.journal().sync();
    outer_.showText(title, text);
    catchUp();
    game_.journal().record({.kind = Step::Kind::Ok, .at = game_.now()});
}

void Relay::wait(const std::string& status, const std::function<void()>& job)
{
    // The job runs during a replay too, and wait records no step of its own.
    outer_.wait(status, job);
    catchUp();
}

void Relay::runModal(FormId form)
{
    while (replaying() && game_.shown(form)) game_.replayStep();
    // The replay may have closed the screen already, and then the outer host is never asked to run
    // it. If the steps ran out while it was still shown, it goes on live from here.
    if (!game_.shown(form)) return;
    game_.journal().sync();
    outer_.runModal(form);
}

// What happens while steps are played again has been seen already.
void Relay::formShown(FormId form)
{
    // Asked afresh at each notification, because a replay can end in the middle of a call:
    // whatever follows the last step taken does reach the real host.
    if (!replaying()) outer_.formShown(form);
}
void Relay::formHidden(FormId form)
{
    if (!replaying()) outer_.formHidden(form);
}
void Relay::formClosed(FormId form)
{
    if (!replaying()) outer_.formClosed(form);
}
void Relay::historyAppended(const std::string& line)
{
    if (!replaying()) outer_.historyAppended(line);
}
void Relay::enabledChanged(Control control, bool value)
{
    if (!replaying()) outer_.enabledChanged(control, value);
}
void Relay::visibleChanged(Control control, bool value)
{
    if (!replaying()) outer_.visibleChanged(control, value);
}
void Relay::formDiscarded(FormId form)
{
    if (!replaying()) outer_.formDiscarded(form);
}

}  // namespace wt
