#include "PictureBox.h"

#include "ImageControl.h"
#include "PictureLoader.h"

#include <QApplication>

FittedPicture fit2image(pictures::PictureLoader &pictures, const QString &path, ImageControl &image,
                        QSize box, bool enlarge)
{
    image.clearPicture();
    const pictures::BoxedPicture picture = pictures.load(path, box, enlarge, image.devicePixelRatioF());
    if (!picture.failure.isEmpty())
        return {false, picture.failure};
    if (!picture.hasPicture())
        return {};
    image.showPicture(picture);
    return {true, {}};
}

QWidget *warningParent(const ImageControl &image)
{
    QWidget *window = image.window();
    return window->isVisible() ? window : QApplication::activeWindow();
}
