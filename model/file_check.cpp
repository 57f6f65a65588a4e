#include "model/file_check.h"

#include <string_view>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit_list.h"

namespace {

// Sections every game file holds whose absence the readers pass over in
// silence: without them the game would be played on the map, the terrain
// table and the bases of the game before (or on a map of cities).
constexpr const char* needed_sections[] = {"BASES",  "TERRAIN",  "HEXTERRAIN", "HEXOWNER",
                                           "HEXOCC", "HEXWZONE", "HEXFORTS"};

int line_of_offset(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string damage(const std::string& path, const std::string& why) {
    return gamefile::format("%s is damaged: %s.", path.c_str(), why.c_str());
}

}  // namespace

std::string game_file_damage(const std::string& path) {
    gamefile::HeldFile file(path);
    if (!file.is_open()) return gamefile::format("could not open %s", path.c_str());
    const std::string& text = file.text();
    // No writer and no editor puts a NUL into a text file.
    if (std::size_t nul = text.find('\0'); nul != std::string::npos)
        return damage(path, gamefile::format("line %i holds NUL bytes", line_of_offset(text, nul)));

    gamefile::LineReader in(path);
    if (in.find_keyword("GDATA")) {
        const std::string line = in.read_line();
        const std::string fault = general_data::gdata_fault(line);
        if (!fault.empty()) return damage(path, gamefile::format("GDATA line %i: %s", in.line_number(), fault.c_str()));
    }
    for (const char* keyword : needed_sections) {
        in.rewind();
        if (!in.find_keyword(keyword)) return damage(path, gamefile::format("it holds no %s section", keyword));
    }
    // A grid is its 46 rows after the keyword.
    for (const char* keyword : {"HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"}) {
        in.rewind();
        in.find_keyword(keyword);
        const int keyword_line = in.line_number();
        int rows = 0;
        for (; rows < map_rows && !in.all_read(); ++rows) in.read_line(gamefile::grid_line_limit);
        if (rows < map_rows)
            return damage(path, gamefile::format("%s (line %i) ends with the file after %i of its %i rows", keyword,
                                                 keyword_line, rows, map_rows));
    }
    in.rewind();
    if (in.find_keyword("UNITS")) {
        const std::string shared = u_list::shared_id_fault(in);
        if (!shared.empty()) return damage(path, shared);
    }
    return {};
}
