/*
 * Loads the scenario text as lines and then finds each section by its keyword, so the order of
 * sections does not matter. List sections end at END plus their keyword, and rows that do not
 * parse are skipped; grids are read by row and character position. A missing section leaves its
 * list empty or its flag false, and only a file that cannot be opened leaves `found` false.
 */
#include "art/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace art {

namespace {

std::vector<std::string> read_lines(const std::string& path, bool& ok) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the CR of CR LF files; left in place, it would stop every keyword from
        // matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Index of the line after the keyword line, or -1.
int after_keyword(const std::vector<std::string>& lines, const std::string& keyword) {
    // Compares whole lines, so "TERRAIN" is not found in "HEXTERRAIN" or "ENDTERRAIN". The first
    // match wins.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == keyword) return int(i) + 1;
    return -1;
}

// The lines of a list section, up to its closing line.
std::vector<std::string> list_section(const std::vector<std::string>& lines, const std::string& keyword) {
    std::vector<std::string> out;
    int i = after_keyword(lines, keyword);
    if (i < 0) return out;
    // Without a closing line the section runs to the end of the file.
    for (; i < int(lines.size()) && lines[size_t(i)] != "END" + keyword; ++i)
        if (!lines[size_t(i)].empty()) out.push_back(lines[size_t(i)]);
    return out;
}

// On failure the values hold only what was read so far, so callers must drop the row.
bool read_ints(std::istringstream& in, std::vector<long>& values, size_t count) {
    values.clear();
    for (size_t k = 0; k < count; ++k) {
        long v = 0;
        if (!(in >> v)) return false;
        values.push_back(v);
    }
    return true;
}

int clamp_int(long v) { return int(std::clamp<long>(v, -1000000, 1000000)); }

// One grid section: 46 rows, the value of column x at character 3x.
bool read_grid(const std::vector<std::string>& lines, const std::string& keyword,
               std::array<std::array<int, kMapColumns>, kMapRows>& grid) {
    const int first = after_keyword(lines, keyword);
    if (first < 0) return false;
    for (int r = 0; r < kMapRows; ++r) {
        const size_t i = size_t(first + r);
        const std::string row = i < lines.size() ? lines[i] : std::string();
        for (int c = 0; c < kMapColumns; ++c) {
            const size_t at = size_t(3 * c);
            // Each value is three characters wide: "  1 12  3" gives 1, 12 and 3. Characters past
            // the end of a row, and text that is no number, give 0.
            grid[size_t(r)][size_t(c)] = at < row.size() ? std::atoi(row.substr(at, 3).c_str()) : 0;
        }
    }
    return true;
}

}  // namespace

// The pointer leads into the nations vector and is invalid once that grows; an unknown id gives
// null.
const Nation* Scenario::nation(int id) const {
    for (const Nation& n : nations)
        if (n.id == id) return &n;
    return nullptr;
}

Scenario read_scenario(const std::string& path) {
    Scenario s;
    bool ok = false;
    const std::vector<std::string> lines = read_lines(path, ok);
    s.found = ok;
    if (!ok) return s;

    std::vector<long> v;
    for (const std::string& line : list_section(lines, "NATIONS")) {
        std::istringstream in(line);
        Nation n;
        if (!(in >> n.adjective >> n.name) || !read_ints(in, v, 3)) continue;
        n.id = clamp_int(v[0]);
        n.colour = unsigned(v[2]) & 0xFFFFFFu;
        s.nations.push_back(n);
    }

    // The flag tells a missing section from an empty one; the list alone cannot.
    s.has_techs = after_keyword(lines, "TECHS") >= 0;
    for (const std::string& line : list_section(lines, "TECHS")) {
        if (line.size() < 16) continue;
        Development d;
        // The name is cut by position because it may contain spaces; the seven numbers start at
        // character 15.
        d.name = line.substr(0, 15);
        while (!d.name.empty() && d.name.back() == ' ') d.name.pop_back();
        std::istringstream in(line.substr(15));
        if (!read_ints(in, v, 7)) continue;
        d.id = clamp_int(v[0]);
        d.area = clamp_int(v[1]);
        d.owner = clamp_int(v[2]);
        d.prereq1 = clamp_int(v[3]);
        d.prereq2 = clamp_int(v[4]);
        d.effect = clamp_int(v[6]);
        s.techs.push_back(d);
    }

    int t = after_keyword(lines, "TERRAIN");
    if (t >= 0) {
        s.has_terrain_names = true;
        for (int row = 0; row < 11 && t < int(lines.size()) && lines[size_t(t)] != "ENDTERRAIN"; ++t) {
            std::istringstream in(lines[size_t(t)]);
            std::string name;
            // Only a line with a word takes a slot, so blank lines do not shift the codes.
            if (in >> name) s.terrain_names[size_t(row++)] = name;
        }
    }

    s.has_terrain = read_grid(lines, "HEXTERRAIN", s.terrain);
    s.has_owner = read_grid(lines, "HEXOWNER", s.owner);

    for (const std::string& line : list_section(lines, "BASES")) {
        std::istringstream in(line);
        BaseSite b;
        // All five numbers must be present, although the third is not kept.
        if (!(in >> b.name) || !read_ints(in, v, 5)) continue;
        b.x = clamp_int(v[0]);
        b.y = clamp_int(v[1]);
        b.port = v[3] != 0;
        b.critical = v[4] != 0;
        s.bases.push_back(b);
    }
    return s;
}

}  // namespace art
