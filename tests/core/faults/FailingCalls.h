#pragma once

#include <functional>
#include <string>
#include <vector>

// The file-system calls of the core, wrapped by the linker (--wrap=NAME, see
// ../CMakeLists.txt), so that a test can count them and make one fail with
// an errno that fits it. Outside start() and stop() they are the plain
// calls.
namespace failingcalls {

// Counts the calls from now on; the failAt-th fails (0: none does).
void start(int failAt);
// Stops counting; the names of the calls made since start(), in order, the
// failed one last when one failed.
std::vector<std::string> stop();

// Called after every read() made while counting, with the number of the
// read among them (1 for the first).
void afterRead(std::function<void(int)> hook);

// Makes renameat2() refuse RENAME_NOREPLACE with EINVAL, as a file system
// that does not know it does.
void refuseRenameNoReplace(bool refuse);

} // namespace failingcalls
