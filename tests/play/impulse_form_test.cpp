/*
 * Plays the impulse dialog through with no player: each test sets up a TImpulseForm, queues an
 * answer that presses its controls while show_modal runs, and then reads the result from the form.
 * With false as the last argument of setup the dialog waits for the roll button and decides the
 * initiative; with true it rolls by itself and decides whether the turn goes on. The pauses of the
 * rolling dice are read from a record shared by all dialogs, so it has to be cleared before they
 * can be counted.
 */
#include "play/ImpForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/general_data.h"
#include "tests/model/game_files.h"
#include "ui/graphics.h"
#include "ui/testing.h"
#include "model/dice.h"

using test_files::GeneralDataFile;
using test_files::sections;

namespace {

// The colour of die face n in the test strip.
ui::TColor face_colour(int n) { return ui::rgb(10 * n, 200 - 10 * n, 40); }

class ImpulseDialog : public GeneralDataFile {
protected:
    void SetUp() override {
        GeneralDataFile::SetUp();
        // Dice delay 50.
        ASSERT_TRUE(load(sections()));
        // Answers and pauses are global to the test library; leftovers from an earlier test would
        // be given to the first dialog here or spoil the counts.
        ui::test::clear_answers();
        ui::test::clear_sleeps();
    }
    void TearDown() override { ui::test::clear_answers(); }
    // Writes the strip of seven 30 pixel squares, face 0 to face 6 from left to right, each in one
    // colour so that a single pixel tells the face. Face 5 starts at x = 150. It must run before
    // the form is constructed, since the form already knows after construction whether its
    // pictures failed to load.
    void with_die_pictures() {
        std::filesystem::create_directories(dir.file("bmp"));
        ui::Bitmap strip(7 * 30, 30);
        for (int n = 0; n < 7; ++n)
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 30; ++y) strip.set_pixel(30 * n + x, y, face_colour(n));
        ASSERT_TRUE(strip.save(dir.file("bmp/DIELIST.bmp")));
    }
    // Shows the dialog modally; `answer` plays the player.
    void run(TImpulseForm& form, const std::function<void(TImpulseForm&)>& answer) {
        // The answer is held by reference, which works because show_modal uses it before run
        // returns. The cast relies on the next modal form being this one.
        ui::test::push_answer([&](ui::test::ModalRun& r) { answer(static_cast<TImpulseForm&>(*r.form)); });
        form.show_modal();
    }
    int slept() {
        int total = 0;
        for (int ms : ui::test::sleeps()) total += ms;
        return total;
    }
};

}  // namespace

TEST_F(ImpulseDialog, InitiativeRolledWithTheRollButton) {
    with_die_pictures();
    dice::seed(12345);  // the five faces are 1 3 3 4 5
    TImpulseForm form;
    EXPECT_EQ(form.caption(), "Impulse");
    form.setup(0, 4, false);
    // The label shows one more than the value passed, 5 for 4, but the roll is compared with the
    // value itself: the last face, 5, is above 4, so the initiative is Allied.
    EXPECT_EQ(form.ImpLabel.caption(), "AXIS Initiative: 5");
    run(form, [&](TImpulseForm& f) {
        EXPECT_TRUE(f.RollBtn.enabled());
        EXPECT_FALSE(f.ExitBtn.enabled());
        EXPECT_EQ(f.face(), 0);
        ui::test::click(f.RollBtn);
        EXPECT_EQ(f.face(), 5);
        EXPECT_EQ(f.TurnLabel.caption(), "Allied Initiative");
        EXPECT_FALSE(f.RollBtn.enabled());
        EXPECT_TRUE(f.ExitBtn.enabled());
        EXPECT_EQ(f.PaintBox1.surface_picture().pixel(15, 15), face_colour(5));
        ui::test::click(f.ExitBtn);
    });
    EXPECT_FALSE(form.has_axis_initiative());
    // Five wide draws, each followed by 8 pauses of the dice delay; no wait at the close.
    EXPECT_EQ(dice::generator_state(), 0xb47c4c2f45e992aull);
    EXPECT_EQ(ui::test::sleeps(), std::vector<int>(40, 50));
}

