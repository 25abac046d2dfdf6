#include "JournalFile.h"

#include "Failure.h"
#include "PosixIo.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace journal {

namespace {

constexpr std::string_view kEnding = ".lernstand";
// Longer lines than this are no answer any dictionary holds; they are passed
// over without keeping them, so a file without line breaks cannot fill memory.
constexpr std::size_t kLongestLine = 1 << 20;

bool endsInDic(const std::string &path)
{
    if (path.size() < 4)
        return false;
    const char *end = path.c_str() + path.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'd' && (end[2] | 0x20) == 'i' && (end[3] | 0x20) == 'c';
}

// Adds the line to the replay when it is an answer or a correction; a CR at
// its end is dropped.
void addParsed(std::string_view text, Replay &into)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (const auto answer = parseLineView(text))
        into.add(*answer);
    else if (const auto rename = parseRenameView(text))
        into.add(*rename);
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

int syncFolderOf(const std::string &path)
{
    const os::Fd folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return errno;
    return ::fsync(folder.fd) == 0 ? 0 : errno;
}

// Opens the journal for appending, making it when there is none. O_NONBLOCK:
// a pipe named like the journal must not wait for a reader. Anything but a
// plain file gives EACCES, as for reading.
int openForAppending(const std::string &path, os::Fd &file, bool &made)
{
    struct stat st
    {
    };
    made = ::stat(path.c_str(), &st) != 0;
    do {
        file.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0)
        return errno == EISDIR ? EACCES : errno;
    return os::isPlainFile(file.fd) ? 0 : EACCES;
}

// Appends one whole line (with its LF) as recordAnswer describes.
int appendLine(const std::string &path, std::string_view line)
{
    os::Fd file(-1);
    bool made = false;
    if (const int e = openForAppending(path, file, made))
        return e;
    struct stat st
    {
    };
    if (::fstat(file.fd, &st) != 0)
        return errno;
    std::string bytes;
    if (st.st_size == 0) {
        bytes = kHeader;
    } else {
        char last = '\n';
        errno = 0;
        if (::pread(file.fd, &last, 1, st.st_size - 1) != 1)
            return errno != 0 ? errno : EIO;
        if (last != '\n')
            bytes += '\n';
    }
    bytes += line;
    // One write, so that a crash leaves the line whole or cut at its end,
    // never mixed with another.
    ssize_t written = -1;
    do {
        written = ::write(file.fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0)
        return errno;
    if (static_cast<std::size_t>(written) != bytes.size())
        return ENOSPC; // only a full disk writes part of a plain file
    if (::fdatasync(file.fd) != 0)
        return errno;
    if (made)
        return syncFolderOf(path);
    return 0;
}

} // namespace

std::string journalPath(const std::string &dictionaryPath)
{
    if (endsInDic(dictionaryPath))
        return dictionaryPath.substr(0, dictionaryPath.size() - 4) + std::string(kEnding);
    return dictionaryPath + std::string(kEnding);
}

int readJournal(const std::string &path, Replay &into)
{
    os::Fd file(-1);
    const int opened = os::openPlainFile(path, file);
    if (opened == ENOENT)
        return 0;
    if (opened != 0)
        return opened;
    std::string buffer(1 << 16, '\0');
    std::string carried;   // the start of a line that goes on in the next piece
    bool skipping = false; // inside a line too long to keep
    for (;;) {
        const ssize_t got = os::readSome(file.fd, buffer.data(), buffer.size());
        if (got < 0)
            return errno;
        if (got == 0)
            return 0; // what is carried has no LF: a cut last line
        std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
        for (;;) {
            const auto lf = piece.find('\n');
            if (lf == std::string_view::npos) {
                if (!skipping)
                    carried.append(piece);
                if (carried.size() > kLongestLine) {
                    carried.clear();
                    skipping = true;
                }
                break;
            }
            if (skipping) {
                skipping = false;
            } else if (carried.empty()) {
                addParsed(piece.substr(0, lf), into);
            } else {
                // The first line of the piece: nothing before it waits.
                carried.append(piece.substr(0, lf));
                addParsed(carried, into);
                carried.clear();
            }
            piece.remove_prefix(lf + 1);
        }
    }
}

int recordAnswer(const std::string &path, const Line &line, int utcOffset)
{
    return appendLine(path, formatLine(line, utcOffset));
}

int recordRename(const std::string &path, const Rename &rename, int utcOffset)
{
    return appendLine(path, formatRename(rename, utcOffset));
}

std::string warningText(const std::string &path, int errnoValue)
{
    return std::string(kCannotSave) + path + "\n\r" + os::describeErrno(errnoValue);
}

} // namespace journal
