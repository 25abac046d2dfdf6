#include "NewDictionary.h"

#include "Dialogs.h"
#include "NewDictionaryName.h"
#include "QtStrings.h"

std::optional<std::string> askNewDictionaryName(Dialogs &dialogs, QWidget *parent,
                                                const std::string &programFolder, const QString &preset)
{
    const std::optional<QString> typed = dialogs.prompt(
        parent, toQString(editor::kTitle), toQString(editor::kPrompt), preset, editor::kMaxLength);
    if (!typed || typed->isEmpty())
        return std::nullopt;
    // The new file belongs in the program folder and nowhere else.
    if (!editor::isSafeName(toUtf8(*typed))) {
        dialogs.warning(parent, toQString(editor::kInvalidName));
        return std::nullopt;
    }
    std::string name = editor::fileName(toUtf8(*typed));
    if (editor::nameTaken(programFolder + name)) {
        dialogs.warning(parent, toQString(editor::kExists));
        return std::nullopt;
    }
    return name;
}
