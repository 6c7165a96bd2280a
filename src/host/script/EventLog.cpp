#include "host/script/EventLog.h"

#include <ostream>

#include "host/script/Json.h"

namespace wt {
namespace {

const char* flag(bool v) { return v ? "true" : "false"; }

std::string answerOrNull(const std::optional<std::string>& answer)
{
    return answer ? jsonString(*answer) : "null";
}

std::string printHead(const std::string& name)
{
    return "{\"event\":\"print\",\"name\":" + jsonString(name) + ",";
}

}  // namespace

void EventLog::emit(const std::string& json)
{
    out_ << json << '\n';
    out_.flush();
}

void EventLog::message(const std::string& text, const std::string& title, Icon icon)
{
    emit("{\"event\":\"message\",\"title\":" + jsonString(title) + ",\"icon\":\"" +
         (icon == Icon::Error ? "error" : "none") + "\",\"text\":" + jsonString(text) + "}");
}

void EventLog::question(const std::string& text, const std::string& title, bool yes)
{
    emit("{\"event\":\"question\",\"title\":" + jsonString(title) +
         ",\"text\":" + jsonString(text) + ",\"answer\":\"" + (yes ? "yes" : "no") + "\"}");
}

void EventLog::input(const std::string& prompt, const std::string& title,
                     const std::optional<std::string>& answer)
{
    emit("{\"event\":\"input\",\"title\":" + jsonString(title) +
         ",\"prompt\":" + jsonString(prompt) + ",\"answer\":" + answerOrNull(answer) + "}");
}

void EventLog::file(FileMode mode, const std::string& title, const std::string& pattern,
                    const std::optional<std::string>& answer)
{
    emit(std::string("{\"event\":\"file\",\"mode\":\"") +
         (mode == FileMode::Open ? "open" : "save") + "\",\"title\":" + jsonString(title) +
         ",\"pattern\":" + jsonString(pattern) + ",\"answer\":" + answerOrNull(answer) + "}");
}

void EventLog::beep() { emit("{\"event\":\"beep\"}"); }

void EventLog::shown(FormId form)
{
    emit("{\"event\":\"show\",\"form\":\"" + std::string(formName(form)) + "\"}");
}

void EventLog::hidden(FormId form)
{
    emit("{\"event\":\"hide\",\"form\":\"" + std::string(formName(form)) + "\"}");
}

void EventLog::history(const std::string& line)
{
    emit("{\"event\":\"history\",\"text\":" + jsonString(line) + "}");
}

void EventLog::enabled(const std::string& control, bool value)
{
    emit("{\"event\":\"enabled\",\"control\":" + jsonString(control) + ",\"value\":" + flag(value) +
         "}");
}

void EventLog::printFlag(const std::string& name, bool value)
{
    emit(printHead(name) + "\"value\":" + flag(value) + "}");
}

void EventLog::printText(const std::string& name, const std::string& text)
{
    emit(printHead(name) + "\"text\":" + jsonString(text) + "}");
}

void EventLog::printLines(const std::string& name, const std::vector<std::string>& lines)
{
    std::string list = "[";
    for (const std::string& l : lines) {
        if (list.size() > 1) list += ',';
        list += jsonString(l);
    }
    emit(printHead(name) + "\"lines\":" + list + "]}");
}

}  // namespace wt
