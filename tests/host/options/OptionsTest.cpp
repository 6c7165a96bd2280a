#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/options/Options.h"

namespace wt {
namespace {

CommandLine read(const std::vector<const char*>& words) { return readCommandLine(words); }

struct Accepted {
    std::vector<const char*> words;
    Settings want;
};

// Command lines the program takes, and what each asks for.
const Accepted kAccepted[] = {
    {{}, {}},
    {{"--script", "career.txt"}, {.script = "career.txt"}},
    {{"--script=-"}, {.script = "-"}},
    {{"--script", "--seed"}, {.script = "--seed"}},  // an argument is taken as it stands
    {{"--seed", "42"}, {.seed = 42}},
    {{"--seed=0"}, {.seed = 0}},
    {{"--seed", "18446744073709551615"}, {.seed = 18446744073709551615u}},
    {{"--seed", "1", "--seed", "2"}, {.seed = 2}},  // the last one counts
    {{"--seed", "3", "--script", "a.txt"}, {.script = "a.txt", .seed = 3}},
    {{"--help", "--version"}, {.help = true, .version = true}},
    {{"--version", "--"}, {.version = true}},
    {{"--simulate", "1000", "--jobs", "2", "--json"}, {.simulate = 1000, .jobs = 2, .json = true}},
    {{"--simulate=5", "--career", "3", "--script-out", "c.txt"},
     {.simulate = 5, .career = 3, .scriptOut = "c.txt"}},
};

TEST(Options, ReadsWhatTheCommandLineAsksFor)
{
    for (const Accepted& c : kAccepted) {
        CommandLine line = read(c.words);
        std::string words;
        for (const char* w : c.words) words += std::string(w) + " ";
        SCOPED_TRACE(words);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.settings.help, c.want.help);
        EXPECT_EQ(line.settings.version, c.want.version);
        EXPECT_EQ(line.settings.script, c.want.script);
        EXPECT_EQ(line.settings.seed, c.want.seed);
        EXPECT_EQ(line.settings.simulate, c.want.simulate);
        EXPECT_EQ(line.settings.jobs, c.want.jobs);
        EXPECT_EQ(line.settings.json, c.want.json);
        EXPECT_EQ(line.settings.career, c.want.career);
        EXPECT_EQ(line.settings.scriptOut, c.want.scriptOut);
    }
}

struct Refused {
    std::vector<const char*> words;
    const char* error;
};

// Command lines the program refuses, with the one line that says why.
const Refused kRefused[] = {
    {{"--bogus"}, "unrecognized option '--bogus'"},
    {{"--bogus=1"}, "unrecognized option '--bogus'"},
    {{"--seed", "1", "--bogus"}, "unrecognized option '--bogus'"},
    {{"-h"}, "unrecognized option '-h'"},
    {{"-platform", "offscreen"}, "unrecognized option '-platform'"},  // Qt's own are not taken
    {{"--Seed", "1"}, "unrecognized option '--Seed'"},
    {{"--se", "1"}, "unrecognized option '--se'"},
    {{"career.txt"}, "unexpected argument 'career.txt'"},
    {{"-"}, "unexpected argument '-'"},
    {{"--", "career.txt"}, "unexpected argument 'career.txt'"},
    {{"--seed"}, "option '--seed' requires an argument"},
    {{"--script"}, "option '--script' requires an argument"},
    {{"--seed", "x"}, "invalid argument 'x' for '--seed'"},
    {{"--seed", "-1"}, "invalid argument '-1' for '--seed'"},
    {{"--seed", "+1"}, "invalid argument '+1' for '--seed'"},
    {{"--seed", "1.5"}, "invalid argument '1.5' for '--seed'"},
    {{"--seed", " 1"}, "invalid argument ' 1' for '--seed'"},
    {{"--seed", "18446744073709551616"}, "invalid argument '18446744073709551616' for '--seed'"},
    {{"--seed="}, "invalid argument '' for '--seed'"},
    {{"--script="}, "invalid argument '' for '--script'"},
    {{"--help=yes"}, "option '--help' doesn't allow an argument"},
    {{"--version="}, "option '--version' doesn't allow an argument"},
    {{"--jobs", "2"}, "option '--jobs' needs --simulate"},
    {{"--json", "--script", "a.txt"}, "option '--json' needs --simulate"},
    {{"--simulate", "5", "--jobs", "0"}, "invalid argument '0' for '--jobs'"},
    {{"--simulate", "5", "--script-out", "c.txt"}, "option '--script-out' needs --career"},
    {{"--simulate", "5", "--script", "a.txt"}, "--script and --simulate cannot go together"},
};

TEST(Options, RefusesWhatItDoesNotUnderstandInOneLine)
{
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(read(c.words).error, c.error);
    }
}

// --help shows every option of the table on one line of its own, and the
// usage names each and fits a terminal.
TEST(Options, HelpAndUsageShowEveryOption)
{
    std::vector<std::string> lines;
    std::istringstream in(help());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(options().empty());
    for (const Option& o : options()) {
        SCOPED_TRACE(std::string(o.name));
        std::string start = "  " + std::string(o.name) + " " + std::string(o.argument);
        int shown = 0;
        for (const std::string& line : lines) {
            if (line.starts_with(start) && line.ends_with(o.help)) ++shown;
        }
        EXPECT_EQ(shown, 1);
        EXPECT_NE(usage().find(std::string(1, '[').append(o.name)), std::string::npos);
    }
    EXPECT_TRUE(help().starts_with(usage()));
    std::istringstream rows(usage());
    for (std::string row; std::getline(rows, row);) EXPECT_LE(row.size(), 79u) << row;
}

// The scripted player under node runs scripts only: its help offers no
// window and no --simulate (it used to offer --simulate and then refuse it),
// and it takes none of the simulation's options.
TEST(Options, TheScriptsOnlyProgramOffersWhatItRuns)
{
    const std::string text = help(Program::ScriptsOnly);
    EXPECT_TRUE(text.starts_with(usage(Program::ScriptsOnly)));
    for (const Option& o : options()) {
        SCOPED_TRACE(std::string(o.name));
        const bool listed = text.find("  " + std::string(o.name)) != std::string::npos;
        EXPECT_EQ(listed, !o.simulation);
    }
    EXPECT_EQ(text.find("opens the"), std::string::npos) << text;  // no window of its own
    for (const char* word : {"--simulate", "--jobs", "--json", "--script-out"}) {
        SCOPED_TRACE(word);
        const std::vector<const char*> words = {word, "1"};
        EXPECT_EQ(readCommandLine(words, Program::ScriptsOnly).error,
                  std::string("unrecognized option '") + word + "'");
    }
    const std::vector<const char*> script = {"--seed", "4", "--script", "a.txt"};
    const CommandLine line = readCommandLine(script, Program::ScriptsOnly);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.settings.script, "a.txt");
}

}  // namespace
}  // namespace wt
