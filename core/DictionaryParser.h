#pragma once

#include "DictionaryFile.h"

#include <string>
#include <string_view>

namespace dic {

// Reads a dictionary from the bytes of its file, given in pieces of any size,
// without touching a file itself: finds the lines, takes the header and the
// entries, and decides the encoding from exactly the bytes it took. What it
// gives is therefore one reading of the file, even when the file changed
// while it was read.
class DictionaryParser
{
  public:
    enum class Header { Missing, Read, Rejected };

    // Takes the next bytes of the file. False once it takes no more: a Ctrl-Z
    // ended the file, or the header was rejected.
    bool take(std::string_view bytes);
    // The file has ended: takes its last line, which no line end closes.
    void takeLastLine();
    // Decides the encoding and, for a Windows-1252 file, decodes the labels
    // and entries to UTF-8. When memory runs out half way, it drops what is
    // not decoded yet (undecoded labels leave the header missing) and throws
    // std::bad_alloc on, so that nothing it gives holds the file's bytes.
    void finish();

    Header header() const { return m_header; }
    // The header's fields 1 and 2, once it was read.
    std::string &label1() { return m_label1; }
    std::string &label2() { return m_label2; }
    Wortliste &entries() { return m_entries; }
    // UTF-8 when every line taken is valid UTF-8 and one holds a non-ASCII
    // byte; Windows-1252 otherwise.
    codepage::Encoding encoding() const;

  private:
    void takeLine(std::string_view line);
    void noteEncoding(std::string_view line);
    void decodeWindows1252();

    Header m_header = Header::Missing;
    std::string m_label1;
    std::string m_label2;
    Wortliste m_entries;
    std::string m_cutLine; // the start of a line that the end of a piece cut
    bool m_takesNoMore = false;
    bool m_allValidUtf8 = true;
    bool m_sawNonAscii = false;
};

} // namespace dic
