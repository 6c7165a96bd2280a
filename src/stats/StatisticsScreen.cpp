/*
 * Shows the batting record as labels, and keeps the computed statistics for whoever draws the
 * graph. The constructor makes the labels once, empty, and holds on to their fields; setUp
 * computes the statistics and writes the texts through those pointers, and discard blanks them
 * again. The fields outlast a discard, so the same labels can be filled at the next showing.
 */
#include "stats/StatisticsScreen.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <cmath>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

// These index both kFigures and figures_, so their order must be that of the rows below. A figure
// added in one place only would put later texts under the wrong headings.
enum Figure {
    kMatches,
    kNotOuts,
    kDismissals,
    kRuns,
    kGameAverage,
    kBattingAverage,
    kBalls,
    kStrikeRate,
    kFifties,
    kHundreds,
    kRecorded,
    kFigureCount
};

const StatisticsScreen::Row kFigures[kFigureCount] = {
    {"matches", "MATCHES:", "Matches played!"},
    {"notouts", "N/O's:", "The innings he was not out in!"},
    {"dismissals", "DISMISSALS:", "The innings he was out in: matches less not-outs!"},
    {"runs", "RUNS:", "Career runs!"},
    {"gameAverage", "AVERAGE:", "The game's average: runs per match!"},
    {"battingAverage", "BATTING AVERAGE:", "Runs per dismissal, as cricket counts it!"},
    {"balls", "BALLS:", "Balls faced!"},
    {"strikeRate", "STRIKE RATE:", "Runs per 100 balls!"},
    {"fifties", "50's:", "Fifties scored!"},
    {"hundreds", "100's:", "Hundreds scored!"},
    {"recorded", "INNINGS RECORDED:",
     "The innings the game recorded: every match day played since the career began here!"},
};

// Joins with a line break between entries and none at the end: "a" and "b" give "a\nb", and an
// empty list gives an empty text.
std::string lines(const std::vector<std::string>& all)
{
    std::string text;
    for (const std::string& l : all) text += (text.empty() ? "" : "\n") + l;
    return text;
}

}  // namespace

std::span<const StatisticsScreen::Row> StatisticsScreen::figures() { return kFigures; }

StatisticsScreen::StatisticsScreen() : Screen(FormId::Statistics, kCaption)
{
    // Fields are pushed in row order, which is what lets setUp address them by the enum.
    for (const Row& r : kFigures) {
        Field* f = &field("");
        figures_.push_back(f);
        add({.name = r.name, .kind = Kind::Label, .tooltip = r.tooltip, .text = f});
    }
    seasons_ = &field("");
    add({.name = kSeasons,
         .kind = Kind::Label,
         .tooltip = "Fifties and hundreds, a season of ten matches a line!",
         .text = seasons_});
    highScores_ = &field("");
    add({.name = kHighScores,
         .kind = Kind::Label,
         .tooltip = "His highest scores!",
         .text = highScores_});
    innings_ = &field("");
    add({.name = kInnings,
         .kind = Kind::Label,
         .tooltip = "Every innings: the match, the score, the balls faced and the day's event!",
         .text = innings_});
    // The picture gets no text field; its content comes from statistics().
    add({.name = kGraph,
         .kind = Kind::Picture,
         .tooltip = "Runs by match, with the batting average!"});
}

void StatisticsScreen::setUp(Game& game)
{
    const PlayerSheet& s = game.sheet();
    // Kept in the member, not a local, because the graph is drawn from it after setUp has
    // returned.
    statistics_ = battingStatistics(s, mainScreenOf(game).days);
    const BattingStatistics& b = statistics_;
    *figures_[kMatches] = s.matches.text();
    *figures_[kNotOuts] = s.no.text();
    *figures_[kDismissals] = std::isfinite(b.dismissals) ? formatDouble(b.dismissals) : "-";
    *figures_[kRuns] = s.runs.text();
    *figures_[kGameAverage] = b.gameAverage;
    *figures_[kBattingAverage] = figureText(b.battingAverage);
    *figures_[kBalls] = s.balls.text();
    *figures_[kStrikeRate] = figureText(b.strikeRate);
    *figures_[kFifties] = s.fifties.text();
    *figures_[kHundreds] = s.hundreds.text();
    *figures_[kRecorded] = formatInt(static_cast<std::int64_t>(b.innings.size()));

    // One list serves the three longer texts in turn, so it must be cleared between them, or the
    // seasons would reappear among the scores.
    std::vector<std::string> text;
    for (const Season& season : b.seasons) text.push_back(seasonText(season));
    *seasons_ = lines(text);
    text.clear();
    for (const DayFigures& d : b.highestScores)
        text.push_back(scoreText(d) + " in match " + formatInt(d.match));
    *highScores_ = lines(text);
    text.clear();
    for (const DayFigures& d : b.innings) text.push_back(inningsText(d));
    *innings_ = lines(text);
}

void showStatistics(Game& game) { game.openScreen(FormId::Statistics); }

// Blanks the texts but keeps the pointers, which setUp needs again.
void StatisticsScreen::discard()
{
    for (Field* f : figures_) *f = "";
    *seasons_ = "";
    *highScores_ = "";
    *innings_ = "";
    // With the statistics reset, a graph drawn now would say that there are no innings yet.
    statistics_ = {};
}

}  // namespace wt
