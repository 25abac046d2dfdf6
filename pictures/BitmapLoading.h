#pragma once

#include "LoadedPicture.h"

class QIODevice;

namespace pictures {

// Windows bitmaps, read by Qt's own bitmap reader. A file that cannot be
// opened fails with openFailure(path); anything the reader refuses, a
// header claiming more than kMaxDecodedBytes, or a file shorter than the
// pixel data its header promises, with "Bitmap ist ungültig".
LoadedPicture loadBitmap(const QString &path);

// The same from an open device (the fuzz target feeds it from memory).
LoadedPicture decodeBitmap(QIODevice &device);

} // namespace pictures
