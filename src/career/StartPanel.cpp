#include "career/StartPanel.h"

#include "game/Game.h"

namespace wt {

const char* const StartPanel::kNotice =
    "Join The Mailing List By Clicking On \"INTERNET\" When \r\n"
    "Starting A New Game. You Will Receive An E-Mail Every \r\n"
    "Couple Of Weeks Which Inlcudes The \"Online Record \r\n"
    "Book\" & You Can Also Download Player Scenarios.\r\n";

const char* const StartPanel::kWebAddress = "www.willowtide.example";

StartPanel::StartPanel(std::uint64_t* changes)
    : Screen(FormId::StartPanel, ""), notice(changes, kNotice), webAddress(changes, kWebAddress)
{
    add({.name = kPicture, .kind = Kind::Picture, .tooltip = "Willowtide Internet Edition"});
    // BEGIN: the first time creates the main screen with a new career; later
    // it shows the same player again.
    addCommand({kBegin.name, "BEGIN", "Begin Career!"},
               [](Game& game) { game.showModal(FormId::MainScreen); });
    add({.name = kNoticeBox, .kind = Kind::TextBox, .text = &notice});
    add({.name = kAddressLabel,
         .kind = Kind::Label,
         .tooltip = "The Willowtide Website",
         .text = &webAddress});
}

}  // namespace wt
