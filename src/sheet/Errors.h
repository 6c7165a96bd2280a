#pragma once
#include <stdexcept>
#include <string>

namespace wt {

// A failure the game's own rules can meet: a field that its reading cannot
// read, 16-bit arithmetic that leaves its range, a division by zero.
// Error-tolerant handlers skip the failing statement; every other handler or
// timer rule is abandoned at that point by the game's dispatcher, so no text
// in a field can ever take the program down.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadFailure : public GameError {
public:
    using GameError::GameError;
};

class Overflow : public GameError {
public:
    using GameError::GameError;
};

// Raised by a host that cannot go on (a scripted run whose script is wrong or
// has ended). Deliberately not a GameError: nothing in the game swallows it.
class HostAbort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace wt
