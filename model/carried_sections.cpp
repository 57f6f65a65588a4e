/*
 * Copies whole sections of a game file into memory by keyword and writes them back in the order
 * the caller asks for, without interpreting their lines.
 */
#include "model/carried_sections.h"

#include <algorithm>
#include <fstream>

#include "model/gamefile.h"

namespace {

// Lines as the file holds them, whole, without their line ends.
std::vector<std::string> file_lines(const std::string& file_name, bool& opened) {
    std::vector<std::string> lines;
    // Binary, so that carriage returns arrive alike on every platform; taking them off below lets
    // a keyword line match its keyword exactly.
    std::ifstream in(file_name, std::ios::binary);
    opened = bool(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

void carried_sections::read(const std::string& file_name, const std::vector<std::string>& keywords,
                            const std::set<std::string>& all_keywords) {
    bool opened = false;
    const std::vector<std::string> lines = file_lines(file_name, opened);
    if (!opened) return;
    for (const std::string& keyword : keywords) {
        // The first copy of a keyword wins, as for every reader.
        auto start = std::find(lines.begin(), lines.end(), keyword);
        if (start == lines.end()) continue;
        // The search starts after the keyword line, which would otherwise end its own section.
        // From KEY, a, b, an empty line and the next keyword, the three lines KEY, a and b are
        // kept.
        auto end = std::find_if(start + 1, lines.end(), [&](const std::string& l) { return all_keywords.count(l) > 0; });
        while (end > start + 1 && (end - 1)->find_first_not_of(" \t") == std::string::npos) --end;
        sections_[keyword] = std::vector<std::string>(start, end);
    }
}

void carried_sections::write(std::ostream& out, const std::vector<std::string>& keywords) const {
    gamefile::Writer w(out);
    for (const std::string& keyword : keywords) {
        auto it = sections_.find(keyword);
        if (it == sections_.end()) continue;
        // Blank lines at a section's end were dropped on reading, so this separator does not pile
        // up from save to save.
        w.line("");
        for (const std::string& line : it->second) w.line(line);
    }
}
