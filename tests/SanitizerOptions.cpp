// Linked into every test program of a sanitizer build.
//
// clang's leak checker reads the blocks of thread-local storage that libraries loaded at run time get
// (the database drivers and what they load) from its own record of them, and with this C library that
// record can hold a block that is no block at all: the check at exit then crashes after every test
// passed. Without that record the checker still reads each thread's stack and static thread-local
// storage; only the drivers' own per-thread data goes unread.
#if defined(__clang__)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

// ThreadSanitizer sees the system's text and drawing libraries only through the C library calls they
// make: pango initialises fontconfig on a thread of its own, and the locks those libraries take inside
// themselves are invisible, so each string they compare or copy would be taken for a race. Races whose
// stacks pass through them are left out; the program's own code is checked in full.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so.1\n"
           "race:libglib-2.0.so.0\n"
           "race:libpangoft2-1.0.so.0\n"
           "race:libcairo.so.2\n";
}