TEST_F(ImpulseDialog, InitiativeGoesToTheAxisOnRollsUpToTheValue) {
    // The values cover both ends: no face is as low as 0, so the Axis cannot win there, and every
    // face is within 6. The dice are not seeded here, so the expected side is worked out from the
    // face rolled.
    for (int value = 0; value <= 6; ++value) {
        TImpulseForm form;
        form.setup(0, value, false);
        run(form, [](TImpulseForm& f) {
            ui::test::click(f.RollBtn);
            ui::test::click(f.ExitBtn);
        });
        EXPECT_EQ(form.has_axis_initiative(), form.face() <= value);
        EXPECT_EQ(form.TurnLabel.caption(), form.has_axis_initiative() ? "Axis Initiative" : "Allied Initiative");
    }
}

TEST_F(ImpulseDialog, ImpulseEndRollsByItselfOnTheFirstPaint) {
    struct Case {
        int value;
        int next;
        const char* label;
    };
    // The values make the outcome independent of the dice: 6 and 9 cover every face, so impulse 3
    // is followed by 4, and no face reaches 0, so the turn ends with 0.
    for (Case c : {Case{6, 4, "Turn continues"}, Case{9, 4, "Turn continues"}, Case{0, 0, "Turn over"}}) {
        TImpulseForm form;
        form.setup(3, c.value, true);
        EXPECT_EQ(form.ImpLabel.caption(), "Impulse: 3");
        run(form, [&](TImpulseForm& f) {
            // Rolled when first painted; the result stays until Close.
            EXPECT_NE(f.face(), 0);
            EXPECT_FALSE(f.RollBtn.enabled());
            EXPECT_TRUE(f.ExitBtn.enabled());
            EXPECT_EQ(f.TurnLabel.caption(), std::string(c.label));
            f.repaint();  // a later paint rolls no more
            ui::test::click(f.ExitBtn);
        });
        EXPECT_EQ(form.next_impulse(), c.next);
        // One roll makes 5 dice times 8 pauses, 40 in all; a second roll at the repaint would have
        // made it 80.
        EXPECT_EQ(ui::test::sleeps().size(), 40u);
        ui::test::clear_sleeps();
    }
}

TEST_F(ImpulseDialog, ClosedByItsFrameBeforeTheRollStillRollsAndWaits) {
    general_data::set_impulse_form_left(10);
    TImpulseForm form;
    form.setup(0, 3, false);
    form.set_left(general_data::impulse_form_left());
    run(form, [](TImpulseForm& f) {
        f.set_left(77);
        // Neither button was pressed, yet the caller needs a decision, so the roll has to happen
        // during the close.
        ui::test::close_by_frame(f);
    });
    EXPECT_NE(form.face(), 0);
    EXPECT_EQ(form.has_axis_initiative(), form.face() <= 3);
    // The 40 pauses of the roll are followed by one of 900, which leaves the result on view before
    // the window goes.
    EXPECT_EQ(ui::test::sleeps().size(), 41u);
    EXPECT_EQ(ui::test::sleeps().back(), 900);
    // The window was moved from 10 to 77 while open, and closing stores the new position.
    EXPECT_EQ(general_data::impulse_form_left(), 77);
}

TEST_F(ImpulseDialog, WithoutPicturesTheCaptionSaysSoAndCloseIsReady) {
    TImpulseForm form;  // no bmp/ folder in the scratch program folder
    EXPECT_TRUE(form.images_failed());
    EXPECT_EQ(form.caption(), "load failed");
    form.setup(0, 4, false);
    // With pictures, Close stays disabled until the roll; here it is enabled from the start.
    EXPECT_TRUE(form.ExitBtn.enabled());
    dice::seed(12345);
    run(form, [](TImpulseForm& f) {
        ui::test::click(f.RollBtn);
        ui::test::click(f.ExitBtn);
    });
    // The same seed gives the same last face as in the test with pictures, so missing pictures do
    // not change the dice.
    EXPECT_EQ(form.face(), 5);
    EXPECT_FALSE(form.has_axis_initiative());
}

TEST_F(ImpulseDialog, DiceDelayIsHeldWithinOneTo99) {
    for (auto [delay, pause] : std::vector<std::pair<const char*, int>>{{"  0", 1}, {" 500", 99}, {" 99", 99}}) {
        // The last three characters of the general data line hold the delay and are replaced here.
        // A delay of 0 is raised to 1, 500 is lowered to 99, and 99 stays as it is.
        ASSERT_TRUE(load(sections(test_files::gdata_line.substr(0, test_files::gdata_line.size() - 3) + delay)));
        ui::test::clear_sleeps();
        TImpulseForm form;
        form.setup(2, 3, true);
        run(form, [](TImpulseForm& f) { ui::test::click(f.ExitBtn); });
        EXPECT_EQ(ui::test::sleeps(), std::vector<int>(40, pause)) << delay;
    }
}
