#include "DictionaryFile.h"

#include "DictionaryParser.h"
#include "Failure.h"
#include "PosixIo.h"
#include "Text.h"

#include <cerrno>
#include <memory>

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

} // namespace

std::string describeFailure(int errnoValue)
{
    return errnoValue == ENOMEM ? std::string(kOutOfMemory) : os::describeErrno(errnoValue);
}

LoadOutcome readDictionary(const std::string &path, Dictionary &into)
{
    LoadOutcome outcome{LoadResult::Loaded, false, {}};
    DictionaryParser parser(into);
    int failure = os::errnoOf([&] { return readFile(path, parser); });
    // After a failure too: what was read before it stays, in UTF-8. What the
    // reading held is freed by now, so the decoding finds memory.
    if (const int e = os::errnoOf([&] {
            parser.finish();
            return 0;
        });
        e != 0)
        failure = e;
    if (parser.header() == DictionaryParser::Header::Rejected) {
        outcome.result = LoadResult::HeaderRejected;
        outcome.messages.push_back({MessageKind::Warning, std::string(kHeaderRejected)});
    } else if (failure != 0) {
        outcome.readFailed = true;
        outcome.messages.push_back(
            {MessageKind::Warning, std::string(kReadFailed) + describeFailure(failure)});
    }
    return outcome;
}

LoadOutcome dicladen(Dictionary &d, const std::string &programFolder, const std::string &choice)
{
    if (text::trimView(choice).empty())
        return {};
    d.worte.clear();
    std::string path;
    const int e = os::errnoOf([&] {
        path = programFolder + choice;
        return 0;
    });
    if (e == 0)
        return readDictionary(path, d);
    LoadOutcome outcome{LoadResult::Loaded, true, {}};
    outcome.messages.push_back({MessageKind::Warning, std::string(kReadFailed) + describeFailure(e)});
    return outcome;
}

} // namespace dic
