// The balance dialog walked on both sides of its conditions in "New
// (Poland)": what it shows for each set of options it is opened with, its
// check boxes, the strength level's steps, "Apply" once a showing and
// offered again at the next, and "Improve Allied Units?" once a game; and
// every check box of the option dialogs; each state read again after a
// reopening and after a Save and a Load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Menu.h"
#include "play/Debug.h"
#include "play/Handicap.h"
#include "play/Menu_Bal.h"
#include "play/Menu_Set.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

const char* const level_names[] = {"PACIFIST -50%", "PRIVATE -25%", "SERGEANT normal", "MAJOR +25%", "GENERAL +50%"};

class BalanceStates : public NewPoland {
protected:
    void SetUp() override { start(1600, 1000); }
    void TearDown() override {
        ui::test::clear_answers();
        options.reset();
        NewPoland::TearDown();
    }
    // The dialog opened from the game menu, `act` given it while it is shown.
    void with_dialog(const std::function<void(TMenuBalanceForm&)>& act) {
        bool shown = false;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "MenuBalanceForm");
            shown = true;
            act(static_cast<TMenuBalanceForm&>(*run.form));
        });
        game_menu().open_balance_dialog();
        ui::test::clear_answers();
        EXPECT_TRUE(shown);
    }
    // File > Save, then File > Load of the same file.
    void save_and_load() {
        const std::string save = dir.file("balance.vhx");
        for (ui::MenuItem* command : {Form1->Save1, Form1->Load1}) {
            ui::test::push_answer([save](ui::test::ModalRun& r) {
                ASSERT_EQ(r.kind, ui::test::ModalKind::FileDialog);
                r.file = save;
            });
            ASSERT_TRUE(command->click());
            process_pending();
            ui::test::clear_answers();
        }
    }
    // The sum of the full strengths of the units the test counts.
    static int full_strength_of(const std::function<bool(const unit&)>& counts) {
        int sum = 0;
        for (const unit& u : units)
            if (counts(u)) sum += u.full_strength_tenths();
        return sum;
    }
};

struct shown_state {
    bool hidden, favored;
    std::string level;
    bool apply, apply_shown, balance, improve;
    bool operator==(const shown_state&) const = default;
};

std::ostream& operator<<(std::ostream& out, const shown_state& s) {
    return out << "hidden " << s.hidden << " favored " << s.favored << " level " << s.level << " apply " << s.apply
               << (s.apply_shown ? "" : " (hidden)") << " balance " << s.balance << " improve " << s.improve;
}

shown_state state_of(TMenuBalanceForm& f) {
    return {f.HiddenChk.checked(),   f.FavoredChk.checked(), f.BalanceLbl.caption(),      f.ApplyButton.enabled(),
            f.ApplyButton.visible(), f.BalanceBtn.enabled(), f.ImproveAlliedBtn.enabled()};
}

// Opened, the dialog shows each box as its option, the level's name, "Apply"
// enabled exactly when the level is not SERGEANT, and "Improve Allied
// Units?" only while the improvement is unused.
TEST_F(BalanceStates, TheDialogShowsTheOptionsItIsOpenedWith) {
    for (int hidden = 0; hidden < 2; ++hidden)
        for (int favored = 0; favored < 2; ++favored)
            for (int level = 0; level < 5; ++level)
                for (int improved = 0; improved < 2; ++improved) {
                    options.set_computer_hidden(static_cast<unsigned char>(hidden));
                    options.set_computer_favored(static_cast<unsigned char>(favored));
                    options.set_strength_level(static_cast<unsigned char>(level));
                    options.set_allied_improved(static_cast<unsigned char>(improved));
                    const shown_state expected{hidden == 1, favored == 1, level_names[level], level != 2,
                                               true,        true,         improved == 0};
                    with_dialog([&](TMenuBalanceForm& f) { EXPECT_EQ(state_of(f), expected); });
                }
}

