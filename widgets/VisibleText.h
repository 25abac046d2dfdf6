#pragma once

class QLabel;
class QLineEdit;
class QString;

// Showing texts in the room their controls have, the way the program's forms
// expect.

// A fixed note that must stay readable in its box whatever the desktop's
// font: sized to its text, with the font made smaller (down to 6 point)
// while the text is wider than maxWidth.
void autoSizeWithin(QLabel &label, int maxWidth);

// The beginning of a one-line text, as much as a room `room` pixels wide can
// show: a drawn character takes at least a pixel, so what lies further would
// fall beyond the edge anyway. Laying out just this part keeps a field of
// megabytes as quick to show as a short one (zero-width marks in great number
// merely end the shown part early). A surrogate pair is never split.
QString visiblePart(const QString &text, int room);

// Fills a text field so that it shows the beginning of its text: the cursor
// stands at the start, where the user reads on from.
void showFromStart(QLineEdit &field, const QString &text);
