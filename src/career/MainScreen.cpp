/*
 * Declares the main screen: the tables of headings, commands and menu items, the constructor that
 * turns them and the sheet's fields into elements, and the start of a career. The elements point
 * into the PlayerSheet instead of holding copies, so the sheet is the one place where the figures
 * live. setUp clears what the last career left, then newCareer draws the player into that same
 * sheet through the game.
 */
#include "career/MainScreen.h"

#include "game/Game.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "sheet/Tolerant.h"

namespace wt {

const char* const MainScreen::kCaption = "Willowtide V2.60  ----  Internet Version";

const std::vector<MainScreen::Row>& MainScreen::rows()
{
    // The field texts must equal the sheet's own field names, by which the constructor finds
    // tooltips and the career card finds values. A misspelt one would leave its element without a
    // tooltip and its card row without a value. The order here is also the order of the rows on
    // the card.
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

// Names come from the Control constants, so a button and the code that binds it cannot drift
// apart.
const CommandRow kCommands[] = {
    {MainScreen::kNextMatch.name, "NEXT MATCH", "Next Match!"},
    {MainScreen::kTraining.name, "TRAINING", "Train your player!"},
    {MainScreen::kPhysio.name, "PHYSIO", "Send him to physio!"},
    {MainScreen::kBat.name, "BAT", "Buy a new bat!"},
    {MainScreen::kRecords.name, "RECORDS", "View the Record Book!"},
    {MainScreen::kScenario.name, "SCENARIO", "Play a Scenario!"},
    {MainScreen::kSave.name, "SAVE", "Save Player!"},
    {MainScreen::kOpen.name, "OPEN", "Load Player!"},
    {MainScreen::kRetire.name, "RETIRE",
     "Quit game! Must refresh Internet Explorer to play again!"},
    {MainScreen::kInternet.name, "INTERNET", "Join Mailing List"},
};

const MenuRow kMenu[] = {
    {"Career", MainScreen::kExportCard.name, "Export career card\u2026"},
    {"Career", MainScreen::kStatistics.name, "Statistics\u2026"},
    {"Career", MainScreen::kOutlook.name, "Outlook\u2026", true},
    {"Help", MainScreen::kHowToPlay.name, "How to play"},
    {"Help", MainScreen::kAbout.name, "About Willowtide"},
};

// RECORDS is error-tolerant: a failure while opening the record book ends
// that showing and leaves the main screen as it was.
void showRecords(Game& game)
{
    Tolerant t;
    t.step([&] { game.openScreen(FormId::RecordBook); });
}

void showMailingList(Game& game) { game.openScreen(FormId::MailingList); }

}  // namespace

std::span<const CommandRow> MainScreen::commands() { return kCommands; }
std::span<const MenuRow> MainScreen::menu() { return kMenu; }

// The sheet is kept by reference and its fields by address, so it must outlive the screen.
MainScreen::MainScreen(PlayerSheet& sheet) : Screen(FormId::MainScreen, kCaption), sheet_(sheet)
{
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) {
        Element el{.name = e.name, .kind = Kind::Label, .text = &(sheet_.*e.member)};
        // A sheet field without a row still becomes an element, only without a tooltip.
        // string_view makes this a comparison of text, not of pointers.
        for (const Row& r : rows())
            if (std::string_view(r.field) == e.name) el.tooltip = r.tooltip;
        // The salary is the one field made a text box; its limit of 5 characters makes 99999 the
        // largest whole amount that can be typed.
        if (el.name == kSalary) {
            el.kind = Kind::TextBox;
            el.maxLength = kSalaryLength;
        }
        add(std::move(el));
    }
    add({.name = kHistory, .kind = Kind::List, .tooltip = kHistoryTooltip});
    addCommands(kCommands);
    addMenuItems(kMenu);
    // Only the two commands that do no more than open another screen are bound here; the
    // composition root binds the others.
    bind(kRecords.name, showRecords);
    bind(kInternet.name, showMailingList);
}

void MainScreen::setUp(Game& game)
{
    // The reset has to come before newCareer, which writes only some of the fields: the others,
    // the salary among them, start from their defaults.
    sheet_.reset();
    seed = game.chance().seedValue();
    retired = false;
    end.reset();
    days.clear();
    choices = {};
    newCareer(game);
}

// Each draw advances the same chance source, so the order of the rolls is part of what a seed
// means: aggresion, skill, popularity, happiness, age. Moving, adding or removing one would give a
// different player for the same seed. The plain assignments between them draw nothing.
void newCareer(Game& game)
{
    PlayerSheet& s = game.sheet();
    Chance& chance = game.chance();
    s.aggresion.setInt(chance.roll(5));
    s.skill.setInt(chance.roll(200));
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
    const int p = chance.roll(100);
    const int h = chance.roll(100);
    const int a = chance.roll(4);
    // The offset puts the starting figure 20 above the roll: a roll of 30 gives 50.
    s.pop.setDouble(p + 20);
    s.happy.setDouble(h + 20);
    // Reads back the "20" set above and adds the roll, so a roll of 3 gives age 23; this has to
    // stay after that assignment.
    s.age.setDouble(a + readDouble(s.age));
}

}  // namespace wt
