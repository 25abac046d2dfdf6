#pragma once

#include "DictionaryState.h"

#include <string>

// A dictionary and the file it is saved to, as the editor saves it.
struct DictionaryAt : dic::Dictionary
{
    std::string dicpfad;
};
