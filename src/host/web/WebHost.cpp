#include "host/web/WebHost.h"

#include <algorithm>
#include <cstdlib>

#include "storage/JsonText.h"
#include "host/web/Page.h"
#include "keep/CareerKeeper.h"

namespace wt {
namespace {

enum WaitKind { kBox = 0, kScreen = 1 };

std::string field(const char* name, const std::string& value)
{
    return std::string("\"") + name + "\":" + jsonString(value);
}

std::string box(const char* kind, std::initializer_list<std::string> fields)
{
    std::string json = std::string("{\"kind\":\"") + kind + "\"";
    for (const std::string& f : fields) json += "," + f;
    return json + "}";
}

}  // namespace

WebHost::WebHost() : app_(*this, Services{&files_, &mail_, keptCareerPath()}) {}

int WebHost::ask(const std::string& json)
{
    wt_page_box(json.c_str());
    return wt_page_wait(kBox, 0);
}

std::string WebHost::answerText()
{
    char* text = wt_page_answer_text();
    std::string answer = text ? text : "";
    std::free(text);
    return answer;
}

void WebHost::message(const std::string& text, const std::string& title, Icon icon)
{
    ask(box("message", {field("title", title), field("text", text),
                        field("icon", icon == Icon::Error ? "error" : "none")}));
}

bool WebHost::question(const std::string& text, const std::string& title, Default)
{
    return ask(box("question", {field("title", title), field("text", text)})) != 0;
}

std::optional<std::string> WebHost::input(const std::string& prompt, const std::string& title)
{
    if (!ask(box("input", {field("title", title), field("prompt", prompt)}))) return std::nullopt;
    return answerText();
}

std::optional<std::string> WebHost::chooseFile(FileMode mode, const std::string& title,
                                               const std::string& pattern)
{
    const std::string json =
        box("file",
            {field("mode", mode == FileMode::Open ? "open" : "save"), field("title", title),
             field("pattern", pattern),
             field("folder", mode == FileMode::Open ? WebFiles::kUploads : WebFiles::kDownloads)});
    if (!ask(json)) return std::nullopt;
    return answerText();
}

void WebHost::beep() { wt_page_beep(); }

void WebHost::showText(const std::string& title, const std::string& text)
{
    ask(box("text", {field("title", title), field("text", text)}));
}

void WebHost::runModal(FormId form)
{
    // The page goes on drawing and taking clicks; this handler goes on when
    // the screen has gone (hidden by a command or a rule, or closed).
    while (game().shown(form)) wt_page_wait(kScreen, static_cast<int>(form));
}

void WebHost::formShown(FormId form)
{
    ++notices_;
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    shown_.push_back(form);
}

void WebHost::formHidden(FormId form)
{
    ++notices_;
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
}

void WebHost::formClosed(FormId form) { formHidden(form); }

void WebHost::formDiscarded(FormId form)
{
    ++notices_;
    ++generations_[index(form)];
}

}  // namespace wt
