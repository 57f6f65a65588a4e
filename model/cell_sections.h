// The sections of many cells of one kind: the rule tables of the general
// data, the combat tables and the map's grids. Each kind of cell is declared
// once, as the slot of one cell (model/record_fields.h: its name, its write
// width, its read rule and its range), and a section by its shape: its lines,
// the cells of a line and how a line lays them out. The reader, the check
// before a load and the writer of the section are made from it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/record_fields.h"

namespace gamefile {
class LineReader;
class Writer;
}  // namespace gamefile

// How a line lays out its cells.
struct cell_layout {
    // Column fields of `step` characters: cell k stands from character
    // k x step on and is read from there, leading blanks skipped and as many
    // digits taken as follow, each on its own whatever its neighbours hold.
    // Written "%*i" in the cell's width, and a blank after it when the step
    // is one more than the width. 0: the cells are the fields of `form`.
    int step = 0;
    line_form form = line_form::separated;
    // What the writer puts after a line's cells.
    const char* end = "";
};

// A fixed section of cells: `lines` lines of `cells` cells each, cell k of
// line `line` the slot `cell(line, k)` gives, bound to the table's element.
struct cell_section {
    const char* keyword;
    int lines;
    int cells;
    cell_layout layout;
    std::function<field_slot(int line, int k)> cell;
};

// Reads line `line` of the section into its cells: a cell that scans takes
// the value its rule holds when that lies within its range; the others keep
// what they had (the check refuses such a file before a load). The number
// of cells that scanned.
int read_cells(const cell_section& s, int line, std::string_view text);
// Holds the cells of line `line` to their ranges as the reader reads them;
// the number of cells that scanned.
int check_cells(const cell_section& s, int line, int line_number, std::string_view text, range_check& ranges);
// Line `line` of the section as the writer writes it.
std::string cells_line(const cell_section& s, int line);

// The section's lines after its keyword line, read by `read_cells`.
void read_cell_lines(gamefile::LineReader& in, const cell_section& s);
// The keyword line after one empty line, then every line.
void write_cell_section(gamefile::Writer& w, const cell_section& s);
