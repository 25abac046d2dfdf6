#pragma once

#include <QSize>
#include <QString>

class ImageControl;
class QWidget;

namespace pictures {
class PictureLoader;
}

// The small picture boxes of the quiz, the solution window and the editor.
inline constexpr QSize kPictureBox(160, 160);

// What fit2image did: whether a picture is shown, and the warning the window
// shows when the picture cannot be.
struct FittedPicture
{
    bool shown = false;
    QString warning;
};

// Shows the picture at path in image, fitted into a box of `box` (width,
// height) and, with enlarge, doubled while twice its size still fits: every
// picture of every window is shown this way. Without a picture name the
// control is only cleared; a picture that cannot be shown gives the warning
// to show, and the control stays empty and keeps its size.
FittedPicture fit2image(pictures::PictureLoader &pictures, const QString &path, ImageControl &image,
                        QSize box, bool enlarge);

// The window a warning about the picture of `image` opens over: the window
// that shows it, or, while that is still hidden (a window filled before it
// opens), the active one.
QWidget *warningParent(const ImageControl &image);
