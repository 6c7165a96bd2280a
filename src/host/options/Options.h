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

#include "sim/SimulationSettings.h"

namespace wt {

// What the command line asks for.
struct Settings {
    bool help = false;
    bool version = false;
    std::optional<std::string> script{};  // a file, or "-" for standard input
    std::optional<std::string> replay{};  // a kept career or its journal
    std::optional<std::uint64_t> seed{};
    bool simulate = false;  // --simulate N: `simulation` says what to play
    SimulationSettings simulation{};
};

// The whole numbers an option takes, from `least` to `most`, and the value
// it has when it is not given.
struct Range {
    std::uint64_t least = 0;
    std::uint64_t most = 0;
    std::optional<std::uint64_t> byDefault{};
    // In place of the numbers, when the range depends on another option.
    std::string_view said{};
    // The default, when it is no one number.
    std::string_view byDefaultSaid{};
};

// One option: its name, the name of its argument (empty for a switch), one
// line of help, and how it sets its field. An option with a range takes a
// whole number within it (`number` sets it); any other takes its argument
// as it stands (`apply`; false: the argument is not one). `needs` names the
// option without which it means nothing.
struct Option {
    std::string_view name{};
    std::string_view argument{};
    std::string_view help{};
    std::optional<Range> range{};
    void (*number)(Settings& settings, std::uint64_t value) = nullptr;
    bool (*apply)(Settings& settings, std::string_view argument) = nullptr;
    std::string_view needs{};
};

// Which program reads the command line: willowtide has every option; the
// scripted player under node (willowtide-script.js) plays scripts only and
// knows nothing of --simulate.
enum class Program { Game, ScriptsOnly };

std::span<const Option> options();

// "0 to 3600000, default 3000": an option's range as --help and the manual
// page say it; empty for an option that takes no number.
std::string rangeText(const Option& option);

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
// The usage, what the program is, and every option on a line of its own.
std::string help(Program program = Program::Game);
// The program's name and version.
std::string versionText();

}  // namespace wt
