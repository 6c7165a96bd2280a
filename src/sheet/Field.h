#pragma once
// One text element of a screen: a label, a text box, a hidden field. Every
// write that changes the text moves the game's change counter, which lets a
// host skip the rules that only react to changes while nothing changes.
//
// The rules mostly write whole numbers and read them back as numbers, many
// times a match day. A field written with a whole number keeps the number and
// spells its digits only when someone reads the text; the text read is the
// one the formats write, and the counter moves exactly when that text would
// have changed.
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
        classify();
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // The counter its changes move from now on (a screen's fields count into
    // the game's once the screen is installed).
    void countInto(std::uint64_t* changes) { changes_ = changes; }

    Field& operator=(std::string text)
    {
        if (text != this->text()) {
            text_ = std::move(text);
            classify();
            ++*changes_;
        }
        return *this;
    }
    Field& operator=(std::string_view text)
    {
        if (text != this->text()) replace(text);
        return *this;
    }
    Field& operator=(const char* text) { return *this = std::string_view(text); }

    // The same as assigning formatInt(n), formatDouble(x) and formatSingle(x),
    // without the text when the value is whole.
    void setInt(std::int64_t n);
    void setDouble(double x);
    void setSingle(double x);

    const std::string& text() const
    {
        if (spell_) spell();
        return text_;
    }
    operator const std::string&() const { return text(); }
    operator std::string_view() const { return text(); }
    bool operator==(std::string_view other) const { return text() == other; }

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
    // The text becomes the digits of w (less than 10^15 either side, where
    // every format writes a whole value in plain digits). A text that is not
    // such digits differs from them whatever w is.
    void setWhole(std::int64_t w)
    {
        if (whole_ && w == wholeValue_) return;
        whole_ = true;
        wholeValue_ = w;
        number_ = static_cast<double>(w);
        numberRead_ = true;
        spell_ = true;
        ++*changes_;
    }
    void replace(std::string_view text);
    // Notes whether a new text is the plain digits of a whole number.
    void classify();
    void spell() const;

    std::uint64_t* changes_;
    mutable std::string text_;  // stale while spell_ is set
    mutable std::optional<double> number_;
    mutable bool numberRead_ = false;
    mutable bool spell_ = false;
    bool whole_ = false;  // the text is the digits of wholeValue_, number_ its value
    std::int64_t wholeValue_ = 0;
};

}  // namespace wt
