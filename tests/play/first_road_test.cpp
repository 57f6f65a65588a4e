// What a new player meets on the first road through the game: "New (Poland)"
// or the game menu's "SCEN", the windows' stacking, the Hex Control view
// across an impulse, and the impulse dialog after its roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit_list.h"
#include "play/ImpForm.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/counters.h"
#include "play/turns.h"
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

}  // namespace
