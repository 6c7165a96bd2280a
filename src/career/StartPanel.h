#pragma once
// The game's face: the title picture, BEGIN, the notice and the web address;
// CONTINUE while a kept career waits, NEW CAREER once a career has ended.
#include <cstdint>

#include "game/Screen.h"
#include "sheet/Field.h"

namespace wt {

class StartPanel : public Screen {
public:
    StartPanel();

    static constexpr Control kBegin{FormId::StartPanel, "Command4"};
    // Offered only at times (see Command::visible): CONTINUE while a career
    // kept from an earlier run waits, NEW CAREER once this one has ended.
    static constexpr Control kContinue{FormId::StartPanel, "Continue"};
    static constexpr Control kNewCareer{FormId::StartPanel, "NewCareer"};
    // PREVIOUS CAREER: offered once BEGIN has replaced a kept career, to
    // take the replaced one up again.
    static constexpr Control kPrevious{FormId::StartPanel, "Previous"};
    static constexpr Control kPicture{FormId::StartPanel, "Image1"};
    static constexpr Control kNoticeBox{FormId::StartPanel, "Text1"};
    static constexpr Control kAddressLabel{FormId::StartPanel, "Label1"};

    static const char* const kNotice;  // four lines, each ended by CR LF
    static const char* const kWebAddress;

    // BEGIN: the first time creates the main screen with a new career; later
    // it shows the same player again.
    static void begin(Game& game);

    Field& notice;
    Field& webAddress;
};

}  // namespace wt
