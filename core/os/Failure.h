#pragma once

#include <cerrno>
#include <new>
#include <string>

// File failures are described by a code: the operating system's, translated
// to the numbers users of the program know, or one of the text layer's own.
namespace os {

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidName = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumber = 106;

// The table code for an errno value, or 0 when it has none.
int codeFromErrno(int errnoValue);

// "Datei nicht gefunden", ..., or "E/A-Fehler %d" for any other code.
std::string description(int code);

// The description of an operating system failure: the table's text where the
// failure has a code there, otherwise "E/A-Fehler" with the errno number
// (errno numbers overlap the table's codes, so they never go through it).
std::string describeErrno(int errnoValue);

// Runs a step that returns 0 or an errno; ENOMEM when memory ran out in it.
// The one place where the file operations catch running out of memory, so
// that it is a failure like any other and never leaves the operation.
template <typename Step> int errnoOf(Step &&step) noexcept
{
    try {
        return step();
    } catch (const std::bad_alloc &) {
        return ENOMEM;
    }
}

} // namespace os
