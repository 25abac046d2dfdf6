#pragma once

#include "ProgressFigures.h"

#include <QDate>

#include <array>
#include <vector>

// The figures the "Lernstand" window shows for one direction of a dictionary,
// as its caller computed them from the journal and the clock. Charts and texts
// are drawn from these alone, so that a journal of any length gives a window
// of the same few items.
struct LearningProgress
{
    // Entries per box: [0] never answered ("neu"), [1] to [5] "Fach 1" to "Fach 5".
    std::array<int, 6> perBox{};

    // The answers of one calendar day.
    struct Day
    {
        QDate date;
        int right = 0; // "richtig" and "fast richtig"
        int wrong = 0; // "falsch"
    };
    // The last 30 days, oldest first, today last; days without answers too.
    std::vector<Day> lastDays;

    // The entries due on one calendar day.
    struct Due
    {
        QDate date;
        int count = 0;
    };
    // Today first (with every entry due before today and every new one), then
    // each of the next 7 days.
    std::vector<Due> due;
};

// The session's figures with their days as dates.
LearningProgress learningProgressOf(const session::ProgressFigures &figures);
