/*
 * Turns the words of the command line into Settings, driven by one table. readCommandLine looks
 * each word up in kOptions, and the row found tells whether an argument is due, how it is checked
 * and which field it sets. Only when all words are read does misplaced judge the combination, so
 * the order of options does not matter. The usage and help texts are built from the same rows,
 * filtered by has, and rangeText words a range alike in help and in error messages.
 */
#include "host/options/Options.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#ifndef WT_VERSION
#error "WT_VERSION comes from the build: the project's version"
#endif

namespace wt {
namespace {

// Also sets the indent of the usage text, which is measured from "usage: " and this name.
constexpr std::string_view kProgram = "willowtide";
// The longest line usage and help aim for, in characters.
constexpr std::size_t kWidth = 79;

using Sim = SimulationSettings;

// An empty name is refused, so "--script=" ends as an invalid argument and does not set an empty
// path. Whether the file exists is not looked at here.
bool setFile(std::optional<std::string>& out, std::string_view file)
{
    if (file.empty()) return false;
    out = std::string(file);
    return true;
}

// The rows appear in usage and help in this order. A row with a range must set number, and a row
// without one must set apply: readCommandLine picks between the two pointers by the range alone
// and calls it without a null check. The lambdas capture nothing, which is what lets them become
// plain function pointers.
constexpr Option kOptions[] = {
    {.name = "--script",
     .argument = "FILE",
     .help = "play the script FILE with no window ('-': standard input)",
     .apply = [](Settings& s, std::string_view file) { return setFile(s.script, file); }},
    {.name = "--replay",
     .argument = "FILE",
     .help = "play the career kept in FILE (career.json or career.journal) again from its "
             "journal's start, with no window, and print how it stands",
     .apply = [](Settings& s, std::string_view file) { return setFile(s.replay, file); }},
    {.name = "--seed",
     .argument = "N",
     .help = "seed the chance source with the whole number N",
     .range = Range{0, std::numeric_limits<std::uint64_t>::max()},
     .number = [](Settings& s, std::uint64_t n) { s.seed = n; }},
    {.name = "--simulate",
     .argument = "N",
     .help = "play N careers with no window and report how they went",
     .range = Range{1, Sim::kMostCareers},
     .number =
         [](Settings& s, std::uint64_t n) {
             // Two fields from one option: the flag chooses the mode, and the count is what
             // misplaced later holds --career against.
             s.simulate = true;
             s.simulation.careers = n;
         }},
    {.name = "--jobs",
     .argument = "J",
     .help = "with --simulate: play J careers at once",
     .range = Range{1, Sim::kMostJobs, std::nullopt, {}, "one a core"},
     .number = [](Settings& s, std::uint64_t n) { s.simulation.jobs = static_cast<unsigned>(n); },
     .needs = "--simulate"},
    {.name = "--gap",
     .argument = "MS",
     .help = "with --simulate: virtual milliseconds between presses",
     .range = Range{0, Sim::kMostGapMs, Sim::kDefaultGapMs},
     .number = [](Settings& s,
                  std::uint64_t n) { s.simulation.gapMs = static_cast<std::int64_t>(n); },
     .needs = "--simulate"},
    {.name = "--cap",
     .argument = "DAYS",
     .help = "with --simulate: match days before a career is stopped",
     .range = Range{1, Sim::kMostCapDays, Sim::kDefaultCapDays},
     .number = [](Settings& s,
                  std::uint64_t n) { s.simulation.capDays = static_cast<std::int64_t>(n); },
     .needs = "--simulate"},
    {.name = "--strategy",
     .argument = "FILE",
     .help = "with --simulate: the steps run before every press",
     .apply = [](Settings& s,
                 std::string_view file) { return setFile(s.simulation.strategy, file); },
     .needs = "--simulate"},
    {.name = "--scenario",
     .argument = "FILE",
     .help = "with --simulate: load the scenario FILE at the start",
     .apply = [](Settings& s,
                 std::string_view file) { return setFile(s.simulation.scenario, file); },
     .needs = "--simulate"},
    {.name = "--json",
     .help = "with --simulate: write the report as JSON",
     .apply = [](Settings& s, std::string_view) { return s.simulation.json = true; },
     .needs = "--simulate"},
    {.name = "--career",
     .argument = "K",
     .help = "with --simulate: play career K alone, 0 being the first",
     .range = Range{0, Sim::kMostCareers - 1, std::nullopt, "0 to N-1"},
     .number = [](Settings& s, std::uint64_t n) { s.simulation.career = n; },
     .needs = "--simulate"},
    {.name = "--script-out",
     .argument = "FILE",
     .help = "with --career: write the career as a script to FILE",
     .apply = [](Settings& s,
                 std::string_view file) { return setFile(s.simulation.scriptOut, file); },
     .needs = "--career"},
    {.name = "--help",
     .help = "print this help and exit",
     .apply = [](Settings& s, std::string_view) { return s.help = true; }},
    {.name = "--version",
     .help = "print the name and version and exit",
     .apply = [](Settings& s, std::string_view) { return s.version = true; }},
};

// The scripted player under node has no simulator: --simulate and every
// option that goes with it are not its.
bool has(Program program, const Option& o)
{
    // For ScriptsOnly this leaves --script, --replay, --seed, --help and --version. A new row that
    // names any option in needs is left out there as well.
    return program == Program::Game || (o.name != "--simulate" && o.needs.empty());
}

// The name must match whole, with no abbreviations. An option the program does not have gives
// nullptr like an unknown one, so both get the same message.
const Option* find(std::string_view name, Program program)
{
    auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                           [&](const Option& o) { return o.name == name && has(program, o); });
    return it == std::end(kOptions) ? nullptr : &*it;
}

// Texts joined by appending: g++ 12 at -O3 warns wrongly about
// `"literal" + std::string` (-Wrestrict).
std::string join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view p : parts) text += p;
    return text;
}

