#pragma once

#include <string>
#include <vector>

// What the core has to tell the user; a window shows it as a message box.
// Texts are exact, line breaks written as "\n\r" the way the program's
// messages have always been written.
enum class MessageKind { Warning, Information };

struct Message
{
    MessageKind kind = MessageKind::Warning;
    std::string text;

    bool operator==(const Message &) const = default;
};

using Messages = std::vector<Message>;
