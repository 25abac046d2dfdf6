#include "SessionBusLookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// Where Debian's D-Bus library runs dbus-launch from before it searches PATH.
constexpr const char *kLauncherFolder = "/usr/bin";

// An address of no transport: D-Bus turns it down at once, and starts nothing.
constexpr const char *kNoBus = "disabled:";

bool isSocket(const std::string &path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool isLauncher(const std::string &folder)
{
    const std::string path = folder + "/dbus-launch";
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folders execvp searches, an empty entry meaning the current folder and
// no PATH at all meaning the C library's default.
bool launcherOnSearchPath(const char *searchPath)
{
    std::string_view rest = searchPath != nullptr ? searchPath : "/bin:/usr/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (isLauncher(folder.empty() ? std::string(".") : std::string(folder)))
            return true;
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace

bool sessionBusWithinReach(const BusSurroundings &around)
{
    // Any address the user gives, even a wrong one, is D-Bus's to try.
    if (around.address != nullptr)
        return true;
    if (around.runtimeFolder != nullptr && isSocket(std::string(around.runtimeFolder) + "/bus"))
        return true;
    return isLauncher(around.launcherFolder) || launcherOnSearchPath(around.searchPath);
}

void skipHopelessBusLaunch()
{
    const BusSurroundings around{std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                                 std::getenv("PATH"), kLauncherFolder};
    if (!sessionBusWithinReach(around))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 0);
}

} // namespace platform
