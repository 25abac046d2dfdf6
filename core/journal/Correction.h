#pragma once

#include "DictionaryState.h"
#include "JournalLine.h"
#include "Replay.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Telling a corrected entry from a replaced one, so that fixing a typo in
// the editor keeps the entry's boxes while a new word starts afresh.
namespace journal {

// Whether changing an entry's terms from old to new corrects them: the
// terms changed, neither new term is empty, and either one of the two stays
// the same apart from letter case and accents ("die übung" to "die Übung"),
// or each changes by at most two letters (characters added, left out or
// replaced).
bool isCorrection(std::string_view oldS1, std::string_view oldS2, std::string_view newS1,
                  std::string_view newS2);

// An entry before and after a change, paired by the caller (the editor by
// position, a table by the entry a row was made from).
using EntryChange = std::pair<wortrec, wortrec>;

// The correction lines to write at `time` for the changes: one for each
// change of terms that is a correction of terms the journal knows, none
// twice.
std::vector<Rename> correctionsOf(const Replay &replay, std::span<const EntryChange> changes, Instant time);

} // namespace journal
