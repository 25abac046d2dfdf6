#include "AtomicFile.h"

#include "LeftoverSweep.h"
#include "PosixIo.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// The folder part of a path with its trailing "/", "./" for a bare name.
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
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

int writeReplacing(const std::string &path, std::string_view bytes)
{
    if (const int e = mayReplace(path); e != 0)
        return e;
    struct stat st
    {
    };
    mode_t mode = 0666 & ~currentUmask();
    if (::stat(path.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else if (errno != ENOENT)
        return errno;
    AtomicFile file(path);
    if (const int e = file.create(mode); e != 0)
        return e;
    if (!writeAll(file.fd(), bytes))
        return errno;
    return file.commit(true);
}

} // namespace os
