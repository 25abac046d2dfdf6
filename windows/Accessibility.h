#pragma once

class ImageControl;
class QString;
class QWidget;

namespace Ui {
class TMainform;
class Tloesung;
class Tpicview;
class Tdicedit;
} // namespace Ui

// How the windows read to a screen reader and a keyboard user, beyond what
// their forms say: names for controls that show no text of their own,
// numbers read with their captions, and the picture boxes in the keyboard
// order. Each window's constructor calls its function once, after its
// controls are made.
namespace accessibility {

void describe(QWidget &window, Ui::TMainform &ui);
void describe(Ui::Tloesung &ui);
void describe(Ui::Tpicview &ui);
void describe(Ui::Tdicedit &ui);

// The viewer's picture is named after the file it shows.
void nameViewerPicture(ImageControl &picture, const QString &path);

} // namespace accessibility
