// The information panel, the option dialogs, the strategic map, the order of
// battle, the weather, convoy and editor windows on the scenario: what their
// controls write, their layouts, and their pictures for the contact sheet in docs/ (written
// to the test's folder, and to the folder in VARNHOLT_WINDOWS_SHEET_DIR when
// it is set: scripts/screenshot.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "model/game_options.h"
#include "model/hexmap.h"
#include "model/info_panel.h"
#include "model/limits.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/ConForm.h"
#include "play/Debug.h"
#include "play/Ginfo.h"
#include "play/Handicap.h"
#include "play/Menu.h"
#include "play/Menu_Bal.h"
#include "play/Menu_Set.h"
#include "play/StratMap.h"
#include "play/UeditFrm.h"
#include "play/UnitList.h"
#include "play/counters.h"
#include "play/Weather.h"
#include "play/info.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

// The window held to the layout check, and its picture saved.
void save_picture(const ui::Form& f, const std::string& name) {
    EXPECT_TRUE(layout_check::faults(f).empty()) << name << layout_check::joined(layout_check::faults(f));
    const ui::Bitmap picture = f.grab();
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(picture.save(name));
    if (const char* dir = std::getenv("VARNHOLT_WINDOWS_SHEET_DIR")) {
        ASSERT_TRUE(picture.save(std::string(dir) + "/" + name));
    }
}

class InfoWindows : public NewPoland {
protected:
    void TearDown() override {
        ui::test::clear_answers();
        options.reset();
        NewPoland::TearDown();
    }
    // Runs `open` with `answer` given the modal form it shows.
    template <class F>
    void run(const std::string& form_name, std::function<void()> open, std::function<void(F&)> answer) {
        bool shown = false;
        ui::test::push_answer([&](ui::test::ModalRun& r) {
            EXPECT_EQ(r.form_name, form_name);
            shown = true;
            answer(static_cast<F&>(*r.form));
        });
        open();
        EXPECT_TRUE(shown) << form_name;
    }
};

TEST_F(InfoWindows, OptionDialogsWriteTheirOptions) {
    start(1600, 1000);
    TMenuForm& menu = game_menu();
    options.reset();
    run<TMenuHandicapForm>("MenuHandicapForm", [&] { menu.open_handicap_dialog(); }, [](TMenuHandicapForm& f) {
        ui::test::click(*f.ChaosChk);
        ui::test::click(*f.IgnoreAmphibWeatherChk);
        save_picture(f, "handicap-dialog.png");
    });
    EXPECT_EQ(options.chaos_at_okw(), 1);
    EXPECT_EQ(options.ignore_amphib_weather(), 1);
    EXPECT_EQ(options.partisans(), 0);
    run<TMenuSettingsForm>("MenuSettingsForm", [&] { menu.open_settings_dialog(); }, [](TMenuSettingsForm& f) {
        EXPECT_FALSE(f.CombatSChk->clickable());  // shown disabled: keeps its saved value
        ui::test::click(*f.UnitEditChk);
        f.CompMoveUpDown.click_up();
        f.HumanUpDown.click_up();
        save_picture(f, "settings-dialog.png");
    });
    EXPECT_EQ(options.allow_unit_edit(), 1);
    EXPECT_EQ(options.comp_move_delay(), 10);
    EXPECT_EQ(options.human_results_delay(), 1);
    run<TMenuBalanceForm>("MenuBalanceForm", [&] { menu.open_balance_dialog(); }, [](TMenuBalanceForm& f) {
        const char* names[] = {"PACIFIST -50%", "PRIVATE -25%", "SERGEANT normal", "MAJOR +25%", "GENERAL +50%"};
        for (int i = 1; i <= 5; ++i) {
            ui::test::click(f.BalanceBtn);
            EXPECT_EQ(f.BalanceLbl.caption(), names[i % 5]);
            EXPECT_EQ(f.ApplyButton.enabled(), i % 5 != 2);
        }
        ui::test::click(f.HiddenChk);
        save_picture(f, "balance-dialog.png");
    });
    EXPECT_EQ(options.strength_level(), 0);
    EXPECT_EQ(options.computer_hidden(), 1);
    run<TMenuDebugForm>("MenuDebugForm", [&] { menu.open_debug_dialog(); }, [](TMenuDebugForm& f) {
        ui::test::click(f.box(0));
        f.BaseXUpDown.click_up();
        EXPECT_EQ(f.BaseLbl.caption(), "*NO* Base found.");
        save_picture(f, "debug-dialog.png");
    });
    EXPECT_EQ(options.debug_blitz(), 1);
    EXPECT_EQ(options.debug_base_x(), 2);
}

