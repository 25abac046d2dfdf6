/*
 * Recognises a language by its code or its German or English name and gives the code. languageCode
 * compares a whole cell with the table, ignoring case only. languageOfLabel is more lenient: it
 * strips blanks and brackets, tries the whole name, and then tries what stands before a region.
 */
#include "LanguageNames.h"

#include "CaseFolding.h"
#include "Text.h"

#include <string>

namespace text {

namespace {

// The cell is folded before it is compared, the table is not: an entry written with a capital
// letter would never match.
struct Language
{
    std::string_view code; // ISO 639-1
    std::string_view german;
    std::string_view english;
};

// The languages learners of German-speaking countries most often keep word
// lists of. Names are given folded (lower case).
constexpr Language kLanguages[] = {
    {"de", "deutsch", "german"},
    {"en", "englisch", "english"},
    {"fr", "französisch", "french"},
    {"es", "spanisch", "spanish"},
    {"it", "italienisch", "italian"},
    {"pt", "portugiesisch", "portuguese"},
    {"nl", "niederländisch", "dutch"},
    {"sv", "schwedisch", "swedish"},
    {"no", "norwegisch", "norwegian"},
    {"da", "dänisch", "danish"},
    {"fi", "finnisch", "finnish"},
    {"is", "isländisch", "icelandic"},
    {"pl", "polnisch", "polish"},
    {"cs", "tschechisch", "czech"},
    {"sk", "slowakisch", "slovak"},
    {"sl", "slowenisch", "slovenian"},
    {"hr", "kroatisch", "croatian"},
    {"sr", "serbisch", "serbian"},
    {"bs", "bosnisch", "bosnian"},
    {"bg", "bulgarisch", "bulgarian"},
    {"mk", "mazedonisch", "macedonian"},
    {"sq", "albanisch", "albanian"},
    {"ro", "rumänisch", "romanian"},
    {"hu", "ungarisch", "hungarian"},
    {"el", "griechisch", "greek"},
    {"tr", "türkisch", "turkish"},
    {"ru", "russisch", "russian"},
    {"uk", "ukrainisch", "ukrainian"},
    {"be", "belarussisch", "belarusian"},
    {"lt", "litauisch", "lithuanian"},
    {"lv", "lettisch", "latvian"},
    {"et", "estnisch", "estonian"},
    {"ga", "irisch", "irish"},
    {"cy", "walisisch", "welsh"},
    {"ca", "katalanisch", "catalan"},
    {"eu", "baskisch", "basque"},
    {"gl", "galicisch", "galician"},
    {"lb", "luxemburgisch", "luxembourgish"},
    {"la", "latein", "latin"},
    {"eo", "esperanto", "esperanto"},
    {"ar", "arabisch", "arabic"},
    {"he", "hebräisch", "hebrew"},
    {"fa", "persisch", "persian"},
    {"hi", "hindi", "hindi"},
    {"ur", "urdu", "urdu"},
    {"bn", "bengalisch", "bengali"},
    {"zh", "chinesisch", "chinese"},
    {"ja", "japanisch", "japanese"},
    {"ko", "koreanisch", "korean"},
    {"vi", "vietnamesisch", "vietnamese"},
    {"th", "thailändisch", "thai"},
    {"id", "indonesisch", "indonesian"},
    {"ms", "malaiisch", "malay"},
    {"sw", "suaheli", "swahili"},
    {"af", "afrikaans", "afrikaans"},
    {"yi", "jiddisch", "yiddish"},
};

} // namespace

std::optional<std::string_view> languageCode(std::string_view cell)
{
    // No language's name is longer; a long cell is not folded at all.
    constexpr std::size_t kLongestName = 32;
    // The size counts bytes, not characters, so "ö" takes two of the 32.
    if (cell.size() > kLongestName)
        return std::nullopt;
    const std::string folded = text::foldCase(cell);
    for (const Language &language : kLanguages) {
        // Accents count here, and nothing is trimmed: "FRANZÖSISCH" gives "fr", but " fr" with its
        // blank gives nothing. The code returned points into the table, not into the cell, so it
        // outlives the caller's text.
        if (folded == language.code || folded == language.german || folded == language.english)
            return language.code;
    }
    return std::nullopt;
}

// Stricter than languageOfLabel: "en_GB" does not name a language here, as the whole cell has to
// match.
bool namesLanguage(std::string_view cell)
{
    return languageCode(cell).has_value();
}

std::optional<std::string_view> languageOfLabel(std::string_view label)
{
    std::string_view name = text::trimView(label);
    // The size is tested first, as front() needs a text that is not empty. Trimming again inside
    // the brackets lets "[ Englisch ]" pass as "Englisch".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = text::trimView(name.substr(1, name.size() - 2));
    if (const std::optional<std::string_view> code = languageCode(name))
        return code;
    // A region follows the language: "en_GB", "fr-CA", "Englisch (GB)".
    const std::size_t regionStart = name.find_first_of("_-( ");
    // Without a separator the part before it would be the whole name, which has just been tried.
    if (regionStart == std::string_view::npos)
        return std::nullopt;
    // "Englisch (GB)" is cut at the blank, the first separator in it, and gives "en". A name that
    // starts with a separator leaves an empty text, which matches no entry.
    return languageCode(text::trimView(name.substr(0, regionStart)));
}

} // namespace text
