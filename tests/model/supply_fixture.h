// A small world for the base and supply tests: the test map read through the
// map's own readers, bases and supply values read through their sections,
// nations and units made in place.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/hexsearch.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "record_sections.h"
#include "unit_records.h"
#include "model/game_options.h"

namespace model_test {

// The supply values every test starts from: partition values of types 0..6,
// fixed supply [0] and [1], minimum traced supply, trace limit, Norway value.
struct supply_values {
    std::vector<int> partition = {10, 8, 6, 7, 5, 4, 3};
    int fixed0 = 9, fixed1 = 7, minimum = 2, limit = 4, norway = 6;
};

// One convoy line as the writer lays it out.
inline std::string convoy_line(const std::vector<int>& route, int base_points, int current, int owner, int war_only,
                               const std::string& name) {
    std::string line;
    for (std::size_t k = 0; k < 7; ++k) line += gamefile::format("%2i ", k < route.size() ? route[k] : 30);
    return line + gamefile::format("%2i %2i %2i %2i %s ", base_points, current, owner, war_only, name.c_str());
}

inline std::string supply_text(const std::vector<std::string>& convoys, const supply_values& v = {}) {
    std::string t = "\r\nSUPPLY\r\n";
    for (const std::string& c : convoys) t += c + "\r\n";
    for (int p : v.partition) t += gamefile::format("%2i ", p);
    t += gamefile::format("%2i %2i %2i %2i %2i \r\n", v.fixed0, v.fixed1, v.minimum, v.limit, v.norway);
    return t;
}

// Six convoys on quiet routes, owned by the neutral USA.
inline std::vector<std::string> quiet_convoys() {
    std::vector<std::string> c;
    for (int i = 0; i < 6; ++i) c.push_back(convoy_line({}, 5, 5, 3, 0, "Quiet" + std::to_string(i)));
    return c;
}

inline std::string bases_text(const std::vector<std::string>& lines) {
    std::string t = "BASES\r\n";
    for (const std::string& l : lines) t += l + "\r\n";
    return t + "ENDBASES\r\n\r\n";
}

class SupplyWorld : public ModelTest {
protected:
    void SetUp() override {
        units.clear();
        bases.clear();
        clear_nations();
        test_files::restore_links();
        // Germany and Italy AXIS, Russia and Britain ALLIED, the USA and
        // Norway neutral, Spain AXIS_FRIENDLY.
        add_nation(RUSSIA, ALLIED);
        add_nation(GERMANY, AXIS);
        add_nation(BRITAIN, ALLIED);
        add_nation(USA, NEUTRAL);
        add_nation(ITALY, AXIS);
        add_nation(NORWAY, NEUTRAL);
        add_nation(SPAIN, AXIS_FRIENDLY);
        options.set_debug_supply_unit(-1);
        options.set_debug_base_x(-1);
        options.set_debug_trace_x(-1);
        read_supply(supply_text(quiet_convoys()));
    }
    void TearDown() override {
        units.clear();
        bases.clear();
        clear_nations();
        test_files::restore_links();
        options.set_debug_supply_messages(0);
        options.set_debug_unit_supply(0);
        options.set_debug_convoy_info(0);
    }

    // The map, then the bases on it (their hexes become city hexes).
    void load(const test_map& m, const std::vector<std::string>& base_lines = {}) {
        ASSERT_TRUE(hex_grid.read_map(file(m.text())));
        bases.clear();
        if (!base_lines.empty()) {
            ASSERT_TRUE(bases.read(file(bases_text(base_lines))));
        }
    }
    bool read_supply(const std::string& text) {
        bool ok = supply_net.read_supply(file(text));
        messages().clear_lines();
        return ok;
    }

    static unit& add_unit(int id, int type, int nation, int x, int y, int supply = 0) {
        return push_unit(unit_name(id), id, type, nation, {.status = ON_MAP, .x = x, .y = y, .supply = supply});
    }
    static unit& add_ship(int nation, int zone, int type = ESCORT, int id = 500) {
        unit& s = add_unit(id, type, nation, 0, 0, 0);
        s.set_sea_zone(zone);
        s.set_fleet_role(FIRST_FLEET);
        return s;
    }
    static std::string written_bases() { return written(bases); }
    static std::string written_supply() {
        std::ostringstream out;
        supply_net.write_supply(out);
        return out.str();
    }
};

// A map held by `enemy` except for the hexes given to `friendly`.
inline test_map held_by(int enemy) {
    test_map m;
    m.controlled_by(enemy);
    return m;
}

}  // namespace model_test
