#pragma once

#include "DictionaryFile.h"

#include <string>
#include <string_view>

namespace dic {

// Reads a dictionary from the bytes of its file, given in pieces of any size,
// into a dictionary, without touching a file itself: finds the lines, takes
// the header and the entries as the file's bytes, and at the end decides the
// encoding from exactly the lines it took and decodes them once. What it gives is
// therefore one reading of the file, even when the file changed while it was
// read.
class DictionaryParser
{
  public:
    enum class Header { Missing, Read, Rejected };

    // Empties into's entries; they are read into it. Needs no memory, so
    // that a read can begin whatever memory is left.
    explicit DictionaryParser(Dictionary &into);

    // Takes the next bytes of the file. False once it takes no more: a Ctrl-Z
    // ended the file or the header was rejected. When memory runs out,
    // std::bad_alloc comes through, and the lines taken before are kept
    // whole.
    bool take(std::string_view bytes);
    // The file has ended: takes its last line, which no line end closes.
    void takeLastLine();

    Header header() const { return m_header; }

    // Ends the reading, unless the header was rejected: decides the encoding
    // (UTF-8 when every line taken is valid UTF-8 and one holds a non-ASCII
    // byte, Windows-1252 otherwise) and decodes the entries to UTF-8, and the
    // labels of a header that was read, which replace into's. When memory
    // runs out while decoding, std::bad_alloc comes through and into holds
    // the entries decoded before, in file order; were the labels not
    // decoded, the header counts as missing and into holds no entry.
    void finish();

  private:
    void takeLine(std::string_view untrimmed);

    Dictionary &m_into; // its entries are the file's bytes until finish()
    Header m_header = Header::Missing;
    std::string m_label1; // as the file's bytes until finish()
    std::string m_label2;
    std::string m_cutLine; // the start of a line that the end of a piece cut
    bool m_takesNoMore = false;
    bool m_sawNonAscii = false;
    bool m_allUtf8 = true; // every line taken is valid UTF-8
};

} // namespace dic
