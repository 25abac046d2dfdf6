#include "PictureBox.h"

#include "Dialogs.h"
#include "ImageControl.h"
#include "PictureLoader.h"

#include <QApplication>

namespace {

// Warnings open over the window that shows the picture; the viewer's own
// control is filled while the viewer is still hidden.
QWidget *warningParent(const ImageControl &image)
{
    QWidget *window = image.window();
    return window->isVisible() ? window : QApplication::activeWindow();
}

} // namespace

bool fit2image(pictures::PictureLoader &pictures, Dialogs &dialogs, const QString &path, ImageControl &image,
               QSize box, bool enlarge)
{
    image.clearPicture();
    const pictures::BoxedPicture picture = pictures.load(path, box, enlarge, image.devicePixelRatioF());
    if (!picture.failure.isEmpty()) {
        dialogs.warning(warningParent(image), picture.failure);
        return false;
    }
    if (!picture.hasPicture())
        return false;
    image.showPicture(picture);
    return true;
}
