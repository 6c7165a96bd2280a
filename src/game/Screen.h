#pragma once
// A screen of the game: its caption, its named elements, its commands and
// timers, its set-up (run when its first showing creates it) and what
// closing it through the window's own close control leaves behind (a fresh
// screen at the next showing).
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Element.h"
#include "game/Forms.h"
#include "game/Timers.h"
#include "sheet/Field.h"

namespace wt {

class Game;

class Screen {
public:
    Screen(FormId id, std::string caption) : id_(id), caption_(std::move(caption))
    {
        elements_.reserve(64);  // room for most screens without moving an element
    }
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    FormId id() const { return id_; }
    const std::string& caption() const { return caption_; }
    const std::vector<Element>& elements() const { return elements_; }
    Element* element(std::string_view name);
    Element& elementAt(std::size_t i) { return elements_[i]; }  // in elements()
    const Element* element(std::string_view name) const;
    // The screen's timers in the order it declares them.
    const std::vector<TimerDef>& timers() const { return timers_; }

    // Runs once when the first showing creates the screen.
    virtual void setUp(Game&) {}
    // The screen was discarded: back to what a new one holds.
    virtual void discard() {}

    // What pressing a declared command or clickable label does, for a
    // screen whose handlers live in other folders (the composition root
    // binds them). Naming something the screen does not have is a
    // programming error: std::logic_error.
    void bind(std::string_view name, Handler handler);
    // Adds a timer under its name (the main screen takes its rules' timers
    // from the composition root).
    void addTimer(TimerDef timer);

protected:
    // A text of the screen's own (a label's, a box's). It counts its changes
    // into the game's change counter from the moment the screen is
    // installed: no field of a screen can count anywhere else.
    Field& field(std::string initial);

    Element& add(Element e);
    // A command under its name, showing its caption and tooltip.
    Element& addCommand(const CommandRow& row, Handler onClick = {});
    void addCommands(std::span<const CommandRow> rows);
    // Commands of the screen's menu bar, in the order the menus list them.
    void addMenuItems(std::span<const MenuRow> rows);

private:
    friend class Game;
    // Installed: the screen's fields count into the game's counter.
    void attach(std::uint64_t* changes);

    FormId id_;
    std::string caption_;
    // The rules and the hosts name elements on every call, so names are
    // looked up by hash rather than along the list: an open table of
    // element numbers plus one (0 is a free slot), at most half full.
    std::size_t slotOf(std::string_view name) const;
    void index(std::size_t element);

    std::vector<Element> elements_;
    std::vector<std::uint32_t> slots_;
    std::deque<Command> commands_;  // elements point here; a deque never moves them
    std::uint64_t unattached_ = 0;  // what the fields count into before install
    std::deque<Field> fields_;      // the same for the fields
    std::vector<TimerDef> timers_;
};

}  // namespace wt
