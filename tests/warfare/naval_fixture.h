// Shared helpers of the naval tests: a map whose ports lie on the sea zones
// they lie on in the game, ships and planes made in place, the naval search
// table set as a test needs it, and a battle window of our own that fights
// every round at once and lets a test play the order panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/unit_fixture.h"
#include "warfare/naval_battle.h"
#include "warfare/naval_search.h"

namespace naval_test {

// The sea zone each port of the game lies on.
inline int port_zone(int port) {
    static const int zones[] = {0, 0, 0, 0, 2, 1, 1, 2, 2, 3, 4, 4, 5, 6, 6, 6, 5, 5, 4, 4, 4};
    return port >= FIRST_PORT && port <= LAST_PORT ? zones[port - FIRST_PORT] : NO_ZONE;
}

// Land everywhere, held by Germany; west of every port hex one sea hex of
// the port's zone, and west of Saratov one of the Black Sea.
inline model_test::test_map naval_map() {
    model_test::test_map m = unit_test::fixture_map();
    for (int port = FIRST_PORT; port <= LAST_PORT; ++port) {
        const hex_pos p = hex_grid.port_hex(port);
        m.sea(p.x - 1, p.y, port_zone(port));
    }
    const hex_pos saratov = hex_grid.port_hex(SARATOV);
    m.sea(saratov.x - 1, saratov.y, BLACK_SEA);
    return m;
}

// What the battle window of the tests saw of each battle.
struct fought_battle {
    int zone = 30;
    int attacker_role = 5;
    int defender_role = 5;
    int attacker_side = 2;
    bool interception = false;
    std::string title;
    std::vector<std::string> results;
    int marked_raiders = 0;  // battle marks when the battle began
};

class NavalTest : public unit_test::UnitTest {
protected:
    void SetUp() override {
        unit_test::UnitTest::SetUp();
        load_map(naval_map());
        game_data.set_impulse(1);
        options.set_debug_naval_combat_odds(0);
        naval_battle_links& h = links_of_naval_battle();
        h.show_battle = [this](naval_battle& b) {
            fought_battle f;
            f.zone = b.zone();
            f.attacker_role = b.attacker_role();
            f.defender_role = b.defender_role();
            f.attacker_side = b.attacker_side();
            f.interception = b.is_interception();
            f.title = b.title();
            for (const unit& u : units) f.marked_raiders += has_battle_mark(u) ? 1 : 0;
            if (on_battle) on_battle(b);
            fight_without_window(b);
            f.results = b.results();
            battles.push_back(f);
        };
        h.show_orders = [this](naval_battle& b, int side) {
            orders_shown.push_back(side);
            if (on_orders) on_orders(b, side);
        };
        h.battle_changed = [](naval_battle&) {};
        links_of_platform().sleep_ms = [this](int ms) { sleeps.push_back(ms); };
        game_log.open_new(game_log_name);
    }
    void TearDown() override {
        links_of_naval_battle() = naval_battle_links{};
        links_of_platform().sleep_ms = nullptr;
        options.set_debug_naval_combat_odds(0);
        game_data.set_impulse(0);
        unit_test::UnitTest::TearDown();
    }

    // A ship ON MAP at the location with the role; strength in tenths, no
    // damage, no mark.
    static unit& add_ship(int id, int type, int nation, int location, int role, int strength = 50) {
        unit& u = add_unit(id, type, nation, ON_MAP, location, role);
        u.set_full_strength_tenths(strength);
        u.set_strength_tenths(strength);
        u.set_efficiency(0);
        u.set_supply(0);
        return u;
    }
    // A plane ON MAP on the land hex east of the port, next to the port's zone.
    static unit& add_coastal_plane(int id, int nation, int port, int strength = 30) {
        const hex_pos p = hex_grid.port_hex(port);
        unit& u = add_unit(id, PLANE, nation, ON_MAP, p.x, p.y);
        u.set_full_strength_tenths(strength);
        u.set_strength_tenths(strength);
        return u;
    }
    // A land unit aboard the transport.
    static unit& add_cargo(int id, const unit& transport, int status = SEA_TRANS) {
        unit& u = add_unit(id, CORPS, transport.nation(), status, 0, 0);
        u.set_order(transport.id());
        return u;
    }

    // The port's hex held by the nation.
    void hold_port(int port, int nation) {
        model_test::test_map m = naval_map();
        held.emplace_back(port, nation);
        for (auto [p, n] : held) {
            const hex_pos at = hex_grid.port_hex(p);
            m.at(at.x, at.y).controller = static_cast<unsigned char>(n);
        }
        load_map(m);
    }

    // The port's hex owned and held by the nation, on the map as loaded.
    static void own_port(int port, int nation) {
        const hex_pos at = hex_grid.port_hex(port);
        hex_grid.set_owner(at.x, at.y, nation);
        hex_grid.set_controller(at.x, at.y, nation);
    }

    // Every entry of the naval search table.
    void set_navy_search(int percent) {
        std::string text = "\r\nNAVYSEARCH\r\n";
        for (int row = 0; row < 8; ++row) text += gamefile::format("%3i%3i%3i%3i\r\n", percent, percent, percent, percent);
        ASSERT_TRUE(game_data.read_navysearch(file(text)));
    }
    // The side's AWS level.
    static void set_aws(int side, int level) { game_data.add_aws(side, level - game_data.aws_level(side)); }

    // A battle set up in the zone and left unfought.
    void set_up(naval_battle& b, int zone, int attacker_role, int defender_role, int side = AXIS) {
        b.setup(zone, attacker_role, defender_role, side, 50, attacker_role == ANY_ROLE ? 1 : 0, 10);
    }
    // Seeds the dice so that the next battle set up starts at the time of day.
    static bool seed_time(int time) {
        return test_files::seed_where([time] { return general_data::random(2) == time; }, "the time of day");
    }

    static int count_lines(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const std::string& l : lines) n += l == text ? 1 : 0;
        return n;
    }
    static bool has_line(const std::vector<std::string>& lines, const std::string& text) {
        return count_lines(lines, text) > 0;
    }

    std::vector<fought_battle> battles;
    std::vector<int> orders_shown;
    std::vector<int> sleeps;
    std::function<void(naval_battle&)> on_battle;
    std::function<void(naval_battle&, int side)> on_orders;
    std::vector<std::pair<int, int>> held;
};

}  // namespace naval_test
