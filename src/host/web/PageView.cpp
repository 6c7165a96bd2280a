/*
 * Writes the shown screens as JSON by appending text, with no tree built in between. pageView goes
 * through the host's shown forms; for each, screen writes the parts common to all forms and then
 * lets a helper add the form's own keys to the same object. Nested objects and arrays are finished
 * as strings first and then put into their parent with raw. The game's state is read afresh on
 * each call, and nothing is kept here between calls.
 */
#include "host/web/PageView.h"

#include <algorithm>

#include "app/App.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "host/web/WebHost.h"
#include "mail/MailForms.h"
#include "records/ChartDrawing.h"
#include "records/ChartScreen.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "stats/Plot.h"
#include "stats/StatisticsGraph.h"
#include "stats/StatisticsScreen.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

// A JSON object or array written member by member.
class Json {
public:
    // The opening bracket settles the closing one: '{' ends in '}', anything else in ']'.
    explicit Json(char open) : close_(open == '{' ? '}' : ']') { out_ += open; }
    Json& key(const char* name)
    {
        // The comma that parts two members goes before the key; pending_ then tells the value that
        // follows to write none of its own.
        comma();
        out_ += jsonString(name) + ":";
        pending_ = true;
        return *this;
    }
    Json& text(const std::string& value) { return raw(jsonString(value)); }
    Json& number(long long value) { return raw(std::to_string(value)); }
    Json& flag(bool value) { return raw(value ? "true" : "false"); }
    // Takes finished JSON and puts it in unchanged, so plain text must come through text(), which
    // quotes it. In an array no key precedes the value, so the comma is written here:
    // number(3).number(4) after '[' gives [3,4].
    Json& raw(const std::string& json)
    {
        if (!pending_) comma();
        pending_ = false;
        out_ += json;
        return *this;
    }
    // Returns a new string and leaves out_ unclosed, so it can end a chain begun on a temporary
    // Json.
    std::string done() { return out_ + close_; }

private:
    void comma()
    {
        // A length of 1 means only the opening bracket is there, and the first member takes no
        // comma.
        if (out_.size() > 1) out_ += ',';
    }
    std::string out_;
    char close_;
    bool pending_ = false;
};

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Command: return "command";
    case Kind::Label: return "label";
    case Kind::TextBox: return "textbox";
    case Kind::ComboBox: return "combobox";
    case Kind::List: return "list";
    case Kind::Timer: return "timer";
    case Kind::Picture: return "picture";
    }
    // Reached only by a value that none of the cases names.
    return "label";
}

std::string element(const Element& e)
{
    // Name and kind are always written; the other keys are left out when the element has nothing
    // for them, so a reader must allow for their absence.
    Json j('{');
    j.key("name").text(e.name).key("kind").text(kindName(e.kind));
    if (!e.caption.empty()) j.key("caption").text(e.caption);
    if (!e.tooltip.empty()) j.key("tooltip").text(e.tooltip);
    // The pointer is tested, not the content: an empty text box still gets "text":"".
    if (e.text) j.key("text").text(e.text->text());
    if (e.command)
        j.key("enabled").flag(e.command->enabled).key("visible").flag(e.command->visible);
    if (!e.menu.empty()) j.key("menu").text(e.menu);
    // A maxLength of 0 writes no key.
    if (e.maxLength) j.key("maxLength").number(static_cast<long long>(e.maxLength));
    return j.done();
}

std::string twips(Twips t) { return Json('[').number(t.x).number(t.y).done(); }

std::string lines(const std::vector<std::string>& all)
{
    Json j('[');
    for (const std::string& l : all) j.text(l);
    return j.done();
}

// The main screen's left side: the shown fields under their headings, and
// the history; and how hard the scenario loaded is, once told.
void mainScreen(Json& j, const Game& game, const std::string& difficulty)
{
    // The key is missing, not empty, until there is a line to tell.
    if (!difficulty.empty()) j.key("difficulty").text(difficulty);
    Json rows('[');
    for (const MainScreen::Row& r : MainScreen::rows())
        rows.raw(Json('{')
                     .key("field")
                     .text(r.field)
                     .key("heading")
                     .text(r.heading)
                     .key("tooltip")
                     .text(r.tooltip)
                     .key("percent")
                     .flag(r.percent)
                     .done());
    Json commands('[');
    for (const CommandRow& c : MainScreen::commands()) commands.text(c.name);
    j.key("rows").raw(rows.done()).key("commands").raw(commands.done());
    j.key("historyHeading")
        .raw(Json('{')
                 .key("caption")
                 .text(MainScreen::kHistoryHeading)
                 .key("tooltip")
                 .text(MainScreen::kHistoryHeadingTooltip)
                 .done());
    j.key("history").raw(lines(game.sheet().history()));
}

// The fields, the send command, and the box of the server, which a page
// has no use for (the person's own mail program sends).
void mailForm(Json& j, const Screen& form, const std::vector<MailField>& fields, const char* send,
              const Field& server)
{
    // The server's box is found by the address of its field, not by name, so `server` must be the
    // very object the form's element points to. If no element does, no "server" key is written.
    for (const Element& e : form.elements())
        if (e.text == &server) j.key("server").text(e.name);
    Json all('[');
    for (const MailField& f : fields)
        all.raw(Json('{')
                    .key("name")
                    .text(f.name)
                    .key("heading")
                    .text(f.heading)
                    .key("headingTooltip")
                    .text(f.headingTooltip)
                    .key("multiLine")
                    .flag(f.multiLine)
                    .done());
    j.key("fields").raw(all.done()).key("send").text(send);
}

