#pragma once

#include <QByteArray>
#include <QtEndian>

// Picture files made byte by byte: headers that claim more than they hold,
// and a GIF, which Qt cannot write.
namespace crafted {

inline QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return be32(quint32(data.size())) + typed + be32(crc32(typed));
}

// A PNG whose header claims width x height grey pixels, with `inflated` zero
// bytes of compressed pixel data: whatever the header says, its file is small.
inline QByteArray pngClaiming(quint32 width, quint32 height, int inflated)
{
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    // qCompress puts the length before the zlib stream a PNG holds.
    const QByteArray pixels = qCompress(QByteArray(inflated, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", {});
}

// A GIF of one pixel on a logical screen of width x height.
inline QByteArray gifWithScreen(quint16 width, quint16 height)
{
    return QByteArray("GIF89a") + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) +
           QByteArray("\x00\x00\x00\xff\xff\xff", 6) + QByteArray("\x2c", 1) + le16(0) + le16(0) + le16(1) +
           le16(1) + QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7);
}

// A lossless WebP whose header claims 16384 x 16384, the largest it can.
inline QByteArray webpClaimingItsLargest()
{
    QByteArray body = QByteArray("\x2f\xff\xff\xff\x0f", 5) + QByteArray(64, '\0');
    QByteArray chunk = QByteArray("VP8L") + QByteArray(4, '\0') + body;
    qToLittleEndian(quint32(body.size()), chunk.data() + 4);
    QByteArray file = QByteArray("RIFF") + QByteArray(4, '\0') + QByteArray("WEBP") + chunk;
    qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
    return file;
}

// A GIF of width x height pixels in green (0, 128, 0), written the way Qt
// cannot: with a clear code before every pixel, the codes stay 3 bits
// wide and need no compression table.
inline QByteArray greenGif(quint16 width, quint16 height)
{
    constexpr unsigned kClear = 4, kEnd = 5, kGreen = 1;
    QByteArray codes;
    unsigned bits = 0;
    int used = 0;
    const auto put = [&](unsigned code) {
        bits |= code << used;
        used += 3;
        while (used >= 8) {
            codes += char(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        put(kClear);
        put(kGreen);
    }
    put(kEnd);
    if (used > 0)
        codes += char(bits & 0xFF);
    QByteArray blocks("\x02", 1); // the smallest code size, for 2 colours
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        blocks += char(block.size());
        blocks += block;
    }
    blocks += '\0';
    return QByteArray("GIF89a") + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) +
           QByteArray("\x00\x00\x00\x00\x80\x00", 6) + QByteArray("\x2c", 1) + le16(0) + le16(0) +
           le16(width) + le16(height) + QByteArray("\x00", 1) + blocks + QByteArray("\x3b", 1);
}

} // namespace crafted
