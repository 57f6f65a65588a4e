// The few sections of a scenario file that pictures depend on: nation names
// (technology file names), the developments (one page each), the terrain
// table's names (which picture a terrain code gets) and the map grids (the
// navy and politics maps). Every section is optional.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace art {

constexpr int kMapColumns = 51;
constexpr int kMapRows = 46;

struct Nation {
    int id = 0;
    std::string adjective, name;
    unsigned colour = 0;  // 0x00BBGGRR
};

struct Development {
    std::string name;  // trailing blanks removed
    int id = 0, area = 0, owner = 0, prereq1 = 0, prereq2 = 0, effect = 0;
};

struct BaseSite {
    std::string name;
    int x = 0, y = 0;
    bool port = false, critical = false;
};

struct Scenario {
    bool found = false;  // the file could be read
    std::vector<Nation> nations;
    bool has_techs = false;
    std::vector<Development> techs;
    bool has_terrain_names = false;
    std::array<std::string, 11> terrain_names{};
    bool has_terrain = false, has_owner = false;
    std::array<std::array<int, kMapColumns>, kMapRows> terrain{}, owner{};
    std::vector<BaseSite> bases;

    const Nation* nation(int id) const;
};

// Reads what it can; a missing file or section leaves that part empty.
Scenario read_scenario(const std::string& path);

}  // namespace art
