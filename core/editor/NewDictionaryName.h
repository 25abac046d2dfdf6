#pragma once

#include <string>
#include <string_view>

// The name of a new dictionary, as "neu anl." asks for it: the prompt's
// texts, and the rules the typed name must pass.
namespace editor {

inline constexpr std::string_view kTitle = "neues Dic anlegen";
inline constexpr std::string_view kPrompt = "Bitte Namen eingeben:";
inline constexpr std::string_view kPreset = "neues_Dic";
inline constexpr int kMaxLength = 255;
inline constexpr std::string_view kExtension = ".dic";
inline constexpr std::string_view kExists = "Ein DIC mit diesem Namen existiert bereits!";
inline constexpr std::string_view kInvalidName = "Ungültiger Dateiname";

// The typed name must name a file directly in the program folder: no
// separator ("/", or "\" that names folders elsewhere) and no NUL, which
// would cut the name short. With ".dic" appended, "." and ".." are plain
// file names.
bool isSafeName(std::string_view typed);

// The typed name with ".dic" appended, whatever it ends with already.
std::string fileName(std::string_view typed);

// Something other than a folder stands at path: a file, or a link, even one
// whose file is missing (it stands in the list, and creating the file would
// follow it out of the program folder).
bool nameTaken(const std::string &path);

} // namespace editor
