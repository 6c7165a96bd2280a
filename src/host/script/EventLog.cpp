#include "host/script/EventLog.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "host/script/Json.h"

namespace wt {
namespace {

// Keys keep the order they are given in.
using Json = nlohmann::ordered_json;

Json text(std::string_view s) { return validUtf8(s); }

Json answerOrNull(const std::optional<std::string>& answer)
{
    return answer ? text(*answer) : Json(nullptr);
}

Json printOf(const std::string& name) { return {{"event", "print"}, {"name", text(name)}}; }

}  // namespace

void EventLog::emit(const std::string& json)
{
    out_ << json << '\n';
    out_.flush();
}

namespace {
// Every text went through validUtf8, so the strict handler never throws;
// it is there so that a fault in that promise shows instead of passing.
std::string line(const Json& event)
{
    return event.dump(-1, ' ', false, Json::error_handler_t::strict);
}
}  // namespace

void EventLog::message(const std::string& msg, const std::string& title, Icon icon)
{
    emit(line({{"event", "message"},
               {"title", text(title)},
               {"icon", icon == Icon::Error ? "error" : "none"},
               {"text", text(msg)}}));
}

void EventLog::question(const std::string& msg, const std::string& title, bool yes)
{
    emit(line({{"event", "question"},
               {"title", text(title)},
               {"text", text(msg)},
               {"answer", yes ? "yes" : "no"}}));
}

void EventLog::input(const std::string& prompt, const std::string& title,
                     const std::optional<std::string>& answer)
{
    emit(line({{"event", "input"},
               {"title", text(title)},
               {"prompt", text(prompt)},
               {"answer", answerOrNull(answer)}}));
}

void EventLog::file(FileMode mode, const std::string& title, const std::string& pattern,
                    const std::optional<std::string>& answer)
{
    emit(line({{"event", "file"},
               {"mode", mode == FileMode::Open ? "open" : "save"},
               {"title", text(title)},
               {"pattern", text(pattern)},
               {"answer", answerOrNull(answer)}}));
}

void EventLog::beep() { emit(line({{"event", "beep"}})); }

void EventLog::shown(FormId form)
{
    emit(line({{"event", "show"}, {"form", text(formName(form))}}));
}

void EventLog::hidden(FormId form)
{
    emit(line({{"event", "hide"}, {"form", text(formName(form))}}));
}

void EventLog::history(const std::string& entry)
{
    emit(line({{"event", "history"}, {"text", text(entry)}}));
}

void EventLog::enabled(const std::string& control, bool value)
{
    emit(line({{"event", "enabled"}, {"control", text(control)}, {"value", value}}));
}

void EventLog::printFlag(const std::string& name, bool value)
{
    Json event = printOf(name);
    event["value"] = value;
    emit(line(event));
}

void EventLog::printText(const std::string& name, const std::string& value)
{
    Json event = printOf(name);
    event["text"] = text(value);
    emit(line(event));
}

void EventLog::printLines(const std::string& name, const std::vector<std::string>& lines)
{
    Json list = Json::array();
    for (const std::string& l : lines) list.push_back(text(l));
    Json event = printOf(name);
    event["lines"] = std::move(list);
    emit(line(event));
}

}  // namespace wt
