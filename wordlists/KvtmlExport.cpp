#include "KvtmlExport.h"

#include "LanguageNames.h"
#include "WordList.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <optional>
#include <string_view>

namespace wordlists {

namespace {

// XML 1.0 holds no control character besides TAB, LF and CR, not even
// written as a reference, and neither U+FFFE nor U+FFFF.
QString xmlText(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return text;
}

void writeIdentifier(QXmlStreamWriter &xml, int id, const std::string &label)
{
    const std::string name = cellOfLabel(label);
    xml.writeStartElement(QStringLiteral("identifier"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeTextElement(QStringLiteral("name"), xmlText(name));
    if (const std::optional<std::string_view> locale = text::languageCode(name))
        xml.writeTextElement(QStringLiteral("locale"), xmlText(*locale));
    xml.writeEndElement();
}

void writeEntry(QXmlStreamWriter &xml, std::size_t id, const wortrec &w)
{
    xml.writeStartElement(QStringLiteral("entry"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeStartElement(QStringLiteral("translation"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("text"), xmlText(w.s1));
    if (const std::string_view description = exportedDescription(w); !description.empty())
        xml.writeTextElement(QStringLiteral("comment"), xmlText(description));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("translation"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("text"), xmlText(w.s2));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

std::string kvtmlText(const ExportedList &list)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD(
        QStringLiteral(R"(<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">)"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Merkulon"));
    xml.writeTextElement(QStringLiteral("title"), xmlText(list.title));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("identifiers"));
    writeIdentifier(xml, 0, list.label1);
    writeIdentifier(xml, 1, list.label2);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("entries"));
    std::size_t id = 0;
    for (const wortrec &w : list.entries)
        writeEntry(xml, id++, w);
    xml.writeEndElement();

    // Parley and KWordQuiz show the entries of lessons.
    xml.writeStartElement(QStringLiteral("lessons"));
    xml.writeStartElement(QStringLiteral("container"));
    xml.writeTextElement(QStringLiteral("name"), xmlText(list.title));
    xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out.toStdString();
}

} // namespace wordlists
