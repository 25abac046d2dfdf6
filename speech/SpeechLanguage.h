#pragma once

#include <QLocale>
#include <QString>

#include <string_view>

namespace speech {

// The language (ISO 639-1, without region: "en", never "en_GB") to read a
// text in whose direction is labelled `label`: the language the label names,
// else the desktop's, else German (the C locale names none).
QString languageForLabel(std::string_view label, const QLocale &desktop);

} // namespace speech
