#pragma once

#include <optional>
#include <string_view>

namespace text {

// The cell names a language: by its German or English name or its ISO 639-1
// code ("Deutsch", "English", "fr"), ignoring letter case. A table whose
// first row names its languages so needs no question whether that row holds
// the labels.
bool namesLanguage(std::string_view cell);

// The ISO 639-1 code of the language a cell names as namesLanguage()
// recognises it ("Englisch" gives "en").
std::optional<std::string_view> languageCode(std::string_view cell);

// The ISO 639-1 code of the language a dictionary's direction label names,
// with or without its brackets and a region ("[Englisch]", "[en_GB]",
// "English (UK)", "fr-CA" give "en", "en", "en", "fr"); nothing for a label
// that names no language ("[Vokabel]").
std::optional<std::string_view> languageOfLabel(std::string_view label);

} // namespace text
