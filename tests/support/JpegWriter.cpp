#include "JpegWriter.h"

#include <QFile>

#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

QRgb halves(const JpegShape &shape, int x)
{
    return x < shape.width / 2 ? qRgb(220, 30, 30) : qRgb(30, 30, 220);
}

// A script libjpeg accepts: each AC coefficient first sent without its low
// seven bits, then refined one bit a scan. 63 x 8 + 1 scans at most.
std::vector<jpeg_scan_info> passesScript(int scans)
{
    std::vector<jpeg_scan_info> script;
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) {
        for (int bit = 7; bit >= 0; --bit) {
            if (int(script.size()) == scans)
                return script;
            script.push_back({1, {0}, k, k, bit == 7 ? 0 : bit + 1, bit});
        }
    }
    return script;
}

} // namespace

QByteArray jpegBytes(const JpegShape &shape)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The default handler prints and exits: a writer fault ends the test run.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(shape.width);
    info.image_height = JDIMENSION(shape.height);
    int components = 3;
    switch (shape.colour) {
    case JpegShape::Colour::Rgb:
        info.in_color_space = JCS_RGB;
        break;
    case JpegShape::Colour::Gray:
        info.in_color_space = JCS_GRAYSCALE;
        components = 1;
        break;
    case JpegShape::Colour::Cmyk:
        info.in_color_space = JCS_CMYK;
        components = 4;
        break;
    }
    info.input_components = components;
    jpeg_set_defaults(&info);
    if (shape.colour == JpegShape::Colour::Cmyk)
        jpeg_set_colorspace(&info, JCS_CMYK); // writes Adobe's marker
    jpeg_set_quality(&info, shape.quality, TRUE);
    if (shape.progressive)
        jpeg_simple_progression(&info);
    const std::vector<jpeg_scan_info> script = passesScript(shape.scans);
    if (shape.scans > 0) {
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    info.restart_in_rows = shape.restartRows;
    jpeg_start_compress(&info, TRUE);

    std::vector<JSAMPLE> row(std::size_t(shape.width) * std::size_t(components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < shape.width; ++x) {
            const QRgb rgb = shape.pixel ? shape.pixel(x, y) : halves(shape, x);
            JSAMPLE *out = &row[std::size_t(x) * std::size_t(components)];
            if (shape.colour == JpegShape::Colour::Gray) {
                out[0] = JSAMPLE(qGray(rgb));
            } else if (shape.colour == JpegShape::Colour::Cmyk) {
                // Adobe stores inks inverted: C' = 255 - C = R, and K' = 255 for no black.
                out[0] = JSAMPLE(qRed(rgb));
                out[1] = JSAMPLE(qGreen(rgb));
                out[2] = JSAMPLE(qBlue(rgb));
                out[3] = 255;
            } else {
                out[0] = JSAMPLE(qRed(rgb));
                out[1] = JSAMPLE(qGreen(rgb));
                out[2] = JSAMPLE(qBlue(rgb));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

qsizetype frameHeaderOffset(const QByteArray &jpeg)
{
    // Markers SOF0 to SOF2; the height follows the length and precision.
    for (qsizetype i = 2; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2)
            return i + 5;
    }
    return -1;
}

void setClaimedSize(QByteArray &jpeg, int width, int height)
{
    const qsizetype at = frameHeaderOffset(jpeg);
    jpeg[at] = char(height >> 8);
    jpeg[at + 1] = char(height & 0xFF);
    jpeg[at + 2] = char(width >> 8);
    jpeg[at + 3] = char(width & 0xFF);
}
