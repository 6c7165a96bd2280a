#pragma once
// One text element of a screen: a label, a text box, a hidden field. Every
// write that changes the text moves the game's change counter, which lets a
// host skip the rules that only react to changes while nothing changes.
#include <cstdint>
#include <string>
#include <string_view>

namespace wt {

class Field {
public:
    Field(std::uint64_t* changes, std::string initial)
        : changes_(changes), text_(std::move(initial))
    {
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Field& operator=(std::string text)
    {
        if (text != text_) {
            text_ = std::move(text);
            ++*changes_;
        }
        return *this;
    }
    Field& operator=(const char* text) { return *this = std::string(text); }
    Field& operator=(std::string_view text) { return *this = std::string(text); }

    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    bool operator==(std::string_view other) const { return text_ == other; }

private:
    std::uint64_t* changes_;
    std::string text_;
};

}  // namespace wt
