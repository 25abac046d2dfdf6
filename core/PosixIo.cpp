#include "PosixIo.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posixio {

Fd::~Fd()
{
    if (fd >= 0)
        ::close(fd);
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

int copyReplacing(const std::string &from, const std::string &to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    Fd inGuard(in);

    std::string temp = to.substr(0, to.rfind('/') + 1) + ".merkulon-XXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return errno;
    Fd outGuard(out);
    auto fail = [&](int e) {
        ::unlink(temp.c_str());
        return e;
    };
    if (::fchmod(out, 0666 & ~currentUmask()) != 0)
        return fail(errno);
    if (const int e = copyBytes(in, out); e != 0)
        return fail(e);
    outGuard.fd = -1;
    if (::close(out) != 0)
        return fail(errno);
    if (::rename(temp.c_str(), to.c_str()) != 0)
        return fail(errno);
    return 0;
}

} // namespace posixio
