// What a new player meets on the first road through the game: "New (Poland)"
// or the game menu's "SCEN", the windows' stacking, the Hex Control view
// across an impulse, and the impulse dialog after its roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit_list.h"
#include "play/ImpForm.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/counters.h"
#include "sequence/turns.h"
#include "tests/play/answers.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

// Where the form lies in the stacking, bottom 0; -1 when it is not shown.
int stack_place(const ui::Form& f) {
    const auto order = ui::test::stacking_order();
    auto it = std::find(order.begin(), order.end(), &f);
    return it == order.end() ? -1 : int(it - order.begin());
}

TEST_F(NewPoland, TheGameMenuStaysOnTopOfTheMapAfterScen) {
    ui::test::set_screen_size(1920, 1200);
    map_window().hide();
    Form1->show_form();
    TMenuForm& menu = game_menu();
    bool checked = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form, &menu);
        ui::test::push_answer([&](ui::test::ModalRun& dialog) { dialog.file = dir.file("Poland.sce"); });
        ui::test::click(menu.ScenarioBtn);
        // The map window came up over the menu's place on the screen.
        TMapForm& map = map_window();
        ASSERT_TRUE(map.visible());
        EXPECT_GT(map.left() + map.width(), menu.left() + menu.width());
        EXPECT_GT(stack_place(menu), stack_place(map));
        EXPECT_GT(stack_place(*Form1), stack_place(map));
        EXPECT_TRUE(menu.GameBtn.enabled());
        checked = true;
        ui::test::click(menu.GameBtn);
    });
    ui::test::click(Form1->MenuBtn);
    EXPECT_TRUE(checked);
    // A window that does not stay on top, shown again, still lies under them.
    map_window().show_form();
    EXPECT_GT(stack_place(*Form1), stack_place(map_window()));
}

// The window pixel of the middle of a hex's mark, and the picture's pixel
// beneath it.
struct MarkProbe {
    ui::TColor window, picture;
};
MarkProbe probe(TMapForm& map, int c, int r) {
    int x, y;
    map.hex_to_pixel(c, r, x, y, true, true);
    const ui::TColor window = map.MapBox.surface_picture().pixel(x + 15, y + 15) & 0xFFFFFF;
    const ui::TColor picture =
        map.MapImage.picture().pixel(x + 15 + map.MapBox.scroll_x(), y + 15 + map.MapBox.scroll_y()) & 0xFFFFFF;
    return {window, picture};
}

TEST_F(NewPoland, HexControlEndsTheSelectionAndItsMarksAreGoneAfterTheNextImpulse) {
    start(1920, 1200);
    TMapForm& map = map_window();
    const int side = game_data.side();
    // An own counter selected, then Hex Control.
    unit* own = nullptr;
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.is_on_side(side)) {
            own = &u;
            break;
        }
    ASSERT_NE(own, nullptr);
    counter_click(*own);
    ASSERT_EQ(map.selected_unit(), own);
    ui::test::click(Form1->ControlBtn);
    EXPECT_EQ(Form1->ControlBtn.caption(), "Units");
    EXPECT_EQ(map.selected_unit(), nullptr);
    // A hex of the side, in view and with no unit on it, shows its mark.
    int mc = -1, mr = -1;
    for (int r = 0; r < map_rows && mc < 0; ++r)
        for (int c = 0; c < map_columns && mc < 0; ++c) {
            int x, y;
            map.hex_to_pixel(c, r, x, y, true, true);
            if (hex_grid.is_on_map(c, r) && hex_grid.controller_alliance(c, r) == side && !units.find_at_hex(c, r) &&
                x >= 0 && y >= 0 && x + 30 < map.MapBox.view_width() && y + 30 < map.MapBox.view_height())
                mc = c, mr = r;
        }
    ASSERT_GE(mc, 0);
    EXPECT_EQ(probe(map, mc, mr).window, ui::clWhite);

    // A counter of the side's own alliance is hidden by the view.
    const unit* hidden = nullptr;
    for (const unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.alliance() == side && u.counter().made) {
            hidden = &u;
            break;
        }
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->counter().shown);

    ui::test::set_modal_handler(play_test::play_on);
    ui::test::click(Form1->EndBtn);
    ASSERT_EQ(game_data.side(), side) << "the other side is played by the computer";
    const MarkProbe after = probe(map, mc, mr);
    EXPECT_EQ(after.window, after.picture);
    // The view ended with its marks: the button offers it again and the
    // counters it hid are back.
    EXPECT_EQ(Form1->ControlBtn.caption(), "Hex Control");
    EXPECT_TRUE(hidden->counter().shown);
    ui::test::click(Form1->ControlBtn);
    EXPECT_EQ(Form1->ControlBtn.caption(), "Units");
    EXPECT_EQ(probe(map, mc, mr).window, ui::clWhite);
}

