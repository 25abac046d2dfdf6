#include "EditorRules.h"

#include "Text.h"

namespace editor {

bool isSprachbezeichnung(std::string_view label)
{
    return text::charCount(label) >= 3 && label.front() == '[' && label.back() == ']';
}

} // namespace editor
