#pragma once
#include "screens/Screen.h"
#include "sheet/Field.h"

namespace wt {

// The game's face: the title picture, BEGIN, the notice and the web address.
class StartPanel : public Screen {
public:
    explicit StartPanel(std::uint64_t* changes);

    static const char* const kNotice;      // four lines, each ended by CR LF
    static const char* const kWebAddress;

    Command begin{"BEGIN", "Begin Career!"};
    Field notice;
    Field webAddress;
};

// BEGIN: the first time creates the main screen with a new career; later it
// shows the same player again.
void begin(Game& game);

}  // namespace wt
