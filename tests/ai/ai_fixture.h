// A small world for the computer's measures, movement and base rules: the
// unit fixture's map (land everywhere, held by Germany), the side to move
// the Axis, played by the computer, and the computer-opponent log open.
#pragma once

#include <string>
#include <vector>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/unit_fixture.h"

namespace ai_test {

class AiWorld : public unit_test::UnitTest {
public:
    using UnitTest::add_unit;

protected:
    void SetUp() override {
        UnitTest::SetUp();
        options.set_axis_computer(true);
        options.set_debug_ai_unit(-1);
        options.set_debug_base_threat(0);
        game_data.set_impulse(3);
        ai_log.open_new(ai_log_name);
    }
    void TearDown() override {
        options.set_debug_ai_unit(0);
        options.set_debug_base_threat(0);
        game_data.set_impulse(0);
        UnitTest::TearDown();
    }

    // A unit of the strength in points, with the APs (maximum and now).
    static unit& unit_at(int id, int type, int nation, int x, int y, double strength = 10.0, int aps = 4) {
        unit& u = add_unit(id, type, nation, ON_MAP, x, y);
        u.set_strength_tenths(static_cast<int>(strength * 10 + 0.5));
        u.set_ap_max(aps);
        u.set_ap(aps);
        return u;
    }
    // The hexes of the rectangle pass to the controller.
    static void control(int nation, int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) hex_grid.set_controller(x, y, nation);
    }
    // One more base on the hex (the bases are read again through the base
    // section, so earlier references to bases are gone), held by its hex.
    base& one_base(int x, int y, const std::string& name = "Target") {
        bases_here.push_back(unit_test::base_line(name, x, y, 5));
        read_bases(bases_here);
        return *bases.find_at_hex(x, y);
    }
public:
    // The map of the fixture with the hexes painted: sea of a zone, or a
    // terrain code.
    struct paint {
        int x, y, terrain, zone;
    };
    void repaint(const std::vector<paint>& painted, const std::string& clear_row = "Clear 1 0") {
        model_test::test_map m = unit_test::fixture_map();
        m.terrain[1] = clear_row;
        for (const paint& p : painted) {
            if (p.terrain == TERRAIN_SEA)
                m.sea(p.x, p.y, p.zone);
            else
                m.at(p.x, p.y).terrain = static_cast<unsigned char>(p.terrain);
        }
        load_map(m);
    }

protected:
    std::vector<std::string> bases_here;
};

}  // namespace ai_test
