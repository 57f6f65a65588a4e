// What the windows keep of a game that no section of the game file holds
// goes with the game: after File > Load and File > New the long-lived
// windows show what the same save shows in a program started anew
// (window-offers with its "views"), whatever the game before left in them:
// the research window's rolls, the politics window's selections, the Hex
// Control marks and the unit editor's unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/politics.h"
#include "economy/research.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Politics.h"
#include "play/Research.h"
#include "play/UeditFrm.h"
#include "sequence/game_road.h"
#include "tests/play/answers.h"
#include "tests/play/fresh_offers.h"
#include "tests/play/poland_fixture.h"
#include "tests/play/window_views.h"

namespace {

using map_test::NewPoland;
using play_test::offers;

class ClosedGameViews : public NewPoland {
protected:
    void SetUp() override {
        start(1920, 1200);
        ui::test::set_modal_handler(play_test::play_on);
    }
    void TearDown() override {
        if (UnitEditForm) UnitEditForm->hide();
        ui::test::clear_modal_handler();
        NewPoland::TearDown();
    }
    std::string copy_of(const std::string& data_name) { return play_test::copy_of_test_save(dir.file(""), data_name); }
    // The game saved as it stands, then what the windows offer and show here
    // and in a fresh program that loads the save: the differences.
    std::string compare_with_a_fresh_program(const std::string& moment) {
        const std::string saved = dir.file("save/compared.vhx");
        if (!save_to_file(saved)) return moment + ": not saved\n";
        offers here = play_test::window_offers();
        here.merge(play_test::window_view_offers());
        here = play_test::offers_of_lines(play_test::offer_lines(here));
        const offers fresh =
            play_test::offers_of_a_fresh_program(play_test::fresh_program_folder(dir.file("")), saved, "views");
        const std::string d = play_test::differences(here, fresh);
        return d.empty() ? "" : moment + ":\n" + d;
    }
};

// The first unit on the map of the side to move.
unit* first_unit_of_side() {
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.alliance() == game_data.side()) return &u;
    return nullptr;
}

// Each view made in the game played, then each road to the next game: the
// views of the game loaded are those of a fresh program.
TEST_F(ClosedGameViews, AGameLoadedOrStartedShowsTheViewsOfAFreshProgramWhateverTheGameBeforeLeft) {
    struct View {
        const char* made;
        void (*make)();
    };
    // clang-format off
    const View views[] = {
        {"bulbs on every Axis area, then a research phase rolled", [] {
             for (int a = research_state::first_area; a <= research_state::last_area; ++a)
                 research.add_bulbs(1, AXIS_RESEARCH, a, false);
             research.research_phase(general_data::axis_side);
             research_window().show_research(GERMANY);
             bool rolled = false;
             for (int a = research_state::first_area; a <= research_state::last_area; ++a)
                 rolled = rolled || !research_window().row(a).RollLbl.caption().empty();
             ASSERT_TRUE(rolled);
         }},
        {"a nation chosen in the politics window, a conflict marked, the Balkan Pact highlighted", [] {
             TPoliticForm& p = politics_window();
             p.setup(game_data.side());
             int chosen = RUMANIA;
             for (int n = 0; n < TPoliticForm::nations_shown; ++n)
                 if (politics.press_enabled(n, game_data.side())) {
                     chosen = n;
                     break;
                 }
             p.NationLblClick(chosen);
             ASSERT_EQ(p.NameLbl.caption(), nations.name(chosen));
             p.select_conflict(2);
             p.BalkanBtnClick();
         }},
        {"the Hex Control view on", [] {
             ui::test::click(Form1->ControlBtn);
             ASSERT_GE(map_window().marked_alliance(), 0);
         }},
        {"a unit in the unit editor", [] {
             TUnitEditForm& editor = unit_editor_window();
             editor.set_edit_unit(first_unit_of_side());
             editor.show_form();
             ASSERT_TRUE(editor.visible());
         }},
    };
    // clang-format on
    std::string found;
    for (const View& v : views) {
        for (const bool load : {true, false}) {
            v.make();
            if (load) {
                ASSERT_TRUE(load_saved_game(copy_of("new-off-janfeb1940-allied.vhx"))) << v.made;
            } else {
                ASSERT_TRUE(Form1->New1->click()) << v.made;
            }
            process_pending();
            found += compare_with_a_fresh_program(std::string(v.made) + (load ? ", File > Load" : ", File > New"));
        }
    }
    EXPECT_EQ(found, "");
}

// The unit editor shown on a unit of a game that is then closed: its fields
// never read the unit again (it was deleted with its game).
TEST_F(ClosedGameViews, TheUnitEditorLeftOpenNeverReadsAUnitOfTheClosedGame) {
    TUnitEditForm& editor = unit_editor_window();
    editor.set_edit_unit(first_unit_of_side());
    editor.show_form();
    ASSERT_TRUE(load_saved_game(copy_of("new-off-janfeb1940-allied.vhx")));
    process_pending();
    // The location menu's choice lays the fields out for the unit's type.
    editor.choose_location(ON_MAP);
    EXPECT_FALSE(editor.visible());
    EXPECT_EQ(editor.XEdit.text(), "0");
}

}  // namespace
