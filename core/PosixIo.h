#pragma once

#include <cstddef>
#include <string_view>

#include <sys/types.h>

// Small helpers over the POSIX file calls that the dictionary and picture
// code share: they retry after signals and report failures through errno.
namespace posixio {

// Closes the descriptor when the scope ends.
struct Fd
{
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd();
};

// Reads up to n bytes. Returns -1 with errno set.
ssize_t readSome(int fd, char *buffer, std::size_t n);

// Writes all bytes; false with errno set when that fails.
bool writeAll(int fd, std::string_view bytes);

// The process's umask, for files made under a temporary name that get the
// permission bits a plain create would have given them.
mode_t currentUmask();

} // namespace posixio
