// The program object starts the speech client library, which keeps a few
// bytes until the process ends; LeakSanitizer would report them.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
