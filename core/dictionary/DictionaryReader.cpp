#include "DictionaryFile.h"

#include "DictionaryParser.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <cerrno>
#include <memory>
#include <new>

namespace dic {

namespace {

// The file is read in pieces of this size, so that reading a large one holds
// one piece of it besides the entries.
constexpr std::size_t kPieceSize = 256 * 1024;

// Reads the file into the parser up to its end, or until the parser takes no
// more. Returns 0 or the errno of the failure.
int readFile(const std::string &path, DictionaryParser &parser)
{
    // Only a plain file holds a dictionary: a folder is refused as its read
    // would be, a pipe or device before reading it could wait or never end.
    os::Fd file(-1);
    if (const int e = os::openPlainFile(path, file); e != 0)
        return e;
    const int fd = file.fd;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceSize);
    for (;;) {
        const ssize_t got = os::readSome(fd, piece.get(), kPieceSize);
        if (got < 0)
            return errno;
        if (got == 0) {
            parser.takeLastLine();
            return 0;
        }
        if (!parser.take(std::string_view(piece.get(), static_cast<std::size_t>(got))))
            return 0;
    }
}

// Reads the file d.dicpfad into d: the entries, the labels of a header that
// was read, and the encoding. Returns 0 or the errno of the failure, ENOMEM
// when memory ran out; the entries read before a failure stay, in UTF-8.
int readInto(Datenrec &d, bool &headerRejected)
{
    DictionaryParser parser;
    int failure = 0;
    try {
        failure = readFile(d.dicpfad, parser);
    } catch (const std::bad_alloc &) {
        failure = ENOMEM;
    }
    headerRejected = parser.header() == DictionaryParser::Header::Rejected;
    if (headerRejected)
        return 0;
    // Swapped, as moving a list or text could need memory.
    if (parser.header() == DictionaryParser::Header::Read) {
        d.sprachbez1.swap(parser.label1());
        d.sprachbez2.swap(parser.label2());
    }
    d.worte.swap(parser.entries());
    d.kodierung = parser.encoding();
    return failure;
}

} // namespace

LoadOutcome dicladen(Datenrec &d, const std::string &programFolder, const std::string &choice)
{
    LoadOutcome outcome;
    if (text::trimView(choice).empty())
        return outcome;
    outcome.result = LoadResult::Loaded;
    d.worte.clear();

    bool headerRejected = false;
    int failure = 0;
    try {
        setPathsFor(d, programFolder, choice);
        failure = readInto(d, headerRejected);
    } catch (const std::bad_alloc &) {
        failure = ENOMEM;
    }
    // What the reading held is freed by now, so the warning finds memory.
    if (headerRejected) {
        outcome.result = LoadResult::HeaderRejected;
        outcome.messages.push_back({MessageKind::Warning, std::string(kHeaderRejected)});
    } else if (failure != 0) {
        outcome.readFailed = true;
        const std::string description =
            failure == ENOMEM ? std::string(kOutOfMemory) : os::describeErrno(failure);
        outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + description});
    }
    return outcome;
}

} // namespace dic