// "Apply" at GENERAL +50 % in twenty showings of the balance dialog raises
// the computer's units twenty times over, each value held at its ceiling:
// the game saved with File > Save loads again with File > Load, no refusal.
TEST_F(InfoWindows, TwentyAppliesOfTheBalanceSaveAGameThatLoadsAgain) {
    start(1600, 1000);
    TMenuForm& menu = game_menu();
    for (int showing = 0; showing < 20; ++showing)
        run<TMenuBalanceForm>(
            "MenuBalanceForm", [&] { menu.open_balance_dialog(); },
            [](TMenuBalanceForm& f) {
                for (int i = 0; i < 5 && f.BalanceLbl.caption() != "GENERAL +50%"; ++i) ui::test::click(f.BalanceBtn);
                ASSERT_EQ(f.BalanceLbl.caption(), "GENERAL +50%");
                ASSERT_TRUE(f.ApplyButton.enabled());
                ui::test::click(f.ApplyButton);
            });
    int at_ceiling = 0;
    for (const unit& u : units) {
        EXPECT_LE(u.full_strength_tenths(), strength_ceiling_tenths) << u.name();
        at_ceiling += u.full_strength_tenths() == strength_ceiling_tenths;
    }
    EXPECT_GT(at_ceiling, 0);
    const std::string save = dir.file("general.vhx");
    // The Load shows what the Save wrote: a unit changed in between is back.
    const std::string name = units.begin()->name();
    const int saved = units.begin()->full_strength_tenths();
    for (ui::MenuItem* command : {Form1->Save1, Form1->Load1}) {
        ui::test::push_answer([save](ui::test::ModalRun& r) {
            ASSERT_EQ(r.kind, ui::test::ModalKind::FileDialog);
            r.file = save;
        });
        popups.shown.clear();
        ASSERT_TRUE(command->click());
        process_pending();
        EXPECT_EQ(popups.shown, std::vector<std::string>{});
        if (command == Form1->Save1) units.begin()->set_full_strength_tenths(1);
    }
    std::string reason;
    EXPECT_TRUE(check_game_file(save, reason)) << reason;
    // VARNHOLT_KEEP_SAVE=PATH keeps the save, to be played on to the end.
    if (const char* keep = std::getenv("VARNHOLT_KEEP_SAVE"))
        std::filesystem::copy_file(save, keep, std::filesystem::copy_options::overwrite_existing);
    bool found = false;
    for (const unit& u : units)
        if (u.name() == name && u.full_strength_tenths() == saved) found = true;
    EXPECT_TRUE(found) << name;
    for (const unit& u : units) EXPECT_LE(u.full_strength_tenths(), strength_ceiling_tenths) << u.name();
}

