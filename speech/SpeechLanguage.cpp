#include "SpeechLanguage.h"

#include "LanguageNames.h"

namespace speech {

QString languageForLabel(std::string_view label, const QLocale &desktop)
{
    if (const std::optional<std::string_view> named = text::languageOfLabel(label))
        return QString::fromLatin1(named->data(), static_cast<qsizetype>(named->size()));
    // A language without a two-letter code is as good as none.
    const QString desktopLanguage = QLocale::languageToCode(desktop.language(), QLocale::ISO639Part1);
    if (desktop.language() != QLocale::C && !desktopLanguage.isEmpty())
        return desktopLanguage;
    return QStringLiteral("de");
}

} // namespace speech
