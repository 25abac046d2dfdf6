// The speech client library keeps a few bytes until the process ends, which
// LeakSanitizer would report; the speech tests look for other faults.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
