#include "model/section_check.h"

#include "model/gamefile.h"
#include "model/hexmap.h"

int check_list_section(const std::string& file_name, const char* keyword, const char* closing, const list_words& words,
                       file_findings& findings,
                       const std::function<int(int line, const std::string& text, range_check& ranges)>& record,
                       int values) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(keyword)) {
        findings.note(keyword, gamefile::format("the file holds no such section; %s", words.when_missing));
        return -1;
    }
    range_check ranges(keyword);
    line_notes notes(keyword, findings);
    int records = 0;
    in.read_list(closing, [&](const std::string& line) {
        if (words.kept > 0 && records >= words.kept) {
            ++records;
            return;
        }
        ++records;
        const int read = record(in.line_number(), line, ranges);
        if (ranges.ok() && read < values)
            notes.add(in.line_number(), gamefile::format("the line holds %i of the %i values of a record; the others "
                                                         "keep their start values.",
                                                         read, values));
    });
    findings.refuse(ranges);
    if (records == 0)
        findings.note(keyword, gamefile::format("the list holds no record; %s", words.when_empty));
    else if (words.kept > 0 && records > words.kept)
        findings.note(keyword, gamefile::format("the list holds %i records; %s", records, words.past_kept));
    return records;
}

int check_list_section(const std::string& file_name, const char* keyword, const char* closing, const list_words& words,
                       file_findings& findings,
                       const std::function<void(int line, const std::string& text, range_check& ranges)>& record) {
    return check_list_section(
        file_name, keyword, closing, words, findings,
        [&](int line, const std::string& text, range_check& ranges) {
            record(line, text, ranges);
            return 0;
        },
        0);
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
    const int keyword_line = in.line_number();
    // The first line short of values is named, the others counted.
    int short_lines = 0;
    std::string first_short;
    for (int row = 0; row < rows; ++row) {
        // The reader reads on past the end of the file: its lines are empty.
        if (in.all_read()) {
            findings.note(keyword, gamefile::format("the section (line %i) ends with the file after %i of its %i "
                                                    "lines; the values of the others keep %s",
                                                    keyword_line, row, rows, words.kept_when_short));
            break;
        }
        const std::string line = in.read_line();
        const int read = scan(row, in.line_number(), line, ranges);
        if (read < values && short_lines++ == 0)
            first_short = gamefile::format("line %i holds %i of its %i values", in.line_number(), read, values);
    }
    if (short_lines > 1)
        first_short += gamefile::format(" (and %i more lines hold fewer than theirs)", short_lines - 1);
    if (short_lines > 0)
        findings.note(keyword, gamefile::format("%s; the others keep %s", first_short.c_str(), words.kept_when_short));
    findings.refuse(ranges);
    return true;
}

std::vector<int> terrain_after_load(const std::string& file_name) {
    std::vector<int> terrain(std::size_t(map_columns * map_rows));
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) terrain[std::size_t(x * map_rows + y)] = hex_grid.terrain(x, y);
    gamefile::LineReader in(file_name);
    if (!in.find_keyword("HEXTERRAIN")) return terrain;
    // A byte: the map's reader takes the low eight bits.
    scan_grid(in, [&](int x, int y, int v) {
        if ((v & 0xFF) < terrain_rows_used) terrain[std::size_t(x * map_rows + y)] = v & 0xFF;
    });
    return terrain;
}
