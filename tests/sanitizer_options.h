// The sanitizers' settings of every test program, also when one is run by
// hand (gtest_discover_tests passes only the first variable of a list to
// CTest). Included once, by the program's main.
#pragma once

extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
