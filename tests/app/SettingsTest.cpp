#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The bytes of a literal that may hold NUL bytes, without its closing one.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

class SettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string programFolder() const { return folder.path().toStdString() + "/"; }
    QString ini() const { return folder.filePath(QStringLiteral("Merkulon.ini")); }
    QByteArray iniBytes() const
    {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList keysWritten() const
    {
        QStringList keys = QSettings(ini(), QSettings::IniFormat).allKeys();
        keys.sort();
        return keys;
    }

    QTemporaryDir folder;
};

struct OptionCase
{
    const char *name;
    std::function<void(Options &)> change;
    QStringList keys; // what the change writes, sorted
};

// Each option changed alone writes its own keys and nothing else, holds at
// the next start, and a change back to what is held writes nothing.
TEST_F(SettingsTest, EachOptionIsWrittenAloneAndHoldsAtTheNextStart)
{
    const OptionCase cases[] = {
        {"Akzente ignorieren, written with its partner as always",
         [](Options &o) { o.judging.ignoreAccents = true; },
         {QStringLiteral("Bewertung/AkzenteIgnorieren"), QStringLiteral("Bewertung/TippfehlerVerzeihen")}},
        {"Tippfehler verzeihen",
         [](Options &o) { o.judging.forgiveTypos = true; },
         {QStringLiteral("Bewertung/AkzenteIgnorieren"), QStringLiteral("Bewertung/TippfehlerVerzeihen")}},
        {"Nur ganze Antworten",
         [](Options &o) { o.judging.wholeAnswersOnly = true; },
         {QStringLiteral("Bewertung/NurGanzeAntworten")}},
        {"nur fällige Einträge",
         [](Options &o) { o.nurFaellige = true; },
         {QStringLiteral("Abfrage/NurFaellige")}},
        {"Frage vorlesen",
         [](Options &o) { o.readQuestions = true; },
         {QStringLiteral("Sprache/FrageVorlesen")}},
        {"Zuletzt benutztes Wörterbuch laden",
         [](Options &o) { o.loadLastDictionary = true; },
         {QStringLiteral("Start/LetztesWoerterbuchLaden")}},
        {"Übersicht beim Start zeigen",
         [](Options &o) { o.overviewAtStart = true; },
         {QStringLiteral("Start/UebersichtZeigen")}},
        {"the last dictionary, a name the file format has to escape",
         [](Options &o) { o.lastDictionary.fileName = "Wörter; \"alt\" = neu, [1].dic"; },
         {QStringLiteral("Start/LetztesWoerterbuch")}},
        {"the second direction",
         [](Options &o) { o.lastDictionary.direction = 2; },
         {QStringLiteral("Start/LetzteRichtung")}},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini());
        Settings settings(programFolder());
        ASSERT_EQ(settings.options(), Options{});
        Options changed;
        c.change(changed);
        ASSERT_NE(changed, Options{});

        settings.setOptions(changed);
        EXPECT_EQ(keysWritten(), c.keys);
        EXPECT_EQ(Settings(programFolder()).options(), changed);

        ASSERT_TRUE(QFile::remove(ini()));
        settings.setOptions(changed);
        EXPECT_FALSE(QFile::exists(ini()));
    }
}

// Every option at once, changed and changed back, as the next start finds
// it; the defaults need no file.
TEST_F(SettingsTest, AllOptionsTogetherAndBackToTheDefaults)
{
    Settings settings(programFolder());
    settings.setOptions(Options{});
    EXPECT_FALSE(QFile::exists(ini()));

    Options all;
    all.judging = {true, true, true};
    all.nurFaellige = all.readQuestions = all.loadLastDictionary = all.overviewAtStart = true;
    all.lastDictionary = {"Englisch.dic", 2};
    settings.setOptions(all);
    EXPECT_EQ(Settings(programFolder()).options(), all);

    settings.setOptions(Options{});
    EXPECT_EQ(settings.options(), Options{});
    EXPECT_EQ(Settings(programFolder()).options(), Options{});
}

// A file the program did not write that way means the defaults: every
// option off, no last dictionary, the first direction; it stays byte for
// byte until an option changes.
TEST_F(SettingsTest, DamagedFileMeansTheDefaultsAndStaysUntilAChange)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not text", raw("\x00\xff\xfe\x01[[[\n=\n\xc3\x28 LetzteRichtung=2\n")},
        {"values not written by the program",
         QByteArray("[Bewertung]\nNurGanzeAntworten=ja\n[Start]\nLetztesWoerterbuchLaden=1\n"
                    "UebersichtZeigen=TRUE\nLetzteRichtung=3\n")},
        {"a direction not written by the program", QByteArray("[Start]\nLetzteRichtung=zwei\n")},
        {"cut off", QByteArray("[Start]\nLetztesWoerterbuchLa")},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(ini());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        Settings settings(programFolder());
        EXPECT_EQ(settings.options(), Options{});
        EXPECT_EQ(iniBytes(), c.bytes);

        Options changed;
        changed.overviewAtStart = true;
        settings.setOptions(changed);
        EXPECT_NE(iniBytes(), c.bytes);
        EXPECT_TRUE(Settings(programFolder()).options().overviewAtStart);
    }
}

} // namespace
