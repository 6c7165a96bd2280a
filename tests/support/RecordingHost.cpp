/*
 * Stands in for the desktop: each box becomes a log entry, and a question, input box or file
 * dialog takes its reply from the front of its own queue. The entry is logged before the matching
 * callback runs, so whatever the callback causes comes after it in the log. The callbacks
 * dereference `game`, which must be set before one can run.
 */
#include "support/RecordingHost.h"

namespace wt::test {

void RecordingHost::message(const std::string& text, const std::string& title, Icon icon)
{
    log.push_back({"message", text, title, icon, ""});
    if (whileMessage) whileMessage(*game);
}

bool RecordingHost::question(const std::string& text, const std::string& title, Default answer)
{
    // Throws before anything is logged, so an unplanned question stops the test instead of getting
    // an invented answer.
    if (answers.empty()) throw HostAbort("unexpected question: " + text);
    bool yes = answers.front();
    // Popped before the callback runs, so a question opened inside it takes the next answer.
    answers.pop_front();
    defaults.push_back(answer);
    log.push_back({"question", text, title, Icon::None, yes ? "yes" : "no"});
    if (whileQuestion) whileQuestion(*game);
    return yes;
}

std::optional<std::string> RecordingHost::input(const std::string& prompt, const std::string& title)
{
    if (inputs.empty()) throw HostAbort("unexpected input box: " + prompt);
    auto a = inputs.front();
    inputs.pop_front();
    // A queued nullopt is logged as "<cancel>", but the caller still gets nullopt.
    log.push_back({"input", prompt, title, Icon::None, a.value_or("<cancel>")});
    if (whileInput) whileInput(*game);
    return a;
}

std::optional<std::string> RecordingHost::chooseFile(FileMode mode, const std::string& title,
                                                     const std::string& pattern)
{
    if (files.empty()) throw HostAbort("unexpected file dialog: " + title);
    auto a = files.front();
    files.pop_front();
    log.push_back({mode == FileMode::Open ? "open" : "save", pattern, title, Icon::None,
                   a.value_or("<cancel>")});
    if (whileFileDialog) whileFileDialog(*game);
    return a;
}

void RecordingHost::beep() { log.push_back({"beep", "", "", Icon::None, ""}); }

void RecordingHost::wait(const std::string& status, const std::function<void()>& job)
{
    // The status goes to `waits`, not `log`; the job has finished when this returns.
    waits.push_back(status);
    job();
}

void RecordingHost::runModal(FormId form)
{
    // A set callback replaces the default entirely: nothing is hidden here afterwards.
    if (whileShown) whileShown(*game, form);
    else if (form != FormId::MainScreen) game->hide(form);
}

void RecordingHost::formShown(FormId form) { log.push_back({"show", std::string(formName(form))}); }
void RecordingHost::formHidden(FormId form)
{
    log.push_back({"hide", std::string(formName(form))});
}
void RecordingHost::formClosed(FormId form)
{
    log.push_back({"close", std::string(formName(form))});
}
void RecordingHost::historyAppended(const std::string& line) { log.push_back({"history", line}); }
void RecordingHost::enabledChanged(Control control, bool value)
{
    log.push_back({"enabled", qualifiedName(control), "", Icon::None, value ? "true" : "false"});
}

std::vector<std::string> RecordingHost::messages() const
{
    std::vector<std::string> out;
    for (const Box& b : log)
        if (b.kind == "message") out.push_back(b.text);
    return out;
}

}  // namespace wt::test
