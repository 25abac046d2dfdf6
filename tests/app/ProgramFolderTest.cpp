#include "ProgramFolder.h"
#include "DictionaryState.h"
#include "Merkulon.h"
#include "QtPrint.h"
#include "ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace {

// --- The choice: MERKULON_HOME, else a writable executable's folder, else ~/Merkulon.

struct ChoiceCase
{
    const char *name;
    std::string merkulonHome;
    std::string executablePath;
    std::string home;
    std::string writableFolder; // the only folder this user may write into
    std::string expected;
    bool isExecutablesFolder = false;
};

class ProgramFolderChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ProgramFolderChoice, FollowsMerkulonHomeThenAWritableExecutablesFolderThenTheHome)
{
    const ChoiceCase &c = GetParam();
    std::vector<std::string> asked;
    const ProgramFolderInputs inputs{c.merkulonHome, c.executablePath, c.home,
                                     [&](const std::string &folder) {
                                         asked.push_back(folder);
                                         return folder == c.writableFolder;
                                     }};
    const ProgramFolder chosen = chooseProgramFolder(inputs);
    EXPECT_EQ(chosen.path, c.expected);
    EXPECT_EQ(chosen.isExecutablesFolder, c.isExecutablesFolder);
    // Only the executable's folder is asked about, and only without MERKULON_HOME.
    if (c.merkulonHome.empty())
        EXPECT_EQ(asked, std::vector<std::string>{programFolderOf(c.executablePath)});
    else
        EXPECT_TRUE(asked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderChoice,
    ::testing::Values(ChoiceCase{"MerkulonHomeOverAWritableExecutablesFolder", "/data/Lernen",
                                 "/srv/Merkulon/Merkulon", "/home/anna", "/srv/Merkulon/", "/data/Lernen/"},
                      ChoiceCase{"MerkulonHomeOverTheHome", "/data/Lernen", "/usr/lib/merkulon/Merkulon",
                                 "/home/anna", "", "/data/Lernen/"},
                      ChoiceCase{"MerkulonHomeAtTheRoot", "/", "/usr/lib/merkulon/Merkulon", "/home/anna", "",
                                 "/"},
                      ChoiceCase{"UnpackedBundle", "", "/home/anna/Downloads/Merkulon/Merkulon", "/home/anna",
                                 "/home/anna/Downloads/Merkulon/", "/home/anna/Downloads/Merkulon/", true},
                      ChoiceCase{"InstalledForEveryone", "", "/usr/lib/merkulon/Merkulon", "/home/anna", "",
                                 "/home/anna/Merkulon/"},
                      ChoiceCase{"InstalledForEveryoneWithTheHomeWritable", "", "/usr/lib/merkulon/Merkulon",
                                 "/home/anna", "/home/anna", "/home/anna/Merkulon/"},
                      ChoiceCase{"HomeWithItsSeparator", "", "/usr/lib/merkulon/Merkulon", "/home/anna/", "",
                                 "/home/anna/Merkulon/"},
                      ChoiceCase{"HomeAtTheRoot", "", "/usr/lib/merkulon/Merkulon", "/", "", "/Merkulon/"}),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

TEST(ProgramFolderOf, IsTheExecutablesFolderWithItsSeparator)
{
    struct Case
    {
        const char *executable, *folder;
    };
    const Case cases[] = {
        {"/opt/lernen/Merkulon", "/opt/lernen/"},
        {"/home/a/Lern.alt/Merkulon", "/home/a/Lern.alt/"},
        {"/Merkulon", "/"},
        {"Merkulon", "./"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(programFolderOf(c.executable), c.folder) << c.executable;
}

// --- The warning about a "." in the folder's path.

TEST(DottedFolderWarning, NamesTheMissingParentAndSuggestsAFolderWithoutDots)
{
    struct Case
    {
        std::string folder;
        std::string home;
        std::optional<QString> warning;
    };
    const Case cases[] = {
        {"/home/j.smith/Merkulon/", "/home/j.smith",
         QStringLiteral("Bilder können im Programmordner \"/home/j.smith/Merkulon\" nicht funktionieren: Im "
                        "Pfad eines Bilderordners wird jeder \".\" zu \"_\", sein übergeordneter Ordner "
                        "\"/home/j_smith/Merkulon\" existiert also nicht.\n\rWählen Sie einen Ordner ohne "
                        "\".\" im Pfad, z. B. MERKULON_HOME=/srv/Merkulon")},
        {"/home/anna/my.files/Merkulon/", "/home/anna",
         QStringLiteral(
             "Bilder können im Programmordner \"/home/anna/my.files/Merkulon\" nicht funktionieren: "
             "Im Pfad eines Bilderordners wird jeder \".\" zu \"_\", sein übergeordneter Ordner "
             "\"/home/anna/my_files/Merkulon\" existiert also nicht.\n\rWählen Sie einen Ordner "
             "ohne \".\" im Pfad, z. B. MERKULON_HOME=/home/anna/Merkulon")},
        {"/home/anna/Merkulon/", "/home/anna", std::nullopt},
        // A home with a "." matters only for a folder below it.
        {"/srv/Merkulon/", "/home/j.smith", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(dottedFolderWarning(c.folder, c.home), c.warning);
    }
}

// --- The first start: an installed program makes ~/Merkulon with the sample.

std::string contentsOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string &path, const std::string &bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A throwaway root with the program installed for everyone: the executable
// in usr/lib/merkulon, which the user may not write into, the sample in
// usr/share/merkulon, and a home.
class FirstStart : public ::testing::Test
{
  protected:
    std::string root() const { return QFile::encodeName(temp.path()).toStdString(); }
    std::string home() const { return root() + "/home/anna"; }
    std::string installedFolder() const { return root() + "/usr/lib/merkulon/"; }
    std::string sample() const { return root() + "/usr/share/merkulon/Beispiel.dic"; }

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(installedFolder());
        write(sample(), sampleBytes);
    }

    ProgramFolderInputs inputs(std::string merkulonHome = {}) const
    {
        return {std::move(merkulonHome), installedFolder() + "Merkulon", home(),
                [this](const std::string &folder) { return folder != installedFolder(); }};
    }

    // A home whose name holds a dot, as the picture folder's name rule warns
    // about.
    std::string dottedHome() const
    {
        const std::string dotted = root() + "/home/j.smith";
        std::filesystem::create_directories(dotted);
        return dotted;
    }

    ProgramFolderInputs inputsWithHome(const std::string &otherHome) const
    {
        ProgramFolderInputs withHome = inputs();
        withHome.home = otherHome;
        return withHome;
    }

    const std::string sampleBytes = "[Deutsch]\t[Englisch]\t[Beschreibung]\r\nHaus\thouse\t\t\r\n";
    QTemporaryDir temp;
};

TEST_F(FirstStart, MakesTheHomeFolderWithTheSampleFromTheShareFolder)
{
    const StartFolder folder = setUpProgramFolder(inputs());
    EXPECT_EQ(folder.path, home() + "/Merkulon/");
    EXPECT_TRUE(folder.warnings.isEmpty()) << folder.warnings.join(u'|').toStdString();
    EXPECT_EQ(contentsOf(folder.path + "Beispiel.dic"), sampleBytes);
    // The user edits and saves the sample like any dictionary of theirs.
    const auto perms = std::filesystem::status(folder.path + "Beispiel.dic").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    // Nothing beside the folder and in the installed folders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home()), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(installedFolder()), {}), 0);
}

TEST_F(FirstStart, LaterStartsLeaveTheUsersFolderAsItIs)
{
    const std::string folder = setUpProgramFolder(inputs()).path;
    // The user changes the sample, adds a dictionary, ...
    write(folder + "Beispiel.dic", "[Deutsch]\t[Englisch]\t[Beschreibung]\r\n");
    write(folder + "Englisch.dic", "[Deutsch]\t[Englisch]\t[Beschreibung]\r\nHund\tdog\t\t\r\n");
    StartFolder again = setUpProgramFolder(inputs());
    EXPECT_TRUE(again.warnings.isEmpty());
    EXPECT_EQ(contentsOf(folder + "Beispiel.dic"), "[Deutsch]\t[Englisch]\t[Beschreibung]\r\n");
    // ... or removes every dictionary: the sample does not come back.
    std::filesystem::remove(folder + "Beispiel.dic");
    std::filesystem::remove(folder + "Englisch.dic");
    again = setUpProgramFolder(inputs());
    EXPECT_TRUE(again.warnings.isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(FirstStart, MakesMerkulonHomeWithItsParents)
{
    const StartFolder folder = setUpProgramFolder(inputs(root() + "/data/Lernen"));
    EXPECT_EQ(folder.path, root() + "/data/Lernen/");
    EXPECT_TRUE(folder.warnings.isEmpty());
    EXPECT_EQ(contentsOf(folder.path + "Beispiel.dic"), sampleBytes);
    EXPECT_FALSE(std::filesystem::exists(home() + "/Merkulon"));
}

TEST_F(FirstStart, WithoutAnInstalledSampleMakesAnEmptyFolder)
{
    std::filesystem::remove(sample());
    const StartFolder folder = setUpProgramFolder(inputs());
    EXPECT_TRUE(folder.warnings.isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(FirstStart, AWritableExecutablesFolderIsUsedAsItIs)
{
    ProgramFolderInputs writable = inputs();
    writable.mayWrite = [](const std::string &) { return true; };
    const StartFolder folder = setUpProgramFolder(writable);
    EXPECT_EQ(folder.path, installedFolder());
    EXPECT_TRUE(folder.warnings.isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(installedFolder()));
    EXPECT_FALSE(std::filesystem::exists(home() + "/Merkulon"));
}

TEST_F(FirstStart, AFolderThatCannotBeMadeIsWarnedAboutAndTheFileInItsWayIsKept)
{
    write(home() + "/Merkulon", "a file of the user's");
    const StartFolder folder = setUpProgramFolder(inputs());
    EXPECT_EQ(folder.path, home() + "/Merkulon/");
    EXPECT_EQ(folder.warnings, QStringList{QStringLiteral("Der Programmordner \"%1/Merkulon\" kann nicht "
                                                          "angelegt werden:\n\rUngültiger Dateiname")
                                               .arg(QString::fromStdString(home()))});
    EXPECT_EQ(contentsOf(home() + "/Merkulon"), "a file of the user's");
}

TEST_F(FirstStart, AHomeWithADotIsWarnedAboutAndTheFolderIsMadeAnyway)
{
    const std::string dotted = dottedHome();
    const StartFolder folder = setUpProgramFolder(inputsWithHome(dotted));
    EXPECT_EQ(folder.path, dotted + "/Merkulon/");
    EXPECT_EQ(contentsOf(folder.path + "Beispiel.dic"), sampleBytes);
    EXPECT_EQ(folder.warnings, QStringList{*dottedFolderWarning(folder.path, dotted)});
}

// The warning comes only where the picture folders cannot be made: when the
// folder's path with its dots made "_" does not exist. A user who made that
// folder (lern_alt/ beside lern.alt/) is not told at every start that it is
// missing.
TEST_F(FirstStart, ADottedFolderIsWarnedAboutOnlyWhileItsUnderscoredTwinIsMissing)
{
    const std::string dotted = dottedHome();
    const std::string twin = root() + "/home/j_smith/Merkulon";
    struct Case
    {
        const char *name;
        std::string folderMade; // before the start; empty: none
        std::string fileMade;
        bool warned;
    };
    const Case cases[] = {
        {"nothing made", "", "", true},
        {"only the twin's parent made", root() + "/home/j_smith", "", true},
        {"a file in the twin's place", "", twin, true},
        {"the twin made", twin, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root() + "/home/j_smith");
        if (!c.folderMade.empty())
            std::filesystem::create_directories(c.folderMade);
        if (!c.fileMade.empty())
            write(c.fileMade, "a file of the user's");
        const StartFolder folder = setUpProgramFolder(inputsWithHome(dotted));
        EXPECT_EQ(folder.path, dotted + "/Merkulon/");
        if (c.warned)
            EXPECT_EQ(folder.warnings, QStringList{*dottedFolderWarning(folder.path, dotted)});
        else
            EXPECT_EQ(folder.warnings, QStringList{});
        EXPECT_EQ(dottedFolderWarning(folder.path, dotted).has_value(), c.warned);
    }
}

// --- The warnings are shown once, over the main window, and the program goes on.

TEST_F(FirstStart, WarningsShowOnceOverTheShownMainWindowWhoseListHoldsTheSample)
{
    const StartFolder folder = setUpProgramFolder(inputsWithHome(dottedHome()));
    ASSERT_EQ(folder.warnings.size(), 1);

    // A desktop without a speech service, whose client starts none: the
    // machine's speech-dispatcher is no part of this test.
    QTemporaryDir noSpeech;
    ASSERT_TRUE(QDir(noSpeech.path()).mkpath(QStringLiteral("speech-dispatcher")));
    QFile config(noSpeech.filePath(QStringLiteral("speech-dispatcher/speechd.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("DisableAutoSpawn\n");
    config.close();
    qputenv("XDG_CONFIG_HOME", noSpeech.path().toUtf8());
    qputenv("SPEECHD_ADDRESS",
            (QStringLiteral("unix_socket:") + noSpeech.filePath(QStringLiteral("none"))).toUtf8());

    ScriptedDialogs dialogs;
    Merkulon merkulon(folder.path, dialogs);
    merkulon.mainWindow().show();
    warnOnceShown(merkulon.mainWindow(), dialogs, folder.warnings);
    EXPECT_TRUE(dialogs.shown.empty()) << "the warning came before the event loop ran";

    // The start-up timer fills the list 100 ms after the start.
    QComboBox &list = merkulon.mainWindow().dicwahl();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.count() > 0; }, 2000));
    QTest::qWait(200);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(dialogs.shown[0].text, folder.warnings[0]);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemText(0), QStringLiteral("Beispiel.dic"));
    EXPECT_TRUE(merkulon.mainWindow().isVisible());
}

} // namespace
