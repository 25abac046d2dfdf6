/*
 * Sorts errno values into a few table codes and turns codes into German message texts.
 * describeErrno joins the two: it looks up the code first and takes the text from description only
 * when there is one.
 */
#include "Failure.h"

#include <cerrno>

namespace os {

int codeFromErrno(int e)
{
    switch (e) {
    case ENOENT:
        return kFileNotFound;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL:
    case EILSEQ:
        return kInvalidName;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    default:
        // 0 also comes back for e == 0, so it means "no table code", not success.
        return 0;
    }
}

std::string describeErrno(int errnoValue)
{
    const int code = codeFromErrno(errnoValue);
    // EIO, 5 on Linux, has no code and gives "E/A-Fehler 5"; description(5) would say access
    // denied.
    return code != 0 ? description(code) : "E/A-Fehler " + std::to_string(errnoValue);
}

std::string description(int code)
{
    switch (code) {
    case kFileNotFound:
        return "Datei nicht gefunden";
    case kInvalidName:
        return "Ungültiger Dateiname";
    case kTooManyOpenFiles:
        return "Zu viele geöffnete Dateien";
    case kAccessDenied:
        return "Dateizugriff verweigert";
    case kReadPastEnd:
        return "Versuch hinter dem Dateiende zu lesen";
    case kDiskFull:
        return "Zu wenig Speicherplatz";
    case kInvalidNumber:
        return "Ungültige numerische Eingabe";
    default:
        return "E/A-Fehler " + std::to_string(code);
    }
}

} // namespace os
