// The windows' states walked on a small map (tests/play/window_states_test.cpp,
// dialog_states_test.cpp): a plain map held by Germany with a strip of the
// North Sea at its east edge, the main window and the map shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/hexsearch.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/Ginfo.h"
#include "play/InsUnit.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu_Bal.h"
#include "play/Popup.h"
#include "play/Research.h"
#include "play/UnitOpts.h"
#include "play/Rstand.h"
#include "play/counters.h"
#include "play/startup.h"
#include "tests/model/model_fixture.h"
#include "tests/model/supply_fixture.h"
#include "tests/play/map_fixture.h"
#include "tests/play/map_pixels.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "warfare/combat.h"
#include "warfare/naval_logistics.h"

namespace window_states {

using map_test::add_unit;
using map_test::MapTest;

// The coast of the small map: column 20 is sea of the North Sea from row 0
// down, column 19 the coast beside it. Germany holds the land, Poland and
// Britain are at war with it, Norway is neutral.
constexpr int sea_column = 20, coast_column = 19;

class WindowStates : public MapTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_data.read(dir.write("gdata.sce", test_files::sections(" 0 4 1  1 0 0 0 0 0 0 5 6 50"))));
        game_data.set_side(AXIS);
        game_data.set_impulse(1);
        map_test::plain_map(1, GERMANY);
        for (int y = 0; y < map_rows; ++y) {
            hex_grid.set_terrain(sea_column, y, TERRAIN_SEA);
            hex_grid.set_owner(sea_column, y, 23 + NORTH_SEA);
            hex_grid.set_controller(sea_column, y, NO_NATION);
        }
        for (auto [n, code] : {std::pair{GERMANY, AXIS},
                               {ITALY, AXIS},
                               {POLAND, ALLIED},
                               {BRITAIN, ALLIED},
                               {RUSSIA, ALLIED},
                               {USA, NEUTRAL},
                               {NORWAY, NEUTRAL}})
            model_test::add_nation(n, code);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        map.show_form();
        w.show_form();
        ui::test::clear_modal_log();
        w.reset_attack_buttons();
        w.disable_commands();
        game_data.set_evacuation_flag(AXIS, NORTH_SEA, false);
    }
    void TearDown() override {
        if (map.selected_unit()) map.set_selected_unit(nullptr);
        map.hide();
        w.hide();
        ui::test::clear_modal_handler();
        rules_of_attack() = game_attack_rules();
        install_hooks();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        game_data.set_evacuation_flag(AXIS, NORTH_SEA, false);
        game_data.set_impulse(0);
    }

    // A picture pixel of the hex, found through the map's own mask.
    ui::Point pixel_of(int c, int r) { return map_test::pixel_of(map, c, r); }
    void press(int c, int r, ui::MouseButton b) {
        const ui::Point p = pixel_of(c, r);
        ui::test::mouse_down(map.MapImage, b, p.x, p.y);
        ui::process_messages();
        ASSERT_EQ(map.hex_x(), c);
        ASSERT_EQ(map.hex_y(), r);
    }
    void left_click(int c, int r) { press(c, r, ui::MouseButton::Left); }
    void right_click(int c, int r) { press(c, r, ui::MouseButton::Right); }
    // A German base at (8,10), supplied, and more at the hexes given; the
    // supply values they are traced by.
    void german_base(const std::vector<hex_pos>& more = {}) {
        ASSERT_TRUE(
            supply_net.read_supply(dir.write("supply.sce", model_test::supply_text(model_test::quiet_convoys()))));
        std::vector<std::string> lines;
        int n = 0;
        for (hex_pos p : more)
            lines.push_back(gamefile::format("Port%-9i %2i  %2i  10   0   0   1   1 %3i   5   0   0", ++n, p.x, p.y,
                                             int(HOME_SUPPLY)));
        lines.push_back(gamefile::format("Home          8  10  10   0   0   1   1 %3i   5   0   0", int(HOME_SUPPLY)));
        ASSERT_TRUE(bases.read(dir.write("bases.sce", model_test::bases_text(lines))));
        popup().clear_lines();
    }
    int popups_shown() const {
        int n = 0;
        for (const ui::test::ModalRun& r : ui::test::modal_log()) n += r.kind == ui::test::ModalKind::PopupMenu;
        return n;
    }

    TForm1& w = *Form1;
    TMapForm& map = map_window();
};

}  // namespace window_states