TEST_F(InfoWindows, PanelPursesMinimapAndTheWindowsPictures) {
    start(1600, 1000);
    TGinfoForm& panel = *GinfoForm;
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(panel.caption().rfind(game_data.side() == 0 ? "   AXIS(" : "   ALLIED(", 0), 0u) << panel.caption();
    EXPECT_TRUE(panel.DateButton.enabled());
    // The minimap: a sea hex in the water colour, and a unit's mark.
    EXPECT_EQ(panel.MiniImage.picture().pixel(1, 0), 0x800000u);
    const unit* u = units.find_at_hex(units.begin()->x(), units.begin()->y());
    for (const unit& x : units)
        if (x.is_on_map() && !x.is_naval()) {
            u = units.find_at_hex(x.x(), x.y());
            break;
        }
    ASSERT_NE(u, nullptr);
    const auto cell = info_panel::minimap_cell(u->x(), u->y());
    EXPECT_EQ(panel.MiniImage.picture().pixel(cell.x, cell.y), info_panel::unit_mark(*u).colour);
    panel.show_hex_info(u->x(), u->y());
    EXPECT_GT(panel.UnitInfoListBox.count(), 0);
    // A hex of France and one of Russia are described in a shade of their
    // nation's colour that reads on the grey list; a unit's white lines stay
    // white.
    for (int nation : {FRANCE, RUSSIA}) {
        int hx = -1, hy = -1;
        for (int r = 0; r < map_rows && hx < 0; ++r)
            for (int c = 0; c < map_columns && hx < 0; ++c)
                if (hex_grid.is_on_map(c, r) && hex_grid.controller(c, r) == nation) hx = c, hy = r;
        ASSERT_GE(hx, 0) << nation;
        panel.show_hex_info(hx, hy);
        const ui::TColor shown = panel.UnitInfoListBox.font().color;
        const ui::TColor colour = ui::TColor(nations.colour(nation));
        EXPECT_LT(ui::contrast_ratio(colour, panel.UnitInfoListBox.color()), 2.0) << nation;
        EXPECT_GE(ui::contrast_ratio(shown, panel.UnitInfoListBox.color()), 3.0) << nation;
        EXPECT_EQ(shown, ui::legible_shade(colour, panel.UnitInfoListBox.color(), 3.0));
    }
    panel.show_info(unit_info_lines(*u, true, false));
    EXPECT_EQ(panel.UnitInfoListBox.font().color, ui::clWhite);
    panel.show_hex_info(u->x(), u->y());
    ui::process_messages();
    save_picture(panel, "info-panel.png");

    run<TStratMapForm>("StratMapForm", [&] { Form1->StratMapBtnClick(); }, [](TStratMapForm& f) {
        f.show_view(strat_map::country);
        EXPECT_EQ(f.surface_picture().pixel(8 * 30 + 4, 8 * 10 + 4), ui::TColor(nations.colour(hex_grid.owner(30, 10))));
        save_picture(f, "strategic-map.png");
        f.StratMapImage.press(ui::MouseButton::Left, 205, 95);
        ui::test::click(f.GetBtn);
    });
    run<TUnitListForm>("UnitListForm", [&] { show_order_of_battle(Form1); }, [](TUnitListForm& f) {
        f.AllianceGroup.click_item(0);
        ui::test::click(f.LoadBtn);
        EXPECT_GT(f.UnitBox.count(), 20);
        ui::test::click(f.DownBtn);
        ui::test::click(f.UInfoBtn);
        EXPECT_TRUE(f.UnitInfoPanel.visible());
        EXPECT_TRUE(layout_check::faults(f).empty()) << layout_check::joined(layout_check::faults(f));
        f.CloseBtnClick();
        save_picture(f, "order-of-battle.png");
    });
    run<TWeatherForm>("WeatherForm", [&] { show_weather_report(Form1); }, [](TWeatherForm& f) {
        EXPECT_EQ(f.WeatherList.count(), 8);
        EXPECT_EQ(f.caption(), "WeatherForm");
        // Where the information panel opens its other windows, clear of the
        // main window's title and menus.
        EXPECT_EQ(f.left(), 160);
        EXPECT_EQ(f.top(), 100);
        save_picture(f, "weather-report.png");
    });
    run<TConvoyForm>("ConvoyForm", [&] { Form1->Convoys1Click(); }, [](TConvoyForm& f) {
        save_picture(f, "convoy-window.png");
    });
    TUnitEditForm& editor = unit_editor_window();
    for (unit& x : units)
        if (x.is_on_map() && !x.is_naval()) {
            editor.set_edit_unit(&x);
            break;
        }
    editor.show_form();
    ui::process_messages();
    EXPECT_TRUE(editor.UnitEditPanel.visible());
    save_picture(editor, "unit-editor.png");
    editor.hide();
}

}  // namespace
