#include "KvtmlList.h"

#include "ImportWarnings.h"
#include "Text.h"

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace wordlists {

namespace {

// KVTML nests its texts five deep (kvtml, entries, entry, translation,
// text); its deepest parts (conjugations, comparisons) a few more. Deeper
// nesting is refused, so that a document of endless nesting ends at once.
constexpr std::size_t kDeepest = 32;

// The open elements, outermost first.
class ElementPath
{
  public:
    void open(QStringView name) { m_names.push_back(name.toString()); }
    void close()
    {
        if (!m_names.empty())
            m_names.pop_back();
    }
    std::size_t depth() const { return m_names.size(); }
    // The path is exactly these names.
    bool is(std::initializer_list<const char *> names) const
    {
        if (names.size() != m_names.size())
            return false;
        std::size_t i = 0;
        for (const char *name : names) {
            if (m_names[i++] != QLatin1StringView(name))
                return false;
        }
        return true;
    }

  private:
    std::vector<QString> m_names;
};

// Identifier and translation 0 or 1; -1 for any other.
int idOf(const QXmlStreamReader &xml)
{
    const QStringView id = xml.attributes().value(QStringLiteral("id"));
    if (id == QLatin1StringView("0"))
        return 0;
    if (id == QLatin1StringView("1"))
        return 1;
    return -1;
}

std::string lineFailure(std::string_view text, qint64 line)
{
    return std::string(text) + std::to_string(line) + "!";
}

class KvtmlReader
{
  public:
    explicit KvtmlReader(std::string_view text) : m_rest(text) {}

    ReadOutcome read()
    {
        addPiece();
        while (m_outcome.failure.empty() && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && addPiece())
                continue;
            switch (token) {
            case QXmlStreamReader::StartElement:
                start();
                break;
            case QXmlStreamReader::EndElement:
                end();
                break;
            case QXmlStreamReader::Characters:
                if (m_collecting != nullptr) {
                    const QByteArray utf8 = m_xml.text().toUtf8();
                    m_collecting->append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
                }
                break;
            default:
                break;
            }
        }
        if (m_outcome.failure.empty() && m_xml.hasError())
            m_outcome.failure = lineFailure(kXmlError, m_xml.lineNumber());
        if (m_outcome.failure.empty()) {
            m_outcome.list.label1 = label(0, kSprache1);
            m_outcome.list.label2 = label(1, kSprache2);
        }
        return std::move(m_outcome);
    }

  private:
    // The document goes to the XML reader in pieces, as a dictionary file is
    // read: the reader holds one piece at a time besides what is kept, and a
    // document that ends in an error early is never converted whole. A piece
    // ends before a character, never inside one. False when none is left.
    bool addPiece()
    {
        constexpr std::size_t kPieceSize = 256 * 1024;
        if (m_rest.empty())
            return false;
        std::size_t size = std::min(kPieceSize, m_rest.size());
        while (size < m_rest.size() && (static_cast<unsigned char>(m_rest[size]) & 0xC0) == 0x80)
            ++size;
        // As text, not bytes: the encoding its declaration names was undone
        // when the file was decoded.
        m_xml.addData(QString::fromUtf8(m_rest.data(), static_cast<qsizetype>(size)));
        m_rest.remove_prefix(size);
        return true;
    }

    void start()
    {
        if (m_path.depth() >= kDeepest) {
            m_outcome.failure = lineFailure(kTooDeep, m_xml.lineNumber());
            return;
        }
        m_path.open(m_xml.name());
        if (m_path.depth() == 1) {
            if (!m_path.is({"kvtml"}))
                m_outcome.failure = kUnknownFormat;
            else if (!m_xml.attributes().value(QStringLiteral("version")).startsWith(QLatin1Char('2')))
                m_outcome.failure = kOldKvtml;
        } else if (m_path.is({"kvtml", "identifiers", "identifier"})) {
            m_identifier = idOf(m_xml);
        } else if (m_identifier >= 0 && m_path.is({"kvtml", "identifiers", "identifier", "name"})) {
            collect(m_names[m_identifier]);
        } else if (m_identifier >= 0 && m_path.is({"kvtml", "identifiers", "identifier", "locale"})) {
            collect(m_locales[m_identifier]);
        } else if (m_path.is({"kvtml", "entries", "entry"})) {
            for (std::string &text : m_row)
                text.clear();
            m_entryComment.clear();
        } else if (m_path.is({"kvtml", "entries", "entry", "translation"})) {
            m_translation = idOf(m_xml);
        } else if (m_translation >= 0 && m_path.is({"kvtml", "entries", "entry", "translation", "text"})) {
            collect(m_row[static_cast<std::size_t>(m_translation)]);
        } else if (m_translation == 0 && m_path.is({"kvtml", "entries", "entry", "translation", "comment"})) {
            collect(m_row[2]);
        } else if (m_path.is({"kvtml", "entries", "entry", "comment"})) {
            collect(m_entryComment);
        }
    }

    void end()
    {
        if (m_collecting != nullptr && m_path.depth() == m_collectingDepth)
            m_collecting = nullptr;
        if (m_path.is({"kvtml", "entries", "entry"})) {
            if (text::trimView(m_row[2]).empty())
                m_row[2].swap(m_entryComment);
            m_row[0] = withoutBlankMarks(m_row[0]);
            m_row[1] = withoutBlankMarks(m_row[1]);
            m_outcome.list.add(m_row);
        } else if (m_path.is({"kvtml", "identifiers", "identifier"})) {
            m_identifier = -1;
        } else if (m_path.is({"kvtml", "entries", "entry", "translation"})) {
            m_translation = -1;
        }
        m_path.close();
    }

    // The characters of the element just opened, its children's included, go
    // into target, replacing what a former element of the same place left.
    void collect(std::string &target)
    {
        target.clear();
        m_collecting = &target;
        m_collectingDepth = m_path.depth();
    }

    std::string label(std::size_t identifier, std::string_view fallback)
    {
        Row row{m_names[identifier], m_locales[identifier]};
        makeOneLine(row);
        return labelOf(row[0].empty() ? row[1] : row[0], fallback);
    }

    std::string_view m_rest; // of the document, not yet given to the reader
    QXmlStreamReader m_xml;
    ElementPath m_path;
    ReadOutcome m_outcome;
    std::array<std::string, 2> m_names;
    std::array<std::string, 2> m_locales;
    int m_identifier = -1;
    int m_translation = -1;
    Row m_row;
    std::string m_entryComment;
    std::string *m_collecting = nullptr;
    std::size_t m_collectingDepth = 0;
};

} // namespace

std::string withoutBlankMarks(std::string_view term)
{
    // Each "]" closes the nearest "[" still open; the rest stay.
    std::vector<bool> dropped(term.size(), false);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (term[i] == '[') {
            open.push_back(i);
        } else if (term[i] == ']' && !open.empty()) {
            dropped[open.back()] = true;
            dropped[i] = true;
            open.pop_back();
        }
    }
    std::string kept;
    kept.reserve(term.size());
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (!dropped[i])
            kept += term[i];
    }
    return kept;
}

bool looksLikeXml(std::string_view text)
{
    const std::string_view start = text::trimView(text);
    return start.starts_with("<?xml") || start.starts_with("<!DOCTYPE") || start.starts_with("<!--") ||
           start.starts_with("<kvtml");
}

ReadOutcome readKvtmlList(std::string_view text)
{
    return KvtmlReader(text).read();
}

} // namespace wordlists