void chart(Json& j, const ChartScreen& c)
{
    j.key("size").raw(twips(ChartScreen::kSize));
    j.key("textAlternative").text(c.textAlternative());
    j.key("drawing").text(chartDrawing(c));
    Json texts('[');
    for (const ChartText& t : c.texts())
        texts.raw(Json('{').key("name").text(t.name).key("at").raw(twips(t.topLeft)).done());
    j.key("texts").raw(texts.done());
    Json buttons('[');
    for (const ChartButton& b : c.buttons())
        buttons.raw(Json('{')
                        .key("name")
                        .text(b.name)
                        .key("at")
                        .raw(twips(b.topLeft))
                        .key("size")
                        .raw(twips(b.size))
                        .done());
    j.key("buttons").raw(buttons.done());
}

// A table as the page draws it: its caption, its column headings and its
// rows of texts.
std::string table(const char* caption, std::initializer_list<const char*> headings,
                  const std::vector<std::vector<std::string>>& rows)
{
    // Headings and cells are matched by position alone, and nothing checks their number: each row
    // must list its cells in the order of the headings.
    Json heads('[');
    for (const char* h : headings) heads.text(h);
    Json all('[');
    for (const auto& row : rows) all.raw(lines(row));
    return Json('{')
        .key("caption")
        .text(caption)
        .key("headings")
        .raw(heads.done())
        .key("rows")
        .raw(all.done())
        .done();
}

// The statistics screen as the desktop's window shows it: the figures under
// their headings, the graph the game draws as SVG (as wide as the page has
// room for), and the seasons, the highest scores and every innings as
// tables of the same figures its longer texts give a line each.
void statistics(Json& j, const StatisticsScreen& screen, int pageWidth)
{
    Json figures('[');
    for (const StatisticsScreen::Row& r : StatisticsScreen::figures())
        figures.raw(Json('{').key("name").text(r.name).key("heading").text(r.heading).done());
    j.key("figures").raw(figures.done());

    const BattingStatistics& b = screen.statistics();
    // The graph's own pixels: a phone's width less the window's margins,
    // no wider than the desktop's.
    const int width = std::clamp(pageWidth - 48, 300, 600);
    // Whole pixels, rounded down: a page 360 wide gives 312 by 171 (3432 / 20). Pages under 348
    // all get 300 by 165, and those over 648 get 600 by 330.
    const Plot plot = statisticsPlot(b, width, width * 11 / 20);
    j.key("graph").text(plotSvg(plot));  // its title and description read out

    // One vector serves all three tables in turn. table() has turned the rows into text by the
    // time it returns, so they can be cleared and filled again.
    std::vector<std::vector<std::string>> rows;
    // The first cell is the season's range of matches, so first 11 and last 20 read "11-20".
    for (const Season& s : b.seasons)
        rows.push_back({formatInt(s.first) + "-" + formatInt(s.last), formatInt(s.innings),
                        formatInt(s.runs), formatInt(s.fifties), formatInt(s.hundreds)});
    Json tables('[');
    tables.raw(
        table("Seasons of ten matches", {"Matches", "Innings", "Runs", "50's", "100's"}, rows));
    rows.clear();
    // The score leads here, while the table of every innings below leads with the match; each
    // order follows its own headings.
    for (const DayFigures& d : b.highestScores)
        rows.push_back({scoreText(d), formatInt(d.match), formatInt(d.balls)});
    tables.raw(table("Highest scores", {"Score", "Match", "Balls"}, rows));
    rows.clear();
    for (const DayFigures& d : b.innings)
        rows.push_back(
            {formatInt(d.match), scoreText(d), formatInt(d.balls), eventText(d.event, d.accepted)});
    tables.raw(table("Every innings", {"Match", "Score", "Balls", "Event"}, rows));
    j.key("tables").raw(tables.done());
}

std::string screen(WebHost& host, FormId form)
{
    App& app = host.app();
    const Screen& s = app.game().screen(form);
    Json j('{');
    // The helpers called below add to this same object, so their top-level keys must differ from
    // form, caption, generation and elements.
    j.key("form").text(std::string(formName(form))).key("caption").text(s.caption());
    j.key("generation").number(static_cast<long long>(host.generation(form)));
    Json elements('[');
    for (const Element& e : s.elements()) elements.raw(element(e));
    j.key("elements").raw(elements.done());
    // Each form's additions come after the elements. There is no default, so a form without a case
    // would get the common keys alone.
    switch (form) {
    case FormId::MainScreen: mainScreen(j, app.game(), host.aside().difficultyLine()); break;
    case FormId::MailingList:
        mailForm(j, s, MailingListForm::fields(), MailingListForm::kSend.name,
                 app.mailingList().server);
        break;
    case FormId::RecordSubmission:
        mailForm(j, s, SubmitRecordsForm::fields(), SubmitRecordsForm::kSend.name,
                 app.submitRecords().server);
        // Written here and not in mailForm, because only this one of the two mail forms has
        // choices.
        j.key("choices").raw(lines(app.submitRecords().choices()));
        break;
    case FormId::Chart: chart(j, app.chart()); break;
    case FormId::Statistics: statistics(j, app.statistics(), host.viewWidth()); break;
    case FormId::StartPanel:
    case FormId::RecordBook: break;  // their elements say all they show
    }
    return j.done();
}

}  // namespace

// The screens stand in the order host.shown() gives them. With none shown the result is
// {"screens":[]}, still a whole object.
std::string pageView(WebHost& host)
{
    Json screens('[');
    for (FormId form : host.shown()) screens.raw(screen(host, form));
    return Json('{').key("screens").raw(screens.done()).done();
}

}  // namespace wt
