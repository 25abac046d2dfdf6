#include "ProgramFolder.h"

#include "AtomicFile.h"
#include "Dialogs.h"
#include "DictionaryState.h"
#include "Failure.h"
#include "PosixIo.h"
#include "QtStrings.h"
#include "Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

// The Debian package installs the program as /usr/lib/merkulon/Merkulon and
// the sample as /usr/share/merkulon/Beispiel.dic (CMakeLists.txt).
constexpr std::string_view kSampleFromExecutablesFolder = "../../share/merkulon/Beispiel.dic";
constexpr std::string_view kSampleName = "Beispiel.dic";
constexpr std::string_view kHomeFolderName = "Merkulon";

std::string withSeparator(std::string path)
{
    if (path.empty() || path.back() != kSeparator)
        path += kSeparator;
    return path;
}

// "/home/anna/Merkulon/" as the user writes it: "/home/anna/Merkulon".
QString shown(std::string path)
{
    if (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return toQString(path);
}

QString folderNotMade(const std::string &folder, int errnoValue)
{
    return QStringLiteral("Der Programmordner \"%1\" kann nicht angelegt werden:\n\r%2")
        .arg(shown(folder), toQString(os::describeErrno(errnoValue)));
}

QString sampleNotCopied(const std::string &folder, int errnoValue)
{
    return QStringLiteral(
               "Das Beispiel-Wörterbuch kann nicht in den Programmordner \"%1\" kopiert werden:\n\r%2")
        .arg(shown(folder), toQString(os::describeErrno(errnoValue)));
}

} // namespace

ProgramFolderInputs runningProgram()
{
    ProgramFolderInputs inputs;
    const QString named = qEnvironmentVariable("MERKULON_HOME");
    if (!named.isEmpty())
        inputs.merkulonHome = toUtf8(QDir::cleanPath(QDir::current().absoluteFilePath(named)));
    inputs.executablePath = toUtf8(QCoreApplication::applicationFilePath());
    inputs.home = toUtf8(QDir::homePath());
    inputs.mayWrite = [](const std::string &folder) { return ::access(folder.c_str(), W_OK) == 0; };
    return inputs;
}

std::string programFolderOf(const std::string &executablePath)
{
    const auto slash = executablePath.rfind(kSeparator);
    if (slash == std::string::npos)
        return std::string(1, kSeparator) == executablePath ? executablePath : std::string("./");
    return executablePath.substr(0, slash + 1);
}

ProgramFolder chooseProgramFolder(const ProgramFolderInputs &inputs)
{
    if (!inputs.merkulonHome.empty())
        return {withSeparator(inputs.merkulonHome), false};
    std::string executablesFolder = programFolderOf(inputs.executablePath);
    if (inputs.mayWrite(executablesFolder))
        return {std::move(executablesFolder), true};
    return {withSeparator(withSeparator(inputs.home) + std::string(kHomeFolderName)), false};
}

std::string installedSample(const std::string &executablePath)
{
    return programFolderOf(executablePath) + std::string(kSampleFromExecutablesFolder);
}

QStringList makeProgramFolder(const ProgramFolder &folder, const std::string &sample)
{
    if (folder.isExecutablesFolder)
        return {};
    std::error_code error;
    // A link to a folder is a folder too.
    if (std::filesystem::is_directory(folder.path, error))
        return {};
    // Without the trailing "/": a file in the folder's place then fails as
    // "not a folder" rather than "exists".
    std::filesystem::create_directories(std::filesystem::path(folder.path).parent_path(), error);
    if (error)
        return {folderNotMade(folder.path, error.value())};
    if (!os::isPlainFile(sample.c_str()))
        return {}; // not installed for everyone: nothing to copy
    if (const int e = os::copyReplacing(sample, folder.path + std::string(kSampleName)); e != 0)
        return {sampleNotCopied(folder.path, e)};
    return {};
}

std::optional<QString> dottedFolderWarning(const std::string &folder, const std::string &home)
{
    if (folder.find('.') == std::string::npos)
        return std::nullopt;
    const std::string picturesParent = text::replaceAll(folder, '.', '_');
    std::error_code error;
    // A link to a folder is a folder too.
    if (std::filesystem::is_directory(picturesParent, error))
        return std::nullopt;
    std::string suggestion = withSeparator(home) + std::string(kHomeFolderName);
    if (suggestion.find('.') != std::string::npos)
        suggestion = "/srv/Merkulon";
    return QStringLiteral("Bilder können im Programmordner \"%1\" nicht funktionieren: Im Pfad eines "
                          "Bilderordners wird jeder \".\" zu \"_\", sein übergeordneter Ordner \"%2\" "
                          "existiert also nicht.\n\rWählen Sie einen Ordner ohne \".\" im Pfad, z. B. "
                          "MERKULON_HOME=%3")
        .arg(shown(folder), shown(picturesParent), toQString(suggestion));
}

StartFolder setUpProgramFolder(const ProgramFolderInputs &inputs)
{
    const ProgramFolder folder = chooseProgramFolder(inputs);
    StartFolder start{folder.path, makeProgramFolder(folder, installedSample(inputs.executablePath))};
    if (std::optional<QString> dotted = dottedFolderWarning(folder.path, inputs.home))
        start.warnings << *dotted;
    return start;
}

void warnOnceShown(QWidget &window, Dialogs &dialogs, const QStringList &warnings)
{
    if (warnings.isEmpty())
        return;
    // From the event loop, so that each box opens over the window it warns
    // about; the window's start-up timer fills the dictionary list meanwhile.
    QTimer::singleShot(0, &window, [&window, &dialogs, warnings] {
        for (const QString &warning : warnings)
            dialogs.warning(&window, warning);
    });
}
