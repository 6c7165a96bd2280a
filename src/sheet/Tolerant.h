#pragma once
// The error-tolerant style of NEXT MATCH, TRAINING, BAT, PHYSIO and RECORDS:
//  - a statement that fails is abandoned and the handler goes on with the
//    next; what it would have assigned is not assigned;
//  - working values start at 0 or empty on every run (the handler's locals);
//  - a test whose condition fails counts as passed.
// Only the game's own errors are caught; a host abort passes straight through.
#include "sheet/Errors.h"

namespace wt {

class Tolerant {
public:
    template <class F>
    void step(F&& statement)
    {
        try {
            statement();
        } catch (const GameError&) {
        }
    }

    // The value of a condition, or true when it cannot be evaluated.
    template <class P>
    bool test(P&& condition)
    {
        try {
            return static_cast<bool>(condition());
        } catch (const GameError&) {
            return true;
        }
    }
};

}  // namespace wt