// The repaint of the map picture that starts an impulse ends the view by
// itself: the counters it hid are shown again, whoever's turn it is now.
TEST_F(NewPoland, TheMapPicturesRepaintEndsTheHexControlView) {
    start(1920, 1200);
    // The Allies' view, then the Axis to move.
    const int side = general_data::allied_side;
    game_data.set_side(side);
    ui::test::click(Form1->ControlBtn);
    std::vector<const unit*> hidden;
    for (const unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.alliance() == side && u.counter().made && !u.counter().shown)
            hidden.push_back(&u);
    ASSERT_FALSE(hidden.empty());
    game_data.set_side(general_data::axis_side);
    repaint_map_picture();
    EXPECT_EQ(Form1->ControlBtn.caption(), "Hex Control");
    for (const unit* u : hidden) EXPECT_TRUE(u->counter().shown) << u->name();
}

TEST_F(NewPoland, ANewGameStartsWithTheHexControlAndClearUnitsViewsOff) {
    start(1920, 1200);
    ui::test::click(Form1->ControlBtn);
    ui::test::click(Form1->ClearBtn);
    ASSERT_EQ(Form1->ControlBtn.caption(), "Units");
    ASSERT_EQ(Form1->ClearBtn.caption(), "Show");
    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    EXPECT_EQ(Form1->ControlBtn.caption(), "Hex Control");
    EXPECT_EQ(Form1->ClearBtn.caption(), "Clear Units");
    int shown = 0;
    for (const unit& u : units) shown += u.is_on_map() && u.counter().shown ? 1 : 0;
    EXPECT_GT(shown, 0);
}

TEST_F(NewPoland, ScreenshotOfTheImpulseDialogAfterItsRoll) {
    start(1920, 1200);
    dice::seed(7);
    bool shot = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "ImpulseForm");
        auto& form = static_cast<TImpulseForm&>(*run.form);
        ASSERT_NE(form.face(), 0);  // rolled by itself on the first paint
        EXPECT_EQ(form.ImpLabel.caption(), "Impulse: 1");
        EXPECT_FALSE(form.TurnLabel.caption().empty());
        EXPECT_TRUE(layout_check::faults(form).empty()) << layout_check::joined(layout_check::faults(form));
        const ui::Bitmap picture = form.grab();
        ASSERT_TRUE(picture.save("impulse-dialog.png"));
        if (const char* path = std::getenv("VARNHOLT_IMPULSE_SCREENSHOT")) {
            ASSERT_TRUE(picture.save(path)) << path;
        }
        shot = true;
        ui::test::click(form.ExitBtn);
    });
    impulse_end_dialog();
    EXPECT_TRUE(shot);
}

}  // namespace

// ---------------------------------------------------------------------------
// The scenario starts with the supply and morale the refresh at the start of
// an impulse gives its units, so the first refresh changes nothing a player
// sees on the counters or in the unit lines.

#include "model/bases.h"
#include "model/upkeep.h"
#include "tests/play/game_road_fixture.h"
#include "model/dice.h"

namespace {

class FirstRefresh : public road_test::GameRoadTest {};

TEST_F(FirstRefresh, ChangesNoSupplyMoraleOrCounterOfTheScenario) {
    ASSERT_TRUE(start_game(scenario()));
    bases.compute_supply_partitions();
    struct Seen {
        int supply, morale;
        std::string label;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [](const unit& u) { return Seen{u.supply(), u.morale(), counter_label_text(u)}; };
    std::vector<std::pair<unit*, Seen>> before;
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval()) before.emplace_back(&u, seen(u));
    ASSERT_GT(before.size(), 100u);
    // The refresh of impulse 1: the side not moving, then the side to move.
    refresh_friendly_units(game_data.side() == 0 ? 1 : 0);
    refresh_friendly_units(game_data.side());
    std::string changed;
    for (auto& [u, was] : before) {
        if (seen(*u) == was) continue;
        // What the scenario should hold: the traced supply, and the morale
        // the refresh keeps at that supply.
        int morale = was.morale;
        u->set_morale(morale);
        for (int i = 0; i < 100 && refreshed_morale(*u, u->supply()) != u->morale(); ++i)
            u->set_morale(refreshed_morale(*u, u->supply()));
        changed += gamefile::format("\n%i|%s|%i|%i", u->nation(), u->name().c_str(), u->supply(), u->morale());
    }
    EXPECT_TRUE(changed.empty()) << "units the refresh changes (nation|name|supply|morale):" << changed;
}

}  // namespace
