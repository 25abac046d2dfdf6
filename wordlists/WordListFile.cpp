#include "WordListFile.h"

#include "AnkiList.h"
#include "CsvList.h"
#include "DictionaryFile.h"
#include "Failure.h"
#include "ImportWarnings.h"
#include "KvtmlList.h"
#include "PosixIo.h"
#include "Text.h"
#include "TextDecoding.h"

#include <cerrno>
#include <new>

#include <sys/stat.h>

namespace wordlists {

namespace {

ReadOutcome failed(std::string failure)
{
    ReadOutcome outcome;
    outcome.failure = std::move(failure);
    return outcome;
}

ReadOutcome readText(std::string_view text)
{
    if (text::trimView(text).empty())
        return failed(std::string(kNoEntries));
    // A NUL belongs to no text: the file is a picture, an archive, or UTF-16
    // without its mark.
    if (text.find('\0') != std::string_view::npos)
        return failed(std::string(kUnknownFormat));
    if (looksLikeXml(text))
        return readKvtmlList(text);
    if (isAnkiExport(text))
        return readAnkiList(text);
    return readCsvList(text);
}

// The whole file into bytes: 0 or the errno of the failure, EFBIG for a file
// larger than kLargestFile.
int readFile(const std::string &path, std::string &bytes)
{
    // Only a plain file holds a word list; a folder, pipe or device is
    // refused as dictionaries are.
    os::Fd file(-1);
    if (const int e = os::openPlainFile(path, file); e != 0)
        return e;
    const int fd = file.fd;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return errno;
    if (static_cast<std::size_t>(st.st_size) > kLargestFile)
        return EFBIG;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = os::readSome(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return errno;
        if (n == 0)
            break; // the file got shorter while it was read
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return 0;
}

} // namespace

ReadOutcome readWordList(std::string bytes)
{
    const std::string text = decodeText(std::move(bytes));
    ReadOutcome outcome = readText(text);
    if (outcome.failure.empty() && outcome.list.entries.empty() && !outcome.list.uncertainFirstRow)
        outcome.failure = kNoEntries;
    return outcome;
}

ReadOutcome readWordListFile(const std::string &path)
{
    try {
        std::string bytes;
        if (const int failure = readFile(path, bytes); failure != 0) {
            if (failure == EFBIG)
                return failed(std::string(kTooLarge));
            return failed(std::string(kReadFailed) + os::describeErrno(failure));
        }
        return readWordList(std::move(bytes));
    } catch (const std::bad_alloc &) {
        return failed(std::string(kReadFailed) + std::string(dic::kOutOfMemory));
    }
}

} // namespace wordlists
