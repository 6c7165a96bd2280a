#include "host/script/EventLog.h"

#include <ostream>

#include "storage/JsonText.h"

namespace wt {
namespace {

// One event as a line of JSON, keys in the order they are given. Texts go
// through jsonString's writer, so every line is strict UTF-8 JSON; written
// by hand because the scripted player writes a line for everything that
// happens, and a document built only to be printed costs more than the
// game: on the 1523 lines of tests/scripts/career_long.out, an
// nlohmann::ordered_json built and dumped a line took 10 us a line against
// 1.1 us here (-O2), and 66 us against 5.6 us in the Debug build, whose
// whole --script run of that career takes 70 ms of CPU.
class Line {
public:
    explicit Line(const char* event)
    {
        text_.reserve(160);  // most lines fit: one allocation a line
        text_ += "{\"event\":\"";
        text_ += event;
        text_ += '"';
    }
    Line& text(const char* key, std::string_view value)
    {
        this->key(key);
        appendJsonString(text_, value);
        return *this;
    }
    Line& flag(const char* key, bool value)
    {
        this->key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    Line& answer(const char* key, const std::optional<std::string>& value)
    {
        if (value) return text(key, *value);
        this->key(key);
        text_ += "null";
        return *this;
    }
    Line& lines(const char* key, const std::vector<std::string>& values)
    {
        this->key(key);
        text_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) text_ += ',';
            appendJsonString(text_, values[i]);
        }
        text_ += ']';
        return *this;
    }
    std::string done() { return std::move(text_ += "}\n"); }  // with its line end

private:
    void key(const char* key)
    {
        text_ += ",\"";
        text_ += key;
        text_ += "\":";
    }
    std::string text_;
};

}  // namespace

void EventLog::put(const std::string& json)
{
    out_.write(json.data(), static_cast<std::streamsize>(json.size()));  // the line and its end
    out_.flush();
}

void EventLog::outlook(const std::string& members)
{
    put("{\"event\":\"outlook\"," + members + "}\n");
}

void EventLog::difficulty(const std::string& members)
{
    put("{\"event\":\"difficulty\"," + members + "}\n");
}

void EventLog::message(const std::string& msg, const std::string& title, Icon icon)
{
    put(Line("message")
            .text("title", title)
            .text("icon", icon == Icon::Error ? "error" : "none")
            .text("text", msg)
            .done());
}

void EventLog::question(const std::string& msg, const std::string& title, bool yes)
{
    put(Line("question")
            .text("title", title)
            .text("text", msg)
            .text("answer", yes ? "yes" : "no")
            .done());
}

void EventLog::input(const std::string& prompt, const std::string& title,
                     const std::optional<std::string>& answer)
{
    put(Line("input").text("title", title).text("prompt", prompt).answer("answer", answer).done());
}

void EventLog::file(FileMode mode, const std::string& title, const std::string& pattern,
                    const std::optional<std::string>& answer)
{
    put(Line("file")
            .text("mode", mode == FileMode::Open ? "open" : "save")
            .text("title", title)
            .text("pattern", pattern)
            .answer("answer", answer)
            .done());
}

void EventLog::beep() { put(Line("beep").done()); }

void EventLog::shown(FormId form) { put(Line("show").text("form", formName(form)).done()); }

void EventLog::hidden(FormId form) { put(Line("hide").text("form", formName(form)).done()); }

void EventLog::history(const std::string& entry)
{
    put(Line("history").text("text", entry).done());
}

void EventLog::enabled(const std::string& control, bool value)
{
    put(Line("enabled").text("control", control).flag("value", value).done());
}

void EventLog::printFlag(const std::string& name, bool value)
{
    put(Line("print").text("name", name).flag("value", value).done());
}

void EventLog::printText(const std::string& name, const std::string& value)
{
    put(Line("print").text("name", name).text("text", value).done());
}

void EventLog::printLines(const std::string& name, const std::vector<std::string>& lines)
{
    put(Line("print").text("name", name).lines("lines", lines).done());
}

}  // namespace wt
