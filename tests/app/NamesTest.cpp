// docs/names.md is the scripted player's file of names: every form, control
// and timer the game has must be in it, with the caption a command shows,
// and nothing it lists may be missing from the game.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/TestGame.h"

namespace wt {
namespace {

struct Documented {
    std::set<std::string> names;
    std::map<std::string, std::string> rows;  // name -> its whole row
};

// "`name1` … `name9`" and "`Line1`, `Line2`" stand for every name they span.
std::vector<std::string> namesIn(const std::string& cell)
{
    std::vector<std::string> out;
    const std::regex quoted("`([A-Za-z]+)([0-9]*)`");
    std::vector<std::pair<std::string, std::string>> found;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted);
         it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[1], (*it)[2]});
    if (found.size() == 2 && cell.find("…") != std::string::npos &&
        found[0].first == found[1].first) {
        for (int k = std::stoi(found[0].second); k <= std::stoi(found[1].second); ++k)
            out.push_back(found[0].first + std::to_string(k));
        return out;
    }
    for (const auto& [stem, digits] : found) out.push_back(stem + digits);
    return out;
}

std::map<std::string, Documented> readNames()
{
    std::ifstream in(WT_NAMES_FILE);
    EXPECT_TRUE(in) << WT_NAMES_FILE;
    std::map<std::string, Documented> forms;
    std::string line, form;
    const std::regex heading("^## `([A-Za-z0-9]+)`");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, heading)) {
            form = m[1];
            continue;
        }
        if (form.empty() || line.rfind("| `", 0) != 0) continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (const std::string& name : namesIn(first)) {
            forms[form].names.insert(name);
            forms[form].rows[name] = line;
        }
    }
    return forms;
}

TEST(FileOfNames, ListsEveryControlOfEveryScreenAndNothingElse)
{
    test::TestGame t;
    const auto documented = readNames();
    std::set<std::string> forms;
    for (FormId f : kAllForms) {
        const std::string form(formName(f));
        forms.insert(form);
        SCOPED_TRACE(form);
        ASSERT_TRUE(documented.count(form));
        const Documented& doc = documented.at(form);
        std::set<std::string> game;
        for (const Element& e : t.game.screen(f).elements()) {
            game.insert(e.name);
            if (e.kind == Kind::Command) {
                ASSERT_TRUE(doc.rows.count(e.name)) << e.name;
                EXPECT_NE(doc.rows.at(e.name).find(e.caption), std::string::npos)
                    << e.name << " shows " << e.caption;
            }
        }
        EXPECT_EQ(doc.names, game);
    }
    EXPECT_EQ(documented.size(), forms.size());
}

}  // namespace
}  // namespace wt
