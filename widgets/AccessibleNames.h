#pragma once

class QAbstractButton;
class QLabel;
class QString;
class QWidget;

// What screen readers hear of controls whose meaning Qt cannot see: each call
// gives the control an accessible object of its own in place of Qt's. Call
// them once, after the window's controls have been made.
namespace accessibility {

// A label that shows a value beside its caption ("richtig:" and "3") is read
// with it, "richtig: 3", whatever value it shows later, and is labelled by
// the caption.
void readWithCaption(QLabel &value, QLabel &caption);

// A radio button or check box whose caption the program may leave empty: it
// is read as `name` while its caption is empty, and by its caption otherwise.
// Without this a screen reader names it after its group.
void nameWhenUncaptioned(QAbstractButton &button, const QString &name);

// A plain widget used as a top-level window is read as a window with its
// title rather than as an anonymous filler.
void readAsWindow(QWidget &window);

} // namespace accessibility
