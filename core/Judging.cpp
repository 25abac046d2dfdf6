#include "Judging.h"

#include "Text.h"

namespace quiz {

bool bewerten(std::string_view answer, std::string_view expected)
{
    const std::string a = text::upperAZ(text::trimView(answer));
    const std::string e = text::upperAZ(text::trimView(expected));
    if (a.empty() || e.empty())
        return false;
    if (text::charCount(a) < 6 || text::charCount(e) < 6)
        return a == e;
    // Byte search is a character search here: UTF-8 never matches across a
    // character boundary.
    return e.find(a) != std::string::npos;
}

std::string leistungText(std::int32_t richtig, std::int32_t falsch)
{
    const std::int64_t total = static_cast<std::int64_t>(richtig) + falsch;
    if (total <= 0)
        return "--";
    // Tenths of a percent, rounded half upward on the exact value: 1 of 16 is
    // 6.25 % and gives 6.3, where a binary float would say 6.2 for 0.15-ish
    // values such as 3 of 2000.
    const std::int64_t tenths = (static_cast<std::int64_t>(richtig) * 2000 + total) / (2 * total);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace quiz
