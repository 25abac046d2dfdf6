#pragma once

class QWidget;

// Places a top-level window in the middle of the primary screen's work area,
// as the program's forms open.
void centreOnDesktop(QWidget &window);
