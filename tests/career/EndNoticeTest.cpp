// What the main screen says once a career is over, worded from the end the
// game recorded.
#include <gtest/gtest.h>

#include "career/Career.h"
#include "career/EndNotice.h"
#include "career/MainScreen.h"
#include "support/TestGame.h"

namespace wt {
namespace {

TEST(EndNotice, TellsHowAndAfterHowManyMatchesAndPointsToNewCareer)
{
    struct Row {
        EndOfCareer end;
        const char* first;
    };
    const Row rows[] = {
        {{Ending::Bankruptcy, 37}, "The career ended in bankruptcy after 37 matches."},
        {{Ending::MatchFixing, 12}, "He was sacked for match fixing after 12 matches."},
        {{Ending::Drugs, 8}, "He was sacked for taking drugs after 8 matches."},
        {{Ending::ForcedRetirement, 140}, "He was forced to retire after 140 matches."},
        {{Ending::Accident, 1}, "He was killed in a car accident after 1 match."},
        {{Ending::ScenarioWon, 5}, "The scenario was won after 5 matches."},
        // 0 is also what a count the game could not read leaves: no count.
        {{Ending::Bankruptcy, 0}, "The career ended in bankruptcy."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(endingName(r.end.why));
        EXPECT_EQ(endNotice(r.end),
                  std::string(r.first) + "\nNEW CAREER on the start panel starts another.");
    }
}

// The notice follows the end the rules record: a sacking's bankruptcy is
// told as the sacking.
TEST(EndNotice, AnEndedCareerIsToldAsItWasRecorded)
{
    test::TestGame t;
    t.begin();
    t.sheet().matches = "23";
    recordEnd(t.game, Ending::Drugs);
    t.sheet().money = "0";
    t.game.tick(TimerId::Bankruptcy);
    const auto& end = careerOf(t.game).end;
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(endNotice(*end),
              "He was sacked for taking drugs after 23 matches.\n"
              "NEW CAREER on the start panel starts another.");
}

}  // namespace
}  // namespace wt
