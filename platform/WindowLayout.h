#pragma once

class QLabel;
class QWidget;

// Placing windows and sizing labels the way the program's forms expect.
namespace platform {

// Places a top-level window in the middle of the primary screen's work area.
void centreOnDesktop(QWidget &window);

// A label as wide and high as its text needs, from its top left corner: the
// labels of the windows size themselves to their text.
void autoSize(QLabel &label);

// A fixed note that must stay readable in its box whatever the desktop's
// font: sized to its text, with the font made smaller (down to 6 point)
// while the text is wider than maxWidth.
void autoSizeWithin(QLabel &label, int maxWidth);

} // namespace platform
