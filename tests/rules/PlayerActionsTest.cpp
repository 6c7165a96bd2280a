/*
 * Checks what the player can do from the main screen: train, buy a bat, see the physio, change his
 * name and retire. Each test fills the sheet, queues the answers the host will give, clicks the
 * command, and compares the logged boxes and the sheet's texts. Answers must be queued before the
 * click, because the question is asked and answered inside it. Training and the bat share one
 * table-driven helper, and several tests go on to run the timers to show how the scandal and
 * bankruptcy rules follow an action.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/Career.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::Box;
using test::TestGame;

using Fields = std::vector<std::pair<const char*, const char*>>;

void set(PlayerSheet& s, const Fields& fields)
{
    // Each name must be one the sheet knows, since the result of find is used unchecked. The text
    // goes in as given, so a row can also plant wealth that is no number, such as "lots".
    for (auto [name, text] : fields) *s.find(name) = text;
}

void prepare(TestGame& t, const Fields& fields)
{
    // The career is started before the fields are set, so that they replace its starting figures.
    // The log is cleared last, which lets the tests take its front entry as the action's own first
    // box.
    t.begin();
    set(t.sheet(), fields);
    t.host.clear();
}

// Every field's text, to show that an action changed nothing else.
std::vector<std::string> snapshot(const PlayerSheet& s)
{
    std::vector<std::string> texts;
    // Going through the sheet's own field list means that a field added there is compared without
    // a change here.
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) texts.push_back((s.*e.member).text());
    return texts;
}

// A cancelled input box is kept apart from an empty answer, which is a string of no characters.
const std::optional<std::string> kCancel = std::nullopt;

// Figures are texts, as the sheet holds them. A null moneyAfter alone marks a refusal, and
// skillAfter is then not looked at.
struct PurchaseRow {
    const char* money;
    const char* skill;
    std::optional<std::string> typed;
    const char* moneyAfter;  // nullptr: refused with the range message
    const char* skillAfter;
};

// Runs one purchase through its command and checks the outcome.
void buy(const char* command, const char* rangeMessage, const char* rangeTitle,
         const PurchaseRow& row)
{
    SCOPED_TRACE(std::string(command) + " of " + row.typed.value_or("<cancel>") + " with wealth " +
                 row.money + ", skill " + row.skill);
    TestGame t;
    prepare(t, {{"money", row.money}, {"skill", row.skill}, {"bat", "37"}});
    // Taken after the row's figures are in, so a refused purchase must also leave the bat at 37
    // and not restore it.
    const auto before = snapshot(t.sheet());
    t.host.inputs.push_back(row.typed);
    t.game.click(command);
    // An accepted purchase logs only the question, a refused one the question and the range
    // message. This has to be an ASSERT, because log[1] is read next.
    ASSERT_EQ(t.host.log.size(), row.moneyAfter ? 1u : 2u);
    if (!row.moneyAfter) {
        EXPECT_EQ(t.host.log[1], (Box{"message", rangeMessage, rangeTitle, Icon::Error, ""}));
        EXPECT_EQ(snapshot(t.sheet()), before);
        return;
    }
    EXPECT_EQ(t.sheet().money.text(), row.moneyAfter);
    EXPECT_EQ(t.sheet().skill.text(), row.skillAfter);
}

TEST(Training, SpendsTheRoundedAmountOnSkillWithinZeroToAHundred)
{
    // The amount is tested as typed and rounded afterwards: 99.5 passes and is charged as 100 (350
    // to 250), while 100.4 is refused although it would round to 100. Halves go to the even
    // neighbour, so wealth 347.5 becomes 348 but skill 120.5 counts as 120 and ends at 130 after
    // 10 more. Wealth of 1E+20 stays the same because 100 is lost in the precision of a number
    // that large.
    const PurchaseRow rows[] = {
        {"350", "120", "50", "300", "170"},
        {"350", "120", "100", "250", "220"},
        {"350", "120", "0", "350", "120"},
        {"347.5", "120", "0", "348", "120"},   // an accepted training rounds the wealth
        {"350", "120", "99.5", "250", "220"},  // the updates use the rounded amount
        {"350", "120.5", "10", "340", "130"},
        {"350", "120", "100.4", nullptr, nullptr},  // the test uses the amount as typed
        {"350", "120", "-5", nullptr, nullptr},
        {"350", "120", "-0.1", nullptr, nullptr},
        {"350", "120", "fifty", nullptr, nullptr},
        {"350", "120", "", nullptr, nullptr},
        {"350", "120", kCancel, nullptr, nullptr},
        {"60", "120", "100", "-40", "220"},  // not affordable, still accepted
        // A rich player is charged against his real wealth; a 16-bit reading
        // alone would have read it as nothing and left him 100 in debt.
        {"40000", "120", "100", "39900", "220"},
        {"1E+20", "120", "100", "1E+20", "220"},
        {"350", "40000", "100", "250", "40100"},
        {"350", "32700", "100", "250", "32800"},
        {"-32768", "120", "100", "-32868", "220"},
        // Unreadable wealth or skill count as nothing, as the style has it.
        {"lots", "120", "10", "-10", "130"},
        {"350", "", "10", "340", "10"},
    };
    for (const PurchaseRow& row : rows)
        buy("Form1.Command1", "Your number must be between 0-100", "TRAINING", row);
}

// No rule runs while the amount is typed: a scandal that falls due meanwhile
// waits for the answer, the training is paid from what he has, and the
// sacking follows.
TEST(Training, AScandalDueWhileTheAmountIsTypedWaitsForTheAnswer)
{
    TestGame t;
    Game& game = t.game;
    // The tick arrives while the input box is still open, the one moment when a rule could change
    // the wealth in the middle of a purchase.
    t.host.whileInput = [](Game& g) { g.tick(TimerId::Scandal); };
    game.click("UserControl1.Command4");
    set(game.sheet(), {{"money", "5000"}, {"skill", "120"}, {"bkr", "1"}});
    // Both draws are queued before the click, so the tick inside the box would find them if the
    // rule ran. They must still be there for the tick after the purchase.
    game.chance().script(23);
    game.chance().script(1);
    t.host.inputs.push_back("50");
    game.click("Form1.Command1");
    // 5000 - 50 = 4950 shows that the scandal had not yet taken the money when the training was
    // paid.
    EXPECT_EQ(game.sheet().money.text(), "4950");
    EXPECT_EQ(game.sheet().skill.text(), "170");
    game.tick(TimerId::Scandal);
    EXPECT_EQ(game.sheet().money.text(), "0");
    // Wealth of exactly 0 is already enough for bankruptcy; it need not be below zero.
    game.tick(TimerId::Bankruptcy);
    EXPECT_FALSE(game.shown(FormId::MainScreen));
}

TEST(Training, AsksWithTheWealthAsItIsWritten)
{
    TestGame t;
    prepare(t, {{"money", "347.5"}});
    t.host.inputs.push_back("5");
    t.game.click("Form1.Command1");
    // The question quotes the sheet's text, so it says 347.5 and not the 348 that an accepted
    // training would round it to.
    EXPECT_EQ(
        t.host.log.front(),
        (Box{"input",
             "Enter the amount you want to spend on your players training! You have $347.5 in "
             "the bank.",
             "Player Training", Icon::None, "5"}));
}

TEST(Bat, BuysABatOfAHundredToAThousandAndRestoresItsCondition)
{
    // Both ends of the range are accepted, and 99.6 and 1000.1 are refused although rounding would
    // bring them inside it. The full price is added to skill, so 1000 takes 120 to 1120, and a
    // price above the wealth is accepted: 50 - 500 = -450.
    const PurchaseRow rows[] = {
        {"350", "120", "100", "250", "220"},      {"2000", "120", "1000", "1000", "1120"},
        {"350", "120", "99.6", nullptr, nullptr},  // the test uses the amount as typed
        {"350", "120", "99", nullptr, nullptr},   {"350", "120", "99.4", nullptr, nullptr},
        {"350", "120", "1001", nullptr, nullptr}, {"350", "120", "1000.1", nullptr, nullptr},
        {"350", "120", "bat", nullptr, nullptr},  {"350", "120", kCancel, nullptr, nullptr},
        {"50", "120", "500", "-450", "620"},      {"40000", "120", "500", "39500", "620"},
    };
    for (const PurchaseRow& row : rows) {
        buy("Form1.Command2", "Your number must be between 100-1000", "NEW BAT", row);
    }
}

TEST(Bat, AnAcceptedPurchaseLeavesTheBatAtAHundredAndAsksWithoutTheBank)
{
    TestGame t;
    prepare(t, {{"money", "350"}, {"bat", "37"}});
    t.host.inputs.push_back("150");
    t.game.click("Form1.Command2");
    EXPECT_EQ(t.host.log.front(),
              (Box{"input",
                   "Enter the amount of money you want to spend on your players bat! You have $350",
                   "Buy Bat", Icon::None, "150"}));
    // The condition is set to 100 whatever was paid, not raised by the price: 37 and a bat of 150
    // also end there.
    EXPECT_EQ(t.sheet().bat.text(), "100");
}

TEST(Physio, CostsAHundredAndRestoresFitnessWithoutAQuestion)
{
    struct Row {
        const char* money;
        const char* moneyAfter;
    };
    // Unlike training, the physio does not round: 347.5 becomes 247.5. Unreadable wealth is left
    // as it stands instead of counting as nothing, and the fitness is restored all the same.
    for (Row row : {Row{"350", "250"}, Row{"50", "-50"}, Row{"347.5", "247.5"},
                    Row{"40000", "39900"}, Row{"lots", "lots"}}) {
        SCOPED_TRACE(row.money);
        TestGame t;
        prepare(t, {{"money", row.money}, {"fitness", "12"}});
        t.game.click("Form1.Command4");
        EXPECT_TRUE(t.host.log.empty());
        EXPECT_EQ(t.sheet().money.text(), row.moneyAfter);
        EXPECT_EQ(t.sheet().fitness.text(), "100");
    }
}

// Nothing checks what the player can afford: the bankruptcy rule ends the
// career on its next tick.
TEST(Physio, SpendingIntoDebtIsFollowedByBankruptcy)
{
    TestGame t;
    prepare(t, {{"money", "50"}});
    t.game.click("Form1.Command4");
    // The visit leaves 50 - 100 = -50, and one millisecond more of game time is enough for the
    // bankruptcy rule to see it.
    t.game.advanceTo(t.game.now() + 1);
    EXPECT_EQ(t.host.messages().front(), "YOU ARE BANKRUPT!!!");
    EXPECT_FALSE(t.game.shown(FormId::MainScreen));
    EXPECT_FALSE(t.game.commandEnabled("Form1.Command3"));
}

TEST(Rename, TheTypedTextBecomesTheNameAndCancelEmptiesIt)
{
    // Blanks are kept as typed, not trimmed or refused. Cancelling gives the same empty name as
    // confirming an empty box; only the log tells the two apart.
    for (auto typed : {std::optional<std::string>("J.Okafor"), std::optional<std::string>(""),
                       std::optional<std::string>("  "), kCancel}) {
        SCOPED_TRACE(typed.value_or("<cancel>"));
        TestGame t;
        prepare(t, {});
        t.host.inputs.push_back(typed);
        t.game.click("Form1.namess");
        EXPECT_EQ(t.host.log.front(), (Box{"input", "Type the name of the player below",
                                           "Willowtide", Icon::None, typed.value_or("<cancel>")}));
        EXPECT_EQ(t.sheet().namess.text(), typed.value_or(""));
    }
}

TEST(Retire, YesHidesTheMainScreenAndChangesNothingElse)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        TestGame t;
        prepare(t, {});
        const auto before = snapshot(t.sheet());
        t.host.answers.push_back(yes);
        t.game.click("Form1.Command5");
        EXPECT_EQ(t.host.log.front(), (Box{"question", "Are you sure you want to retire?",
                                           "Willowtide", Icon::None, yes ? "yes" : "no"}));
        // Yes brings a second box after the question, while no leaves the question alone.
        EXPECT_EQ(t.host.log.size(), yes ? 2u : 1u);
        EXPECT_EQ(t.game.shown(FormId::MainScreen), !yes);
        EXPECT_EQ(careerEnding(t.game), yes ? std::optional(Ending::Retired) : std::nullopt);
        EXPECT_EQ(t.host.defaults, std::vector<Default>{Default::No});  // Enter keeps him playing
        EXPECT_EQ(snapshot(t.sheet()), before);
        // Retiring only hides the screen: this command stays enabled, whereas bankruptcy disables
        // it, and the timers below keep running.
        EXPECT_TRUE(t.game.commandEnabled("Form1.Command3"));
        for (TimerId id :
             {TimerId::Bounds, TimerId::Bankruptcy, TimerId::Scandal, TimerId::ValueAndHonours})
            EXPECT_TRUE(t.game.timerEnabled(id));
    }
}

// The rules go on over a retired player: a bookmaker's man is still found out.
TEST(Retire, TheRulesGoOnOverTheHiddenScreen)
{
    TestGame t;
    prepare(t, {{"bkr", "1"}});
    t.host.answers.push_back(true);
    t.game.click("Form1.Command5");
    t.game.chance().script(23);
    t.game.chance().script(1);
    // The argument is a point in game time, not a duration. By then the scandal has emptied the
    // wealth and the bankruptcy rule has run after it.
    t.game.advanceTo(301);
    const auto m = t.host.messages();
    // Retiring adds nothing to this list, so the scandal's message comes first. The count is
    // asserted because m[2] is read below.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], "Your player has been found guilty of match fixing!!");
    EXPECT_EQ(m[2], "YOU ARE BANKRUPT!!!");
}

}  // namespace
}  // namespace wt
