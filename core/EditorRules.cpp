#include "EditorRules.h"

#include "Text.h"

namespace editor {

namespace {
bool breaksLine(char c)
{
    return c == '\t' || c == '\r' || c == '\n';
}
} // namespace

bool isSprachbezeichnung(std::string_view label)
{
    return text::charCount(label) >= 3 && label.front() == '[' && label.back() == ']';
}

std::string einzeilig(std::string_view field)
{
    std::string out(field);
    for (char &c : out) {
        if (breaksLine(c))
            c = ' ';
    }
    return out;
}

bool isEinzeilig(std::string_view field)
{
    for (char c : field) {
        if (breaksLine(c))
            return false;
    }
    return true;
}

} // namespace editor

namespace neuesdic {

bool isSafeName(std::string_view typed)
{
    return typed.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string fileName(std::string_view typed)
{
    return std::string(typed) + std::string(kExtension);
}

} // namespace neuesdic
