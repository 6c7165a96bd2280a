#include "storage/PlayerFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/FileSystem.h"
#include "game/Game.h"
#include "game/Readable.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "storage/ItemFile.h"
#include "storage/QuotedItems.h"

namespace wt {
namespace {

constexpr const char* kSaveTitle = "WILLOWTIDE SAVE";
constexpr const char* kOpenTitle = "WILLOWTIDE OPEN";
constexpr const char* kPattern = "*.wlt";
constexpr std::size_t kItemCount = 27;

// The file's items in order. Item 24 belongs to no field (written empty,
// read and dropped); item 27 is the check number, the text of `equation`.
struct Item {
    const char* name;
    Field PlayerSheet::*field;
};
using S = PlayerSheet;
const Item kItems[kItemCount] = {
    {"namess", &S::namess},   {"age", &S::age},           {"matches", &S::matches},
    {"highest", &S::highest}, {"average", &S::average},   {"hundreds", &S::hundreds},
    {"fifties", &S::fifties}, {"money", &S::money},       {"fitness", &S::fitness},
    {"runs", &S::runs},       {"bat", &S::bat},           {"points", &S::points},
    {"score", &S::score},     {"skill", &S::skill},       {"sr", &S::sr},
    {"no", &S::no},           {"value", &S::value},       {"balls", &S::balls},
    {"ondrugs", &S::ondrugs}, {"bkr", &S::bkr},           {"pop", &S::pop},
    {"happy", &S::happy},     {"Text1", &S::Text1},       {"", nullptr},
    {"well", &S::well},       {"myskilll", &S::myskilll}, {"equation", nullptr},
};
constexpr std::size_t kCheckItem = 26;  // item 27, 0-based

// The check number: a weighted sum of the eight figures,
//
//   money + 2 runs + 3 value + 5 skill + 7 matches + 11 fifties
//         + 13 hundreds + 17 average
//
// worked out in double and then rounded to single. Every weight is a whole
// number of at least 1, so changing one figure alone by d moves the sum by
// weight x d and never leaves it where it was; the weights differ, so
// swapping two figures changes it too. The figures that grow largest (money,
// runs) carry the smallest weights: a single holds every whole number up to
// 2^24 exactly and the file keeps seven digits, so a change of 1 in any
// figure shows in the stored number while the sum stays below ten million
// (a career with a million dollars and 60000 runs comes to about 1.2
// million).
constexpr double kWeights[8] = {
    7,   // matches
    17,  // average
    13,  // hundreds
    11,  // fifties
    1,   // money
    2,   // runs
    5,   // skill
    3,   // value
};

// A double quote cannot stand inside a quoted item; an apostrophe takes its
// place in the file (the sheet keeps the name as it is).
std::string storable(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

// The check that OPEN recomputes matches the number in the file. The file
// holds the number as seven digits, so a sum with more digits than that
// (a fraction in a figure, or a very large one) comes back as the nearest
// seven-digit value: compare with what SAVE would write for it as well,
// or the game would refuse its own files.
bool checkMatches(float computed, float stored)
{
    if (computed == stored) return true;
    auto asWritten = tryReadDouble(formatSingle(computed));
    return asWritten && static_cast<float>(*asWritten) == stored;
}

std::array<std::string_view, 8> sheetFigures(const PlayerSheet& sheet)
{
    std::array<std::string_view, 8> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = sheet.find(kCheckFields[i])->text();
    return texts;
}

// Why the eight texts give no check number, for a message.
std::string whyNoCheck(const std::array<std::string_view, 8>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!tryReadDouble(texts[i]))
            return std::string("the ") + kCheckFields[i] + " figure \"" + readable(texts[i]) +
                   "\" is not a number";
    return "its figures are too large to check";
}

}  // namespace

std::optional<float> checkNumber(const std::array<std::string_view, 8>& texts)
{
    double sum = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto v = tryReadDouble(texts[i]);
        if (!v) return std::nullopt;
        sum += kWeights[i] * *v;
    }
    if (!(std::fabs(sum) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(sum);
}

std::optional<float> checkNumber(const PlayerSheet& sheet)
{
    return checkNumber(sheetFigures(sheet));
}

std::string withPlayerExtension(std::string path)
{
    // A name typed without an extension gets the player file's, so that
    // OPEN, which lists only "*.wlt", finds it again.
    const auto slash = path.find_last_of("/\\");
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (!name.empty() && name.find('.') == std::string_view::npos)
        path += std::string_view(kPattern).substr(1);  // ".wlt"
    return path;
}

void savePlayer(Game& game)
{
    PlayerSheet& s = game.sheet();

    // Everything written is taken before the dialog opens, so the check
    // number always belongs to the figures written with it.
    std::vector<std::string> items;
    items.reserve(kItemCount);
    for (std::size_t k = 0; k + 1 < kItemCount; ++k)
        items.push_back(kItems[k].field ? storable((s.*kItems[k].field).text()) : std::string());
    const auto check = checkNumber(s);
    if (!check) {
        fileError(game, "The player cannot be saved: " + whyNoCheck(sheetFigures(s)) + ".");
        return;
    }
    const std::string before = s.equation;
    s.equation.setSingle(*check);
    items.push_back(s.equation.text());

    auto path = game.chooseFile(FileMode::Save, kSaveTitle, kPattern);
    if (!path) {
        s.equation = before;  // cancelled: nothing changes
        return;
    }
    path = withPlayerExtension(std::move(*path));
    std::string error;
    if (!game.files().writeAtomically(*path, writeItems(items), error)) {
        s.equation = before;
        fileError(game, "The player could not be saved to " + readable(*path) + ": " + error +
                            ". No file was changed.");
    }
}

void openPlayer(Game& game)
{
    const auto path = game.chooseFile(FileMode::Open, kOpenTitle, kPattern);
    if (!path) return;

    const auto items = readItemFile(
        game, *path,
        {.subject = "The file ", .completeName = "a whole player file", .items = kItemCount});
    if (!items) return;

    // The figures the check needs are read before anything reaches the
    // sheet, so a file that cannot be checked leaves the sheet as it was.
    std::array<std::string_view, 8> figures;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Item* it = std::find_if(std::begin(kItems), std::end(kItems), [&](const Item& x) {
            return std::string_view(x.name) == kCheckFields[i];
        });
        figures[i] = (*items)[static_cast<std::size_t>(it - std::begin(kItems))];
    }
    float stored = 0;
    try {
        stored = readSingle((*items)[kCheckItem]);
    } catch (const ReadFailure&) {
        fileError(game, "The file " + readable(*path) + " cannot be opened: its check number \"" +
                            readable((*items)[kCheckItem]) +
                            "\" is not a number. Nothing was loaded.");
        return;
    }
    if (!checkNumber(figures)) {
        fileError(game, "The file " + readable(*path) +
                            " cannot be opened: " + whyNoCheck(figures) + ". Nothing was loaded.");
        return;
    }

    PlayerSheet& s = game.sheet();
    for (std::size_t k = 0; k < kItemCount; ++k)
        if (kItems[k].field) s.*kItems[k].field = (*items)[k];

    const auto computed = checkNumber(s);
    if (computed && checkMatches(*computed, stored)) {
        game.message(readable(*path) + " loading...");
        return;
    }
    game.message("The File " + readable(*path) + " Has Been Edited! The File Won't Be Opened");
    for (const Item& it : kItems)
        if (it.field) s.*it.field = "0";
    game.hide(FormId::MainScreen);
}

}  // namespace wt
