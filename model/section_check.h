// The check before a load of the sections whose lines their readers scan
// one by one after the keyword: a list of records up to its closing line, and
// a fixed section of a known number of lines. The caller scans each line as
// its reader does and holds its numbers to the line's table of ranges; these
// say what the file lacks and what the game keeps instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/field_ranges.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/record_fields.h"

// What the notes of a list section say after "<keyword>: ".
struct list_words {
    // What the game has when the file holds no such section.
    const char* when_missing;
    // What the game has when the list holds no record.
    const char* when_empty;
    // The records the game keeps (0: every one) and what it does with the
    // lines past them.
    int kept = 0;
    const char* past_kept = nullptr;
};

// The first line of a section short of values named, the others counted;
// the words of a line are made for the first only.
class short_lines {
public:
    template <typename Words>
    void add(Words words) {
        if (count_++ == 0) first_ = words();
    }
    void add(int line, int read, int of) {
        add([&] { return gamefile::format("line %i holds %i of its %i values", line, read, of); });
    }
    // "line 6 holds 2 of its 7 values (and 3 more lines hold fewer than
    // theirs)"; empty when no line was short.
    std::string said() const;
    // "<said>; <kept>" as a note of the section, when a line was short.
    void note(file_findings& findings, const char* keyword, const char* kept) const;

private:
    int count_ = 0;
    std::string first_;
};

// How many of a record's values its line held, and how many a record has
// (0 for a line the reader takes as none, an empty one).
struct line_values {
    int read = 0;
    int of = 0;
};

// Checks a list section (its keyword searched from the top, its records up
// to the closing line, or the end of the file): each record line goes to
// `record` with its line number, which holds its numbers to the ranges and
// answers how many values the line held. Notes the section missing, emptied,
// longer than the game keeps (the lines past that are not given to
// `record`), and, when it takes the list, lines short of values, which keep
// the start values. A number outside its range refuses the file. The number
// of records; -1 without the section.
int check_list_section(
    const std::string& file_name, const char* keyword, const char* closing, const list_words& words,
    file_findings& findings,
    const std::function<line_values(int line, const std::string& text, range_check& ranges)>& record);

// What the notes of a fixed section say after "<keyword>: ".
struct fixed_words {
    // What the game has when the file holds no such section.
    const char* when_missing;
    // What the values a line lacks keep.
    const char* kept_when_short;
};

// Checks a fixed section: its keyword searched from the top, then `rows`
// lines, each given to `scan` with its row (0..) and line number, which holds
// its numbers to the ranges and answers how many it read of the `values` the
// line has. Notes the section missing, a line short of values, and the file
// ending before the last line. A number outside its range refuses the file.
// True when the section was found.
bool check_fixed_section(
    const std::string& file_name, const char* keyword, int rows, int values, const fixed_words& words,
    file_findings& findings,
    const std::function<int(int row, int line, const std::string& text, range_check& ranges)>& scan);

// The scan of a fixed section whose lines share one table of fields: each
// line read as the reader reads it, and each number read held to its range.
inline auto checked_lines(field_table t, line_form form) {
    return [t, form](int, int line, const std::string& text, range_check& ranges) {
        return check_line(ranges, line, text, t, form);
    };
}

// The terrain of a hex as the map's reader leaves it: the file's terrain grid
// over the map of the game before, where the file holds a value of the
// terrain table. Only the hexes asked are read.
class terrain_after_load {
public:
    explicit terrain_after_load(const std::string& file_name) : grid_(file_name, terrain_grid_keyword) {}
    // The terrain of a hex on the grid.
    int at(int x, int y) const;

private:
    grid_rows grid_;
};
