// The record layouts the scenario tools declare (data/tools/layouts.py),
// read as the tools use them: the tests that hold the tools' lines to the
// game's, and the scenario's lines to their layouts, take them from here.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace data_test {

// The layouts the tools declare, by name.
inline std::map<std::string, std::string> tool_layouts() {
    std::ifstream in(std::string(VARNHOLT_SOURCE_DIR) + "/data/tools/layouts.py");
    std::map<std::string, std::string> out;
    const std::regex declaration(R"re(^([A-Z_]+) = "([^"]*)"\s*$)re");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, declaration)) out[m[1]] = m[2];
    return out;
}

// The line a layout makes of a name and numbers, as Python's % does it: each
// conversion ("%-15s", "%3i") takes the next value, the text between them
// stands as it is. Empty when the layout and the values do not agree.
inline std::string tool_line(const std::string& layout, const std::string& name, const std::vector<int>& numbers) {
    const std::regex conversion(R"(%(-?\d*)([si]))");
    std::string out;
    std::size_t next = 0;
    bool named = false;
    auto at = std::sregex_iterator(layout.begin(), layout.end(), conversion);
    std::size_t from = 0;
    char buf[64];
    for (; at != std::sregex_iterator(); ++at) {
        const std::smatch& m = *at;
        out += layout.substr(from, std::size_t(m.position()) - from);
        from = std::size_t(m.position() + m.length());
        const std::string flags = "%" + m[1].str();
        if (m[2] == "s") {
            if (named || next > 0) return {};
            named = true;
            std::snprintf(buf, sizeof buf, (flags + "s").c_str(), name.c_str());
        } else {
            if (next == numbers.size()) return {};
            std::snprintf(buf, sizeof buf, (flags + "i").c_str(), numbers[next++]);
        }
        out += buf;
    }
    out += layout.substr(from);
    return next == numbers.size() ? out : std::string();
}

}  // namespace data_test
