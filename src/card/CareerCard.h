#pragma once
// The career card: one HTML page that holds everything it shows, with no
// outside file, font, picture or script: the player's name, his figures
// under their headings as the main screen shows them, the honours he
// reached, the chart of his last ten scores drawn with the charts screen's
// own geometry (inline SVG), the whole History list, the date and the
// career's seed (so a remarkable career can be played again).
#include <string>
#include <string_view>
#include <vector>

#include "career/Outcome.h"

namespace wt {

class Game;

// The page for the career the game holds now; `date` is printed as given.
std::string careerCard(const Game& game, const std::string& date);

// Export career card…: asks where to save the page and writes it there.
void exportCareerCard(Game& game);

// The scores of the last n played days, oldest first ("179", not "179*").
std::vector<std::string> lastScores(const std::vector<DayFigures>& days, std::size_t n);

}  // namespace wt
