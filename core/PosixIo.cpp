#include "PosixIo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posixio {

Fd::~Fd()
{
    if (fd >= 0)
        ::close(fd);
}

bool isPlainFile(const char *path)
{
    struct stat st
    {
    };
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool isPlainFile(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

int openPlainFile(const std::string &path, Fd &file)
{
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0)
        return errno;
    return isPlainFile(file.fd) ? 0 : EACCES;
}

ssize_t readSome(int fd, char *buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

namespace {

// The folder part of a path with its trailing "/", "./" for a bare name.
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Temporary files are named ".merkulon-PID-XXXXXX", PID being the process
// that writes them. A save that is killed half way leaves its file behind, and
// a dictionary's may be as large as the dictionary, so before writing one the
// next save in that folder removes those whose process no longer runs, and
// the nameless ".merkulon-XXXXXX" of earlier versions. An unnamed file
// (O_TMPFILE) would leave nothing behind in the first place, but FAT sticks
// and network shares, where dictionaries are often kept, cannot make one, and
// a second way of writing only for them would be run and tested far less.
// A file of a save still running on another machine that shares the folder
// may be taken for a leftover: that save then fails to rename it and says so,
// and its dictionary stays as it was.
constexpr std::string_view kTempPrefix = ".merkulon-";

bool isLeftover(std::string_view name)
{
    if (!name.starts_with(kTempPrefix))
        return false;
    name.remove_prefix(kTempPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos)
        return name.size() == 6; // an earlier version's
    // The process number, read without making a string: a failure to
    // allocate would leave the folder open.
    pid_t pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 99'999'999)
            return false;
        pid = pid * 10 + (c - '0');
    }
    if (pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeLeftovers(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (isLeftover(entry->d_name))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Copies every byte of in to out; 0 or the errno.
int copyBytes(int in, int out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = readSome(in, buffer, sizeof buffer);
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(got))))
            return errno;
    }
}

} // namespace

int mayReplace(const std::string &path)
{
    struct stat st
    {
    };
    // A link is replaced, not written through; whatever it names is no matter.
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return 0;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

int copyReplacing(const std::string &from, const std::string &to, bool durable)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    Fd inGuard(in);
    if (const int e = mayReplace(to); e != 0)
        return e;
    AtomicFile out(to);
    if (const int e = out.create(0666 & ~currentUmask()); e != 0)
        return e;
    if (const int e = copyBytes(in, out.fd()); e != 0)
        return e;
    return out.commit(durable);
}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.empty() && !m_committed)
        ::unlink(m_temp.c_str());
}

int AtomicFile::create(mode_t mode)
{
    m_folder = folderOf(m_target);
    removeLeftovers(m_folder);
    m_temp = m_folder + std::string(kTempPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_temp.clear();
        return errno;
    }
    // A file system without Unix permissions (FAT on a USB stick) may refuse
    // the bits; the file then has those of the mount, all it can hold.
    ::fchmod(m_fd, mode);
    return 0;
}

int AtomicFile::flushAndClose(bool durable)
{
    if (durable && ::fsync(m_fd) != 0)
        return errno;
    return ::close(std::exchange(m_fd, -1)) != 0 ? errno : 0;
}

void AtomicFile::flushFolder() const
{
    // The new name on disk; the data is safe either way, so a failure here
    // changes nothing.
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

int AtomicFile::commit(bool durable)
{
    if (const int e = flushAndClose(durable); e != 0)
        return e;
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return errno;
    m_committed = true;
    if (durable)
        flushFolder();
    return 0;
}

int AtomicFile::commitAsNew()
{
    if (const int e = flushAndClose(true); e != 0)
        return e;
    // One step where the file system knows it. Where it does not (the flag
    // is refused with EINVAL, as on network shares), the file gets a second
    // name by link(), which never replaces either, and loses the first.
    if (::renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        if (::link(m_temp.c_str(), m_target.c_str()) != 0)
            return errno;
        // Should this fail, the next save in the folder removes the name.
        ::unlink(m_temp.c_str());
    }
    m_committed = true;
    flushFolder();
    return 0;
}

} // namespace posixio
