/*
 * Reads, checks and writes a section of cells from its one `cell_section` description, so that all
 * three follow the same layout. `read_cells` and `check_cells` share `scan_cells`, which finds the
 * numbers in a line and passes each on with its slot; the first stores it, the second only reports
 * on it. `cells_line` goes the other way and builds the text from the slots.
 */
#include "model/cell_sections.h"

#include <vector>

#include "model/gamefile.h"

namespace {

// The cells of a line as one table of fields, for the line forms.
std::vector<field_slot> line_cells(const cell_section& s, int line) {
    std::vector<field_slot> t;
    t.reserve(std::size_t(s.cells));
    for (int k = 0; k < s.cells; ++k) t.push_back(s.cell(line, k));
    return t;
}

// Each cell of the line that scans, with its slot, the value as held and
// the number as the line gave it; the number that scanned.
template <typename Each>
int scan_cells(const cell_section& s, int line, std::string_view text, Each each) {
    int read = 0;
    if (s.layout.step > 0) {
        for (int k = 0; k < s.cells; ++k) {
            const field_slot slot = s.cell(line, k);
            int v = 0;
            // A failed cell does not end the line, so the count may cover gaps: with step 3, cells
            // 0 and 2, read from characters 0 and 6, give 2 even if cell 1 fails.
            if (!gamefile::Fields::integer_at(text, std::size_t(k) * std::size_t(s.layout.step), v)) continue;
            ++read;
            each(slot, slot.held(v), v);
        }
        return read;
    }
    const std::vector<field_slot> t = line_cells(s, line);
    std::vector<int> values(t.size()), as_read(t.size());
    gamefile::Fields f(text);
    read = scan_fields(f, t, s.layout.form, values, as_read);
    // In this layout the count covers the leading cells, and only those are passed on.
    for (int i = 0; i < read; ++i) each(t[std::size_t(i)], values[std::size_t(i)], as_read[std::size_t(i)]);
    return read;
}

}  // namespace

int read_cells(const cell_section& s, int line, std::string_view text) {
    return scan_cells(s, line, text, [](const field_slot& slot, int v, int) {
        if (slot.range().holds(v)) slot.set(v);
    });
}

int check_cells(const cell_section& s, int line, int line_number, std::string_view text, range_check& ranges) {
    return scan_cells(s, line, text, [&](const field_slot& slot, int v, int as_read) {
        ranges.value(line_number, slot.range(), v);
        // Tells of a number that the field's rule changed on reading, and only while the ranges
        // are still in order.
        if (slot.held_note() && v != as_read && ranges.ok())
            ranges.note(line_number, gamefile::format("the %s %i is held at %i, %s.", slot.range().name, as_read, v,
                                                      slot.held_note()));
    });
}

std::string cells_line(const cell_section& s, int line) {
    std::string out;
    if (s.layout.step > 0) {
        for (int k = 0; k < s.cells; ++k) {
            const field_slot slot = s.cell(line, k);
            gamefile::append_field(out, slot.get(), slot.width());
            // Step 3 with width 2 adds the blank; step 2 with width 2 adds none.
            if (s.layout.step > slot.width()) out += ' ';
        }
    } else {
        append_fields(out, line_cells(s, line), s.layout.form);
    }
    return out + s.layout.end;
}

void read_cell_lines(gamefile::LineReader& in, const cell_section& s) {
    // Each section line uses up one file line even when nothing in it scans, so the later lines
    // keep their places.
    for (int line = 0; line < s.lines; ++line) read_cells(s, line, in.read_line());
}

void write_cell_section(gamefile::Writer& w, const cell_section& s) {
    w.keyword_b(s.keyword);
    for (int line = 0; line < s.lines; ++line) w.line(cells_line(s, line));
}
