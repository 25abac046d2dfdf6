/*
 * Brings pictures to dictionary entries in two ways. takeChosenPicture handles one file the user
 * picked: if it lies directly in the picture folder only its name is used, otherwise copyTarget
 * works out a name from the entry's term and the file is copied there. assignPicturesByTerm walks
 * the whole list and looks for files named like the terms, asking a folder cache that lives for
 * that one call. Problems come back as messages for the caller to show.
 */
#include "PictureAssignment.h"

#include "AtomicFile.h"
#include "CaseFolding.h"
#include "PosixIo.h"

#include <cerrno>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <dirent.h>
#include <sys/stat.h>

namespace editor {

namespace {

constexpr std::string_view kBreak = "\n\r";

// The plain files of the folders the candidates lie in, each folder read
// once, by their case-folded names: the picture folder of a dictionary made
// on Windows holds "Haus.JPG" for the entry "Haus", and a camera's pictures
// end in ".JPG". Links count by the file they name.
class FilesByFoldedName
{
  public:
    enum class Found { Yes, No, Failure };

    Found contains(const std::string &folder, std::string_view name)
    {
        auto listing = m_folders.find(folder);
        // A folder is read at its first lookup and the result kept, so files added while this
        // object lives are not seen.
        if (listing == m_folders.end())
            listing = m_folders.emplace(folder, read(folder)).first;
        if (!listing->second)
            return Found::Failure;
        return listing->second->contains(text::foldCase(name)) ? Found::Yes : Found::No;
    }

  private:
    using Names = std::unordered_set<std::string>;

    // Nothing when the folder cannot be read; a folder that does not exist
    // holds no files.
    static std::optional<Names> read(const std::string &folder)
    {
        DIR *dir = ::opendir(folder.c_str());
        if (dir == nullptr) {
            // With these errors no file can be found under that path, as for the term
            // "tiere/Katze" when there is no folder "tiere", so the answer is an empty set. Other
            // errors, such as EACCES, leave the answer open and end as Failure.
            if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
                return Names{};
            return std::nullopt;
        }
        Names names;
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared before each call because isFile may have set it.
        errno = 0;
        while (const dirent *entry = ::readdir(dir)) {
            if (isFile(*dir, *entry))
                names.insert(text::foldCase(entry->d_name));
            errno = 0;
        }
        // Taken before closedir, which may change errno itself.
        const bool failed = errno != 0;
        ::closedir(dir);
        if (failed)
            return std::nullopt;
        return names;
    }

    static bool isFile(DIR &dir, const dirent &entry)
    {
        if (entry.d_type == DT_REG)
            return true;
        // Some file systems report DT_UNKNOWN for every entry, so those are looked up with fstatat
        // just as links are.
        if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
            return false;
        struct stat st
        {
        };
        // Flags of 0 make fstatat follow a link; one whose target is missing fails here and does
        // not count.
        return ::fstatat(::dirfd(&dir), entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }

    std::unordered_map<std::string, std::optional<Names>> m_folders;
};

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
    // stat follows links, so a link to a folder counts as an existing folder.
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
    // Searching the name alone keeps a dot in a folder from counting: "/a.b/Haus" has no
    // extension, while "/a.b/Haus.JPG" gives ".JPG" with its case kept.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool liegtImBildordner(std::string_view chosen, const std::string &bildpfad)
{
    const std::size_t slash = chosen.rfind(kSeparator);
    if (slash == std::string_view::npos)
        return false;
    const std::string_view folder = chosen.substr(0, slash + 1);
    // The size test rules out subfolders and longer names, and bildpfad must come without a
    // trailing separator. For "/x/pics" the folder part has to be the 8 characters "/x/pics/".
    return folder.size() == bildpfad.size() + 1 && folder.substr(0, bildpfad.size()) == bildpfad;
}

CopyTarget copyTarget(const std::string &bildpfad, std::string_view typedTerm, std::string_view chosen)
{
    std::string name(typedTerm);
    name += extensionOf(chosen);

    CopyTarget target;
    target.path = bildpfad + kSeparator + name;
    // Cut at the last separator of either kind: the term "a/b" with "x.jpg" stores "b.jpg", though
    // safe is then false.
    const std::size_t cut = target.path.find_last_of("/\\");
    target.storedName = target.path.substr(cut + 1);
    target.safe = !name.empty() && name != "." && name != ".." &&
                  name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    return target;
}

Choice takeChosenPicture(std::string_view chosen, const std::string &bildpfad, std::string_view typedTerm)
{
    Choice choice;
    if (liegtImBildordner(chosen, bildpfad)) {
        choice.pic = fileNameOf(chosen);
        return choice;
    }
    const CopyTarget target = copyTarget(bildpfad, typedTerm, chosen);
    // The order matters: an unsafe target stops the test before anything is copied. Refusal and a
    // failed copy give the same warning.
    if (!target.safe || os::copyReplacing(std::string(chosen), target.path) != 0)
        choice.messages.push_back({MessageKind::Warning, std::string(kCopyFailed)});
    choice.pic = target.storedName;
    return choice;
}

Messages assignPicturesByTerm(Wortliste &worte, const std::string &bildpfad)
{
    FilesByFoldedName files;
    for (wortrec &w : worte) {
        std::string found;
        // The group is the outer loop so that both terms go through kExtensions before either
        // tries kAddedExtensions. As later finds replace earlier ones, "Haus.png" beats
        // "Haus.jpg", and for the terms "Haus" and "house", "house.jpg" beats "Haus.jpg".
        for (const std::span<const std::string_view> extensions :
             {std::span(kExtensions), std::span(kAddedExtensions)}) {
            for (const std::string &term : {w.s1, w.s2}) {
                // No file name holds a NUL; the folder part would be cut short.
                if (term.find('\0') != std::string::npos)
                    continue;
                for (const std::string_view extension : extensions) {
                    const std::string candidate = term + std::string(extension);
                    // A term may name a picture in a subfolder, as "tiere/Katze".
                    const std::size_t slash = candidate.rfind(kSeparator);
                    const std::string folder = slash == std::string::npos
                                                   ? bildpfad
                                                   : bildpfad + kSeparator + candidate.substr(0, slash);
                    const std::string_view name = slash == std::string::npos
                                                      ? std::string_view(candidate)
                                                      : std::string_view(candidate).substr(slash + 1);
                    switch (files.contains(folder, name)) {
                    case FilesByFoldedName::Found::Yes:
                        found = candidate; // the last existing candidate wins
                        // Leaves only the switch; the remaining candidates are still tried.
                        break;
                    case FilesByFoldedName::Found::No:
                        break;
                    case FilesByFoldedName::Found::Failure:
                        // The entry being searched keeps its old pic, since found is stored only
                        // after all its candidates.
                        return {{MessageKind::Warning, std::string(kCheckFailed)}};
                    }
                }
            }
        }
        if (!found.empty())
            w.pic = found;
    }
    return {};
}

} // namespace editor
