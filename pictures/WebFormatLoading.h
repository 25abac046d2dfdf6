#pragma once

#include "LoadedPicture.h"

#include <QByteArray>

class QIODevice;

namespace pictures {

// "Bild ist ungültig oder zu groß!"
QString invalidOrTooLarge();

// PNG, GIF and WebP pictures, the formats of phones, screenshots and the web,
// read by Qt's readers for the format the extension names ("png", "gif",
// "webp"; WebP by the image format plugins). A file that cannot be opened
// fails with openFailure(path); anything the reader refuses, and a header
// claiming more than kMaxDecodedBytes, with invalidOrTooLarge(), before
// anything of that size is allocated. Animations show their first frame.
LoadedPicture loadWebFormat(const QString &path, const QByteArray &format);

// The same from an open device.
LoadedPicture decodeWebFormat(QIODevice &device, const QByteArray &format);

} // namespace pictures
