#pragma once

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// What asPlainUser returns where this machine lets no process give up root
// (a container without the right to change users): the test cannot run.
inline const std::string kNoUserChange = "no user change";

// Runs body in a child process under a user whom permission bits bind: root
// ignores them, so a test run as root gives the child the rights of "nobody".
// Returns what body returned, or a text that says why it could not run. The
// files body touches must be reachable by that user.
inline std::string asPlainUser(const std::function<std::string()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        ::close(fds[0]);
        std::string result;
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = kNoUserChange;
        else
            result = body();
        const char *p = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}