// A check box writes its option the moment it is clicked; the next showing
// and a saved and loaded game show what it wrote.
TEST_F(BalanceStates, TheCheckBoxesWriteTheirOptionsAtOnce) {
    for (int which = 0; which < 2; ++which) {
        ui::CheckBox TMenuBalanceForm::*box = which == 0 ? &TMenuBalanceForm::HiddenChk : &TMenuBalanceForm::FavoredChk;
        ui::CheckBox TMenuBalanceForm::*other =
            which == 0 ? &TMenuBalanceForm::FavoredChk : &TMenuBalanceForm::HiddenChk;
        const auto option = [which] { return which == 0 ? options.computer_hidden() : options.computer_favored(); };
        const auto other_option = [which] {
            return which == 0 ? options.computer_favored() : options.computer_hidden();
        };
        SCOPED_TRACE(which == 0 ? "Computer Hidden" : "Computer Favored");
        options.set_computer_hidden(0);
        options.set_computer_favored(0);
        with_dialog([&](TMenuBalanceForm& f) {
            ASSERT_FALSE((f.*box).checked());
            ui::test::click(f.*box);
            EXPECT_EQ(option(), 1) << "written at the click";
            EXPECT_EQ(other_option(), 0);
        });
        with_dialog([&](TMenuBalanceForm& f) {
            EXPECT_TRUE((f.*box).checked());
            EXPECT_FALSE((f.*other).checked());
        });
        save_and_load();
        EXPECT_EQ(option(), 1);
        with_dialog([&](TMenuBalanceForm& f) {
            EXPECT_TRUE((f.*box).checked()) << "after a Save and a Load";
            ui::test::click(f.*box);
            EXPECT_EQ(option(), 0);
        });
        with_dialog([&](TMenuBalanceForm& f) { EXPECT_FALSE((f.*box).checked()); });
    }
}

// "BALANCE" steps the level and stores it at once, five presses coming back
// to the start; "Apply" is enabled exactly away from SERGEANT.
TEST_F(BalanceStates, BalanceStepsTheFiveLevelsAndStoresEach) {
    for (int start = 0; start < 5; ++start) {
        options.set_strength_level(static_cast<unsigned char>(start));
        with_dialog([&](TMenuBalanceForm& f) {
            for (int press = 1; press <= 5; ++press) {
                ui::test::click(f.BalanceBtn);
                const int level = (start + press) % 5;
                EXPECT_EQ(options.strength_level(), level);
                EXPECT_EQ(f.BalanceLbl.caption(), level_names[level]);
                EXPECT_EQ(f.ApplyButton.enabled(), level != 2);
            }
        });
    }
    // Each end of the levels and one between come back from a Save and a Load.
    for (int level : {0, 3, 4}) {
        options.set_strength_level(static_cast<unsigned char>(level));
        save_and_load();
        EXPECT_EQ(options.strength_level(), level);
        with_dialog([level](TMenuBalanceForm& f) { EXPECT_EQ(f.BalanceLbl.caption(), level_names[level]); });
    }
}

// "Apply" raises the land and air units of the computer's nations by the
// level, then is hidden and "BALANCE" is off until the dialog closes; the
// next showing, and one after a Save and a Load, offer both again, and a
// second "Apply" raises them again.
TEST_F(BalanceStates, ApplyIsOnceAShowingAndOfferedAgainAtTheNext) {
    options.set_axis_computer(true);
    const auto computers = [](const unit& u) { return !u.is_naval() && is_computer_nation(u.nation()); };
    const auto others = [](const unit& u) { return u.is_naval() || !is_computer_nation(u.nation()); };
    const int others_before = full_strength_of(others);
    options.set_strength_level(4);
    int before = full_strength_of(computers);
    ASSERT_GT(before, 0);
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        if (showing == 2) save_and_load();
        with_dialog([&](TMenuBalanceForm& f) {
            EXPECT_TRUE(f.ApplyButton.visible());
            ASSERT_TRUE(f.ApplyButton.enabled());
            EXPECT_TRUE(f.BalanceBtn.enabled());
            ui::test::click(f.ApplyButton);
            EXPECT_FALSE(f.ApplyButton.visible());
            EXPECT_FALSE(f.BalanceBtn.enabled());
            ui::test::click(f.BalanceBtn);  // off: the level stays
            EXPECT_EQ(options.strength_level(), 4);
        });
        const int after = full_strength_of(computers);
        EXPECT_GT(after, before);
        EXPECT_EQ(full_strength_of(others), others_before) << "the player's units and every ship unchanged";
        before = after;
    }
    // At SERGEANT "Apply" is off and changes nothing.
    options.set_strength_level(2);
    with_dialog([&](TMenuBalanceForm& f) {
        EXPECT_FALSE(f.ApplyButton.enabled());
        f.ApplyButtonClick();
        EXPECT_TRUE(f.BalanceBtn.enabled());
    });
    EXPECT_EQ(full_strength_of(computers), before);
}

