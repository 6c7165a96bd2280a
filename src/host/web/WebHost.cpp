/*
 * Joins the game to the page: calls from the page move the game's clock and then act through the
 * Front, while the game's own requests go out as JSON boxes. A request holds its caller in
 * wt_page_wait, and the page can call in again before it returns. The screens on view are kept in
 * shown_ in the order shown, and notices_ goes up when something visible may have changed, which
 * moves viewVersion(). Both ask and runModal bring shown_ in line with the game before they wait.
 */
#include "host/web/WebHost.h"

#include <algorithm>
#include <cstdlib>

#include "host/web/Page.h"
#include "keep/CareerKeeper.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

enum WaitKind { kBox = 0, kScreen = 1 };

// Only the value passes through jsonString, which also supplies its quotes; the name goes in as it
// stands, so it must need no escaping.
std::string field(const char* name, const std::string& value)
{
    return std::string("\"") + name + "\":" + jsonString(value);
}

// The fields must be finished JSON pairs: kind "text" with field("title", "A") gives
// {"kind":"text","title":"A"}.
std::string box(const char* kind, std::initializer_list<std::string> fields)
{
    std::string json = std::string("{\"kind\":\"") + kind + "\"";
    for (const std::string& f : fields) json += "," + f;
    return json + "}";
}

}  // namespace

// The handlers and pointers given to app_ reach into this object. files_, mail_, aside_ and
// outlookCopy_ are declared before app_, so they are built before it and destroyed after it; keep
// that order.
WebHost::WebHost()
    : app_(*this, Services{.files = &files_,
                           .mail = &mail_,
                           .keptCareer = keptCareerPath(),
                           .seedWay = "the page's address with ?seed=N",
                           .outlook =
                               [this](const CareerCopy& copy) {
                                   outlookCopy_ = copyText(copy);
                                   wt_page_outlook();
                               },
                           .scenarioLoaded =
                               [this](const std::string& text) {
                                   ++notices_;
                                   if (aside_.scenarioLoaded(text)) wt_page_difficulty();
                               }})
{
}

// ---- Beside the career ------------------------------------------------------------

bool WebHost::playDifficulty(double ms)
{
    // Unfinished slices raise no notice, so the view version moves only once the line can be told.
    if (!aside_.playDifficulty(ms)) return false;
    ++notices_;
    return true;
}

void WebHost::setViewWidth(int width)
{
    if (width == viewWidth_) return;
    viewWidth_ = width;
    ++notices_;
}

// ---- The clock ----------------------------------------------------------------

std::optional<std::int64_t> WebHost::moment()
{
    constexpr double kLongestStep = 1000;
    const double real = wt_page_now();
    // A page clock that went from 5000 to 65000 adds 1000, and one that went backwards adds
    // nothing. The first call measures from zero, so it too adds a second at most.
    gameTime_ += static_cast<std::int64_t>(std::clamp(real - lastReal_, 0.0, kLongestStep));
    lastReal_ = real;
    gameTime_ = std::max(gameTime_, front().now());
    return gameTime_;
}

std::optional<std::int64_t> WebHost::delay()
{
    const std::optional<std::int64_t> wake = front().nextWake();
    if (!wake) return std::nullopt;
    // A wake at 5000 seen from 4200 gives 800; one already past gives 0, so the page never gets a
    // negative wait.
    return std::max<std::int64_t>(0, *wake - *moment());
}

void WebHost::wake() { front().advanceTo(*moment()); }

// ---- Calls in -------------------------------------------------------------------

Outcome WebHost::click(std::string_view control)
{
    // The clock moves even when the name turns out to be unknown, unlike close(), which looks the
    // name up first.
    front().advanceTo(*moment());
    const std::optional<Control> c = front().control(control);
    return c ? front().click(*c) : Outcome::Unknown;
}

Outcome WebHost::setText(std::string_view control, std::string text)
{
    front().advanceTo(*moment());
    const std::optional<Control> c = front().control(control);
    return c ? front().setText(*c, std::move(text)) : Outcome::Unknown;
}

void WebHost::close(std::string_view form)
{
    const std::optional<FormId> f = formByName(form);
    if (!f) return;
    front().advanceTo(*moment());
    front().close(*f);
}

void WebHost::mark()
{
    front().advanceTo(*moment());
    front().mark();
}

void WebHost::bookChanged()
{
    if (front().created(FormId::RecordBook)) front().tick(TimerId::RecordBookWrite);
}

void WebHost::end()
{
    front().advanceTo(*moment());
    app_.close();
}

// The screens a replay showed or hid were not told of (the person saw
// them already, and a host with windows of its own builds them when it
// waits in one); the page shows what the game shows, in the order shown,
// before it waits: a kept career taken up shows its screens and the box it
// stopped at.
void WebHost::catchUpScreens()
{
    // Screens still shown keep their places and the start panel stays in regardless; missing ones
    // follow in kAllForms order. The active form is held back so that, if missing, it lands last,
    // in front.
    std::vector<FormId> now;
    for (FormId form : shown_)
        if (form == FormId::StartPanel || front().shown(form)) now.push_back(form);
    const FormId top = front().activeForm();
    for (FormId form : kAllForms)
        if (form != top && front().shown(form) &&
            std::find(now.begin(), now.end(), form) == now.end())
            now.push_back(form);
    if (std::find(now.begin(), now.end(), top) == now.end()) now.push_back(top);
    // An unchanged list raises no notice, so a box alone does not move the view version.
    if (now == shown_) return;
    shown_ = std::move(now);
    ++notices_;
}

// Callers take 0 as refused or cancelled and anything else as accepted.
int WebHost::ask(const std::string& json)
{
    catchUpScreens();
    wt_page_box(json.c_str());
    return wt_page_wait(kBox, 0);
}

std::string WebHost::answerText()
{
    // The page's text is owned here: it is copied, then freed. Null becomes an empty answer.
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
    // A cancelled box gives nullopt, while an accepted empty one gives an empty string. The text
    // is fetched only after acceptance.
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

// The form is looked at again after each wait, so a wait that ends early does no harm, and a form
// not shown returns without waiting.
void WebHost::runModal(FormId form)
{
    // The page goes on drawing and taking clicks; this handler goes on when
    // the screen has gone (hidden by a command or a rule, or closed).
    catchUpScreens();
    while (game().shown(form)) wt_page_wait(kScreen, static_cast<int>(form));
}

void WebHost::formShown(FormId form)
{
    ++notices_;
    // Removing the form first keeps it in the list once and moves it to the front when shown
    // again: A, B, C becomes A, C, B when B is shown.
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
    // A new career: the scenario the line told of is gone with the old one.
    if (form == FormId::MainScreen) aside_.forgetDifficulty();
}

}  // namespace wt
