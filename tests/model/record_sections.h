// Helpers of the tests of the game-file sections: a form-B list section
// (developments, effects, skills, events) as the writer lays it out, and what
// any writer writes.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

namespace model_test {

// The keyword after one empty line, the records, and "END" + keyword.
inline std::string section_b(const std::string& keyword, std::initializer_list<const char*> records) {
    std::string text = "\r\n" + keyword + "\r\n";
    for (const char* r : records) text += std::string(r) + "\r\n";
    return text + "END" + keyword + "\r\n";
}

template <typename Section>
std::string written(const Section& s) {
    std::ostringstream out;
    s.write(out);
    return out.str();
}

}  // namespace model_test
