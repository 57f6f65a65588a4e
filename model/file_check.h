// The check of a game file before the load road closes the running game. A
// file the game could only be played on from a broken state (a number outside
// what the game holds, a list that swallows the sections after it, a map cut
// short, units twice) is refused with its reason, and the running game goes
// on. What the file lacks and the readers read on from is noted: those notes
// come first, under "Load Game", with what the game keeps instead. They are
// the one word about the file: the readers only apply their rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/field_ranges.h"

// What the check found in one file.
struct file_findings {
    // Why the file cannot be loaded (the first cause found); empty when it can.
    std::string refusal;
    // "Information: <section>: <text>" lines, shown before the readers run.
    std::vector<std::string> notes;

    bool refused() const { return !refusal.empty(); }
    void refuse(const std::string& why) {
        if (refusal.empty()) refusal = why;
    }
    // The first number outside its range, when there was one.
    void refuse(const range_check& check) {
        if (!check.ok()) refuse(check.fault());
    }
    void note(std::string_view section, const std::string& text);
    // The first number outside its range and the notes of the numbers read
    // on from (model/field_ranges.h), as notes of their lines.
    void take(const range_check& check);
};

// The notes of a section's lines ("Information: <section> line <n>: <text>"):
// a flood of them (a long run of damaged lines) keeps its first ones and says
// how many more there are, when this ends.
class line_notes {
public:
    line_notes(std::string_view section, file_findings& findings) : section_(section), findings_(findings) {}
    ~line_notes();
    line_notes(const line_notes&) = delete;
    line_notes& operator=(const line_notes&) = delete;

    // A note of the file's line (from 1).
    void add(int line, const std::string& text);

private:
    static constexpr int kept_at_most = 8;
    std::string section_;
    file_findings& findings_;
    int count_ = 0;
};
