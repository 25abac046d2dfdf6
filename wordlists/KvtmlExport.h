#pragma once

#include "ExportedList.h"

#include <string>

namespace wordlists {

// The list as a KVTML 2 document that KWordQuiz and Parley open: the title,
// two identifiers named after the labels (see cellOfLabel), each with the
// locale of the language its name names where it names one, and one entry
// per entry, translation 0 holding term 1 and the description as its
// comment, translation 1 term 2; all entries in one lesson named after the
// title. Pictures are not taken along. UTF-8; characters that XML cannot
// hold at all (control characters other than TAB and line breaks) become
// blanks, as the import makes them anyway.
std::string kvtmlText(const ExportedList &list);

} // namespace wordlists
