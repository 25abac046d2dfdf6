#include "NewDictionary.h"

#include "Dialogs.h"
#include "NewDictionaryName.h"
#include "QtStrings.h"

std::optional<std::string> askNewDictionaryName(Dialogs &dialogs, QWidget *parent,
                                                const std::string &programFolder, const QString &preset)
{
    const std::optional<QString> typed =
        dialogs.prompt(parent, toQString(newdictionary::kTitle), toQString(newdictionary::kPrompt), preset,
                       newdictionary::kMaxLength);
    if (!typed || typed->isEmpty())
        return std::nullopt;
    // The new file belongs in the program folder and nowhere else.
    if (!newdictionary::isSafeName(toUtf8(*typed))) {
        dialogs.warning(parent, toQString(newdictionary::kInvalidName));
        return std::nullopt;
    }
    std::string name = newdictionary::fileName(toUtf8(*typed));
    if (newdictionary::nameTaken(programFolder + name)) {
        dialogs.warning(parent, toQString(newdictionary::kExists));
        return std::nullopt;
    }
    return name;
}
