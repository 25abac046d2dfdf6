#pragma once

#include "DictionaryState.h"

// A state record that already holds a dictionary, so that tests see what a
// load replaces and what it keeps.
inline Datenrec previouslyLoaded()
{
    Datenrec d;
    d.sprachbez1 = "[vorher1]";
    d.sprachbez2 = "[vorher2]";
    d.worte = {{"alt", "old", "", ""}};
    return d;
}
