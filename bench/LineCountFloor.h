#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// The floor that reading a text file is measured against: reading it in
// pieces of buffer's size and counting its lines with memchr.
inline void readAndCountLines(const std::string &path, std::string &buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t lines = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        const char *p = buffer.data();
        const char *end = p + got;
        while ((p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    benchmark::DoNotOptimize(lines);
}
