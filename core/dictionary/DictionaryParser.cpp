#include "DictionaryParser.h"

#include "Text.h"

#include <algorithm>

namespace dic {

namespace {

// Every CR and every LF ends a line. CR LF and LF CR thus end a line and an
// empty one after it, which is skipped like every empty line.
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Codes 0 to 32 are what trimming removes.
std::string_view withoutLeadingBlanks(std::string_view bytes)
{
    const auto first =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
    return bytes.substr(static_cast<std::size_t>(first - bytes.begin()));
}

// Decodes a field through `scratch`, so that the field keeps its own memory
// where the decoded text fits in it.
void decode(std::string &field, std::string &scratch)
{
    if (!hasNonAscii(field))
        return;
    scratch.clear();
    appendWindows1252AsUtf8(field, scratch);
    field.assign(scratch);
}

} // namespace

Felder zeileteilen(std::string_view line)
{
    Felder fields;
    std::size_t count = 0;
    while (count < fields.size() && !line.empty()) {
        const std::size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        if (!field.empty())
            fields[count++] = field;
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    return fields;
}

bool isHeaderField(std::string_view field)
{
    return !field.empty() && field.front() == '[' && field.back() == ']';
}

DictionaryParser::DictionaryParser(Dictionary &into) : m_into(into)
{
    m_into.worte.clear();
}

bool DictionaryParser::take(std::string_view bytes)
{
    if (m_takesNoMore)
        return false;
    const std::size_t ctrlZ = bytes.find(kCtrlZ);
    bytes = bytes.substr(0, ctrlZ);
    for (;;) {
        const auto end = std::find_if(bytes.begin(), bytes.end(), isLineEnd);
        if (end == bytes.end())
            break;
        const std::string_view line = bytes.substr(0, static_cast<std::size_t>(end - bytes.begin()));
        if (m_cutLine.empty()) {
            takeLine(line);
        } else {
            m_cutLine += line;
            takeLine(m_cutLine);
            m_cutLine.clear();
        }
        if (m_takesNoMore)
            return false;
        bytes.remove_prefix(line.size() + 1);
    }
    // The rest of the piece begins a line that the next piece goes on with.
    // What trimming would remove at its start is not kept, so that a run of
    // blanks and empty lines holds no memory.
    m_cutLine += m_cutLine.empty() ? withoutLeadingBlanks(bytes) : bytes;
    if (ctrlZ != std::string_view::npos) {
        takeLastLine();
        m_takesNoMore = true;
    }
    return !m_takesNoMore;
}

void DictionaryParser::takeLastLine()
{
    if (!m_takesNoMore)
        takeLine(m_cutLine);
    m_cutLine.clear();
}

void DictionaryParser::takeLine(std::string_view untrimmed)
{
    const std::string_view line = text::trimView(untrimmed);
    if (line.empty())
        return;
    Felder fields = zeileteilen(line);
    if (m_header == Header::Missing) {
        // The first line that is not empty is the header.
        if (!isHeaderField(fields[0]) || !isHeaderField(fields[1]) || !isHeaderField(fields[2])) {
            m_header = Header::Rejected;
            m_takesNoMore = true;
            return;
        }
        m_label1 = std::move(fields[0]);
        m_label2 = std::move(fields[1]);
        m_header = Header::Read;
    } else {
        m_into.worte.push_back(
            {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
    }
    // Only once the line is kept, so that the encoding is that of the lines
    // kept, even when memory runs out while keeping one. The whole line
    // counts, a dropped fifth column too. One line that is not UTF-8
    // settles it.
    if (m_allUtf8 && hasNonAscii(line)) {
        m_sawNonAscii = true;
        m_allUtf8 = isValidUtf8(line);
    }
}

void DictionaryParser::finish()
{
    if (m_header == Header::Rejected)
        return;
    m_into.kodierung = m_sawNonAscii && m_allUtf8 ? Encoding::Utf8 : Encoding::Windows1252;
    const bool decoding = m_sawNonAscii && !m_allUtf8;
    Wortliste &entries = m_into.worte;
    std::size_t decoded = decoding ? 0 : entries.size();
    // Whatever happens, nothing kept holds the file's bytes: the entries not
    // decoded when memory ran out go (dropping them needs no memory).
    struct DropUndecoded
    {
        Wortliste &entries;
        const std::size_t &decoded;
        ~DropUndecoded()
        {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(decoded), entries.end());
        }
    } dropUndecoded{entries, decoded};
    if (m_header == Header::Read) {
        // The header counts as read only once its labels are in UTF-8.
        m_header = Header::Missing;
        if (decoding) {
            m_label1 = windows1252ToUtf8(m_label1);
            m_label2 = windows1252ToUtf8(m_label2);
        }
        m_into.sprachbez1.swap(m_label1);
        m_into.sprachbez2.swap(m_label2);
        m_header = Header::Read;
    }
    std::string scratch;
    for (; decoded < entries.size(); ++decoded) {
        wortrec &w = entries[decoded];
        for (std::string *field : {&w.s1, &w.s2, &w.inf, &w.pic})
            decode(*field, scratch);
    }
}

} // namespace dic
