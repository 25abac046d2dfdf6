#pragma once

#include "Codepage.h"

#include <optional>
#include <string>
#include <string_view>

// A UTF-8 text in Windows-1252, as a file of the tests holds it; nothing when
// Windows-1252 cannot carry it.
inline std::optional<std::string> inWindows1252(std::string_view utf8)
{
    std::string bytes;
    if (!dic::appendUtf8AsWindows1252(utf8, bytes))
        return std::nullopt;
    return bytes;
}
