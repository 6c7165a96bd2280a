/*
 * Tests the command line reader through tables of accepted and refused lines, and checks the help,
 * usage and manual page against the option table that options() returns. An accepted line must
 * leave the error empty and yield the expected settings, while a refused one must give its exact
 * message. The later tests loop over options() itself, so an option added there is checked for its
 * help entry, usage and range without a new row here. Expected range wording comes from
 * rangeText(), which ties the help, the error messages and the manual page to one source.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/options/Options.h"

namespace wt {
namespace {

// Reads for the default program. The test of the scripts-only program calls readCommandLine
// itself, because it has to pass a second argument.
CommandLine read(const std::vector<const char*>& words) { return readCommandLine(words); }

// The words leave out the program's own name. A member that a row doesn't set in want keeps its
// default, so the row also checks that nothing else was changed.
struct Accepted {
    std::vector<const char*> words;
    Settings want;
};

// Starts from the defaults and sets only the number of careers, so a row states just what its
// options change.
SimulationSettings simulation(std::uint64_t careers)
{
    SimulationSettings s;
    s.careers = careers;
    return s;
}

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
    {{"--simulate", "1000", "--jobs", "2", "--json"},
     {.simulate = true,
      .simulation =
          [] {
              // The lambda is called on the spot, so the row stores finished settings and not a
              // function.
              SimulationSettings s = simulation(1000);
              s.jobs = 2;
              s.json = true;
              return s;
          }()}},
    {{"--simulate=5", "--career", "3", "--script-out", "c.txt"},
     {.simulate = true,
      .simulation =
          [] {
              SimulationSettings s = simulation(5);
              // Careers count from 0, so with --simulate=5 the numbers 0 to 4 are valid and 3 is
              // taken. --script-out in turn is accepted only because --career is there.
              s.career = 3;
              s.scriptOut = "c.txt";
              return s;
          }()}},
    {{"--gap", "0", "--simulate", "2", "--cap", "7", "--strategy", "s.txt", "--scenario", "x.SCR"},
     {.simulate = true,
      .simulation =
          [] {
              SimulationSettings s = simulation(2);
              // In this row --gap stands before the --simulate it needs, so the need must be
              // judged over the whole line and not at the moment --gap is read.
              s.gapMs = 0;
              s.capDays = 7;
              s.strategy = "s.txt";
              s.scenario = "x.SCR";
              return s;
          }()}},
};

// Compares member by member, so that a failure names the one that differs. A member takes part
// only if it has a line here, so a new setting needs one too.
void expectSame(const Settings& got, const Settings& want)
{
    EXPECT_EQ(got.help, want.help);
    EXPECT_EQ(got.version, want.version);
    EXPECT_EQ(got.script, want.script);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.simulate, want.simulate);
    const SimulationSettings& g = got.simulation;
    const SimulationSettings& w = want.simulation;
    EXPECT_EQ(g.careers, w.careers);
    EXPECT_EQ(g.jobs, w.jobs);
    EXPECT_EQ(g.gapMs, w.gapMs);
    EXPECT_EQ(g.capDays, w.capDays);
    EXPECT_EQ(g.strategy, w.strategy);
    EXPECT_EQ(g.scenario, w.scenario);
    EXPECT_EQ(g.json, w.json);
    EXPECT_EQ(g.career, w.career);
    EXPECT_EQ(g.scriptOut, w.scriptOut);
}

TEST(Options, ReadsWhatTheCommandLineAsksFor)
{
    for (const Accepted& c : kAccepted) {
        CommandLine line = read(c.words);
        // Joins the words for the failure message, as in "--seed 42 ", since the rows have no
        // names of their own.
        std::string words;
        for (const char* w : c.words) words += std::string(w) + " ";
        SCOPED_TRACE(words);
        EXPECT_EQ(line.error, "");
        expectSame(line.settings, c.want);
    }
}

// The error is the complete message, compared as a whole, so any change of wording in the reader
// has to be made here as well.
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
    {{"--seed="},
     "invalid argument '' for '--seed' (a whole number from 0 to 18446744073709551615)"},
    {{"--script="}, "invalid argument '' for '--script'"},
    {{"--help=yes"}, "option '--help' doesn't allow an argument"},
    {{"--version="}, "option '--version' doesn't allow an argument"},
    {{"--jobs", "2"}, "option '--jobs' needs --simulate"},
    {{"--json", "--script", "a.txt"}, "option '--json' needs --simulate"},
    {{"--simulate", "5", "--career", "5"},
     "invalid argument '5' for '--career' (one of the 5 careers: 0 to 4)"},
    {{"--career", "0", "--simulate", "1", "--career", "1"},
     "invalid argument '1' for '--career' (one of the 1 careers: 0 to 0)"},
    {{"--simulate", "5", "--script-out", "c.txt"}, "option '--script-out' needs --career"},
    {{"--career", "1", "--script-out", "c.txt"}, "option '--career' needs --simulate"},
    {{"--simulate", "5", "--strategy="}, "invalid argument '' for '--strategy'"},
    {{"--simulate", "5", "--script", "a.txt"}, "--script and --simulate cannot go together"},
};

TEST(Options, RefusesWhatItDoesNotUnderstandInOneLine)
{
    for (const Refused& c : kRefused) {
        // Rows that expect the same message, such as the three for --bogus, share this trace text.
        SCOPED_TRACE(c.error);
        EXPECT_EQ(read(c.words).error, c.error);
    }
}

// --help shows every option of the table with its range, each on lines of
// its own that fit a terminal, and the usage names each and fits too.
TEST(Options, HelpAndUsageShowEveryOption)
{
    // Each option's entry, its wrapped lines joined again.
    std::vector<std::string> lines;
    std::istringstream in(help());
    for (std::string line; std::getline(in, line);) {
        // size() counts bytes, so the limit is 79 bytes a line.
        EXPECT_LE(line.size(), 79u) << line;
        // An entry starts with two spaces and its wrapped lines with at least four. Those are
        // joined to the entry by a single space, so the help text can be compared without regard
        // to where it was broken.
        if (line.starts_with("    ") && !lines.empty())
            lines.back() += " " + line.substr(line.find_first_not_of(' '));
        else lines.push_back(line);
    }
    // With an empty table the loop below would check nothing and the test would pass.
    ASSERT_FALSE(options().empty());
    for (const Option& o : options()) {
        SCOPED_TRACE(std::string(o.name));
        // The space after the name keeps --script from matching the entry of --script-out.
        std::string start = "  " + std::string(o.name) + " " + std::string(o.argument);
        const std::string range = rangeText(o);
        // An option with a range must end in it, as --seed does in "(0 to 18446744073709551615)";
        // one without must end in its plain help text.
        const std::string end = std::string(o.help) + (range.empty() ? "" : " (" + range + ")");
        int shown = 0;
        for (const std::string& line : lines) {
            if (line.starts_with(start) && line.ends_with(end)) ++shown;
        }
        // Exactly one, so an entry listed twice fails as a missing one does.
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
        // Any need rules an option out, not only a direct need of --simulate: --script-out needs
        // --career and must be absent too, while --seed needs nothing and must be listed.
        EXPECT_EQ(listed, o.name != "--simulate" && o.needs.empty());
    }
    EXPECT_EQ(text.find("opens the"), std::string::npos) << text;  // no window of its own
    for (const char* word : {"--simulate", "--jobs", "--json", "--script-out"}) {
        SCOPED_TRACE(word);
        // The "1" is never the word complained of, even after --json, which takes no argument: the
        // unknown option comes first and is the one reported.
        const std::vector<const char*> words = {word, "1"};
        EXPECT_EQ(readCommandLine(words, Program::ScriptsOnly).error,
                  std::string("unrecognized option '") + word + "'");
    }
    // The options both programs share must still work, so the refusals above can't come from
    // refusing everything.
    const std::vector<const char*> script = {"--seed", "4", "--script", "a.txt"};
    const CommandLine line = readCommandLine(script, Program::ScriptsOnly);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.settings.script, "a.txt");
}

// Every number an option takes has its range: the values at and past its
// ends, and those that once wrapped round (2^32 jobs, 2^64 - 1 careers,
// "-1 ms between presses"), either run or are refused with the range.
TEST(Options, EveryNumberIsTakenWithinItsRangeOnly)
{
    // Covers 2^32, 2^63, 2^64 - 1 and 2^64, then texts that are not plain digits. Which of them
    // are valid is worked out below for each option.
    const std::vector<std::string> values = {"0",
                                             "1",
                                             "2",
                                             "4294967296",
                                             "9223372036854775808",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "99999999999999999999999",
                                             "x",
                                             "-1",
                                             "+1",
                                             "1.5",
                                             " 1",
                                             "1e3",
                                             "0x10",
                                             ""};
    int ranged = 0;
    for (const Option& o : options()) {
        if (!o.range) continue;
        ++ranged;
        const Range& r = *o.range;
        std::vector<std::string> tried = values;
        tried.push_back(std::to_string(r.most));
        // For --seed, whose most is 2^64 - 1, the sum wraps to 0. That only tries "0" again, as
        // the expected outcome is worked out from the text.
        tried.push_back(std::to_string(r.most + 1));
        // Without the guard, a least of 0 would wrap to the largest number instead of giving one
        // below the range.
        if (r.least > 0) tried.push_back(std::to_string(r.least - 1));
        for (const std::string& v : tried) {
            SCOPED_TRACE(std::string(o.name) + " " + v);
            // Beside --simulate with as many careers as there may be, so that
            // every career is one of them.
            const std::string most = std::to_string(SimulationSettings::kMostCareers);
            std::vector<const char*> words;
            if (o.name != "--simulate" && o.needs == "--simulate")
                words = {"--simulate", most.c_str()};
            // Passed on without its length, so names in the option table must end in a NUL.
            words.push_back(o.name.data());
            words.push_back(v.c_str());
            std::uint64_t n = 0;
            // A second reading, independent of the program's own. from_chars takes no leading
            // space or plus, and no minus for an unsigned number. It stops at the first character
            // that doesn't fit: "1e3" gives 1 with "e3" left over, so the check that end reached
            // the last character turns it down. 2^64 comes back as a fault.
            const auto [end, fault] = std::from_chars(v.data(), v.data() + v.size(), n);
            const bool within = !v.empty() && fault == std::errc() && end == v.data() + v.size() &&
                                n >= r.least && n <= r.most;
            const CommandLine line = read(words);
            if (within) {
                EXPECT_EQ(line.error, "");
            } else {
                EXPECT_EQ(line.error, "invalid argument '" + v + "' for '" + std::string(o.name) +
                                          "' (a whole number from " + rangeText(o) + ")");
                // The message above was built with rangeText() on both sides, so a wrong range
                // text would agree with itself. This checks the lower end against the number in
                // the table.
                EXPECT_NE(line.error.find(std::to_string(r.least) + " to "), std::string::npos);
            }
        }
    }
    // Shows that the loop really met the options with a range. Adding or removing one means
    // changing this count.
    EXPECT_EQ(ranged, 6);  // --seed --simulate --jobs --gap --cap --career
}

// The manual page says every range --help says.
TEST(Options, TheManualPageGivesEveryRange)
{
    std::ifstream in(WT_MANUAL_PAGE);
    std::stringstream text;
    text << in.rdbuf();
    std::string manual = text.str();
    // The page writes a hyphen as "\-", so "\-\-seed" becomes "--seed" before the search. The
    // position needn't move on after a replacement, since the "-" put there can't match again.
    for (std::size_t at = 0; (at = manual.find("\\-", at)) != std::string::npos;)
        manual.replace(at, 2, "-");
    // A page that couldn't be opened also ends up as empty text and stops the test here.
    ASSERT_FALSE(manual.empty());
    for (const Option& o : options()) {
        if (!o.range) continue;
        SCOPED_TRACE(std::string(o.name));
        EXPECT_NE(manual.find("(" + rangeText(o) + ")"), std::string::npos);
    }
}

}  // namespace
}  // namespace wt
