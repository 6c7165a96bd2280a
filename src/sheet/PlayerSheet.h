#pragma once
// The one store of game state: every field is the text of one element of the
// main screen, named as the game names it. No handler keeps state of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/Field.h"

namespace wt {

class PlayerSheet {
    // Declared first: the fields below are built with a pointer to it.
    std::uint64_t ownChanges_ = 0;
    std::uint64_t* changes_;

public:
    // Fields write into *changes (the game's change counter); a sheet of its
    // own counts its own changes.
    explicit PlayerSheet(std::uint64_t* changes = nullptr);
    PlayerSheet(const PlayerSheet&) = delete;
    PlayerSheet& operator=(const PlayerSheet&) = delete;

    // Every field back to its default text; History emptied.
    void reset();

    // Shown fields, in the order the main screen lists them.
    Field namess, age, matches, highest, average, hundreds, fifties, runs, balls, sr, no;
    Field Text1;  // the salary box, at most 5 characters
    Field value, money, pop, happy, fitness, bat;
    // Hidden fields.
    Field skill, aggresion, points, score, bffd, noto, sruns, selected, myskilll, well;
    Field ondrugs, bkr, graph;
    Field chart1, chart2, chart3, chart4, chart5, chart6, chart7, chart8, chart9, chart10;
    Field equation, thing, scoree, win;

    // The last-ten strip slot k (1..10).
    Field& chart(int k);

    // The career-event list: only ever appended to.
    const std::vector<std::string>& history() const { return History_; }
    void appendHistory(std::string line);
    // A career taken up again: its whole list as it was kept. Nothing is
    // appended, so onHistory is not told.
    void restoreHistory(std::vector<std::string> lines);

    struct Entry {
        const char* name;
        Field PlayerSheet::*member;
        const char* defaultText;
    };
    // Every field with its name and default, shown ones first.
    static const std::vector<Entry>& fields();
    Field* find(std::string_view name);
    const Field* find(std::string_view name) const;

    std::uint64_t changes() const { return *changes_; }

    // Told of every appended line (the game passes it on to its host).
    std::function<void(const std::string&)> onHistory;

private:
    std::vector<std::string> History_;
};

}  // namespace wt
