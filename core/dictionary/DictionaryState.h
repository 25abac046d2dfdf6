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

} // namespace dic

// The state record of the program: the loaded dictionary, the paths derived
// from its name, the position shared by quiz and editor, and the quiz
// counters. The program object owns the one instance and hands it to the
// windows.
struct Datenrec : dic::Dictionary
{
    std::string bildpfad; // picture folder, no trailing separator, no "."
    std::string dicpfad;  // full path of the dictionary file
    std::int32_t pos = 0; // current entry; -1: nothing asked since the last reset
    std::int32_t anzrichtig = 0;
    std::int32_t anzfalsch = 0;
    // The round being asked: the indexes in worte of the entries it asks, in
    // the order asked, and the step reached (-1 before the first question).
    // A round of all entries asks worte in its shuffled order, so that pos is
    // its step too; a round of the mistakes leaves worte as it is.
    std::vector<std::int32_t> runde;
    std::int32_t schritt = -1;
    // The entries answered wrong or almost right in the last round, as
    // copies: the same file loaded again after the editor still holds them,
    // whatever their order.
    std::vector<wortrec> fehler;
};

inline constexpr char kSeparator = '/';

std::int32_t entryCount(const Datenrec &d);
// Entry count minus one: -1 for an empty list.
std::int32_t lastIndex(const Datenrec &d);

// Sets dicpfad to folder + name and bildpfad to the same text with every "."
// turned into "_" (the folder included, as existing picture folders are named).
void setPathsFor(Datenrec &d, const std::string &programFolder, const std::string &name);

// bildpfad + "/" + pic of the entry at index; an empty pic gives a path
// ending in the separator.
std::string picturePath(const Datenrec &d, std::int32_t index);

// The one backup file that every save replaces.
std::string backupPath(const std::string &programFolder);
