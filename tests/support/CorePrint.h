#pragma once

#include "DictionaryState.h"

#include <ostream>

// Entries in failure messages as their four fields, not as raw bytes.
inline void PrintTo(const wortrec &w, std::ostream *os)
{
    *os << '{' << '"' << w.s1 << "\", \"" << w.s2 << "\", \"" << w.inf << "\", \"" << w.pic << "\"}";
}
