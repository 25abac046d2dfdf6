#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

// Small helpers over the POSIX file calls that the dictionary and picture
// code share: they retry after signals and report failures through errno.
namespace os {

// Closes the descriptor when the scope ends.
struct Fd
{
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd();
};

// A plain file stands at path (a link is followed), or fd is open on one:
// not a folder, and not a pipe or device, whose reading could wait for a
// writer or never end.
bool isPlainFile(const char *path);
bool isPlainFile(int fd);

// Opens the plain file at path for reading into `file`. Not blocking, so
// that a pipe named like it never waits for a writer; anything that is not a
// plain file (a folder, a pipe, a device) gives EACCES, as opening a folder
// for reading would. Returns 0 or the errno of the failure.
int openPlainFile(const std::string &path, Fd &file);

// Reads up to n bytes. Returns -1 with errno set.
ssize_t readSome(int fd, char *buffer, std::size_t n);

// Writes all bytes; false with errno set when that fails.
bool writeAll(int fd, std::string_view bytes);

// The process's umask, for files made under a temporary name that get the
// permission bits a plain create would have given them.
mode_t currentUmask();

// 0 when a file at path may be replaced: when nothing, a link or something
// this user may write stands there; otherwise the errno that opening it for
// writing would give. Replacing a file by renaming a new one over it needs
// only the folder's permission, so the file's own is asked for here.
int mayReplace(const std::string &path);

} // namespace os
