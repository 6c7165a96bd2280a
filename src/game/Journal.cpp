/*
 * Compares two journal steps field by field and gives each step kind the short name that
 * Relay::take puts into its mismatch message.
 */
#include "game/Journal.h"

#include <cstring>

namespace wt {

bool Step::operator==(const Step& other) const
{
    // Control names are C strings and may be null. The same pointer, or null on both sides, is
    // equal at once; strcmp runs only when both are set, so null against a name is simply unequal.
    const bool sameControl = control.form == other.control.form &&
                             (control.name == other.control.name ||
                              (control.name && other.control.name &&
                               std::strcmp(control.name, other.control.name) == 0));
    return kind == other.kind && at == other.at && sameControl && text == other.text &&
           what == other.what && number == other.number;
}

const char* stepKindName(Step::Kind kind)
{
    switch (kind) {
    case Step::Kind::Click: return "click";
    case Step::Kind::Type: return "type";
    case Step::Kind::Close: return "close";
    case Step::Kind::Tick: return "tick";
    case Step::Kind::Seed: return "seed";
    case Step::Kind::Roll: return "roll";
    case Step::Kind::Ok: return "ok";
    case Step::Kind::Yes: return "yes";
    case Step::Kind::No: return "no";
    case Step::Kind::Text: return "text";
    case Step::Kind::Cancel: return "cancel";
    case Step::Kind::File: return "file";
    case Step::Kind::World: return "world";
    case Step::Kind::Quit: return "quit";
    case Step::Kind::Run: return "run";
    case Step::Kind::Mark: return "mark";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new kind has no name here.
    return "?";
}

}  // namespace wt
