#pragma once

#include <optional>
#include <string_view>

namespace wordlists {

// The cell names a language: by its German or English name or its ISO 639-1
// code ("Deutsch", "English", "fr"), ignoring letter case. A table whose
// first row names its languages so needs no question whether that row holds
// the labels.
bool namesLanguage(std::string_view cell);

// The ISO 639-1 code of the language the cell names so ("Englisch" gives
// "en"); nothing when it names none.
std::optional<std::string_view> languageCode(std::string_view cell);

} // namespace wordlists
