#include "JpegScans.h"

#include <algorithm>
#include <cstring>

namespace pictures {

namespace {

// Markers without a length field after them.
constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kTem = 0x01;

bool isRestart(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// The file read in large blocks; the compressed data, nearly all of a file,
// is only searched for the next 0xFF.
class Bytes
{
  public:
    explicit Bytes(std::FILE *file) : m_file(file) {}

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (m_at == m_end && !refill())
            return -1;
        return m_buffer[m_at++];
    }

    int nextWord()
    {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

    bool skip(long count)
    {
        while (count > 0) {
            if (m_at == m_end && !refill())
                return false;
            const std::size_t step = std::min<std::size_t>(std::size_t(count), m_end - m_at);
            m_at += step;
            count -= long(step);
        }
        return true;
    }

    // Moves to the next 0xFF byte without taking it; false at the end.
    bool toNextFF()
    {
        for (;;) {
            const void *found = std::memchr(m_buffer + m_at, 0xFF, m_end - m_at);
            if (found != nullptr) {
                m_at = std::size_t(static_cast<const unsigned char *>(found) - m_buffer);
                return true;
            }
            if (!refill())
                return false;
        }
    }

  private:
    bool refill()
    {
        m_at = 0;
        m_end = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
        return m_end > 0;
    }

    std::FILE *m_file;
    unsigned char m_buffer[64 * 1024];
    std::size_t m_at = 0;
    std::size_t m_end = 0;
};

// The next marker's code, skipping stray bytes and fill bytes as libjpeg
// does; -1 at the end of the file.
int nextMarker(Bytes &bytes)
{
    for (;;) {
        if (!bytes.toNextFF())
            return -1;
        bytes.next();
        int code = bytes.next();
        while (code == 0xFF)
            code = bytes.next();
        if (code != 0) // 0xFF 0x00 is no marker
            return code;
    }
}

// Past a scan's compressed data: stuffed 0xFF 0x00 bytes and restart
// markers belong to it; the first other marker ends it.
int markerAfterScan(Bytes &bytes)
{
    for (;;) {
        const int code = nextMarker(bytes);
        if (!isRestart(code))
            return code;
    }
}

} // namespace

std::vector<std::vector<int>> jpegScanComponents(std::FILE *file, int maxScans)
{
    std::vector<std::vector<int>> scans;
    Bytes bytes(file);
    int marker = nextMarker(bytes);
    while (marker != -1 && marker != kEoi && int(scans.size()) <= maxScans) {
        if (marker == kSoi || marker == kTem || isRestart(marker)) {
            marker = nextMarker(bytes);
            continue;
        }
        const int length = bytes.nextWord();
        if (length < 2)
            break;
        if (marker != kSos) {
            if (!bytes.skip(length - 2))
                break;
            marker = nextMarker(bytes);
            continue;
        }
        const int count = bytes.next();
        if (count < 0 || 3 + 2 * count > length)
            break;
        std::vector<int> components;
        for (int i = 0; i < count; ++i) {
            components.push_back(bytes.next());
            bytes.next(); // its Huffman tables
        }
        scans.push_back(std::move(components));
        if (!bytes.skip(length - 3 - 2 * count))
            break;
        marker = markerAfterScan(bytes);
    }
    return scans;
}

} // namespace pictures
