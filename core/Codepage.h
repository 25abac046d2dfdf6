#pragma once

#include <string>
#include <string_view>

// Dictionary files are bytes. Old ones are Windows-1252, newer ones may be
// UTF-8; inside the program all text is UTF-8.
namespace codepage {

enum class Encoding { Windows1252, Utf8 };

// Checks UTF-8 piece by piece, so a file can be examined in the pieces it is
// read in. A sequence cut at the end of a piece is completed by the next.
class Utf8Validator
{
public:
    void feed(std::string_view bytes);
    // A byte was fed that valid UTF-8 cannot hold there: whatever follows,
    // the bytes are not UTF-8.
    bool broken() const { return !m_valid; }
    // True when everything fed was valid UTF-8 and no sequence is left open.
    bool valid() const { return m_valid && m_pending == 0; }
    bool sawNonAscii() const { return m_sawNonAscii; }
    // A file is UTF-8 when its bytes are valid UTF-8 and hold at least one
    // non-ASCII byte; plain ASCII and everything else is Windows-1252.
    Encoding encoding() const { return valid() && sawNonAscii() ? Encoding::Utf8 : Encoding::Windows1252; }

private:
    bool m_valid = true;
    bool m_sawNonAscii = false;
    unsigned char m_partial[4] = {};
    int m_pending = 0; // bytes held in m_partial
};

bool isValidUtf8(std::string_view bytes);

// What a file of these bytes is read as (see Utf8Validator::encoding).
Encoding detect(std::string_view bytes);

bool hasNonAscii(std::string_view bytes);

// Every one of the 256 bytes maps to one character (the five bytes that
// Windows-1252 leaves undefined map to the C1 controls of the same number),
// so decoding and encoding again gives the same bytes.
void appendWindows1252AsUtf8(std::string_view bytes, std::string &out);
std::string windows1252ToUtf8(std::string_view bytes);
// Writes the bytes as UTF-8 at out, which has room for three bytes for each
// of them and one more; returns the end of what was written.
char *writeWindows1252AsUtf8(std::string_view bytes, char *out);

// The Windows-1252 byte of the UTF-8 character at utf8[i], and the number of
// bytes it takes there; 0 when they are not UTF-8 or the character has no
// Windows-1252 byte.
std::size_t toWindows1252(std::string_view utf8, std::size_t i, char &byte);

} // namespace codepage
