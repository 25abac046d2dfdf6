/*
 * Opens, checks and moves bytes for code that reads plain files and replaces others. Reading can
 * start with openPlainFile, whose descriptor the caller's Fd then owns; mayReplace goes by path,
 * before anything is written.
 */
#include "PosixIo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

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
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read; on refusal the Fd still closes it.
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
        // write() may take fewer bytes than asked: 4 of 10 leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

mode_t currentUmask()
{
    // umask() reports the mask only by setting one, so the old one is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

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

} // namespace os
