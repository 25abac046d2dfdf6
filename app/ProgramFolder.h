#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class Dialogs;
class QWidget;

// What the choice of the program folder depends on. main takes it from the
// running process (runningProgram); tests write it down.
struct ProgramFolderInputs
{
    // MERKULON_HOME made absolute; empty when it is not set or empty.
    std::string merkulonHome;
    // The running executable, absolute, links resolved.
    std::string executablePath;
    // The user's home folder.
    std::string home;
    // Whether this user may write into a folder.
    std::function<bool(const std::string &folder)> mayWrite;
};

ProgramFolderInputs runningProgram();

// The folder of the executable with a trailing separator.
std::string programFolderOf(const std::string &executablePath);

// The program folder, with a trailing "/": every file the program touches is
// named from it. It is MERKULON_HOME when that is set; else the executable's
// folder when the user may write there (a bundle unpacked by its user, the
// folder ./run installs into); else ~/Merkulon, for a program installed for
// everyone.
struct ProgramFolder
{
    std::string path;
    // The executable's folder exists and was filled when it was installed;
    // MERKULON_HOME and ~/Merkulon may still have to be made.
    bool isExecutablesFolder = false;
};

ProgramFolder chooseProgramFolder(const ProgramFolderInputs &inputs);

// Where a program installed for everyone finds the sample dictionary: in the
// share folder beside the executable's, as the Debian package lays it out.
std::string installedSample(const std::string &executablePath);

// The first start with a folder other than the executable's: the folder is
// made when it does not exist, and `sample` is copied in when it is
// installed. A folder that exists is the user's and stays as it is. Returns
// the warnings to show; the program goes on after any of them.
QStringList makeProgramFolder(const ProgramFolder &folder, const std::string &sample);

// A picture folder is named after its dictionary's path with every "." made
// "_", the program folder's own dots included, so under a folder whose path
// holds a "." the picture folders belong in the folder of that path with its
// dots made "_". Where that folder does not exist, the warning says so and
// suggests a folder; nothing when the path holds no "." or that folder
// exists (a user who made lern_alt/ beside lern.alt/).
std::optional<QString> dottedFolderWarning(const std::string &folder, const std::string &home);

// The program folder chosen, made where needed, and the warnings to show
// about it.
struct StartFolder
{
    std::string path;
    QStringList warnings;
};

StartFolder setUpProgramFolder(const ProgramFolderInputs &inputs);

// Shows the warnings over `window` once the event loop runs, that is after
// the window has been shown; the program goes on after them.
void warnOnceShown(QWidget &window, Dialogs &dialogs, const QStringList &warnings);
