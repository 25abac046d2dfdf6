#include "PictureAssignment.h"

#include "PosixIo.h"

#include <cerrno>

#include <sys/stat.h>

namespace pictureassign {

namespace {

constexpr std::string_view kBreak = "\n\r";

enum class Existence { File, None, Failure };

Existence fileExists(const char *path)
{
    struct stat st
    {
    };
    if (::stat(path, &st) == 0)
        return S_ISREG(st.st_mode) ? Existence::File : Existence::None;
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return Existence::None;
    default:
        return Existence::Failure;
    }
}

} // namespace

std::string folderCreatedNotice(const std::string &bildpfad)
{
    return "Bildpfad: " + bildpfad + " wurde angelegt!";
}

std::string autoassignQuestion(const std::string &bildpfad)
{
    std::string q = "Diese Funktion versucht Bilder im Pfad ";
    q += kBreak;
    q += bildpfad;
    q += kBreak;
    q += "automatisch den Datensätzen zuzuordnen.";
    q += kBreak;
    q += "Jetzt starten?";
    return q;
}

bool bildordnererstellen(const std::string &bildpfad)
{
    struct stat st
    {
    };
    if (::stat(bildpfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    return ::mkdir(bildpfad.c_str(), 0777) == 0;
}

std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind(kSeparator);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool liegtImBildordner(std::string_view chosen, const std::string &bildpfad)
{
    const std::size_t slash = chosen.rfind(kSeparator);
    if (slash == std::string_view::npos)
        return false;
    const std::string_view folder = chosen.substr(0, slash + 1);
    return folder.size() == bildpfad.size() + 1 && folder.substr(0, bildpfad.size()) == bildpfad;
}

CopyTarget copyTarget(const std::string &bildpfad, std::string_view typedTerm, std::string_view chosen)
{
    std::string name(typedTerm);
    name += extensionOf(chosen);

    CopyTarget target;
    target.path = bildpfad + kSeparator + name;
    const std::size_t cut = target.path.find_last_of("/\\");
    target.storedName = target.path.substr(cut + 1);
    target.safe = !name.empty() && name != "." && name != ".." &&
                  name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    return target;
}

Choice bildUebernehmen(std::string_view chosen, const std::string &bildpfad, std::string_view typedTerm)
{
    Choice choice;
    if (liegtImBildordner(chosen, bildpfad)) {
        choice.pic = fileNameOf(chosen);
        return choice;
    }
    const CopyTarget target = copyTarget(bildpfad, typedTerm, chosen);
    if (!target.safe || posixio::copyReplacing(std::string(chosen), target.path) != 0)
        choice.messages.push_back({MessageKind::Warning, std::string(kCopyFailed)});
    choice.pic = target.storedName;
    return choice;
}

Messages bilderZuweisen(Wortliste &worte, const std::string &bildpfad)
{
    Messages messages;
    std::string path = bildpfad + kSeparator;
    const std::size_t folderEnd = path.size();

    // The last existing candidate wins, so the candidates are tried from the
    // last one back and the first one found ends the entry.
    enum class Found { Yes, No, Failure };
    auto tryTerm = [&](wortrec &w, std::string_view term) {
        if (term.find('\0') != std::string::npos)
            return Found::No;
        path.resize(folderEnd);
        path += term;
        const std::size_t termEnd = path.size();
        for (auto ext = std::rbegin(kExtensions); ext != std::rend(kExtensions); ++ext) {
            path.resize(termEnd);
            path += *ext;
            switch (fileExists(path.c_str())) {
            case Existence::File:
                w.pic = std::string(term) + std::string(*ext);
                return Found::Yes;
            case Existence::Failure:
                return Found::Failure;
            case Existence::None:
                break;
            }
        }
        return Found::No;
    };

    for (wortrec &w : worte) {
        Found found = tryTerm(w, w.s2);
        // Equal terms name the same three files.
        if (found == Found::No && w.s1 != w.s2)
            found = tryTerm(w, w.s1);
        if (found == Found::Failure) {
            messages.push_back({MessageKind::Warning, std::string(kCheckFailed)});
            break;
        }
    }
    return messages;
}

} // namespace pictureassign
