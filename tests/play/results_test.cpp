// The combat results window: its pictures read at creation, the strip
// painted from the report (rivers once), the narration list shown and
// hidden, and the place it keeps when closed.
#include <gtest/gtest.h>

#include <string>

#include "model/general_data.h"
#include "play/results.h"
#include "tests/model/game_files.h"
#include "tests/play/map_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "model/program_files.h"

namespace {

class ResultsWindow : public ::testing::Test, protected map_test::MainWindowFirst {
protected:
    void SetUp() override { forget_combat(); }
    void TearDown() override {
        forget_combat();
        if (w.ListBox1.visible()) w.ShowListBtnClick();
        w.hide();
    }
    // The strip's slot k holds the picture.
    bool slot_shows(int k, const ui::Bitmap& picture) {
        const ui::Bitmap strip = w.ImagePBox.surface_picture();
        return strip.copy({25 * k, 1, 25 * k + 25, 21}) == picture;
    }
    // The window keeps no lines, marks or rivers of an earlier combat.
    void forget_combat() {
        w.clear_lines();
        w.reset_flags();
    }
    TResultsForm& w = results_window();
};

TEST_F(ResultsWindow, ItsPicturesAreReadAtCreation) {
    EXPECT_FALSE(w.pictures_missing());
    EXPECT_EQ(w.SpecialsImageList.count(), 10);
    EXPECT_EQ(w.ResultsImageList.count(), 11);
    EXPECT_EQ(w.border_style(), ui::BorderStyle::ToolWindow);
    EXPECT_TRUE(w.stay_on_top());

    // Without the bmp folder: the caption tells, and the strip stays empty
    // while its hint still names the specials.
    test_files::ScratchDir dir;
    TResultsForm bare;
    EXPECT_EQ(bare.caption(), "sp load failed");
    EXPECT_TRUE(bare.pictures_missing());
    bare.mark_special(SPECIAL_FORT);
    bare.show_form();
    bare.ImagePBox.repaint();
    EXPECT_EQ(bare.ImagePBox.hint(), "FORT_DEFENSE ");
    program_files::set_exe_dir(ui::exe_dir());
}

// Two attackers across rivers put two river pictures in the strip at the
// first painting and none at a later one; the results follow the specials.
TEST_F(ResultsWindow, TheStripDrawsTheRiversOnce) {
    combat_report report;
    report.mark_special(SPECIAL_RIVER);
    report.mark_special(SPECIAL_RIVER);
    report.mark_special(SPECIAL_PANZER_BATTLE);
    report.mark_result(RESULT_RETREAT);
    report.fill_results(false, "U1", 4, 2, 5, 3, 2, RESULT_RETREAT, "Assault");
    w.show_results(report, false);  // the first painting
    // What the window paints is its own copy: the combat's report keeps its
    // rivers.
    EXPECT_EQ(report.river_count(), 2);
    EXPECT_EQ(w.report().river_count(), 0);
    EXPECT_TRUE(slot_shows(0, w.SpecialsImageList.image(SPECIAL_PANZER_BATTLE)));
    EXPECT_TRUE(slot_shows(1, w.SpecialsImageList.image(SPECIAL_RIVER)));
    EXPECT_TRUE(slot_shows(2, w.SpecialsImageList.image(SPECIAL_RIVER)));
    EXPECT_TRUE(slot_shows(3, w.ResultsImageList.image(RESULT_RETREAT)));
    EXPECT_EQ(w.ImagePBox.hint(), "PANZER_BATTLE RIVER DEF Retreat ");
    EXPECT_EQ(w.caption(), "Retreat ");
    EXPECT_EQ(w.OddsLbl.caption(), "4.00 / 2.00    2.00");
    EXPECT_EQ(w.DieTypeLbl.caption(), "D10:");
    EXPECT_EQ(w.ResultsLbl.caption(), "2:1");
    w.ImagePBox.repaint();
    EXPECT_TRUE(slot_shows(0, w.SpecialsImageList.image(SPECIAL_PANZER_BATTLE)));
    EXPECT_TRUE(slot_shows(1, w.ResultsImageList.image(RESULT_RETREAT)));
    EXPECT_EQ(w.ImagePBox.hint(), "PANZER_BATTLE  Retreat ");
    w.close();
}

TEST_F(ResultsWindow, TheNarrationListAndThePlaceKept) {
    w.add_line("DEF:U1 Starting str is:10.0");
    EXPECT_FALSE(w.ListBox1.visible());
    w.ShowListBtnClick();
    EXPECT_TRUE(w.ListBox1.visible());
    EXPECT_EQ(w.width(), 320);
    EXPECT_EQ(w.height(), 320);
    EXPECT_EQ(w.ListBox1.width(), 290);
    EXPECT_EQ(w.ListBox1.item(0), "DEF:U1 Starting str is:10.0");
    w.ShowListBtnClick();
    EXPECT_FALSE(w.ListBox1.visible());
    EXPECT_EQ(w.width(), 190);
    EXPECT_EQ(w.height(), 210);
    EXPECT_EQ(w.ListBox1.width(), 190);

    // Closing keeps the place and ends the river count.
    w.mark_special(SPECIAL_RIVER);
    w.show_form();
    w.set_left(333);
    w.set_top(222);
    w.CloseBtn.click();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(general_data::results_form_left(), 333);
    EXPECT_EQ(general_data::results_form_top(), 222);
    EXPECT_EQ(w.report().river_count(), 0);
    w.show_results(combat_report{}, false);
    EXPECT_EQ(w.left(), 333);
    EXPECT_EQ(w.top(), 222);
    w.close();
}

}  // namespace

namespace {

// The window is as wide as its caption asks, beside a title bar's icon and
// buttons, and narrows again for a shorter one, never below its design.
TEST_F(ResultsWindow, TheWindowWidensForItsCaption) {
    const int design = 183;  // as the window was designed
    w.fill_results(true, "Warsaw AG", 4.0f, 2.0f, 5, 3, 2.0f, 4, "Strike!");
    w.append_caption(", DD-Eff chk fail");
    const std::string caption = w.caption();
    ASSERT_EQ(caption.rfind("Def. Morale Loss ", 0), 0u) << caption;
    ui::Bitmap probe(1, 1);
    ui::Canvas c = probe.canvas();
    ui::Font f;
    f.bold = true;
    c.set_font(f);
    EXPECT_GT(w.client_width(), c.text_width(caption)) << caption;
    const int widened = w.client_width();
    EXPECT_GT(widened, design);
    EXPECT_EQ(w.Panel1.width(), widened - 8);
    w.fill_results(false, "Warsaw AG", 4.0f, 2.0f, 5, 3, 2.0f, 5, "Assault!");
    EXPECT_LT(w.client_width(), widened) << w.caption();
    EXPECT_GE(w.client_width(), design);
}

}  // namespace
