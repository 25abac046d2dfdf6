#pragma once

#include "LoadedPicture.h"

#include <cstdio>

namespace pictures {

// JPEG pictures, decoded by libjpeg at the smallest of its DCT scales (1/8,
// 1/4, 1/2, 1) that still covers the size `drawn` asks for; without `drawn`
// at full size. A file that cannot be opened fails with openFailure(path); a
// fatal decoder error with "JPEG-Fehlernr. %d" and libjpeg's message code;
// so does a file whose scans would take far more work than a real photograph
// of its size (libjpeg's code for bad progression parameters).
// A body that ends early is not fatal: what was decoded shows, the rest is
// grey, as in other viewers.
LoadedPicture loadJpeg(const QString &path, const DrawnSize &drawn = {});

// The same from an open file (the fuzz target feeds it from memory), read
// from its current position; the file must allow seeking, or its scans are
// only counted while decoding. The caller keeps and closes the file.
LoadedPicture decodeJpeg(std::FILE *file, const DrawnSize &drawn = {});

QString jpegFailure(int code);

} // namespace pictures
