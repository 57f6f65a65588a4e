// Windows on the screen as a player sees them: a window is drawn before
// showing it returns, a modal run comes in front of the windows that stay on
// top, and disabled captions stay legible on every background.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

using ui::ModalResult;
using ui::test::ModalRun;

namespace {

struct Window : ui::Form {
    explicit Window(const std::string& name, bool on_top = false) : ui::Form(name) {
        set_caption(name);
        set_stay_on_top(on_top);
        set_client_size(200, 100);
    }
};

using ui::test::caption_contrast;

}  // namespace

using WindowsTest = UiTest;

TEST_F(WindowsTest, AWindowIsDrawnBeforeShowingItReturns) {
    // A caller may pause right after showing a window (the results window
    // during the computer's moves): the window must be on the screen by then.
    Window w("Results", true);
    for (int showing = 0; showing < 2; ++showing) {
        w.show_form();
        EXPECT_TRUE(ui::test::drawn_on_screen(w)) << showing;
        w.hide();
        EXPECT_FALSE(ui::test::drawn_on_screen(w));
    }
    ui::test::set_modal_handler([&](ModalRun& run) {
        EXPECT_TRUE(ui::test::drawn_on_screen(*run.form));
        run.result = ModalResult::Ok;
    });
    w.show_modal();
}

TEST_F(WindowsTest, AModalRunComesInFrontOfTheWindowsThatStayOnTop) {
    Window map("Map"), menu("Menu", true), info("Information", true), politics("Politics");
    map.show_form();
    menu.show_form();
    bool inner = false;
    ui::test::set_modal_handler([&](ModalRun& run) {
        if (run.form == &info) {
            EXPECT_GT(ui::test::stacking_place(info), ui::test::stacking_place(menu));
            EXPECT_EQ(politics.show_modal(), ModalResult::Ok);
            // Back in the panel's run: it lies in front again.
            EXPECT_EQ(ui::test::stacking_order().back(), &info);
            run.result = ModalResult::Ok;
            return;
        }
        ASSERT_EQ(run.form, &politics);
        // A window that does not stay on top, opened from one that does,
        // lies in front of both windows that stay on top.
        EXPECT_EQ(ui::test::stacking_order().back(), &politics);
        EXPECT_GT(ui::test::stacking_place(politics), ui::test::stacking_place(info));
        EXPECT_GT(ui::test::stacking_place(politics), ui::test::stacking_place(menu));
        inner = true;
        run.result = ModalResult::Ok;
    });
    info.show_modal();
    EXPECT_TRUE(inner);
    EXPECT_GT(ui::test::stacking_place(menu), ui::test::stacking_place(map));
}

TEST_F(WindowsTest, WindowsShownInAModalRunStackByTheRunsOwnRules) {
    Window menu("GameMenu", true), map("Map"), list("OrderOfBattle"), editor("UnitEditor"), main("Main", true);
    main.show_form();
    ui::test::set_modal_handler([&](ModalRun& run) {
        if (run.form == &menu) {
            // A window that does not stay on top, shown from a run whose
            // window does, stays under it and under the windows that stayed
            // on top before the run.
            map.show_form();
            EXPECT_GT(ui::test::stacking_place(menu), ui::test::stacking_place(map));
            EXPECT_GT(ui::test::stacking_place(main), ui::test::stacking_place(map));
        } else {
            // Shown from a run whose window does not stay on top: in front.
            editor.show_form();
            EXPECT_EQ(ui::test::stacking_order().back(), &editor);
        }
        run.result = ModalResult::Ok;
    });
    menu.show_modal();
    EXPECT_GT(ui::test::stacking_place(main), ui::test::stacking_place(map));
    list.show_modal();
    EXPECT_GT(ui::test::stacking_place(main), ui::test::stacking_place(editor));
}

TEST_F(WindowsTest, DisabledCaptionsStayLegibleOnEveryBackground) {
    for (ui::TColor background : {ui::clBtnFace, ui::clTeal, ui::clNavy, ui::clWhite, ui::clGray}) {
        Window w("Settings");
        w.set_color(background);
        ui::CheckBox box(&w);
        box.set_caption("Combat Sound");
        box.set_bounds(10, 10, 150, 17);
        ui::Label label(&w);
        label.set_caption("Logging Unit");
        label.set_bounds(10, 40, 150, 16);
        ui::Button button(&w);
        button.set_caption("History");
        button.set_bounds(10, 64, 75, 25);
        ui::Font bold;
        bold.bold = true;
        ui::CheckBox fonted(&w);
        fonted.set_font(bold);
        fonted.set_caption("Animated Dice");
        fonted.set_bounds(100, 40, 100, 17);
        w.show_form();
        for (ui::Control* c : std::vector<ui::Control*>{&box, &label, &button, &fonted}) {
            c->set_enabled(false);
            c->repaint();
            // 3:1 for the strongest pixel of an antialiased caption drawn in a
            // colour of 4.5:1; the style's own grey gave about 1.1 on silver.
            EXPECT_GE(caption_contrast(w, *c), 3.0) << c->caption() << " on " << std::hex << background;
        }
        w.hide();
    }
}

TEST_F(WindowsTest, AnOwnedWindowLeavesItsOwnersControlsPaintedWithTheirWindow) {
    // An owned window shown over the main window (Info) is a window system
    // window of its own; the main window's buttons must stay painted with
    // their window, or a button's new look never reaches the screen.
    Window main("Main");
    ui::Button button(&main);
    button.set_bounds(10, 10, 80, 24);
    button.set_caption("New");
    main.show_form();
    ui::Form info("Information", &main);
    info.set_client_size(100, 60);
    info.show_form();
    EXPECT_FALSE(ui::test::has_native_window(button));
    info.hide();
    main.hide();
}
