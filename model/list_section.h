// The opening steps the game-file sections share.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <functional>

#include "model/gamefile.h"

// Opens the file and searches the keyword from the top. A file that cannot be
// opened is noted in the message window ("could not open %s", not shown); a
// missing keyword is reported by the keyword search. True when the reader
// stands on the line after the keyword.
bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword);

// What a reader read on from while it read its section: each note becomes a
// line "Information: <section> line <n>: <text>" in the message window, shown
// under the title "Load Game" once the section is read. A flood of notes (a
// long run of damaged lines) shows its first ones and how many more there are.
class load_notes {
public:
    explicit load_notes(std::string_view section) : section_(section) {}
    load_notes(const load_notes&) = delete;
    load_notes& operator=(const load_notes&) = delete;

    // A note of the file's line (from 1; 0: of the section as a whole).
    void add(int line, const std::string& text);
    // A line longer than the limit it is read with is read on as more lines.
    void note_cut_line(const gamefile::LineReader& in, int limit = gamefile::line_limit);
    bool empty() const { return count_ == 0; }
    // Adds the notes to the message window and shows it; nothing without notes.
    void show();
    // Adds the notes to the message window without showing it (a reader of
    // several sections shows them once); false without notes.
    bool post();

private:
    static constexpr int shown_at_most = 8;
    std::string section_;
    std::vector<std::string> lines_;
    int count_ = 0;
};

// Reads a list section after its keyword line: `record` makes a record of a
// line, or none. The check before a load (model/file_check.h) says what the
// file holds that the readers read on from, once; the reader says nothing,
// and what `record` puts in `problems` and `after` finds is not shown.
// `after`, when given, runs once the whole list is read.
using list_problems = std::vector<std::pair<int, std::string>>;
void read_checked_list(gamefile::LineReader& in, std::string_view keyword, std::string_view closing,
                       const std::function<void(const std::string& line, std::vector<std::string>& problems)>& record,
                       const std::function<void(list_problems& problems)>& after = nullptr);

// Opens the file for a reader that searches its keyword itself. A file that
// cannot be opened is reported in the message window, which is shown ("could
// not open %s"). True when the file is open.
bool open_or_report(gamefile::LineReader& in, const std::string& file_name);
