#pragma once

#include "JournalLine.h"
#include "Replay.h"

#include <string>
#include <string_view>

// The journal file beside the dictionary: read in pieces into a replay, and
// one answer or correction appended at a time, never rewritten.
namespace journal {

inline constexpr std::string_view kCannotSave = "Der Lernstand kann nicht gespeichert werden: ";

// The dictionary's path with its ".dic" ending (any letter case) replaced by
// ".lernstand"; a path without that ending gets ".lernstand" added.
std::string journalPath(const std::string &dictionaryPath);

// Adds the journal's lines to `into`, in pieces, so that memory does not grow
// with the file. A last line without its LF (cut by a crash) is not read; a
// CR before an LF is dropped; lines that are neither an answer nor a
// correction are passed over.
// Returns 0, also when no journal exists, or the errno of the failure; a
// journal that is not a plain file (a folder, a pipe) is not read and gives
// EACCES, as it is never opened in a way that could wait.
int readJournal(const std::string &path, Replay &into);

// Appends one answer, written in local time at utcOffset seconds east of UTC,
// by one write to the file opened for appending, and makes it durable before
// returning. A new or empty journal gets kHeader first; a journal whose last
// line lacks its LF gets an LF first, so the cut piece stays a line of its
// own. A new journal's folder entry is made durable too. Returns 0 or the
// errno of the failure; a journal that is not a plain file gives EACCES and
// is left alone.
int recordAnswer(const std::string &path, const Line &line, int utcOffset);

// Appends one correction of an entry's terms, written and made durable as
// recordAnswer writes an answer, with the same failures.
int recordRename(const std::string &path, const Rename &rename, int utcOffset);

// "Der Lernstand kann nicht gespeichert werden: <path>\n\r<reason>".
std::string warningText(const std::string &path, int errnoValue);

} // namespace journal
