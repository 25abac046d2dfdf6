#pragma once

#include "DictionaryState.h"
#include "Message.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pictures of the editor: the picture folder, a chosen picture taken into it,
// and pictures found by the terms of the entries.
namespace editor {

inline constexpr std::string_view kCopyFailed = "Fehler beim Kopieren der Datei!";
inline constexpr std::string_view kCheckFailed = "Fehler beim prüfen der Bilder!";

// "Bildpfad: <folder> wurde angelegt!"
std::string folderCreatedNotice(const std::string &bildpfad);

// The question before the automatic assignment, with its "\n\r" breaks.
std::string autoassignQuestion(const std::string &bildpfad);

// Creates the picture folder when no folder of that name exists; only that
// one folder, never its parents. True when it has been created now; a failed
// creation is not reported (copying into the folder fails later and says so).
bool bildordnererstellen(const std::string &bildpfad);

// The text after the last "/" of a path.
std::string_view fileNameOf(std::string_view path);
// The file name's text from its last "." on, the dot included; empty when
// the name has no ".".
std::string_view extensionOf(std::string_view path);

// True when the chosen file lies directly in the picture folder: its folder
// part with the trailing "/" equals bildpfad + "/", letter case counting.
bool liegtImBildordner(std::string_view chosen, const std::string &bildpfad);

// Where a picture from outside the folder is copied to: bildpfad + "/" + the
// entry's term in language 1 as typed (the editor takes the fields over
// before it chooses) + the chosen file's extension.
struct CopyTarget
{
    std::string path;
    // The name the entry stores: the target's text after its last "/" or "\".
    std::string storedName;
    // False when the target would not be a file directly in the picture folder
    // (s1 holding "/" or "\", a name "." or ".." or an empty one, a NUL):
    // nothing is copied then.
    bool safe = false;
};
CopyTarget copyTarget(const std::string &bildpfad, std::string_view typedTerm, std::string_view chosen);

// What "wählen" does with the chosen file: the name to put into the picture
// field and the warnings to show.
struct Choice
{
    std::string pic;
    Messages messages;
};
Choice takeChosenPicture(std::string_view chosen, const std::string &bildpfad, std::string_view typedTerm);

// The extensions tried for every term, in their order.
inline constexpr std::string_view kExtensions[] = {".jpg", ".jpeg", ".bmp"};
// The formats of phones, screenshots and the web, tried for every term after
// the candidates of kExtensions.
inline constexpr std::string_view kAddedExtensions[] = {".png", ".gif", ".webp"};

// Gives every entry the last of its candidates s1.jpg, s1.jpeg, s1.bmp,
// s2.jpg, s2.jpeg, s2.bmp, then s1.png, s1.gif, s1.webp, s2.png, s2.gif,
// s2.webp that exists in the picture folder as a file (a folder does not
// count), whatever the letter case of the file's name; the entry stores the
// candidate as it is spelled here, which shows the file since pictures are
// found regardless of case. Entries without one keep their pic. The folder is
// read once. A folder that cannot be read stops the search with a warning;
// assignments made so far stay.
Messages assignPicturesByTerm(Wortliste &worte, const std::string &bildpfad);

} // namespace editor
