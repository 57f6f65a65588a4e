/*
 * Finds what a file lacks before it is loaded, without changing the game. Both section checks open
 * the file afresh, seek the keyword and hand each line to the caller's callback, which puts range
 * faults in a shared range_check and answers how many values it read. Short lines gather in a
 * short_lines and end as one note in the caller's file_findings. The terrain lookup falls back on
 * the live hex_grid, so it must be asked while that map still stands.
 */
#include "model/section_check.h"

#include "model/gamefile.h"
#include "model/hexmap.h"

std::string short_lines::said() const {
    // The first line is already in the words, so four short lines read as the first and "3 more".
    if (count_ > 1) return first_ + gamefile::format(" (and %i more lines hold fewer than theirs)", count_ - 1);
    return first_;
}

void short_lines::note(file_findings& findings, const char* keyword, const char* kept) const {
    if (count_ > 0) findings.note(keyword, said() + "; " + kept);
}

int check_list_section(
    const std::string& file_name, const char* keyword, const char* closing, const list_words& words,
    file_findings& findings,
    const std::function<line_values(int line, const std::string& text, range_check& ranges)>& record) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(keyword)) {
        findings.note(keyword, gamefile::format("the file holds no such section; %s", words.when_missing));
        // Tells a missing section from an empty list, which returns 0.
        return -1;
    }
    range_check ranges(keyword);
    short_lines lacking;
    int records = 0;
    in.read_list(closing, [&](const std::string& line) {
        // Lines past the limit are still counted for the note below: with kept 2 and five lines,
        // `record` runs twice and records ends at 5.
        if (words.kept > 0 && records >= words.kept) {
            ++records;
            return;
        }
        ++records;
        const line_values held = record(in.line_number(), line, ranges);
        // An empty line answered as 0 of 0 is not short.
        if (held.read < held.of) lacking.add(in.line_number(), held.read, held.of);
    });
    findings.take(ranges);
    if (records == 0)
        findings.note(keyword, gamefile::format("the list holds no record; %s", words.when_empty));
    else if (words.kept > 0 && records > words.kept)
        findings.note(keyword, gamefile::format("the list holds %i records; %s", records, words.past_kept));
    // A refused list's lines are not read: what they lack goes unsaid.
    if (ranges.ok()) lacking.note(findings, keyword, "the others keep their start values.");
    return records;
}

bool check_fixed_section(
    const std::string& file_name, const char* keyword, int rows, int values, const fixed_words& words,
    file_findings& findings,
    const std::function<int(int row, int line, const std::string& text, range_check& ranges)>& scan) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(keyword)) {
        findings.note(keyword, gamefile::format("the file holds no such section; %s", words.when_missing));
        return false;
    }
    range_check ranges(keyword);
    // Taken before the rows are read, because the reader's line number moves on with them.
    const int keyword_line = in.line_number();
    short_lines lacking;
    for (int row = 0; row < rows; ++row) {
        // The reader reads on past the end of the file: its lines are empty.
        if (in.all_read()) {
            // Rows count from 0, so row is the number of lines already read: ending at row 4 of 10
            // gives "after 4 of its 10".
            findings.note(keyword, gamefile::format("the section (line %i) ends with the file after %i of its %i "
                                                    "lines; the values of the others keep %s",
                                                    keyword_line, row, rows, words.kept_when_short));
            break;
        }
        const std::string line = in.read_line();
        const int read = scan(row, in.line_number(), line, ranges);
        if (read < values) lacking.add(in.line_number(), read, values);
    }
    lacking.note(findings, keyword, gamefile::format("the others keep %s", words.kept_when_short).c_str());
    findings.take(ranges);
    return true;
}

int terrain_after_load::at(int x, int y) const {
    // A byte: the map's reader takes the low eight bits.
    int v = 0;
    // A stored 259 becomes 3; a byte outside the terrain table falls through to the present map.
    if (grid_.value(x, y, v) && (v & 0xFF) < terrain_rows_used) return v & 0xFF;
    return hex_grid.terrain(x, y);
}
