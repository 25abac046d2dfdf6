#include <cstdlib>

// The speech tests run on a desktop whose locale names no language, the C
// locale, whatever the machine's is: a label without language is read in
// German there. Set before main makes the application, which reads it once.
namespace {

const bool kDesktopInCLocale = [] {
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANG");
    unsetenv("LANGUAGE");
    return true;
}();

} // namespace