// An option as the user types it, "--seed N" or just "--json". Both usage and help measure this
// text for their layout, so they must go on sharing it.
std::string synopsis(const Option& o)
{
    return o.argument.empty() ? std::string(o.name) : join({o.name, " ", o.argument});
}

// A whole number within the option's range: plain digits, no sign, no
// blanks; anything past 2^64 - 1 is out of range as any other.
bool readNumber(const Option& o, std::string_view text, Settings& s)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12x" is caught by stop lying
    // short of the end, and "-1" by the error code. Past 64 bits it reports a fault and does not
    // wrap round.
    if (text.empty() || fault != std::errc() || stop != end) return false;
    // Both ends belong to the range. The caller must have seen that the option has one, as it is
    // read here without a check.
    if (value < o.range->least || value > o.range->most) return false;
    // The field is set only after every check has passed.
    o.number(s, value);
    return true;
}

// What the options given cannot mean together.
std::string misplaced(const Settings& s, const std::vector<const Option*>& given)
{
    // These modes exclude each other however the words were ordered, and only the first conflict
    // found is reported.
    if (s.script && s.simulate) return "--script and --simulate cannot go together";
    if (s.replay && (s.script || s.simulate))
        return "--replay goes with neither --script nor --simulate";
    auto isGiven = [&](std::string_view name) {
        return std::any_of(given.begin(), given.end(),
                           [&](const Option* o) { return o->name == name; });
    };
    // The needed option must itself stand on the command line: a default value in Settings does
    // not count. Since --script-out needs --career, and --career needs --simulate, the whole chain
    // is asked for link by link.
    for (const Option* o : given)
        if (!o->needs.empty() && !isGiven(o->needs))
            return join({"option '", o->name, "' needs ", o->needs});
    const SimulationSettings& sim = s.simulation;
    // Careers are counted from 0, so with --simulate 5 the last is 4 and --career 5 is refused.
    // Subtracting 1 from the count cannot wrap below zero here, because the loop above has made
    // sure --simulate was given and its range starts at 1.
    if (sim.career && *sim.career >= sim.careers) {
        return join({"invalid argument '", std::to_string(*sim.career),
                     "' for '--career' (one of the ", std::to_string(sim.careers),
                     " careers: 0 to ", std::to_string(sim.careers - 1), ")"});
    }
    return {};
}

}  // namespace

// The view is of a table with static storage, so it stays valid for the whole run.
std::span<const Option> options() { return kOptions; }

std::string rangeText(const Option& o)
{
    // The wording in said replaces only the numbers: readNumber still goes by least and most. So
    // --career shows "0 to N-1" but is first checked against the largest count of careers there
    // can be.
    if (!o.range) return {};
    std::string text =
        o.range->said.empty()
            ? join({std::to_string(o.range->least), " to ", std::to_string(o.range->most)})
            : std::string(o.range->said);
    if (o.range->byDefault) text += join({", default ", std::to_string(*o.range->byDefault)});
    if (!o.range->byDefaultSaid.empty()) text += join({", default ", o.range->byDefaultSaid});
    return text;
}

