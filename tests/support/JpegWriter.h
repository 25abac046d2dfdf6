#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <functional>

// Writes test JPEGs with libjpeg's compressor, in the variants the decoder
// must read: baseline, progressive, grayscale, Adobe CMYK, restart markers.
struct JpegShape
{
    enum class Colour { Rgb, Gray, Cmyk };

    int width = 40;
    int height = 30;
    Colour colour = Colour::Rgb;
    bool progressive = false;
    int restartRows = 0; // a restart marker every this many MCU rows; 0: none
    int quality = 90;
    // For a greyscale picture: progressive in this many scans, each a pass
    // over the whole picture (the DC, then single AC coefficients bit by
    // bit); 0: libjpeg's own scans.
    int scans = 0;
    // The picture; by default red on the left half, blue on the right.
    std::function<QRgb(int x, int y)> pixel = nullptr;
};

QByteArray jpegBytes(const JpegShape &shape);

// Writes bytes to path; false when it cannot.
bool writeFile(const QString &path, const QByteArray &bytes);

// The offsets of the height and width in a JPEG's start-of-frame marker, so a
// test can make the header claim another size; -1 when there is none.
qsizetype frameHeaderOffset(const QByteArray &jpeg);
void setClaimedSize(QByteArray &jpeg, int width, int height);
