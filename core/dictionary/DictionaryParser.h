#pragma once

#include "DictionaryFile.h"

#include <string>
#include <string_view>

namespace dic {

// Reads a dictionary from the bytes of its file, given in pieces of any size,
// without touching a file itself: finds the lines, takes the header and the
// entries, and decides the encoding from exactly the lines it took. What it
// gives is therefore one reading of the file, even when the file changed
// while it was read.
//
// Lines are kept as the file's bytes while the file may still be UTF-8. The
// first line that is not valid UTF-8 shows that it is Windows-1252: what was
// kept until then is decoded at that moment, and every later line as it is
// taken, so that labels and entries are UTF-8 whenever they are looked at.
class DictionaryParser
{
  public:
    enum class Header { Missing, Read, Rejected };

    // Takes the next bytes of the file. False once it takes no more: a Ctrl-Z
    // ended the file or the header was rejected. When memory runs out,
    // std::bad_alloc comes through, and what was kept is whole and in UTF-8
    // (were the labels not decoded, the header counts as missing).
    bool take(std::string_view bytes);
    // The file has ended: takes its last line, which no line end closes.
    void takeLastLine();

    Header header() const { return m_header; }
    // The header's fields 1 and 2, once it was read.
    std::string &label1() { return m_label1; }
    std::string &label2() { return m_label2; }
    Wortliste &entries() { return m_entries; }
    // UTF-8 when every line taken is valid UTF-8 and one holds a non-ASCII
    // byte; Windows-1252 otherwise.
    dic::Encoding encoding() const;

  private:
    void takeLine(std::string_view untrimmed);
    void noteEncoding(std::string_view line);
    void decodeWhatWasKept();

    Header m_header = Header::Missing;
    std::string m_label1;
    std::string m_label2;
    Wortliste m_entries;
    std::string m_cutLine; // the start of a line that the end of a piece cut
    bool m_takesNoMore = false;
    bool m_sawNonAscii = false;
    bool m_windows1252 = false; // a line taken was not valid UTF-8
    std::string m_decodedLine;  // room for a line in UTF-8, used again for every line
};

} // namespace dic
