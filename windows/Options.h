#pragma once

#include "Judging.h"

#include <string>

// The dictionary loaded last and the direction chosen for it, for
// "Zuletzt benutztes Wörterbuch laden".
struct LastDictionary
{
    std::string fileName; // as the dictionary list names it (UTF-8); empty for none
    int direction = 1;    // 1: "abfr1" chosen, 2: "abfr2"

    bool operator==(const LastDictionary &) const = default;
};

// What the user sets in the main window and in "Optionen" and finds again at
// the next start: the judging options, "nur fällige Einträge", "Frage
// vorlesen", how the program starts, and the dictionary loaded last. The
// program object keeps them (in Merkulon.ini); the windows show them and tell
// when one changes.
struct Options
{
    quiz::JudgingOptions judging;
    bool nurFaellige = false;        // a round asks only the entries due today
    bool readQuestions = false;      // "Frage vorlesen": each question is read aloud when it shows
    bool loadLastDictionary = false; // at the start, lastDictionary is loaded and its direction chosen
    bool overviewAtStart = false;    // "Übersicht beim Start zeigen"
    LastDictionary lastDictionary = {};

    bool operator==(const Options &) const = default;
};
