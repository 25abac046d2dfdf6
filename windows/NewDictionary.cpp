#include "Unit1.h"

#include "Dialogs.h"
#include "DicFormat.h"
#include "EditorRules.h"
#include "ProgramFolder.h"
#include "Qstr.h"
#include "Unit4.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <sys/stat.h>

namespace {

// A file of that name exists; a folder does not count, a link whose file is
// missing does: it stands in the list, and creating the file would follow it
// out of the program folder.
bool isFile(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode);
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The list entry of the new file: its exact name first, as names that differ
// only in letter case are different files here; otherwise one that matches
// ignoring case.
int findInList(const QComboBox &list, const QString &name)
{
    const int exact = list.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : list.findText(name, Qt::MatchFixedString);
}

} // namespace

void TMainform::neuesdic()
{
    platform::Dialogs &dialogs = platform::dialogs();
    const std::optional<QString> typed = dialogs.prompt(this, qs(neuesdic::kTitle), qs(neuesdic::kPrompt),
                                                        qs(neuesdic::kPreset), neuesdic::kMaxLength);
    if (!typed || typed->isEmpty())
        return;
    // The new file belongs in the program folder and nowhere else.
    if (!neuesdic::isSafeName(ss(*typed))) {
        dialogs.warning(this, qs(neuesdic::kInvalidName));
        return;
    }
    const std::string name = neuesdic::fileName(ss(*typed));
    const std::string path = platform::programFolder() + name;
    if (isFile(path)) {
        dialogs.warning(this, qs(neuesdic::kExists));
        return;
    }
    if (const std::optional<std::string> failure = dic::createFromTemplate(path)) {
        dialogs.error(this, qs(*failure));
        return;
    }

    dicwahllesen();
    const int index = findInList(dicwahl(), qs(name));
    if (index < 0)
        return;
    teststoppen(true);
    {
        // Only the load below reads the file.
        const QSignalBlocker quiet(&dicwahl());
        dicwahl().setCurrentIndex(index);
    }
    dicladen();
    dicedit->anzeigen(dicwahl().currentText());
    teststoppen(true);
    dicladen();
}
