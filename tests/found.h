// What a finder returned, for a test that reads it: a finder that found
// nothing fails the test with the finder's name instead of crashing it on a
// null pointer, so that a broken rule shows as a failed case.
#pragma once

#include <stdexcept>
#include <string>

template <class T>
T& found(T* p, const char* what = "the finder") {
    if (!p) throw std::runtime_error(std::string(what) + " found nothing");
    return *p;
}
