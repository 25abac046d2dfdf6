#include "FailingAllocations.h"
#include "FailingCalls.h"

#include "DictionaryAt.h"
#include "DictionaryFile.h"
#include "FolderNames.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kOldDictionary =
    "[Deutsch]\t[Englisch]\t[Beschreibung]\t[Bild]\t\r\n\r\nalt\told\t\t\t\r\n";
const std::string kOldBackup = "alte Sicherung";

// Saves d to its own file, as the editor does.
dic::SaveOutcome saveInPlace(const DictionaryAt &d, const std::string &programFolder)
{
    return dic::save2file(d, d.dicpfad, programFolder);
}

DictionaryAt newDictionary(const TempFolder &tmp)
{
    DictionaryAt d;
    d.dicpfad = dic::locationOf(tmp.folder(), "w.dic").dicpfad;
    d.sprachbez1 = "[Deutsch]";
    d.sprachbez2 = "[Englisch]";
    d.worte = {{"Haus", "house", "Gebäude", ""}, {"Baum", "tree", "eine Pflanze mit Stamm", "baum.jpg"}};
    return d;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joined(const std::vector<std::string> &calls)
{
    std::string text;
    for (const std::string &call : calls)
        text += (text.empty() ? "" : " ") + call;
    return text;
}

bool backupFailed(const dic::SaveOutcome &outcome)
{
    return std::any_of(outcome.messages.begin(), outcome.messages.end(),
                       [](const Message &m) { return m.text == dic::kBackupFailed; });
}

// The folder as a save leaves it: the dictionary, named by a link into the
// folder "echt" or not, and the backup; never a temporary file.
struct SaveFolder
{
    explicit SaveFolder(bool throughLink)
        : throughLink(throughLink), file(tmp.path(throughLink ? "echt/w.dic" : "w.dic"))
    {
        if (throughLink) {
            fs::create_directory(tmp.path("echt"));
            fs::create_symlink("echt/w.dic", tmp.path("w.dic"));
        }
        std::ofstream(file, std::ios::binary) << kOldDictionary;
        tmp.write("dic.bak", kOldBackup);
    }

    void expectNoTemporaryFile() const
    {
        if (throughLink) {
            EXPECT_TRUE(fs::is_symlink(tmp.path("w.dic")));
            EXPECT_EQ(namesIn(tmp.path("echt")), std::vector<std::string>{"w.dic"});
            EXPECT_EQ(namesIn(tmp.folder()), (std::vector<std::string>{"dic.bak", "echt", "w.dic"}));
        } else {
            EXPECT_EQ(namesIn(tmp.folder()), (std::vector<std::string>{"dic.bak", "w.dic"}));
        }
    }

    TempFolder tmp;
    bool throughLink;
    std::string file; // the dictionary's bytes
};

// Each file-system step of a save fails in turn, with the errno that fits
// it: the dictionary then holds its old bytes or, when the save says so,
// the new ones; dic.bak holds the old backup or, unless the save warned
// that the backup failed, the old dictionary; no temporary file is left.
// Also for a Windows-1252 dictionary whose last entry Windows-1252 cannot
// carry, which is written over as UTF-8 once that entry comes.
TEST(SaveFaults, EachStepFailing_LeavesOldOrNewFilesAndNoTemporaryOne)
{
    for (const bool throughLink : {false, true})
        for (const bool startsOver : {false, true}) {
            SCOPED_TRACE(throughLink ? "dictionary named by a link" : "dictionary");
            SCOPED_TRACE(startsOver ? "written over as UTF-8" : "Windows-1252");
            std::vector<std::string> steps;
            for (int failAt = 1; steps.empty(); ++failAt) {
                const SaveFolder folder(throughLink);
                DictionaryAt d = newDictionary(folder.tmp);
                if (startsOver)
                    d.worte.push_back({"Łódź", "Lodz", "", ""});
                const std::string newBytes =
                    *dic::dictionaryBytes(d, startsOver ? dic::Encoding::Utf8 : dic::Encoding::Windows1252);

                failingcalls::start(failAt);
                const dic::SaveOutcome outcome = saveInPlace(d, folder.tmp.folder());
                const std::vector<std::string> calls = failingcalls::stop();

                if (static_cast<int>(calls.size()) < failAt) {
                    // Nothing failed: these are all the steps of a save.
                    steps = calls;
                    EXPECT_TRUE(outcome.saved);
                    EXPECT_TRUE(outcome.messages.empty());
                    EXPECT_EQ(readFile(folder.file), newBytes);
                    EXPECT_EQ(folder.tmp.read("dic.bak"), kOldDictionary);
                    folder.expectNoTemporaryFile();
                    continue;
                }
                SCOPED_TRACE("step " + std::to_string(failAt) + " fails: " + calls[failAt - 1] + " of " +
                             joined(calls));
                const std::string dictionary = readFile(folder.file);
                EXPECT_TRUE(dictionary == kOldDictionary || dictionary == newBytes) << dictionary;
                EXPECT_EQ(outcome.saved, dictionary == newBytes);
                const std::string backup = folder.tmp.read("dic.bak");
                EXPECT_TRUE(backup == kOldBackup || backup == kOldDictionary) << backup;
                EXPECT_EQ(backupFailed(outcome), backup == kOldBackup);
                folder.expectNoTemporaryFile();
            }
            std::cout << "A save takes " << steps.size() << " file-system steps: " << joined(steps) << "\n";
        }
}

// Memory that runs out at any allocation of a save loses nothing either.
TEST(SaveFaults, OutOfMemoryAtEachAllocation_LeavesOldOrNewFiles)
{
    for (long failAt = 1;; ++failAt) {
        const SaveFolder folder(false);
        const DictionaryAt d = newDictionary(folder.tmp);
        const std::string newBytes = *dic::dictionaryBytes(d, dic::Encoding::Windows1252);
        const std::string programFolder = folder.tmp.folder();

        failingallocations::start(failAt);
        const dic::SaveOutcome outcome = saveInPlace(d, programFolder);
        const long allocations = failingallocations::stop();

        const std::string dictionary = readFile(folder.file);
        const std::string backup = folder.tmp.read("dic.bak");
        if (allocations < failAt) {
            EXPECT_TRUE(outcome.saved);
            EXPECT_EQ(dictionary, newBytes);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
        if (outcome.saved) {
            EXPECT_EQ(dictionary, newBytes);
        } else {
            EXPECT_EQ(dictionary, kOldDictionary);
            EXPECT_EQ(outcome.messages.back().text,
                      std::string(dic::kReadFailed) + std::string(dic::kOutOfMemory));
        }
        EXPECT_EQ(backupFailed(outcome), backup == kOldBackup);
        EXPECT_TRUE(backup == kOldBackup || backup == kOldDictionary) << backup;
        folder.expectNoTemporaryFile();
    }
}

// A new dictionary is there whole or not at all, wherever its writing
// fails, also where the file system cannot rename without replacing and
// the file is linked to its name instead.
TEST(SaveFaults, NewDictionary_EachStepFailing_LeavesTheWholeFileOrNone)
{
    for (const bool renameRefused : {false, true}) {
        SCOPED_TRACE(renameRefused ? "linked to its name" : "renamed");
        failingcalls::refuseRenameNoReplace(renameRefused);
        std::vector<std::string> steps;
        for (int failAt = 1; steps.empty(); ++failAt) {
            TempFolder tmp;
            const DictionaryAt d = newDictionary(tmp);
            const std::string newBytes = *dic::dictionaryBytes(d, dic::Encoding::Windows1252);
            const std::string path = tmp.path("neu.dic");

            failingcalls::start(failAt);
            const std::optional<std::string> failure = dic::writeNewDictionary(d, path);
            const std::vector<std::string> calls = failingcalls::stop();

            const bool nothingFailed = static_cast<int>(calls.size()) < failAt;
            if (nothingFailed)
                steps = calls;
            const std::string failed = nothingFailed ? "none" : calls[failAt - 1];
            SCOPED_TRACE("step " + std::to_string(failAt) + " fails: " + failed + " of " + joined(calls));
            const std::vector<std::string> names = namesIn(tmp.folder());
            if (failure) {
                EXPECT_FALSE(nothingFailed);
                EXPECT_TRUE(names.empty()) << joined(names);
            } else {
                EXPECT_EQ(tmp.read("neu.dic"), newBytes);
                // Only where removing the temporary name after linking the
                // file to its own failed does that name stay, for the next
                // save in the folder to remove.
                const bool nameLeft = failed == "unlink";
                EXPECT_EQ(names.size(), nameLeft ? 2u : 1u) << joined(names);
            }
        }
        failingcalls::refuseRenameNoReplace(false);
        std::cout << "A new dictionary takes " << steps.size() << " file-system steps: " << joined(steps)
                  << "\n";
    }
}

} // namespace
