#pragma once
// How the game's windows reach a screen reader beyond what Qt gives plain
// widgets: the start panel and the main screen as frames and every other
// screen as a dialog (not as "filler"), the pictures as pictures, and the
// record submission form's combo box named by its heading rather than by
// the text it holds.
class QComboBox;

namespace wt::accessible {

// Once for the program; every DesktopHost asks.
void install();

// A combo box a screen reader names by its accessible name (its heading);
// its text is read as its value.
void nameByLabel(QComboBox* combo);

}  // namespace wt::accessible
