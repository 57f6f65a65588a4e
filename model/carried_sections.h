// Sections of a game file that the game carries without reading them: kept
// as the file gave them and written back unchanged with every save, so that
// no save loses them before their owners read them.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class carried_sections {
public:
    // Takes each of `keywords` from the file: its keyword line and the lines
    // after it up to the next line that is one of `all_keywords` (or the end
    // of the file), without the empty lines at its end. A keyword the file
    // does not hold keeps what was carried before; an unreadable file changes
    // nothing.
    void read(const std::string& file_name, const std::vector<std::string>& keywords,
              const std::set<std::string>& all_keywords);
    // Writes the sections carried of `keywords`, each after an empty line.
    void write(std::ostream& out, const std::vector<std::string>& keywords) const;
    bool holds(const std::string& keyword) const { return sections_.count(keyword) > 0; }

private:
    std::map<std::string, std::vector<std::string>> sections_;
};
