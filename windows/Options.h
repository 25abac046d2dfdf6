#pragma once

#include "Judging.h"

// What the user sets in the main window and finds again at the next start:
// the judging options, "nur fällige Einträge" and "Frage vorlesen". The
// program object keeps them (in Merkulon.ini); the window shows them and
// tells when one changes.
struct Options
{
    quiz::JudgingOptions judging;
    bool nurFaellige = false;   // a round asks only the entries due today
    bool readQuestions = false; // "Frage vorlesen": each question is read aloud when it shows

    bool operator==(const Options &) const = default;
};
