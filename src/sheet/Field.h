#pragma once
// One text element of a screen: a label, a text box, a hidden field. Every
// write that changes the text moves the game's change counter, which lets a
// host skip the rules that only react to changes while nothing changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

std::optional<double> parseNumber(std::string_view text);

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
            numberRead_ = false;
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

    // The text read as a number (parseNumber), kept until the text changes:
    // the rules read the same fields many times between two changes.
    const std::optional<double>& number() const
    {
        if (!numberRead_) {
            number_ = parseNumber(text_);
            numberRead_ = true;
        }
        return number_;
    }

private:
    std::uint64_t* changes_;
    std::string text_;
    mutable std::optional<double> number_;
    mutable bool numberRead_ = false;
};

}  // namespace wt
