#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

namespace os {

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

// Writes `bytes` into a new file beside `path` that is flushed to disk and
// renamed over it: a file replaced keeps its permission bits, a new one gets
// those a plain create would give it, and a failure leaves any old file
// whole. Refused where the file may not be replaced (see mayReplace).
// Returns 0 or the errno of the failure.
int writeReplacing(const std::string &path, std::string_view bytes);

} // namespace os
