#pragma once
// A main screen ready for NEXT MATCH, and the draws of one day queued in the
// order the day makes them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace wt::test {

// The off-field event and the accident draw belong to the event and
// career-end steps; the day's roll list carries each at its place, so these
// tests watch the innings with a quiet event and no accident.
inline constexpr bool kEventDraws = true;
inline constexpr bool kAccidentDraws = true;
// The drug offer, refused: a question and no change to the sheet.
inline constexpr int kQuietEvent = 13;
inline constexpr int kNoAccident = 2;

struct BallDraws {
    int d50 = 1, d40 = 1, d30 = 1, d20 = 1, d10 = 1;
    int pace = 1;  // 2 is a fast innings
    int d6 = 1, d5 = 1, d4 = 1, d3 = 1, d2 = 1;
};

struct DayDraws {
    int notOut = 20;                 // roll(20): 1 is a not-out
    std::optional<int> innings = 1;  // the band's draw; none when the skill is below 0
    BallDraws balls{};
};

// Every draw of one press, in order. A broken-bat day draws the not-out and
// the accident only.
inline std::vector<int> dayRolls(const DayDraws& d, bool played = true)
{
    std::vector<int> r{d.notOut};
    if (played) {
        if (d.innings) r.push_back(*d.innings);
        if (kEventDraws) r.push_back(kQuietEvent);
        const BallDraws& b = d.balls;
        for (int x : {b.d50, b.d40, b.d30, b.d20, b.d10, b.pace, b.d6, b.d5, b.d4, b.d3, b.d2})
            r.push_back(x);
    }
    if (kAccidentDraws) r.push_back(kNoAccident);
    return r;
}

class MatchDayTest : public ::testing::Test {
protected:
    // Each row of a table plays on a game of its own.
    std::unique_ptr<TestGame> game_;
    TestGame* g = nullptr;
    PlayerSheet* s = nullptr;

    void SetUp() override { fresh(); }

    void fresh()
    {
        game_ = std::make_unique<TestGame>();
        g = game_.get();
        s = &g->sheet();
        g->begin();
        // A known player between matches.
        s->namess = "R.Halvern";
        s->skill = "150";
        s->aggresion = "3";
        s->age = "21";
        s->matches = "0";
        s->highest = "0";
        s->runs = "0";
        s->balls = "0";
        s->pop = "60";
        s->happy = "60";
        s->fitness = "100";
        s->bat = "100";
        s->money = "350";
        s->Text1 = "5";
        g->host.clear();
    }

    // One NEXT MATCH press with these draws; every draw must be taken.
    void press(const DayDraws& d = {}, bool played = true)
    {
        for (int r : dayRolls(d, played)) g->game.chance().script(r);
        if (played && kEventDraws) g->host.answers.push_back(false);
        ASSERT_EQ(g->game.click("Form1.Command3"), Game::Outcome::Done);
        EXPECT_EQ(g->game.chance().scriptedLeft(), 0u) << "a queued draw was not taken";
    }

    // The boxes the match day itself shows, without the event's question.
    std::vector<Box> boxes() const
    {
        std::vector<Box> out;
        for (const Box& b : g->host.log)
            if (b.kind != "question") out.push_back(b);
        return out;
    }
};

}  // namespace wt::test
