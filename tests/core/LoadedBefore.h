#pragma once

#include "DictionaryState.h"

// A dictionary that already holds entries, so that tests see what a load
// replaces and what it keeps.
inline dic::Dictionary previouslyLoaded()
{
    dic::Dictionary d;
    d.sprachbez1 = "[vorher1]";
    d.sprachbez2 = "[vorher2]";
    d.worte = {{"alt", "old", "", ""}};
    return d;
}
