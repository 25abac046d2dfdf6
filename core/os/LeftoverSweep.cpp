#include "LeftoverSweep.h"

#include <cerrno>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace os {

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
namespace {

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

} // namespace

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

} // namespace os
