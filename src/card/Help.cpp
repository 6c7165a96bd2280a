/*
 * Holds the rules as one fixed string and builds the about text afresh at each request; both reach
 * the player through Game::showText. aboutText works from its arguments and the build's macros
 * alone, so it needs no game. showAbout is the one that asks the game whether a career exists and
 * which seed it started from.
 */
#include "card/Help.h"

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"

namespace wt {

// Adjacent literals join into one string, so a line ends only where a newline escape stands, and a
// piece that runs on needs its own trailing space. The amounts, limits and button names are typed
// by hand: a changed rule or label has to be changed here too. The command names are the captions
// in MainScreen's command table, and the milestones of 1000, 5000 and 10000 runs are those in the
// career card's honours.
const char* const kHowToPlay =
    "You manage one batsman in one-day international cricket, from his first match to the "
    "end of his career.\n"
    "\n"
    "THE FIGURES\n"
    "On the left of the main screen: his name, age, matches played, highest score (H.S), "
    "batting average (runs per match), hundreds, fifties, career runs, balls faced, strike "
    "rate (S/R: runs per 100 balls), not-out innings (N/O's), the salary you pay him, his "
    "market value and your wealth in the bank. Hover over a heading to see what it means. "
    "HISTORY lists what happened in his career.\n"
    "\n"
    "THE PERCENTAGES\n"
    "POPULAR and HAPPY run from 5% to 100%. Good scores, sponsors and a fair salary raise "
    "them; poor scores, fines and injuries lower them. Both add to his market value. A player "
    "whose happiness falls to nothing loses skill.\n"
    "FITNESS falls with every innings he plays. At 20% or less the game beeps every second; "
    "a match that leaves him with no fitness at all forces him to retire.\n"
    "BAT is the condition of his bat: it wears by 10% a match, and with a broken bat (0% or "
    "less) he cannot bat until you buy a new one.\n"
    "\n"
    "THE COMMANDS\n"
    "NEXT MATCH plays the next match day: his innings (drawn from his hidden skill), then "
    "one off-field event: a sponsor pays, a fine or a cost is charged, an injury, or an offer "
    "you accept or refuse. Every fourth match day the selectors count his runs in the last "
    "four: 60 or fewer, and being dropped costs him happiness.\n"
    "TRAINING asks for an amount from 0 to 100: every dollar adds one point of skill.\n"
    "PHYSIO costs 100 and restores his fitness to 100%.\n"
    "BAT asks for an amount from 100 to 1000 for a new bat: the bat is as new, and its price "
    "adds to his skill.\n"
    "SALARY: type what you pay him per match; it is paid from your wealth every match day. A "
    "salary that suits his skill makes him happier.\n"
    "Click his name to rename him.\n"
    "RECORDS shows the record book: a figure of his that equals or beats a record makes him "
    "its holder.\n"
    "SCENARIO loads a challenge: a player and a goal to reach. Saving, opening and the record "
    "book are closed while a scenario runs.\n"
    "SAVE writes the player to a file, OPEN reads him back; a file changed by hand is "
    "refused.\n"
    "RETIRE, answered Yes, retires him: the main screen closes and the start panel offers NEW "
    "CAREER for a new player. BEGIN brings the same player back instead, and NEXT MATCH plays on "
    "as before.\n"
    "INTERNET opens the mailing-list form. Type your outgoing mail server into SERVER; if the "
    "form cannot be sent, it says why.\n"
    "Nothing checks what you can afford: spending more than you have leads to bankruptcy.\n"
    "\n"
    "HONOURS\n"
    "With enough skill he is made captain, and later picked for the World 11; 1000, 5000 and "
    "10000 career runs are milestones. Each is told once and written in the HISTORY.\n"
    "\n"
    "HOW A CAREER ENDS\n"
    "- Bankruptcy: your wealth is 0 or less.\n"
    "- A sacking: a player who took a book-maker's money or bought drugs can be found out "
    "at any moment; he is sacked, his wealth is gone, and bankruptcy follows.\n"
    "- Forced retirement: a match leaves him with no fitness.\n"
    "- A fatal car accident: a 1 in 20000 chance every match day.\n"
    "- A scenario won.\n"
    "Then NEXT MATCH stays disabled for good: BEGIN shows the player as he ended, with a "
    "notice of how and after how many matches, and NEW CAREER on the start panel starts a "
    "new player.\n"
    "\n"
    "YOUR CAREER IS KEPT\n"
    "The game keeps your career as you play. Close the program whenever you like: CONTINUE "
    "on the start panel takes it up exactly where you left it (Enter presses it; BEGIN asks "
    "before starting a new career in its place). Career, Export career card saves a page "
    "with his figures, honours, last ten scores and history.\n"
    "\n"
    "KEYS\n"
    "Tab moves between the name, the salary, the history and the commands; Enter or Space "
    "presses. A question that could cost you the career or a player answers No to Enter. F1 "
    "shows this text, Ctrl+E exports the career card, Ctrl+Q quits (your career is kept).\n";

// Name, version and licence come first, then the seed part if there is a career. careerSeed is
// read only when careerExists is true, so a caller without a career may pass any number.
std::string aboutText(std::uint64_t careerSeed, bool careerExists, std::string_view seedWay)
{
    // The std::string comes first because two character pointers cannot be added. WT_LICENCE has
    // to be a string literal, since it joins its neighbours by standing next to them.
    std::string text = std::string("Willowtide ") + WT_VERSION +
                       "\n"
                       "A cricket career game.\n"
                       "\n"
                       "Licence: " WT_LICENCE "\n";
    if (careerExists) {
        // A seed gives the same new player, no more: the rules draw as the
        // clock goes, so the same presses at other moments play otherwise.
        const std::string seed = std::to_string(careerSeed);
        std::string way(seedWay);
        // The last capital N is taken as the placeholder, so earlier ones, as in a folder name,
        // survive: with seed 42, "New/willowtide --seed N" becomes "New/willowtide --seed 42".
        // Text behind the placeholder must therefore hold no capital N. Without one the way is
        // printed unchanged.
        if (const auto n = way.rfind('N'); n != std::string::npos) way.replace(n, 1, seed);
        text +=
            "\nThis career's seed: " + seed + "\n(" + way + " starts the same new player again.)\n";
    }
    return text;
}

void showHowToPlay(Game& game) { game.showText(kHowToPlayTitle, kHowToPlay); }

void showAbout(Game& game, std::string_view seedWay)
{
    // The seed is kept on the main screen, so that screen is asked only if it has been created.
    // Otherwise 0 is passed, which aboutText does not print. A career that has ended still counts
    // while its main screen exists.
    const bool exists = game.created(FormId::MainScreen);
    game.showText(kAboutTitle, aboutText(exists ? mainScreenOf(game).seed : 0, exists, seedWay));
}

}  // namespace wt
