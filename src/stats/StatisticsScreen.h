#pragma once
// The statistics screen (Career, Statistics…): the batting record as a
// cricket fan reads it, beside the game's own figures. Its labels are
// filled when its showing creates it and its window's close control
// discards it, so each showing tells the career as it stands; it changes
// nothing in the career. A window lays it out from rows() and draws the
// graph from statistics().
#include <span>
#include <vector>

#include "game/Screen.h"
#include "stats/Statistics.h"

namespace wt {

class StatisticsScreen : public Screen {
public:
    StatisticsScreen();
    static constexpr const char* kCaption = "Willowtide --- Statistics";
    static constexpr const char* kGraphTitle = "RUNS BY MATCH";

    // A figure under its heading, in the order the screen lists them.
    struct Row {
        const char* name;
        const char* heading;
        const char* tooltip;
    };
    static std::span<const Row> figures();
    // The longer texts, one line each: the seasons, the best scores and
    // every innings.
    static constexpr const char* kSeasons = "seasons";
    static constexpr const char* kHighScores = "highScores";
    static constexpr const char* kInnings = "innings";
    static constexpr const char* kGraph = "graph";

    void setUp(Game& game) override;
    void discard() override;

    const BattingStatistics& statistics() const { return statistics_; }

private:
    std::vector<Field*> figures_;
    Field* seasons_ = nullptr;
    Field* highScores_ = nullptr;
    Field* innings_ = nullptr;
    BattingStatistics statistics_;
};

// Career, Statistics…: shows the screen.
void showStatistics(Game& game);

}  // namespace wt