CommandLine readCommandLine(std::span<const char* const> words, Program program)
{
    CommandLine line;
    // Pointers into kOptions, kept for the checks that need to know what was actually typed. An
    // option given twice is listed twice, and its later value overwrites the earlier one.
    std::vector<const Option*> given;
    auto fail = [&](std::string error) {
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word == "--") {
            // "--" is accepted only as the last word, because the program takes no arguments
            // besides its options.
            if (i + 1 < words.size())
                return fail(join({"unexpected argument '", words[i + 1], "'"}));
            break;
        }
        // A lone "-" is no option: it has a meaning only as the argument of one, where it is taken
        // further down and never reaches this test.
        if (!word.starts_with('-') || word == "-") {
            return fail(join({"unexpected argument '", word, "'"}));
        }
        // Without a '=' find gives npos and substr takes the whole word. Only the first '='
        // counts, so "--script=a=b" names the file "a=b".
        std::string_view name = word.substr(0, word.find('='));
        const Option* option = find(name, program);
        if (!option) return fail(join({"unrecognized option '", name, "'"}));
        std::optional<std::string_view> argument;
        // An argument that is present but empty, as in "--seed=", differs from none at all: the
        // next word is then not taken in its place.
        if (name.size() < word.size()) argument = word.substr(name.size() + 1);
        if (option->argument.empty()) {
            if (argument) return fail(join({"option '", name, "' doesn't allow an argument"}));
        } else if (!argument) {
            if (i + 1 == words.size()) {
                return fail(join({"option '", name, "' requires an argument"}));
            }
            // The next word is taken whatever it looks like, a leading '-' included, which is how
            // "--script -" works. Moving i on keeps the loop from reading it again as an option.
            argument = words[++i];
        }
        std::string_view value = argument.value_or("");
        // The range decides which of the row's two functions is there to call. A switch gets an
        // empty value, which its apply ignores.
        if (option->range ? !readNumber(*option, value, line.settings)
                          : !option->apply(line.settings, value)) {
            std::string error = join({"invalid argument '", value, "' for '", name, "'"});
            if (option->range) error += join({" (a whole number from ", rangeText(*option), ")"});
            return fail(error);
        }
        given.push_back(option);
    }
    line.error = misplaced(line.settings, given);
    return line;
}

std::optional<Settings> settingsOrUsage(int argc, char** argv, std::ostream& err, Program program)
{
    // The program's name is skipped only if there is one, since subspan(1) of an empty span is not
    // allowed.
    const CommandLine line = readCommandLine(
        std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0), program);
    if (line.error.empty()) return line.settings;
    err << "willowtide: " << line.error << '\n' << usage(program);
    return std::nullopt;
}

std::string usage(Program program)
{
    const std::string lead = join({"usage: ", kProgram});
    const std::string indent(lead.size(), ' ');
    std::string text = lead;
    // The length of the current line so far, kept apart because text holds all the lines.
    std::size_t row = lead.size();
    for (const Option& o : kOptions) {
        if (!has(program, o)) continue;
        std::string item = join({" [", synopsis(o), "]"});
        // Each item brings its own leading blank, so wrapped items line up under the first. The
        // first four options fill 17 + 16 + 16 + 11 + 15 = 75 columns; " [--jobs J]" would make
        // 86, so it starts the second line.
        if (row + item.size() > kWidth) {
            text += join({"\n", indent});
            row = indent.size();
        }
        text += item;
        row += item.size();
    }
    text += '\n';
    return text;
}

std::string help(Program program)
{
    std::size_t column = 0;
    // Only the options this program has are measured, so the shorter list under ScriptsOnly gets a
    // narrower column.
    for (const Option& o : kOptions)
        if (has(program, o)) column = std::max(column, synopsis(o).size());
    std::string text = usage(program);
    text += program == Program::Game ? "\nWillowtide, a cricket career game. Without --script or "
                                       "--simulate it opens the\ngame's "
                                       "window.\n\n"
                                     : "\nWillowtide, a cricket career game: this program plays a "
                                       "script (--script) with\nno "
                                       "window, as willowtide --script does.\n\n";
    // Each option's help from its column on, wrapped between words (the
    // range kept whole) to fit a terminal; a line that goes on is indented
    // further.
    const std::size_t from = column + 4;
    for (const Option& o : kOptions) {
        if (!has(program, o)) continue;
        const std::string s = synopsis(o);
        // Two blanks, the synopsis and padding add up to exactly from. With a column of 17,
        // "--seed N" takes 2 + 8 + 11 = 21 characters.
        std::string line = join({"  ", s, std::string(column - s.size() + 2, ' ')});
        std::vector<std::string> words;
        for (std::size_t at = 0; at < o.help.size();) {
            std::size_t end = o.help.find(' ', at);
            if (end == std::string_view::npos) end = o.help.size();
            words.emplace_back(o.help.substr(at, end - at));
            at = end + 1;
        }
        if (o.range) words.push_back(join({"(", rangeText(o), ")"}));
        for (const std::string& word : words) {
            // The second condition keeps a word too long for the width from leaving a line of
            // nothing but indent before it; such a word just runs over.
            if (line.size() + 1 + word.size() > kWidth && line.size() > from + 2) {
                text += join({line, "\n"});
                line = std::string(from + 2, ' ');
            } else if (line.size() > from && line.back() != ' ') {
                line += ' ';
            }
            line += word;
        }
        text += join({line, "\n"});
    }
    text += "\nThe manual page willowtide(6) tells more.\n";
    return text;
}

// WT_VERSION must be a string literal, as the compiler joins it to the blank and the line end.
std::string versionText() { return join({kProgram, " " WT_VERSION "\n"}); }

}  // namespace wt
