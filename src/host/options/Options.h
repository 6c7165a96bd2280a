#pragma once
// The program's command line: one table of options, read whole before
// anything else happens. Adding an option is one row of the table, a field
// of Settings and its handling where the program starts.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wt {

// What the command line asks for.
struct Settings {
    bool help = false;
    bool version = false;
    std::optional<std::string> script{};  // a file, or "-" for standard input
    std::optional<std::uint64_t> seed{};
    // --simulate N and what goes with it.
    std::optional<std::uint64_t> simulate{};
    std::optional<std::uint64_t> jobs{};
    std::optional<std::uint64_t> gap{};
    std::optional<std::uint64_t> cap{};
    std::optional<std::string> strategy{};
    std::optional<std::string> scenario{};
    bool json = false;
    std::optional<std::uint64_t> career{};
    std::optional<std::string> scriptOut{};
};

// One option: its name, the name of its argument (empty for a switch), one
// line of help, and how it sets its field (false: the argument is not one).
struct Option {
    std::string_view name;
    std::string_view argument;
    std::string_view help;
    bool (*apply)(Settings& settings, std::string_view argument);
    bool simulation = false;  // --simulate and the options that go with it
};

// Which program reads the command line: willowtide has every option; the
// scripted player under node (willowtide-script.js) plays scripts only and
// knows nothing of --simulate.
enum class Program { Game, ScriptsOnly };

std::span<const Option> options();

// The command line read: the settings, or one line naming what was wrong.
struct CommandLine {
    Settings settings;
    std::string error;  // empty when every word was understood
};

// Reads the words after the program's name. "--name value" and
// "--name=value" both give an option its argument; "--" ends the options.
CommandLine readCommandLine(std::span<const char* const> words, Program program = Program::Game);

// The settings of a program's own command line (argv as main gets it), or,
// when a word is not understood, nullopt after saying so and the usage on
// `err`: the program then ends with status 2.
std::optional<Settings> settingsOrUsage(int argc, char** argv, std::ostream& err,
                                       Program program = Program::Game);

// "usage: willowtide [--script FILE] ...", wrapped to fit a terminal.
std::string usage(Program program = Program::Game);
// The usage, what the program is, and every option it has on a line of its
// own.
std::string help(Program program = Program::Game);
// The program's name and version.
std::string versionText();

}  // namespace wt