// "Improve Allied Units?" improves the Allied and neutral units once: the
// button goes off at its click, stays off at the next showing and after a
// Save and a Load; a new game offers it again.
TEST_F(BalanceStates, ImproveAlliedIsOnceAGame) {
    ASSERT_EQ(options.allied_improved(), 0);
    const auto axis = [](const unit& u) { return alliance_side(nations.alliance(u.nation())) == 0; };
    const int axis_before = full_strength_of(axis);
    messages().set_caption("Information");
    with_dialog([](TMenuBalanceForm& f) {
        ASSERT_TRUE(f.ImproveAlliedBtn.enabled());
        ui::test::click(f.ImproveAlliedBtn);
        EXPECT_FALSE(f.ImproveAlliedBtn.enabled());
        EXPECT_EQ(options.allied_improved(), 1);
    });
    EXPECT_EQ(messages().caption(), "Improving Allied & Neutral Units.");
    EXPECT_EQ(full_strength_of(axis), axis_before) << "no Axis unit improved";
    with_dialog([](TMenuBalanceForm& f) { EXPECT_FALSE(f.ImproveAlliedBtn.enabled()) << "reopened"; });
    save_and_load();
    EXPECT_EQ(options.allied_improved(), 1);
    with_dialog([](TMenuBalanceForm& f) { EXPECT_FALSE(f.ImproveAlliedBtn.enabled()) << "after a Save and a Load"; });
    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    with_dialog([](TMenuBalanceForm& f) { EXPECT_TRUE(f.ImproveAlliedBtn.enabled()) << "in a new game"; });
}

// --- the option dialogs' check boxes ------------------------------------------------------

// A dialog's check box and the option it writes.
struct option_box {
    const char* caption;
    unsigned char (game_options::*option)() const;
    void (game_options::*set)(unsigned char);
    bool enabled = true;
};

struct option_dialog {
    const char* form;
    std::function<void()> open;
    std::function<ui::CheckBox&(ui::Form&, int)> box;
    std::vector<option_box> boxes;  // top to bottom
};

