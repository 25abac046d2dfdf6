#pragma once

#include "WordList.h"

#include <string>
#include <string_view>

namespace wordlists {

// The text begins as an XML document does.
bool looksLikeXml(std::string_view text);

// A KVTML 2 document, as KWordQuiz and Parley save it and KDE's collections
// hold it: each entry's translations 0 and 1 are the two terms, translation
// 0's comment (or else the entry's own) the description; the names of
// identifiers 0 and 1 (or else their locales) are the labels. Pictures are
// not taken over. A term's blanks, which KWordQuiz's fill-in-the-blank lists
// mark with square brackets ("liest [die Zeitung]"), become plain text
// (withoutBlankMarks). Reading stops at the first XML error and at an element
// nested deeper than any KVTML goes.
ReadOutcome readKvtmlList(std::string_view text);

// The term without the square brackets that mark its blanks: each "]" and the
// nearest "[" before it still open go, their text stays; a bracket without
// its partner stays.
std::string withoutBlankMarks(std::string_view term);

} // namespace wordlists
