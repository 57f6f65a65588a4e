// Controls: what their events do and when they run.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

using ui::ModalResult;
using ui::test::ModalKind;
using ui::test::ModalRun;

namespace {

// A shown form to put controls on.
class ControlsTest : public UiTest {
protected:
    // The base fixture is set up first, then a 300 by 200 form is shown, so each test starts with
    // a visible form to put its controls on.
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<ui::Form>("Controls");
        form->set_bounds(10, 10, 300, 200);
        form->show_form();
    }
    // The form goes before the base fixture is torn down, the reverse of the set-up order. Tests
    // make controls with new and leave them to this form.
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<ui::Form> form;
};

}  // namespace

TEST_F(ControlsTest, ListBoxItemsIndexAndClicks) {
    auto* list = new ui::ListBox(form.get());
    int clicks = 0;
    list->on_click = [&] { ++clicks; };
    // An index of -1 stands for no selection, both in a new list and after the index is set to -1.
    EXPECT_EQ(list->item_index(), -1);
    list->add("Panzer", 7);
    list->add("Infantry", 9);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item_data(1), 9);
    list->set_item_index(1);
    EXPECT_EQ(list->item_index(), 1);
    EXPECT_EQ(clicks, 0);  // setting the index is no click
    // Unlike set_item_index, click_item moves the selection and also runs on_click.
    list->click_item(0);
    EXPECT_EQ(list->item_index(), 0);
    EXPECT_EQ(clicks, 1);
    list->set_item_index(-1);
    EXPECT_EQ(list->item_index(), -1);
    // Removing item 0 shifts the rest down, so "Infantry" moves from index 1 to 0. One item is
    // left, and reading index 5 gives an empty string, not a failure.
    list->remove(0);
    EXPECT_EQ(list->item(0), "Infantry");
    EXPECT_EQ(list->item(5), "");
    list->clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->item_index(), -1);
}

TEST_F(ControlsTest, OwnerDrawnListDrawsEachItemInItsRectangle) {
    auto* list = new ui::ListBox(form.get());
    list->set_bounds(0, 0, 100, 100);
    list->set_item_height(20);
    list->set_owner_draw(true);
    std::vector<int> drawn;
    // The handler gets the item's index and its rectangle, whose height must be the item height
    // set above. It fills the whole rectangle, so a pixel can show later where the row lay.
    list->on_draw_item = [&](int i, ui::Canvas& c, ui::Rect r, bool) {
        drawn.push_back(i);
        EXPECT_EQ(r.height(), 20);
        c.set_brush_color(ui::clRed);
        c.fill_rect(r);
    };
    list->add("a");
    list->add("b");
    // Grabbing the form draws the list, which runs on_draw_item. The checks below only ask that
    // items 0 and 1 occur in drawn, so a repeated paint does no harm.
    ui::Bitmap shot = form->grab();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 0), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end());
    // With rows 20 high, y = 30 falls in the second row (20 to 39), so the red here comes from
    // item 1.
    EXPECT_EQ(shot.pixel(20, 30), ui::clRed);
}

TEST_F(ControlsTest, RadioGroupIndexFromNoneToLast) {
    auto* rg = new ui::RadioGroup(form.get());
    int clicks = 0;
    rg->on_click = [&] { ++clicks; };
    rg->set_items({"Easy", "Normal", "Hard"});
    EXPECT_EQ(rg->item_index(), -1);
    rg->set_item_index(2);
    EXPECT_EQ(rg->item_index(), 2);
    rg->set_item_index(-1);
    EXPECT_EQ(rg->item_index(), -1);
    // Three items give the indexes 0 to 2. An index past them clears the selection, it is not held
    // at the last item.
    rg->set_item_index(3);  // outside: none
    EXPECT_EQ(rg->item_index(), -1);
    EXPECT_EQ(clicks, 0);
    rg->click_item(1);
    EXPECT_EQ(rg->item_index(), 1);
    EXPECT_EQ(clicks, 1);
    // New items drop the old selection: index 1 was chosen, and the group now reads -1. The
    // handler is not involved in any of the changes made from code.
    rg->set_items({"Only"});
    EXPECT_EQ(rg->item_index(), -1);
}

