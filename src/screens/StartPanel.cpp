/*
 * Sets up the start panel, whose text elements point at its own notice and webAddress fields, and
 * opens the main screen from its command.
 */
#include "screens/StartPanel.h"

#include "screens/Game.h"

namespace wt {

const char* const StartPanel::kNotice =
    "Join The Mailing List By Clicking On \"INTERNET\" When \r\n"
    "Starting A New Game. You Will Receive An E-Mail Every \r\n"
    "Couple Of Weeks Which Inlcudes The \"Online Record \r\n"
    "Book\" & You Can Also Download Player Scenarios.\r\n";

const char* const StartPanel::kWebAddress = "www.willowtide.example";

StartPanel::StartPanel(std::uint64_t* changes)
    : Screen(FormId::UserControl1, ""), notice(changes, kNotice), webAddress(changes, kWebAddress)
{
    add({.name = "Image1", .kind = Kind::Picture, .tooltip = "Willowtide Internet Edition"});
    // The qualifier is needed because the member begin, the command itself, hides the free
    // function of that name here.
    addCommand("Command4", begin, wt::begin);
    add({.name = "Text1", .kind = Kind::TextBox, .text = &notice});
    add({.name = "Label1", .kind = Kind::Label, .tooltip = "The Willowtide Website", .text = &webAddress});
}

// Returns only once the main screen is hidden or closed.
void begin(Game& game) { game.showModal(FormId::Form1); }

}  // namespace wt
