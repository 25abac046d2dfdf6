#pragma once

#include "Codepage.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One dictionary entry: the four columns of its line.
struct wortrec
{
    std::string s1{};  // term in language 1
    std::string s2{};  // term in language 2
    std::string inf{}; // description, may be empty
    std::string pic{}; // picture file name inside the picture folder, may be empty

    bool operator==(const wortrec &) const = default;
};

// The entries of a dictionary. A deque, because a dictionary is read by
// appending entries without knowing their number: it grows block by block and
// never moves the entries it holds, where a vector copies all of them each
// time it doubles and holds the old and new copy at once.
using Wortliste = std::deque<wortrec>;

namespace dic {

// A dictionary as its file holds it: the two labels, the entries and the
// encoding it was read in. What the reader gives, the writer takes and an
// imported word list becomes. Texts are UTF-8.
struct Dictionary
{
    std::string sprachbez1; // label of language 1 as in the header, brackets included
    std::string sprachbez2;
    Wortliste worte;
    // The encoding the file was read in, so that saving writes it back alike.
    Encoding kodierung = Encoding::Windows1252;
};

// Which term of an entry the user types: direction 1 asks for s1, in the
// first language, direction 2 for s2. The quiz, the journal and the windows
// share this one type.
enum class Direction { First = 1, Second = 2 };

// Where a dictionary lives: its file and the folder of its pictures.
struct Location
{
    std::string dicpfad;  // full path of the dictionary file
    std::string bildpfad; // picture folder, no trailing separator, no "."
};

} // namespace dic

inline constexpr char kSeparator = '/';

std::int32_t entryCount(const dic::Dictionary &d);
// Entry count minus one: -1 for an empty list.
std::int32_t lastIndex(const dic::Dictionary &d);

namespace dic {

// The dictionary `name` in the program folder: dicpfad is folder + name and
// bildpfad the same text with every "." turned into "_" (the folder
// included, as existing picture folders are named).
Location locationOf(const std::string &programFolder, const std::string &name);

} // namespace dic

// bildpfad + "/" + pic; an empty pic gives a path ending in the separator.
std::string picturePath(const std::string &bildpfad, const std::string &pic);

// The one backup file that every save replaces.
std::string backupPath(const std::string &programFolder);
