/*
 * Builds the main screen out of tables and starts a career on it. The constructor turns each entry
 * of the sheet's field list into an element that points at the sheet's own field, then adds the
 * history list, the commands and the timers. The sheet therefore has to outlive the screen. When
 * the first showing creates the screen, setUp clears the sheet and newCareer fills in fixed
 * starting values and rolled ones.
 */
#include "screens/MainScreen.h"

#include "mail/MailForms.h"
#include "matchday/MatchDay.h"
#include "rules/PlayerActions.h"
#include "screens/Game.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "sheet/Tolerant.h"
#include "storage/PlayerFile.h"
#include "storage/Scenario.h"

namespace wt {

const char* const MainScreen::kCaption = "Willowtide V2.60  ----  Internet Version";

const std::vector<MainScreen::Row>& MainScreen::rows()
{
    // The first column has to match a name in PlayerSheet::fields(), since the constructor pairs
    // the two by text; a row that matches nothing gives its tooltip to no element.
    static const std::vector<Row> table = {
        {"namess", "NAME:", "Players Name! Click on his current name to edit", false},
        {"age", "AGE:", "Players age!", false},
        {"matches", "MATCHES:", "Matches played!", false},
        {"highest", "H.S", "Players highest score!", false},
        {"average", "AVERAGE:", "Players average!", false},
        {"hundreds", "100's", "The amount of hundreds your player has scored!", false},
        {"fifties", "50's", "The amount of fifties your player has scored!", false},
        {"runs", "RUNS:", "Your players total runs!", false},
        {"balls", "BALLS:", "The number of balls your player has faced!", false},
        {"sr", "S/R:", "Your players strike rate!", false},
        {"no", "N/O's:", "The number of Not Outs your player has had!", false},
        {"Text1", "SALARY:", "The amount of money you pay your player per game!", false},
        {"value", "VALUE:", "Your players price value!", false},
        {"money", "WEALTH:", "How much money you have in the bank!", false},
        {"pop", "POPULAR:", "Your players popularity!", true},
        {"happy", "HAPPY:", "The happiness of your player!", true},
        {"fitness", "FITNESS:", "Your players fitness!", true},
        {"bat", "BAT:", "The condition of your players bat!", true},
    };
    return table;
}

namespace {

// The handler is a plain function pointer taking only the game, so opening a particular form needs
// a small wrapper such as showMailingList.
struct CommandRow {
    const char* name;
    const char* caption;
    const char* tooltip;
    void (*handler)(Game&);
};

// RECORDS is error-tolerant: a failure while opening the record book ends
// that showing and leaves the main screen as it was.
void showRecords(Game& game)
{
    Tolerant t;
    t.step([&] { game.showModal(FormId::Form2); });
}

void showMailingList(Game& game) { game.showModal(FormId::Form3); }

// Row order is the order on screen, and row i also fills commands_[i]. Adding or removing a row
// means changing the size here, the array in the header and the constructor's loop together.
const CommandRow kCommands[10] = {
    {"Command3", "NEXT MATCH", "Next Match!", playMatchDay},
    {"Command1", "TRAINING", "Train your player!", training},
    {"Command4", "PHYSIO", "Send him to physio!", physio},
    {"Command2", "BAT", "Buy a new bat!", buyBat},
    {"Command8", "RECORDS", "View the Record Book!", showRecords},
    {"Command9", "SCENARIO", "Play a Scenario!", loadScenario},
    {"Command6", "SAVE", "Save Player!", savePlayer},
    {"Command7", "OPEN", "Load Player!", openPlayer},
    {"Command5", "RETIRE", "Quit game! Must refresh Internet Explorer to play again!", retire},
    {"Command10", "INTERNET", "Join Mailing List", showMailingList},
};

}  // namespace

const std::vector<const char*>& MainScreen::commandOrder()
{
    // Taken from kCommands on the first call, so the order is kept in one place.
    static const std::vector<const char*> order = [] {
        std::vector<const char*> names;
        for (const CommandRow& c : kCommands) names.push_back(c.name);
        return names;
    }();
    return order;
}

MainScreen::MainScreen(PlayerSheet& sheet) : Screen(FormId::Form1, kCaption), sheet_(sheet)
{
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) {
        Element el{.name = e.name, .kind = Kind::Label, .text = &(sheet_.*e.member)};
        // A field without a row still becomes an element and can be found by name; it just takes
        // no tooltip from the table.
        for (const Row& r : rows())
            if (std::string_view(r.field) == e.name) el.tooltip = r.tooltip;
        // The salary is the one sheet field made a text box, with a limit of 5 characters.
        if (el.name == "Text1") {
            el.kind = Kind::TextBox;
            el.maxLength = kSalaryLength;
        }
        if (el.name == "namess") el.onClick = rename;
        add(std::move(el));
    }
    add({.name = "History", .kind = Kind::List, .tooltip = kHistoryTooltip});
    for (int i = 0; i < 10; ++i) {
        const CommandRow& c = kCommands[i];
        // Filled before addCommand, which copies the caption and tooltip and keeps the address of
        // this array slot.
        commands_[i] = Command{c.caption, c.tooltip, true};
        addCommand(c.name, commands_[i], c.handler);
    }
    addTimers();
}

void MainScreen::setUp(Game& game)
{
    // Reset comes first because newCareer leaves some fields alone, such as balls and no, which
    // would otherwise keep their earlier values.
    sheet_.reset();
    newCareer(game);
}

// Rolls come in the order aggresion (1..5), skill (1..200), pop (1..100), happy (1..100), age
// (1..4); scripted outcomes have to be queued in that order.
void newCareer(Game& game)
{
    PlayerSheet& s = game.sheet();
    Chance& chance = game.chance();
    chance.reseed();
    s.aggresion = formatInt(chance.roll(5));
    chance.reseed();
    s.skill = formatInt(chance.roll(200));
    s.age = "20";
    s.matches = "0";
    s.highest = "0";
    s.average = "0";
    s.hundreds = "0";
    s.fifties = "0";
    s.money = "350";
    s.fitness = "100";
    s.bat = "100";
    s.runs = "0";
    chance.reseed();
    const int p = chance.roll(100);
    const int h = chance.roll(100);
    const int a = chance.roll(4);
    // The offset makes the range 21..120, so a roll of 90 starts pop at 110, above 100.
    s.pop = formatDouble(p + 20);
    s.happy = formatDouble(h + 20);
    // Adds to the "20" written above, so that line has to run first: a roll of 3 gives 23, and the
    // range is 21..24.
    s.age = formatDouble(a + readDouble(s.age));
}

}  // namespace wt
