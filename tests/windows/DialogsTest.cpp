#include "Dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogsDisplayText, ShowsEachLineBreakOnceAndCutsOnlyLinesTooLongForAnyBox)
{
    const QString huge(10'000'000, QLatin1Char('x'));
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("Test beendet!"), QStringLiteral("Test beendet!")},
        {"program's line break", QStringLiteral("Fehler!\n\rDatei nicht gefunden"),
         QStringLiteral("Fehler!\nDatei nicht gefunden")},
        {"a line of 1000", QString(1000, QLatin1Char('y')), QString(1000, QLatin1Char('y'))},
        {"a path of 10 MB", QStringLiteral("Datei ") + huge + QStringLiteral("\n\rkann nicht"),
         QStringLiteral("Datei ") + huge.left(994) + QChar(0x2026) + QStringLiteral("\nkann nicht")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.text), c.shown);
    }
}

} // namespace
