// Shared helpers of the unit tests: a small map read through the map's own
// reader, nations made in place, units pushed onto the unit list, and the
// supply, base and window links the unit rules call, standing in for the
// parts of the game not built on them yet.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "map_fixture.h"
#include "model/general_data.h"
#include "model/hexsearch.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "model/game_options.h"

namespace unit_test {

// The weather zones of the fixture: the general data line below gives zone 0
// MUD, zone 1 DRY and zone 2 SNOW; the map is DRY unless a test paints it.
constexpr int mud_zone = 0;
constexpr int dry_zone = 1;
constexpr int snow_zone = 2;
inline const std::string fixture_gdata = " 0 4 1  3 1 0 2 1 1 0 5 6 50";

// Supply, bases and politics as the rules see them.
struct fixture_world {
    std::map<std::pair<int, int>, int> partition_of_hex;  // the base partition each hex traces to
    std::map<std::pair<int, int>, std::string> bases;     // base hexes and names
    std::map<std::pair<int, int>, int> base_partition;     // partition of the base on a hex
    std::map<int, int> partition_type;                     // partition -> supply state
    std::map<std::pair<int, int>, int> bases_in_partition;  // (nation, partition) -> count
    std::vector<std::pair<int, int>> cut_off;              // hexes cut off for every alliance
    int african_bases = 0;
    bool winter = false;
    int fixed_supply = 7;
    // What the window links were told.
    int strips_refreshed = 0;
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> captured;

    void install() {
        unit_links l;
        l.is_cut_off = [this](int x, int y, int) {
            for (auto& h : cut_off)
                if (h == std::pair{x, y}) return true;
            return false;
        };
        l.trace_to_base = [this](int x, int y, int, int& partition, int& type) {
            auto it = partition_of_hex.find({x, y});
            partition = it == partition_of_hex.end() ? -1 : it->second;
            type = partition == -1 ? 7 : 0;
        };
        l.fixed_supply = [this](int flag) { return flag == 0 ? fixed_supply : 99; };
        l.partition_supply_state = [this](int p) {
            auto it = partition_type.find(p);
            return it == partition_type.end() ? 6 : it->second;
        };
        l.count_bases_in_partition = [this](int n, int p) {
            auto it = bases_in_partition.find({n, p});
            return it == bases_in_partition.end() ? 0 : it->second;
        };
        l.count_african_bases = [this](int a) { return a == ALLIED ? african_bases : 0; };
        l.base_partition_at = [this](int x, int y) {
            auto it = base_partition.find({x, y});
            return it == base_partition.end() ? -1 : it->second;
        };
        l.is_russian_winter = [this] { return winter; };
        l.capture_hex = [this](unit&, int x, int y) { captured.emplace_back(x, y); };
        l.load_counter_strips = [this] { calls.push_back("strips"); };
        l.load_unit_icons = [this] { calls.push_back("icons"); };
        l.free_unit_icons = [this] { calls.push_back("free icons"); };
        l.free_counter = [this](unit& u) { calls.push_back("free " + u.name()); };
        l.refresh_unit_strips = [this] { ++strips_refreshed; };
        set_unit_links(std::move(l));

        map_occupants o;
        o.for_each_base = [this](const std::function<void(base*, int, int)>& visit) {
            std::size_t i = 0;
            for (auto& [hex, name] : bases) visit(reinterpret_cast<base*>(++i), hex.first, hex.second);
        };
        o.base_name_at = [this](int x, int y) {
            auto it = bases.find({x, y});
            return it == bases.end() ? std::string() : it->second;
        };
        set_map_occupants(std::move(o));
        install_unit_occupants();
    }
};

// Land everywhere, owned and controlled by Germany, DRY; the top-left corner
// (0,0)..(1,1) is sea, as it is on the game's map.
inline model_test::test_map fixture_map() {
    model_test::test_map m;
    for (auto& column : m.cells)
        for (hex_cell& c : column) c.weather_zone = dry_zone;
    for (int x = 0; x <= 1; ++x)
        for (int y = 0; y <= 1; ++y) m.sea(x, y, 2);
    return m;
}

class UnitTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        units.clear();
        clear_nations();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        options.set_computer_hidden(0);
        options.set_auto_defend_england_air(0);
        ASSERT_TRUE(game_data.read(file(test_files::sections(fixture_gdata))));
        game_data.set_side(0);
        general_data::reset_turn_allowances();
        general_data::reset_impulse_allowances();
        load_map(fixture_map());
        world.install();
        // Germany, Britain and Russia at war; the others neutral unless a test
        // says otherwise.
        nation_of(GERMANY, AXIS);
        nation_of(BRITAIN, ALLIED);
        nation_of(RUSSIA, ALLIED);
    }
    void TearDown() override {
        units.clear();
        clear_nations();
        test_files::restore_links();
        game_log.close();
        ai_log.close();
        game_data.set_side(0);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        options.set_computer_hidden(0);
        options.set_auto_defend_england_air(0);
    }

    void load_map(const model_test::test_map& m) { ASSERT_TRUE(hex_grid.read_map(file(m.text()))); }

    static nation& nation_of(int id, int alliance) {
        if (nation* n = nations.find_by_id(id)) {
            n->alliance = static_cast<unsigned char>(alliance);
            return *n;
        }
        return model_test::add_nation(id, alliance);
    }

    // A ready unit at full strength (10 points), morale and efficiency 100,
    // 4 of 4 APs, pushed at the head of the list.
    static unit& add_unit(int id, int type, int nation, int status = ON_MAP, int x = 10, int y = 10) {
        unit* u = new unit;
        u->set_name("U" + std::to_string(id));
        u->set_id(id);
        u->set_type(type);
        u->set_nation(nation);
        u->set_status(status);
        u->set_position(x, y);
        u->set_full_strength_tenths(100);
        u->set_strength_tenths(100);
        u->set_ap_max(4);
        u->set_ap(4);
        u->set_morale(100);
        u->set_efficiency(100);
        u->set_supply(10);
        units.push(u);
        return *u;
    }

    // The text a log got, after closing it.
    std::string log_text(log_file& log) {
        std::string path = log.path();
        log.close();
        return dir.read(path.substr(path.find("runtime/")));
    }

    fixture_world world;
};

}  // namespace unit_test
