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

void decode(std::string &field)
{
    if (dic::hasNonAscii(field))
        field = dic::windows1252ToUtf8(field);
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
    std::string_view line = text::trimView(untrimmed);
    if (line.empty())
        return;
    if (m_windows1252) {
        m_decodedLine.clear();
        dic::appendWindows1252AsUtf8(line, m_decodedLine);
        line = m_decodedLine;
    }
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
        m_entries.push_back(
            {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
    }
    // Only once the line is kept, so that the encoding is that of the lines
    // kept, even when memory runs out while keeping one.
    if (!m_windows1252)
        noteEncoding(line);
}

void DictionaryParser::noteEncoding(std::string_view line)
{
    if (!dic::hasNonAscii(line))
        return;
    m_sawNonAscii = true;
    if (dic::isValidUtf8(line))
        return;
    // One line that is not valid UTF-8 settles it: the file is Windows-1252,
    // and what was kept so far, this line too, holds its bytes.
    m_windows1252 = true;
    decodeWhatWasKept();
}

dic::Encoding DictionaryParser::encoding() const
{
    return m_sawNonAscii && !m_windows1252 ? dic::Encoding::Utf8 : dic::Encoding::Windows1252;
}

void DictionaryParser::decodeWhatWasKept()
{
    bool labelsDone = false;
    std::size_t entriesDone = 0;
    try {
        std::string label1 = dic::windows1252ToUtf8(m_label1);
        std::string label2 = dic::windows1252ToUtf8(m_label2);
        m_label1.swap(label1);
        m_label2.swap(label2);
        labelsDone = true;
        for (; entriesDone < m_entries.size(); ++entriesDone) {
            wortrec &w = m_entries[entriesDone];
            for (std::string *field : {&w.s1, &w.s2, &w.inf, &w.pic})
                decode(*field);
        }
    } catch (const std::bad_alloc &) {
        // Nothing kept may hold the file's bytes: what is not decoded goes,
        // and nothing more is taken.
        if (!labelsDone)
            m_header = Header::Missing;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(entriesDone), m_entries.end());
        m_takesNoMore = true;
        throw;
    }
}

} // namespace dic