TEST_F(ControlsTest, CheckBoxClickTogglesThenRunsTheHandler) {
    auto* cb = new ui::CheckBox(form.get());
    std::vector<bool> seen;
    // The handler records the state it sees, which shows whether the toggle comes before or after
    // it.
    cb->on_click = [&] { seen.push_back(cb->checked()); };
    cb->set_checked(true);
    EXPECT_TRUE(seen.empty());
    // The box was set to true without running the handler. The click turns it to false first and
    // then runs the handler, so seen holds a single false.
    EXPECT_TRUE(cb->click());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    // A disabled box refuses the click: click returns false and the state stays as it was.
    cb->set_enabled(false);
    EXPECT_FALSE(cb->click());
    EXPECT_FALSE(cb->checked());
}

TEST_F(ControlsTest, SpinnerFiresOnItsArrowsNotOnTyping) {
    auto* edit = new ui::Edit(form.get());
    edit->set_bounds(10, 10, 60, 21);
    auto* spin = new ui::UpDown(form.get());
    spin->set_min(0);
    spin->set_max(10);
    spin->set_increment(3);
    spin->set_position(8);
    // Associating writes the position into the edit and moves the spinner to the edit's right
    // side, here 10 + 60 = 70.
    spin->set_associate(edit);
    EXPECT_EQ(edit->text(), "8");
    EXPECT_EQ(spin->left(), edit->left() + edit->width());
    // The handlers are attached only after the association, so the first "8" written into the edit
    // is not counted.
    int clicks = 0, changes = 0;
    spin->on_click = [&] { ++clicks; };
    edit->on_change = [&] { ++changes; };
    // A step of 3 from 8 would give 11, which is cut to the maximum of 10.
    spin->click_up();
    EXPECT_EQ(spin->position(), 10);  // held at the maximum
    EXPECT_EQ(edit->text(), "10");
    // Typing replaces the text "10" with "4" and the spinner takes over the number, but its
    // on_click does not run.
    edit->type_text("4");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(spin->position(), 4);  // the typed number
    // The step starts from the typed number: 4 - 3 = 1.
    spin->click_down();
    EXPECT_EQ(spin->position(), 1);
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(clicks, 2);
    // The edit changed to "10", "4" and "1". Typing counts as a change of the edit, though not as
    // a click of the spinner, hence 3 changes and 2 clicks.
    EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, EditChangesRunOnChange) {
    auto* edit = new ui::Edit(form.get());
    std::vector<std::string> texts;
    edit->on_change = [&] { texts.push_back(edit->text()); };
    edit->set_max_length(3);
    edit->set_text("ab");
    // The typed text replaces "ab" and is cut to three characters. The whole call makes one
    // change, so on_change sees "abc" once and no steps on the way.
    edit->type_text("abcdef");
    EXPECT_EQ(texts, (std::vector<std::string>{"ab", "abc"}));
    edit->set_read_only(true);
    edit->type_text("x");
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(ControlsTest, DefaultAndCancelButtonsAnswerEnterAndEscape) {
    ui::Form dlg("Question");
    auto* yes = new ui::Button(&dlg);
    yes->set_modal_result(ModalResult::Yes);
    yes->set_default(true);
    auto* no = new ui::Button(&dlg);
    no->set_modal_result(ModalResult::No);
    no->set_cancel(true);
    // The answer is queued before show_modal because it runs inside that call. The key press
    // returns true when a button answered it, and that button's modal result ends the run.
    ui::test::push_answer([&](ModalRun&) { EXPECT_TRUE(ui::test::press_enter(dlg)); });
    EXPECT_EQ(dlg.show_modal(), ModalResult::Yes);
    ui::test::push_answer([&](ModalRun&) { EXPECT_TRUE(ui::test::press_escape(dlg)); });
    EXPECT_EQ(dlg.show_modal(), ModalResult::No);
    delete no;  // a deleted button answers no more
    EXPECT_FALSE(ui::test::press_escape(*form));
    // No cancel button is left, so Escape finds nothing to press. The answer sets no result
    // either, and the run ends with Cancel.
    ui::test::push_answer([&](ModalRun&) { EXPECT_FALSE(ui::test::press_escape(dlg)); });
    EXPECT_EQ(dlg.show_modal(), ModalResult::Cancel);
}

TEST_F(ControlsTest, ImagePressGivesButtonAndPoint) {
    auto* panel = new ui::Panel(form.get());
    auto* img = new ui::Image(panel);  // made at run time inside a panel
    // Setting the picture gives the image its size, so no bounds are set here.
    img->set_picture(ui::Bitmap(30, 32, ui::clWhite));
    EXPECT_EQ(img->width(), 30);
    std::vector<std::string> presses;
    img->on_mouse_down = [&](ui::MouseButton b, int x, int y) {
        presses.push_back((b == ui::MouseButton::Right ? "R" : "L") + std::to_string(x) + "," + std::to_string(y));
    };
    img->press(ui::MouseButton::Left, 3, 4);
    ui::test::right_press(*img, 7, 8);
    // A disabled image swallows the press: only the two earlier ones are recorded, each with its
    // button and its point within the image.
    img->set_enabled(false);
    img->press(ui::MouseButton::Left, 1, 1);
    EXPECT_EQ(presses, (std::vector<std::string>{"L3,4", "R7,8"}));
    delete panel;  // takes the picture with it
}

TEST_F(ControlsTest, AutoSizedLabelFollowsItsCaption) {
    auto* label = new ui::Label(form.get());
    label->set_caption("1");
    int narrow = label->width();
    label->set_caption("Strength 12-4");
    EXPECT_GT(label->width(), narrow);
    int fitted = label->width();
    // While auto size is on, the new position is taken but the width of 10 is not: the label keeps
    // the width that fits its caption.
    label->set_bounds(3, 18, 10, 10);
    EXPECT_EQ(label->width(), fitted);
    EXPECT_EQ(label->left(), 3);
    EXPECT_EQ(label->caption(), "Strength 12-4");
    // Auto size must be off before the width is set, or the caption would decide it again. After
    // this even a longer caption leaves the width at 5.
    label->set_auto_size(false);
    label->set_width(5);
    label->set_caption("A much longer text");
    EXPECT_EQ(label->width(), 5);
}

TEST_F(ControlsTest, HintsCaptionsAndStatesAreReadable) {
    auto* b = new ui::BitButton(form.get());
    b->set_caption("&Continue");
    b->set_hint("Ends the phase");
    b->set_glyph(ui::Bitmap(16, 16, ui::clLime));
    b->set_tag(4);
    // The caption is read back with its ampersand, exactly as it was set.
    EXPECT_EQ(b->caption(), "&Continue");
    EXPECT_EQ(b->hint(), "Ends the phase");
    EXPECT_EQ(b->tag(), 4);
    EXPECT_TRUE(b->visible());
    b->hide();
    EXPECT_FALSE(b->visible());
    EXPECT_EQ(b->form(), form.get());
    form->set_caption("Order of battle");
    EXPECT_EQ(form->caption(), "Order of battle");
}

TEST_F(ControlsTest, MemoLines) {
    auto* memo = new ui::Memo(form.get());
    memo->add_line("first");
    memo->add_line("second");
    EXPECT_EQ(memo->lines(), (std::vector<std::string>{"first", "second"}));
    // set_text replaces the earlier lines, and "\r\n" counts as one line break. A cleared memo has
    // no lines at all, not one empty line.
    memo->set_text("a\r\nb");
    EXPECT_EQ(memo->lines(), (std::vector<std::string>{"a", "b"}));
    memo->clear();
    EXPECT_TRUE(memo->lines().empty());
}

TEST_F(ControlsTest, HidingAModalFormEndsItsRun) {
    ui::Form dlg("Hidden");
    // The answer sets no result; hiding the form is enough to end the run, with Cancel.
    ui::test::push_answer([&](ModalRun&) { dlg.hide(); });
    EXPECT_EQ(dlg.show_modal(), ModalResult::Cancel);
}

TEST_F(ControlsTest, ScrollBoxReportsScrollingAndWindowPoints) {
    auto* sb = new ui::ScrollBox(form.get());
    sb->set_fill_parent(true);
    sb->set_content_size(1000, 1000);
    int scrolls = 0;
    sb->on_scroll = [&] { ++scrolls; };
    sb->set_scroll(100, 50);
    // Setting the position it already has is no scroll, so the handler has run once after both
    // calls.
    sb->set_scroll(100, 50);
    EXPECT_EQ(scrolls, 1);
    auto* counter = new ui::Panel(sb);  // lies on the content
    counter->set_bounds(300, 200, 30, 32);
    // The panel's position is in content coordinates: with the box scrolled by 100 it still reads
    // 300, not 200.
    EXPECT_EQ(counter->left(), 300);
}

TEST_F(ControlsTest, FormGrabsToPng) {
    auto path = std::filesystem::temp_directory_path() / "varnholt_ui_grab.png";
    form->set_color(ui::clTeal);
    ASSERT_TRUE(ui::test::save_png(*form, path.string()));
    ui::Bitmap b;
    ASSERT_TRUE(b.load(path.string()));
    EXPECT_EQ(b.width(), 300);
    // The pixel is the middle of the 300 by 200 form, so it shows the form's own colour after the
    // trip through the file.
    EXPECT_EQ(b.pixel(150, 100), ui::clTeal);
    std::filesystem::remove(path);
}

// A failure inside a handler that Qt runs (here a paint asked for with
// invalidate) cannot cross Qt: it comes out of process_messages.
TEST_F(ControlsTest, FailureInAHandlerRunByQtComesOutOfProcessMessages) {
    // A type of its own lets EXPECT_THROW tell this failure from any other runtime error.
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    auto saved = ui::test::failure_hook();
    ui::test::set_failure_hook([](const std::string& why) { throw Failed(why); });
    // Nobody answers this message box, so opening it calls the failure hook, which throws from
    // inside the paint handler.
    form->on_paint = [] { ui::message_box("nobody reads this"); };
    // This only asks for a paint. The handler runs later, within process_messages, which is where
    // the exception must appear.
    form->invalidate();
    EXPECT_THROW(ui::process_messages(), Failed);
    ui::test::set_failure_hook(saved);
    // The handler is taken away before messages run again; a further paint would otherwise open
    // another unanswered box.
    form->on_paint = nullptr;
    ui::process_messages();
}

TEST_F(ControlsTest, HandlerMayDeleteItsOwnControlOrForm) {
    auto* counter = new ui::Panel(form.get());
    // The panel, and the handler stored in it, are destroyed while the handler runs. click must
    // not touch the panel afterwards and still returns true.
    counter->on_click = [&] { delete counter; };
    EXPECT_TRUE(counter->click());
    EXPECT_TRUE(form->children().empty());
    auto* dlg = new ui::Form("Disposable", form.get());
    auto* b = new ui::Button(dlg);
    // Here the button's handler deletes the form that holds the button, so both are gone when
    // click returns.
    b->on_click = [&] { delete dlg; };
    dlg->show_form();
    EXPECT_TRUE(b->click());
    auto* menu = new ui::PopupMenu(form.get());
    // The chosen item dies with its menu, so popup has no item to give back and returns null.
    menu->add("Gone", [&] { delete menu; });
    ui::test::push_answer([](ModalRun& r) { r.item = 0; });
    EXPECT_EQ(menu->popup(0, 0), nullptr);
}
