#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Dictionary files are bytes. Old ones are Windows-1252, newer ones may be
// UTF-8; inside the program all text is UTF-8.
namespace codepage {

enum class Encoding { Windows1252, Utf8 };

// Checks UTF-8 piece by piece, so a file can be examined in chunks without
// holding it whole. A sequence cut at a chunk end is completed by the next.
class Utf8Validator
{
public:
    void feed(std::string_view bytes);
    // True when everything fed was valid UTF-8 and no sequence is left open.
    bool valid() const { return m_valid && m_pending == 0; }
    bool sawNonAscii() const { return m_sawNonAscii; }
    // What a file of the bytes fed so far is read as (see detect).
    Encoding encoding() const { return valid() && sawNonAscii() ? Encoding::Utf8 : Encoding::Windows1252; }

private:
    bool m_valid = true;
    bool m_sawNonAscii = false;
    unsigned char m_partial[4] = {};
    int m_pending = 0; // bytes held in m_partial
};

bool isValidUtf8(std::string_view bytes);

// A file is UTF-8 when its bytes are valid UTF-8 and hold at least one
// non-ASCII byte; plain ASCII and everything else is Windows-1252.
Encoding detect(std::string_view bytes);

// Every one of the 256 bytes maps to one character (the five bytes that
// Windows-1252 leaves undefined map to the C1 controls of the same number),
// so decoding and encoding again gives the same bytes.
std::string windows1252ToUtf8(std::string_view bytes);
// Writes the UTF-8 text of the bytes to out and returns its length. out has
// room for three times as many bytes plus kDecodeSlack, since the decoder
// stores a whole four-byte word for every byte.
inline constexpr std::size_t kDecodeSlack = 8;
std::size_t decodeWindows1252(std::string_view bytes, char *out);

// Appends the Windows-1252 bytes of a UTF-8 text. Returns false, leaving out
// partly written, when a character has no Windows-1252 byte.
bool appendUtf8AsWindows1252(std::string_view utf8, std::string &out);
// The same into out, which has room for utf8.size() bytes; written tells how
// many were written, also when a character stops it.
bool encodeWindows1252(std::string_view utf8, char *out, std::size_t &written);

} // namespace codepage
