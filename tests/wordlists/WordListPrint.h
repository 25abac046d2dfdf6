#pragma once

#include "DictionaryState.h"

#include <ostream>

// Entries as they read in a test failure.
inline void PrintTo(const wortrec &w, std::ostream *out)
{
    *out << "{\"" << w.s1 << "\", \"" << w.s2 << "\", \"" << w.inf << "\", \"" << w.pic << "\"}";
}
