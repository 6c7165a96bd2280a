/*
 * Builds the start panel's elements and ties them to its fields, and holds BEGIN's action, which
 * puts the player's main screen in front.
 */
#include "career/StartPanel.h"

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"

namespace wt {

const char* const StartPanel::kNotice =
    "Join The Mailing List By Clicking On \"INTERNET\" When \r\n"
    "Starting A New Game. You Will Receive An E-Mail Every \r\n"
    "Couple Of Weeks Which Inlcudes The \"Online Record \r\n"
    "Book\" & You Can Also Download Player Scenarios.\r\n";

const char* const StartPanel::kWebAddress = "www.willowtide.example";

void StartPanel::begin(Game& game)
{
    // Cleared before the opening because openScreen runs the screen through the host before it
    // returns. Without a main screen yet there is no retirement to take back.
    if (game.created(FormId::MainScreen)) careerOf(game).retired = false;  // he is back
    game.openScreen(FormId::MainScreen);
}

// Commands made invisible here answer a press with Hidden until they are offered. Game::install
// throws on a command without a handler, so CONTINUE and PREVIOUS CAREER must be bound before the
// panel is installed.
StartPanel::StartPanel()
    : Screen(FormId::StartPanel, ""), notice(field(kNotice)), webAddress(field(kWebAddress))
{
    add({.name = kPicture.name, .kind = Kind::Picture, .tooltip = "Willowtide Internet Edition"});
    addCommand({kBegin.name, "BEGIN", "Begin Career!"}, begin);
    // What CONTINUE does belongs to whoever keeps careers between runs; the
    // composition root binds it.
    addCommand({kContinue.name, "CONTINUE", "Carry on with your career"}).command->visible = false;
    addCommand({kNewCareer.name, "NEW CAREER", "Start a new player"}, startNewCareer)
        .command->visible = false;
    // Bound by whoever keeps careers between runs, as CONTINUE is.
    addCommand({kPrevious.name, "PREVIOUS CAREER", "Take up the career you replaced"})
        .command->visible = false;
    add({.name = kNoticeBox.name, .kind = Kind::TextBox, .text = &notice});
    add({.name = kAddressLabel.name,
         .kind = Kind::Label,
         .tooltip = "The Willowtide Website",
         .text = &webAddress});
}

}  // namespace wt
