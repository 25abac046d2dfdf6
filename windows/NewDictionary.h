#pragma once

#include <QString>

#include <optional>
#include <string>

class Dialogs;
class QWidget;

// Asks for the name of a new dictionary as "neu anl." does, proposing
// `preset`, and checks it. Returns the file name (the typed name with ".dic"
// appended) of a dictionary that does not exist yet directly in the program
// folder; nothing when the user cancels or types nothing, or when the name is
// refused, which a warning then says.
std::optional<std::string> askNewDictionaryName(Dialogs &dialogs, QWidget *parent,
                                                const std::string &programFolder, const QString &preset);
