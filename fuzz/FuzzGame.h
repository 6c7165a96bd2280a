#pragma once
// What the fuzz targets share: a whole game on a disk in memory, with the
// tests' recording host, and a way to stop at the first broken promise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/MemoryDisk.h"
#include "support/TestGame.h"

namespace wt::fuzz {

// A promise the game broke: said on standard error, then abort, so libFuzzer
// keeps the input that did it.
[[noreturn]] inline void broken(const std::string& what)
{
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

inline void require(bool ok, const std::string& what)
{
    if (!ok) broken(what);
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A game whose disk is in memory and whose main screen is shown.
struct FuzzGame {
    test::MemoryDisk disk;
    test::TestGame t{Services{.files = &disk}};
    FuzzGame() { t.begin(); }
};

}  // namespace wt::fuzz
