#include "FailingCalls.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace failingcalls {

namespace {

bool g_counting = false;
int g_failAt = 0;
std::vector<std::string> g_calls;
std::function<void(int)> g_afterRead;
int g_reads = 0;
bool g_refuseRenameNoReplace = false;

// Counts the call; true, with errno set, when it is the one to fail.
bool fails(const char *name, int error)
{
    if (!g_counting)
        return false;
    g_calls.emplace_back(name);
    if (static_cast<int>(g_calls.size()) != g_failAt)
        return false;
    errno = error;
    return true;
}

} // namespace

void start(int failAt)
{
    g_calls.clear();
    g_failAt = failAt;
    g_reads = 0;
    g_counting = true;
}

std::vector<std::string> stop()
{
    g_counting = false;
    return std::move(g_calls);
}

void afterRead(std::function<void(int)> hook)
{
    g_afterRead = std::move(hook);
}

void refuseRenameNoReplace(bool refuse)
{
    g_refuseRenameNoReplace = refuse;
}

} // namespace failingcalls

using failingcalls::fails;

extern "C" {

int __real_open(const char *path, int flags, ...);
int __real_close(int fd);
ssize_t __real_read(int fd, void *buffer, size_t n);
ssize_t __real_write(int fd, const void *buffer, size_t n);
int __real_ftruncate(int fd, off_t length);
off_t __real_lseek(int fd, off_t offset, int whence);
int __real_fsync(int fd);
int __real_rename(const char *from, const char *to);
int __real_renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags);
int __real_link(const char *from, const char *to);
int __real_unlink(const char *path);
int __real_unlinkat(int dir, const char *path, int flags);
int __real_mkostemp(char *pattern, int flags);
int __real_fchmod(int fd, mode_t mode);
int __real_stat(const char *path, struct stat *st);
int __real_lstat(const char *path, struct stat *st);
int __real_fstat(int fd, struct stat *st);
int __real_access(const char *path, int mode);
DIR *__real_opendir(const char *path);
dirent *__real_readdir(DIR *dir);
int __real_closedir(DIR *dir);
char *__real_realpath(const char *path, char *resolved);

int __wrap_open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (fails("open", EMFILE))
        return -1;
    return __real_open(path, flags, mode);
}

int __wrap_close(int fd)
{
    if (fails("close", EIO)) {
        __real_close(fd); // as Linux does: the descriptor is gone all the same
        errno = EIO;
        return -1;
    }
    return __real_close(fd);
}

ssize_t __wrap_read(int fd, void *buffer, size_t n)
{
    if (fails("read", EIO))
        return -1;
    const ssize_t got = __real_read(fd, buffer, n);
    if (failingcalls::g_counting && failingcalls::g_afterRead) {
        const int error = errno;
        failingcalls::g_afterRead(++failingcalls::g_reads);
        errno = error;
    }
    return got;
}

ssize_t __wrap_write(int fd, const void *buffer, size_t n)
{
    if (fails("write", ENOSPC))
        return -1;
    return __real_write(fd, buffer, n);
}

int __wrap_ftruncate(int fd, off_t length)
{
    return fails("ftruncate", EIO) ? -1 : __real_ftruncate(fd, length);
}

off_t __wrap_lseek(int fd, off_t offset, int whence)
{
    return fails("lseek", EIO) ? -1 : __real_lseek(fd, offset, whence);
}

int __wrap_fsync(int fd)
{
    return fails("fsync", EIO) ? -1 : __real_fsync(fd);
}

int __wrap_rename(const char *from, const char *to)
{
    return fails("rename", EIO) ? -1 : __real_rename(from, to);
}

int __wrap_renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if (fails("renameat2", EIO))
        return -1;
    if (failingcalls::g_refuseRenameNoReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    return __real_renameat2(fromDir, from, toDir, to, flags);
}

int __wrap_link(const char *from, const char *to)
{
    return fails("link", EIO) ? -1 : __real_link(from, to);
}

int __wrap_unlink(const char *path)
{
    return fails("unlink", EIO) ? -1 : __real_unlink(path);
}

int __wrap_unlinkat(int dir, const char *path, int flags)
{
    return fails("unlinkat", EIO) ? -1 : __real_unlinkat(dir, path, flags);
}

int __wrap_mkostemp(char *pattern, int flags)
{
    return fails("mkostemp", ENOSPC) ? -1 : __real_mkostemp(pattern, flags);
}

int __wrap_fchmod(int fd, mode_t mode)
{
    return fails("fchmod", EPERM) ? -1 : __real_fchmod(fd, mode);
}

int __wrap_stat(const char *path, struct stat *st)
{
    return fails("stat", EIO) ? -1 : __real_stat(path, st);
}

int __wrap_lstat(const char *path, struct stat *st)
{
    return fails("lstat", EIO) ? -1 : __real_lstat(path, st);
}

int __wrap_fstat(int fd, struct stat *st)
{
    return fails("fstat", EIO) ? -1 : __real_fstat(fd, st);
}

int __wrap_access(const char *path, int mode)
{
    return fails("access", EACCES) ? -1 : __real_access(path, mode);
}

DIR *__wrap_opendir(const char *path)
{
    return fails("opendir", EMFILE) ? nullptr : __real_opendir(path);
}

dirent *__wrap_readdir(DIR *dir)
{
    return fails("readdir", EIO) ? nullptr : __real_readdir(dir);
}

int __wrap_closedir(DIR *dir)
{
    if (fails("closedir", EIO)) {
        __real_closedir(dir);
        errno = EIO;
        return -1;
    }
    return __real_closedir(dir);
}

char *__wrap_realpath(const char *path, char *resolved)
{
    return fails("realpath", EIO) ? nullptr : __real_realpath(path, resolved);
}

} // extern "C"
