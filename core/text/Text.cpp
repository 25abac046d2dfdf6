#include "Text.h"

namespace text {

namespace {
bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::string_view trimView(std::string_view s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isTrimmed(s[begin]))
        ++begin;
    while (end > begin && isTrimmed(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

std::string trim(std::string_view s)
{
    return std::string(trimView(s));
}

std::string upperAZ(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::size_t charCount(std::string_view s)
{
    std::size_t count = 0;
    for (char c : s) {
        // Continuation bytes (10xxxxxx) do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

std::string replaceAll(std::string_view s, char from, char to)
{
    std::string out(s);
    for (char &c : out) {
        if (c == from)
            c = to;
    }
    return out;
}

std::string einzeilig(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (breaksLine(static_cast<unsigned char>(c)))
            c = ' ';
    }
    return out;
}

} // namespace text
