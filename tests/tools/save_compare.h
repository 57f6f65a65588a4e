// The serialization check of the tools: a save loaded into a fresh game and
// saved again must give the save byte for byte (the readers keep the lists
// in the file's order). `first_difference` names where two game files part:
// the section (the last keyword line above), the line and column, and the
// field there in each.
#pragma once

#include <string>
#include <vector>

namespace save_compare {

struct difference {
    bool found = false;
    std::string section;  // the keyword line above the line, or "(before any section)"
    int line = 0;         // from 1
    int column = 0;       // from 1
    std::string before;   // the field (the blank-free word at the column) in the first file
    std::string after;    // and in the second; "(end of file)" where a file has no such line
};

// Where `after` first differs from `before`, read line by line (CR LF and LF
// alike) under the given keywords.
difference first_difference(const std::string& before, const std::string& after,
                            const std::vector<std::string>& keywords);

// "section UNITS, line 812, column 40: 150 before, 160 after".
std::string describe(const difference& d);

// Loads `save` into a game started anew (a program of its own: the round-trip
// tool `roundtrip`, its program folder `folder`) and saves it; "" when that
// save is the save byte for byte, else what differs, or why a step failed
// (the load's words).
std::string check_save(const std::string& roundtrip, const std::string& folder, const std::string& save,
                       const std::vector<std::string>& keywords);

}  // namespace save_compare
