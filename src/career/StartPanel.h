#pragma once
// The game's face: the title picture, BEGIN, the notice and the web address.
#include <cstdint>

#include "game/Screen.h"
#include "sheet/Field.h"

namespace wt {

class StartPanel : public Screen {
public:
    explicit StartPanel(std::uint64_t* changes);

    static constexpr Control kBegin{FormId::StartPanel, "Command4"};
    static constexpr const char* kPicture = "Image1";
    static constexpr const char* kNoticeBox = "Text1";
    static constexpr const char* kAddressLabel = "Label1";

    static const char* const kNotice;  // four lines, each ended by CR LF
    static const char* const kWebAddress;

    Field notice;
    Field webAddress;
};

}  // namespace wt
