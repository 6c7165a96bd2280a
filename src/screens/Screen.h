#pragma once
// A screen of the game: its caption, its named elements, its set-up (run when
// its first showing creates it) and what closing it through the window's own
// close control leaves behind (a fresh screen at the next showing).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screens/Element.h"
#include "screens/Forms.h"

namespace wt {

class Game;

class Screen {
public:
    Screen(FormId id, std::string caption) : id_(id), caption_(std::move(caption)) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    FormId id() const { return id_; }
    const std::string& caption() const { return caption_; }
    const std::vector<Element>& elements() const { return elements_; }
    Element* element(std::string_view name);
    const Element* element(std::string_view name) const;

    // Runs once when the first showing creates the screen.
    virtual void setUp(Game&) {}
    // The screen was discarded: back to what a new one holds.
    virtual void discard() {}

protected:
    Element& add(Element e)
    {
        elements_.push_back(std::move(e));
        return elements_.back();
    }
    // A command under its name, showing its caption and tooltip.
    Element& addCommand(std::string name, Command& command, std::function<void(Game&)> onClick);
    // The screen's own timers, each under its name.
    void addTimers();

private:
    FormId id_;
    std::string caption_;
    std::vector<Element> elements_;
};

}  // namespace wt
