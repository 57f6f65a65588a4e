// Shared helpers of the unit tests: a small map read through the map's own
// reader, nations made in place, units pushed onto the unit list, bases and
// supply values read through their own sections, and the politics and window
// links the unit rules call, standing in for the parts of the game not built
// on them yet.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "map_fixture.h"
#include "model/bases.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "model/game_options.h"
#include "supply_fixture.h"
#include "unit_records.h"

namespace unit_test {

// The weather zones of the fixture: the general data line below gives zone 0
// MUD, zone 1 DRY and zone 2 SNOW; the map is DRY unless a test paints it.
constexpr int mud_zone = 0;
constexpr int dry_zone = 1;
constexpr int snow_zone = 2;
inline const std::string fixture_gdata = " 0 4 1  3 1 0 2 1 1 0 5 6 50";

// The supply values of the fixture: placed units get the fixed supply [0],
// 7; [1] is far from it, so that a rule that took the wrong one shows.
inline model_test::supply_values fixture_supply() {
    model_test::supply_values v;
    v.fixed0 = 7;
    v.fixed1 = 99;
    return v;
}

// A "BASES" line: a base on the hex with the supply state and partition id
// the partition numbering gave it.
inline std::string base_line(const std::string& name, int x, int y, int partition, int state = HOME_SUPPLY) {
    return gamefile::format("%-12s %3i %3i  10   0   0   1   1 %3i %3i   0   0", name.c_str(), x, y, state, partition);
}

// Politics and the windows as the rules see them.
struct fixture_world {
    // The politics' flag of the Russian winter, cleared by each install.
    bool& winter = politics_flags.russian_winter;
    // What the window links were told.
    int strips_refreshed = 0;
    std::vector<std::string> calls;

    void install() {
        politics_flags = {};
        unit_links l;
        l.load_counter_strips = [this] { calls.push_back("strips"); };
        l.load_unit_icons = [this] { calls.push_back("icons"); };
        l.free_unit_icons = [this] { calls.push_back("free icons"); };
        l.free_counter = [this](unit& u) { calls.push_back("free " + u.name()); };
        l.refresh_unit_strips = [this] { ++strips_refreshed; };
        links_of_units() = std::move(l);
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
        bases.clear();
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
        ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(model_test::quiet_convoys(), fixture_supply()))));
        messages().clear_lines();
        world.install();
        // Germany, Britain and Russia at war; the others neutral unless a test
        // says otherwise.
        nation_of(GERMANY, AXIS);
        nation_of(BRITAIN, ALLIED);
        nation_of(RUSSIA, ALLIED);
    }
    void TearDown() override {
        units.clear();
        bases.clear();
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

    // Makes the bases of the lines (made with `base_line`) the base list;
    // their hexes become city hexes.
    void read_bases(const std::vector<std::string>& lines) {
        bases.clear();
        if (!lines.empty()) {
            ASSERT_TRUE(bases.read(file(model_test::bases_text(lines))));
        }
        messages().clear_lines();
    }

    // Cuts the hex off from every base: the six hexes around it are held by
    // Britain, so that no trace of the Axis leaves it. `lift_encirclement`
    // gives them back.
    void encircle(int x, int y) {
        for (int d = 0; d < 6; ++d) {
            hex_pos n = hex_grid.neighbour(d, x, y);
            if (!hex_grid.is_on_map(n.x, n.y)) continue;
            encircled_.push_back({n, hex_grid.controller(n.x, n.y)});
            hex_grid.set_controller(n.x, n.y, BRITAIN);
        }
    }
    void lift_encirclement() {
        for (auto it = encircled_.rbegin(); it != encircled_.rend(); ++it)
            hex_grid.set_controller(it->first.x, it->first.y, it->second);
        encircled_.clear();
    }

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
        return model_test::push_unit(model_test::unit_name(id), id, type, nation, model_test::ready(status, x, y));
    }

    // The text a log got, after closing it.
    std::string log_text(log_file& log) {
        std::string path = log.path();
        log.close();
        return dir.read(path.substr(path.find("runtime/")));
    }

    // Seeds the dice so that the next d100 rolls are each at most n (n > 0)
    // or above -n (n < 0).
    static void d100s(const std::vector<int>& rolls) {
        if (rolls.empty()) return;
        test_files::seed_where(
            [&] {
                for (int r : rolls) {
                    const int roll = general_data::roll_d100();
                    if (r > 0 ? roll > r : roll <= -r) return false;
                }
                return true;
            },
            "the rolls");
    }
    // The log's lines, after closing it, each without the stamp
    // "<date> <year> Imp<n>:" in front when it has one.
    std::vector<std::string> log_lines(log_file& log) {
        std::vector<std::string> out;
        const std::string text = log_text(log);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(unstamped(text.substr(at, end - at)));
            at = end + 2;
        }
        return out;
    }
    static std::string unstamped(const std::string& line) {
        const std::size_t imp = line.find(" Imp");
        if (imp == std::string::npos) return line;
        std::size_t digit = imp + 4;
        while (digit < line.size() && std::isdigit(static_cast<unsigned char>(line[digit]))) ++digit;
        if (digit == imp + 4 || digit >= line.size() || line[digit] != ':') return line;
        return line.substr(digit + 1);
    }

    fixture_world world;

private:
    std::vector<std::pair<hex_pos, int>> encircled_;
};

}  // namespace unit_test
