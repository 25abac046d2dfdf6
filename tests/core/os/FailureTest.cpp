/*
 * Checks the German error texts: describeErrno groups several errno values under one text, and
 * description takes numbers of a separate table.
 */
#include "Failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Failure, OperatingSystemErrorsMapToTheTable)
{
    // EIO and ENXIO have no text of their own, so the expected strings spell out 5 and 6, their
    // values on Linux.
    const std::pair<int, const char *> cases[] = {
        {ENOENT, "Datei nicht gefunden"},
        {ENAMETOOLONG, "Ungültiger Dateiname"},
        {ENOTDIR, "Ungültiger Dateiname"},
        {EMFILE, "Zu viele geöffnete Dateien"},
        {ENFILE, "Zu viele geöffnete Dateien"},
        {EACCES, "Dateizugriff verweigert"},
        {EROFS, "Dateizugriff verweigert"},
        {EISDIR, "Dateizugriff verweigert"},
        {ENOSPC, "Zu wenig Speicherplatz"},
        {EDQUOT, "Zu wenig Speicherplatz"},
        {EFBIG, "Zu wenig Speicherplatz"},
        {EIO, "E/A-Fehler 5"}, // errno numbers never go through the table
        {ENXIO, "E/A-Fehler 6"},
    };
    for (const auto &[errnoValue, text] : cases) {
        SCOPED_TRACE(errnoValue);
        EXPECT_EQ(os::describeErrno(errnoValue), text);
    }
    // 100 and 106 have texts here; 32 has none and falls back to the generic one with its number.
    EXPECT_EQ(os::description(100), "Versuch hinter dem Dateiende zu lesen");
    EXPECT_EQ(os::description(106), "Ungültige numerische Eingabe");
    EXPECT_EQ(os::description(32), "E/A-Fehler 32");
}

} // namespace
