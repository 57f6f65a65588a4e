// The unit editor's rules: the values its boxes show for a template unit,
// and the "UNITS" line a scenario author's edited values make, appended to
// "UNITS.txt". The game never reads that file back; the line is in the
// format the "UNITS" reader reads.
#pragma once

#include <string>

class unit;

namespace unit_editor {

constexpr const char* file_name = "UNITS.txt";

// The texts of the boxes and the numbers kept in the tags of the type,
// owner and location boxes.
struct fields {
    std::string name, id, strength, ap, cost, build_turns, turns_left, efficiency, morale, x, y, supply, carrier,
        amphib_dest;
    int type = 13, nation = 30, status = 12;
};
// The boxes filled from a template.
fields from_template(const unit& u);
// The status fields again for a status chosen from the menu (the others
// keep their text).
void set_status_fields(fields& f, const unit& u, int status);
// The leading decimal digits of a text; 0 without any.
int leading_number(const std::string& text);
// Tags out of their tables read as the last entry.
inline int clamp_status(int s) { return s > 12 ? 12 : s; }
inline int clamp_type(int t) { return t > 13 ? 13 : t; }
inline int clamp_nation(int n) { return n > 30 ? 30 : n; }
// The "UNITS" line of the values (a fresh record given them).
std::string line_of(const fields& f);
// Appends the line with CR LF, as safely as a save replaces a file
// (model/save_file.h): empty when it was written, else the words for the
// player, and the file is as it was.
std::string append_line(const std::string& path, const std::string& line);

}  // namespace unit_editor
