#pragma once
// A text file named on the command line (a script, a strategy, a scenario
// to simulate): read whole, within a bound, before anything is played, or
// refused with what is wrong with it. Unlike the files the game opens while
// it runs, it may be a named pipe or standard input: the person typing the
// command is there to feed it.
#include <cstddef>
#include <optional>
#include <string>

namespace wt {

// The most such a file may hold: no script, strategy or scenario comes
// anywhere near it (a career written as a script at the longest cap is a
// few megabytes).
inline constexpr std::size_t kLargestTextFile = std::size_t{64} << 20;

// The whole text of `path` ("-": standard input), or nullopt with why not
// in `error`: it cannot be opened (the system's reason), it is a folder, it
// is empty, it is larger than `limit` bytes, or it holds a NUL byte (no
// text file does). Reading stops at the first fault, so /dev/zero is
// refused at once.
std::optional<std::string> readTextFile(const std::string& path, std::string& error,
                                        std::size_t limit = kLargestTextFile);

}  // namespace wt
