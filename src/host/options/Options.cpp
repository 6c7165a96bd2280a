#include "host/options/Options.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <ostream>

#ifndef WT_VERSION
#error "WT_VERSION comes from the build: the project's version"
#endif

namespace wt {
namespace {

constexpr std::string_view kProgram = "willowtide";
constexpr std::size_t kWidth = 79;

bool readWhole(std::string_view text, std::optional<std::uint64_t>& out)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end) return false;
    out = value;
    return true;
}

bool setFile(std::optional<std::string>& out, std::string_view file)
{
    if (file.empty()) return false;
    out = std::string(file);
    return true;
}

// The options that only mean something beside --simulate, and the one that
// only means something beside --career.
std::string misplaced(const Settings& s)
{
    if (s.script && s.simulate) return "--script and --simulate cannot go together";
    if (!s.simulate) {
        const std::pair<bool, std::string_view> only[] = {
            {s.jobs.has_value(), "--jobs"},         {s.gap.has_value(), "--gap"},
            {s.cap.has_value(), "--cap"},           {s.strategy.has_value(), "--strategy"},
            {s.scenario.has_value(), "--scenario"}, {s.json, "--json"},
            {s.career.has_value(), "--career"},     {s.scriptOut.has_value(), "--script-out"},
        };
        for (const auto& [given, name] : only)
            if (given) return std::string("option '") + std::string(name) + "' needs --simulate";
    }
    if (s.scriptOut && !s.career) return "option '--script-out' needs --career";
    return {};
}

constexpr Option kOptions[] = {
    {"--script", "FILE", "play the script FILE with no window ('-': standard input)",
     [](Settings& s, std::string_view file) {
         if (file.empty()) return false;
         s.script = std::string(file);
         return true;
     }},
    {"--seed", "N", "seed the chance source with the whole number N",
     [](Settings& s, std::string_view n) { return readWhole(n, s.seed); }},
    {"--simulate", "N", "play N careers with no window and report how they went",
     [](Settings& s, std::string_view n) { return readWhole(n, s.simulate); }, true},
    {"--jobs", "J", "with --simulate: play J careers at once (default: one a core)",
     [](Settings& s, std::string_view n) { return readWhole(n, s.jobs) && *s.jobs > 0; }, true},
    {"--gap", "MS", "with --simulate: virtual milliseconds between presses (default 3000)",
     [](Settings& s, std::string_view n) { return readWhole(n, s.gap); }, true},
    {"--cap", "DAYS", "with --simulate: match days before a career is stopped (default 2000)",
     [](Settings& s, std::string_view n) { return readWhole(n, s.cap); }, true},
    {"--strategy", "FILE", "with --simulate: the steps run before every press",
     [](Settings& s, std::string_view file) { return setFile(s.strategy, file); }, true},
    {"--scenario", "FILE", "with --simulate: load the scenario FILE at the start",
     [](Settings& s, std::string_view file) { return setFile(s.scenario, file); }, true},
    {"--json", "", "with --simulate: write the report as JSON",
     [](Settings& s, std::string_view) { return s.json = true; }, true},
    {"--career", "K", "with --simulate: play career K alone (0 is the first)",
     [](Settings& s, std::string_view n) { return readWhole(n, s.career); }, true},
    {"--script-out", "FILE", "with --career: write the career as a script to FILE",
     [](Settings& s, std::string_view file) { return setFile(s.scriptOut, file); }, true},
    {"--help", "", "print this help and exit",
     [](Settings& s, std::string_view) { return s.help = true; }},
    {"--version", "", "print the name and version and exit",
     [](Settings& s, std::string_view) { return s.version = true; }},
};

bool has(Program program, const Option& o) { return program == Program::Game || !o.simulation; }

const Option* find(std::string_view name, Program program)
{
    auto it = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const Option& o) {
        return o.name == name && has(program, o);
    });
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

std::string synopsis(const Option& o)
{
    return o.argument.empty() ? std::string(o.name) : join({o.name, " ", o.argument});
}

}  // namespace

std::span<const Option> options() { return kOptions; }

CommandLine readCommandLine(std::span<const char* const> words, Program program)
{
    CommandLine line;
    auto fail = [&](std::string error) {
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word == "--") {
            if (i + 1 < words.size())
                return fail(join({"unexpected argument '", words[i + 1], "'"}));
            break;
        }
        if (!word.starts_with('-') || word == "-") {
            return fail(join({"unexpected argument '", word, "'"}));
        }
        std::string_view name = word.substr(0, word.find('='));
        const Option* option = find(name, program);
        if (!option) return fail(join({"unrecognized option '", name, "'"}));
        std::optional<std::string_view> argument;
        if (name.size() < word.size()) argument = word.substr(name.size() + 1);
        if (option->argument.empty()) {
            if (argument) return fail(join({"option '", name, "' doesn't allow an argument"}));
        } else if (!argument) {
            if (i + 1 == words.size()) {
                return fail(join({"option '", name, "' requires an argument"}));
            }
            argument = words[++i];
        }
        std::string_view value = argument.value_or("");
        if (!option->apply(line.settings, value)) {
            return fail(join({"invalid argument '", value, "' for '", name, "'"}));
        }
    }
    line.error = misplaced(line.settings);
    return line;
}

std::optional<Settings> settingsOrUsage(int argc, char** argv, std::ostream& err, Program program)
{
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
    std::size_t row = lead.size();
    for (const Option& o : kOptions) {
        if (!has(program, o)) continue;
        std::string item = join({" [", synopsis(o), "]"});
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
    for (const Option& o : kOptions)
        if (has(program, o)) column = std::max(column, synopsis(o).size());
    std::string text = usage(program);
    text += program == Program::Game
                ? "\nWillowtide, a cricket career game. Without --script or --simulate it opens the\ngame's "
                  "window.\n\n"
                : "\nWillowtide, a cricket career game: this program plays a script (--script) with\nno "
                  "window, as willowtide --script does.\n\n";
    for (const Option& o : kOptions) {
        if (!has(program, o)) continue;
        std::string s = synopsis(o);
        text += join({"  ", s, std::string(column - s.size() + 2, ' '), o.help, "\n"});
    }
    text += "\nThe manual page willowtide(6) tells more.\n";
    return text;
}

std::string versionText() { return join({kProgram, " " WT_VERSION "\n"}); }

}  // namespace wt
