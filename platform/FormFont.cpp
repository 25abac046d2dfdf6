#include "FormFont.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

namespace platform {

namespace {

// What the font configuration matches for the generic family, as any
// program on the desktop would get it.
std::string matchSansSerif()
{
    std::string family;
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    if (pattern == nullptr)
        return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            family = reinterpret_cast<const char *>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

QString desktopSansSerifFamily()
{
    static std::once_flag once;
    static std::string family;
    std::call_once(once, [] { family = matchSansSerif(); });
    return family.empty() ? QStringLiteral("Sans Serif") : QString::fromStdString(family);
}

QFont formFont()
{
    QFont font(desktopSansSerifFamily());
    font.setPointSize(8);
    return font;
}

FormFontAsDefault::FormFontAsDefault() : m_default(QApplication::font())
{
    QApplication::setFont(formFont());
}

FormFontAsDefault::~FormFontAsDefault()
{
    QApplication::setFont(m_default);
}

} // namespace platform
