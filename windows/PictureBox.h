#pragma once

#include <QSize>

class Dialogs;
class ImageControl;
class QString;

namespace pictures {
class PictureLoader;
}

// The small picture boxes of the quiz, the solution window and the editor.
inline constexpr QSize kPictureBox(160, 160);

// Shows the picture at path in image, fitted into a box of `box` (width,
// height) and, with enlarge, doubled while twice its size still fits: every
// picture of every window is shown this way. Without a picture name the
// control is only cleared; a picture that cannot be shown is reported as a
// warning, and the control stays empty and keeps its size. True when a
// picture is shown.
bool fit2image(pictures::PictureLoader &pictures, Dialogs &dialogs, const QString &path, ImageControl &image,
               QSize box, bool enlarge);
