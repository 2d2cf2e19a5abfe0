// Mesa's GL driver is unloaded at exit with allocations LeakSanitizer cannot
// name, so the GL tests run without leak checks under AddressSanitizer. The
// engine's own leaks are still caught by every other test program.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
