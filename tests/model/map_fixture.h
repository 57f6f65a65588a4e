// A small map of our own for the map tests, written in the file's layout:
// land everywhere unless a test paints sea, water, owners and zones.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/hexmap.h"

namespace model_test {

// A test paints cells and fills the lists, then calls text() for the sections as one string. Cells
// are indexed [x][y], column first, while the text runs row by row.
struct test_map {
    hex_cell cells[map_columns][map_rows];
    std::vector<std::string> terrain = {"City 1 2", "Clear 1 0", "Forest 2 1", "Fortified 3 5", "Hills 2 2",
                                        "Mountain 3 3", "Resource 1 0", "Lake 9 0", "Sea 9 0", "Swamp 3 1",
                                        "Desert 1 0"};
    std::vector<std::string> rivers;  // "x y ne e se"
    std::vector<std::string> axis_forts, russian_forts;
    // When false, text() leaves out the whole HEXOWNER section, keyword included.
    bool with_owner = true;

    test_map() {
        for (auto& column : cells)
            for (hex_cell& c : column) c = hex_cell{1, 1, 1, 2, 0};
    }
    hex_cell& at(int x, int y) { return cells[x][y]; }
    void controlled_by(int nation) {
        for (auto& column : cells)
            for (hex_cell& c : column) c.controller = static_cast<unsigned char>(nation);
    }
    // Replaces the whole cell, so anything painted on it before is lost. Zone 1 stores 23 + 1 =
    // 24; the cast is needed because braces refuse to narrow an int.
    void sea(int x, int y, int zone) { cells[x][y] = hex_cell{static_cast<unsigned char>(23 + zone), 30, 8, 2, 0}; }

    std::string text() const {
        std::string t = "TERRAIN\r\n";
        for (const std::string& row : terrain) {
            char name[32] = {};
            int move = 0, defence = 0;
            // %31s leaves room for the closing zero in name[32]. A number missing from the row
            // stays 0.
            std::sscanf(row.c_str(), "%31s %d %d", name, &move, &defence);
            t += line("%12s %3i %3i ", name, move, defence);
        }
        t += "ENDTERRAIN\r\n\r\nRIVER\r\n";
        for (const std::string& r : rivers) {
            int v[5] = {};
            std::sscanf(r.c_str(), "%d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4]);
            t += line("%2i %2i %1i %1i %1i ", v[0], v[1], v[2], v[3], v[4]);
        }
        t += "ENDRIVER\r\n\r\n";
        for (const auto* list : {&axis_forts, &russian_forts}) {
            // Both lists share one layout; comparing the address tells which keyword opens the
            // section.
            t += list == &axis_forts ? "AXISFORTS\r\n" : "RUSSFORTS\r\n";
            for (const std::string& s : *list) {
                int x = 0, y = 0;
                std::sscanf(s.c_str(), "%d %d", &x, &y);
                t += line("%2i %2i ", x, y);
            }
            t += "ENDFORTS\r\n\r\n";
        }
        t += grid("HEXTERRAIN", &hex_cell::terrain);
        if (with_owner) t += grid("HEXOWNER", &hex_cell::owner);
        t += grid("HEXOCC", &hex_cell::controller);
        t += grid("HEXWZONE", &hex_cell::weather_zone);
        t += grid("HEXFORTS", &hex_cell::fort);
        return t;
    }

private:
    template <typename... Args>
    static std::string line(const char* fmt, Args... args) {
        char buf[256];
        std::snprintf(buf, sizeof buf, fmt, args...);
        return std::string(buf) + "\r\n";
    }
    // The member pointer picks which layer of the cells is written, so one function serves all
    // five grids.
    std::string grid(const char* keyword, unsigned char hex_cell::*field) const {
        std::string t = std::string(keyword) + "\r\n";
        for (int y = 0; y < map_rows; ++y) {
            std::string row;
            // line() adds \r\n to each number, and substr keeps only the three columns before it:
            // 7 gives two blanks and "7". An unsigned char is at most 255, so no value needs a
            // fourth column.
            for (int x = 0; x < map_columns; ++x) row += line("%3i", int(cells[x][y].*field)).substr(0, 3);
            t += row + "\r\n";
        }
        return t;
    }
};

}  // namespace model_test