// Each enabled box of the handicap, settings and debug dialogs writes its
// option the moment it is clicked, and that alone; the next showing and a
// saved and loaded game show it; a box shown disabled keeps its option.
TEST_F(BalanceStates, EachOptionBoxWritesItsOptionAloneAndKeepsItThroughASaveAndLoad) {
    TMenuForm& menu = game_menu();
    using o = game_options;
    // clang-format off
    const option_dialog dialogs[] = {
        {"MenuHandicapForm", [&menu] { menu.open_handicap_dialog(); },
         [](ui::Form& f, int i) -> ui::CheckBox& { return static_cast<TMenuHandicapForm&>(f).box(i); },
         {{"Chaos at OKW", &o::chaos_at_okw, &o::set_chaos_at_okw},
          {"HOLD - Stand and Die", &o::hold_stand_and_die, &o::set_hold_stand_and_die},
          {"Partisans", &o::partisans, &o::set_partisans},
          {"Allow Vichy units", &o::allow_vichy_units, &o::set_allow_vichy_units},
          {"Auto defend England Air", &o::auto_defend_england_air, &o::set_auto_defend_england_air},
          {"JAPAN War in Siberia", &o::japan_war_in_siberia, &o::set_japan_war_in_siberia},
          {"Liberation Politics", &o::liberation_politics, &o::set_liberation_politics},
          {"Must buy Pol/Fra units", &o::must_buy_pol_fra, &o::set_must_buy_pol_fra},
          {"Ignore Amphib Weather?", &o::ignore_amphib_weather, &o::set_ignore_amphib_weather}}},
        {"MenuSettingsForm", [&menu] { menu.open_settings_dialog(); },
         [](ui::Form& f, int i) -> ui::CheckBox& { return static_cast<TMenuSettingsForm&>(f).box(i); },
         {{"Select Assault", &o::select_assault, &o::set_select_assault},
          {"Combat Sound", &o::combat_sound, &o::set_combat_sound, false},
          {"Panzer Sound", &o::panzer_sound, &o::set_panzer_sound, false},
          {"Impulse End Request", &o::impulse_end_request, &o::set_impulse_end_request, false},
          {"Auto-Close Popup Messages", &o::auto_close_popups, &o::set_auto_close_popups, false},
          {"Attack Request", &o::attack_request, &o::set_attack_request, false},
          {"Dice with Sound", &o::dice_with_sound, &o::set_dice_with_sound, false},
          {"Animated Dice", &o::animated_dice, &o::set_animated_dice, false},
          {"Show Hex Grid", &o::show_hex_grid, &o::set_show_hex_grid},
          {"Sliding Moves", &o::sliding_moves, &o::set_sliding_moves, false},
          {"Allow Unit Edit", &o::allow_unit_edit, &o::set_allow_unit_edit}}},
        {"MenuDebugForm", [&menu] { menu.open_debug_dialog(); },
         [](ui::Form& f, int i) -> ui::CheckBox& { return static_cast<TMenuDebugForm&>(f).box(i); },
         {{"Blitz", &o::debug_blitz, &o::set_debug_blitz},
          {"Dissolution", &o::debug_dissolution, &o::set_debug_dissolution},
          {"Base Supply", &o::debug_supply_messages, &o::set_debug_supply_messages},
          {"Show Base Part. Type", &o::show_base_partition_type, &o::set_show_base_partition_type},
          {"Unit Supply", &o::debug_unit_supply, &o::set_debug_unit_supply},
          {"Russian Winter", &o::debug_russian_winter, &o::set_debug_russian_winter},
          {"Unit Upgrade Info", &o::debug_unit_upgrade, &o::set_debug_unit_upgrade},
          {"Convoy Info", &o::debug_convoy_info, &o::set_debug_convoy_info},
          {"AP Reset Info", &o::debug_ap_reset, &o::set_debug_ap_reset},
          {"AI Base Threat", &o::debug_base_threat, &o::set_debug_base_threat},
          {"Naval Combat Odds", &o::debug_naval_combat_odds, &o::set_debug_naval_combat_odds}}},
    };
    // clang-format on
    for (const option_dialog& d : dialogs) {
        SCOPED_TRACE(d.form);
        const auto values = [&d] {
            std::vector<int> v;
            for (const option_box& b : d.boxes) v.push_back((options.*b.option)());
            return v;
        };
        const auto shown = [&d](ui::Form& f) {
            std::vector<int> v;
            for (std::size_t i = 0; i < d.boxes.size(); ++i) v.push_back(d.box(f, int(i)).checked() ? 1 : 0);
            return v;
        };
        const auto in_dialog = [this, &d](const std::function<void(ui::Form&)>& act) {
            bool opened = false;
            ui::test::push_answer([&](ui::test::ModalRun& run) {
                ASSERT_EQ(run.form_name, d.form);
                opened = true;
                act(*run.form);
            });
            d.open();
            ui::test::clear_answers();
            EXPECT_TRUE(opened);
        };
        // The enabled boxes' options start off; a disabled box's option is
        // on, which the dialog shows and never changes.
        for (const option_box& b : d.boxes) (options.*b.set)(b.enabled ? 0 : 1);
        for (int on = 1; on >= 0; --on) {
            for (std::size_t i = 0; i < d.boxes.size(); ++i) {
                const option_box& b = d.boxes[i];
                SCOPED_TRACE(b.caption);
                std::vector<int> expected = values();
                in_dialog([&](ui::Form& f) {
                    ui::CheckBox& box = d.box(f, int(i));
                    EXPECT_EQ(box.caption(), b.caption);
                    EXPECT_EQ(box.enabled(), b.enabled);
                    EXPECT_EQ(shown(f), expected);
                    if (!b.enabled) return;
                    ASSERT_EQ(box.checked(), on == 0);
                    ui::test::click(box);
                    expected[i] = on;
                    EXPECT_EQ(values(), expected) << "written at the click, and that option alone";
                });
                in_dialog([&](ui::Form& f) { EXPECT_EQ(shown(f), expected) << "reopened"; });
            }
            const std::vector<int> before = values();
            save_and_load();
            EXPECT_EQ(values(), before);
            in_dialog([&](ui::Form& f) { EXPECT_EQ(shown(f), before) << "after a Save and a Load"; });
        }
    }
}

}  // namespace
