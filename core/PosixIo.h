#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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

// A new file written under a temporary name in the folder of `target` that
// takes target's name only on commit() or commitAsNew(): until then target
// is untouched, and without a commit the temporary file is removed again.
// Temporary files that a killed process left in the folder are removed first
// (see create()).
class AtomicFile
{
  public:
    explicit AtomicFile(std::string target) : m_target(std::move(target)) {}
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file with the given permission bits where the
    // file system keeps them; 0 or errno.
    int create(mode_t mode);
    int fd() const { return m_fd; }
    // Closes the file and renames it over target; 0 or errno. `durable`
    // flushes the file to disk first and the rename after.
    int commit(bool durable);
    // Flushes the file to disk, closes it and gives it target's name only
    // where no file of that name stands, never replacing one: 0, EEXIST or
    // another errno.
    int commitAsNew();

  private:
    int flushAndClose(bool durable);
    void flushFolder() const;

    std::string m_target;
    std::string m_folder; // target's, with a trailing "/"
    std::string m_temp;
    int m_fd = -1;
    bool m_committed = false;
};

// Copies `from` to the file `to`, replacing a file of that name unless that
// may not be replaced (see mayReplace). The copy is written beside `to` and
// renamed over it, so a link named `to` is replaced rather than followed and
// a failed copy leaves the old file. `durable` as for
// AtomicFile::commit. Returns 0 or the errno of the failure.
int copyReplacing(const std::string &from, const std::string &to, bool durable = false);

} // namespace posixio
