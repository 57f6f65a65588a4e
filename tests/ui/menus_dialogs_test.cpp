// Menus, file dialogs and message boxes as modal runs answered by tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

using ui::test::ModalKind;
using ui::test::ModalRun;

namespace fs = std::filesystem;

using MenuTest = UiTest;

TEST_F(MenuTest, PopupChoiceRunsTheItemAfterOnPopup) {
    ui::PopupMenu menu;
    std::vector<std::string> events;
    // on_popup runs before the answer is asked for, so the answer below already sees three items:
    // the two added here and "Overrun" put in front.
    menu.on_popup = [&] {
        events.push_back("popup");
        // Items may be put in and taken out while it pops up.
        menu.insert(0, "Overrun", [&] { events.push_back("overrun"); });
    };
    menu.add("Assault", [&] { events.push_back("assault"); });
    menu.add("Cancel");
    ui::test::set_modal_handler([&](ModalRun& r) {
        ASSERT_EQ(r.kind, ModalKind::PopupMenu);
        EXPECT_EQ(r.menu, &menu);
        ASSERT_EQ(r.menu->count(), 3);
        EXPECT_EQ(r.menu->item(1)->caption(), "Assault");
        // Indexes count after the insertion: "Assault" was added as item 0 and is now item 1.
        r.item = 1;
    });
    ui::MenuItem* chosen = menu.popup(100, 100);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->caption(), "Assault");
    // The order shows on_popup first, then the chosen item's handler. "Overrun" was in the menu
    // but did not run.
    EXPECT_EQ(events, (std::vector<std::string>{"popup", "assault"}));
    menu.remove(0);
    EXPECT_EQ(menu.count(), 2);
}

TEST_F(MenuTest, PopupWithoutAChoiceOrOnADisabledItemRunsNothing) {
    ui::PopupMenu menu;
    int runs = 0;
    // add returns the new item, so it can be disabled on the spot.
    menu.add("Move", [&] { ++runs; })->set_enabled(false);
    // The answers are no choice (-1), the disabled item (0) and an index past the end (7). Each
    // gives null and runs no handler.
    for (int answer : {-1, 0, 7}) {
        ui::test::push_answer([answer](ModalRun& r) { r.item = answer; });
        EXPECT_EQ(menu.popup(0, 0), nullptr) << answer;
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(MenuTest, ItemDeletingItselfIsNotReturned) {
    ui::PopupMenu menu;
    // The handler removes the item it belongs to. popup must notice this and return null, since a
    // pointer to the item would dangle.
    menu.add("Once", [&] { menu.remove(0); });
    ui::test::push_answer([](ModalRun& r) { r.item = 0; });
    EXPECT_EQ(menu.popup(0, 0), nullptr);
    EXPECT_EQ(menu.count(), 0);
}

TEST_F(MenuTest, AttachedMenuPopsUpOnARightPressWhenAsked) {
    ui::Form f("Counters");
    auto* counter = new ui::Panel(&f);
    auto* menu = new ui::PopupMenu(&f);  // the form deletes it
    int chosen = 0;
    menu->add("Overrun", [&] { ++chosen; });
    counter->set_popup_menu(menu);
    f.show_form();
    ui::test::right_press(*counter);  // not a menu that pops up by itself
    // An empty log proves that the first right press started no modal run, which would also have
    // needed an answer.
    EXPECT_TRUE(ui::test::modal_log().empty());
    menu->set_auto_popup(true);
    // The answer has to be queued before the press, because the menu's modal run takes place
    // inside right_press.
    ui::test::push_answer([](ModalRun& r) { r.item = 0; });
    ui::test::right_press(*counter, 5, 6);
    EXPECT_EQ(chosen, 1);
    // The menu remembers which control it popped up for, so a menu shared by several controls can
    // tell them apart.
    EXPECT_EQ(menu->popup_component(), counter);
}

TEST_F(MenuTest, MainMenuItemsRunOnlyWhenTheirMenuAndFormTakeInput) {
    ui::Form f("Main");
    f.set_bounds(0, 0, 200, 200);
    // The height is taken before the menu exists, to compare it with the height once the bar has
    // an entry.
    int before = f.client_height();
    auto* menu = new ui::MainMenu(&f);  // the form deletes it
    // Making the menu with the form as owner is enough to attach it; no separate call is needed.
    EXPECT_EQ(f.menu(), menu);
    ui::MenuItem* game = menu->add("&Game");
    EXPECT_LT(f.client_height(), before);  // the bar takes its room
    int runs = 0;
    ui::MenuItem* end = game->add("&End", [&] { ++runs; });
    game->insert(0, "&Load");
    // find matches "Game" to the caption "&Game", and a name given with its ampersand works too.
    // Inserting "&Load" in front leaves the pointer to "&End" valid.
    EXPECT_EQ(menu->find("Game"), game);
    EXPECT_EQ(game->find("&End"), end);
    EXPECT_FALSE(end->click());  // the form is not shown
    f.show_form();
    EXPECT_TRUE(end->click());
    // Disabling the top entry blocks the items beneath it, although "&End" itself was never
    // disabled.
    game->set_enabled(false);  // the whole menu
    EXPECT_FALSE(end->click());
    game->set_enabled(true);
    {
        // While the guard lives, the item refuses clicks; the end of this block lifts that again.
        ui::BusyGuard busy;
        EXPECT_FALSE(end->click());
    }
    EXPECT_TRUE(end->click());
    game->remove(0);
    EXPECT_EQ(game->count(), 1);
    // Only the two clicks that returned true ran the handler; the three refused ones did not.
    EXPECT_EQ(runs, 2);
}

using DialogTest = UiTest;

TEST_F(DialogTest, FileDialogAnswerGivesTheFullPath) {
    fs::path dir = fs::temp_directory_path() / "varnholt_ui_dialogs";
    fs::create_directories(dir);
    // The open dialog below needs a file that exists. The temporary stream closes at the end of
    // this statement, so the file is complete by then.
    std::ofstream(dir / "game1.vhx") << "x";
    // Kept to check at the end that the dialogs leave the current directory alone.
    fs::path cwd = fs::current_path();

    ui::SaveDialog save;
    save.title = "Save game";
    save.filter = "Saved games|*.vhx|All files|*.*";
    save.initial_dir = dir.string();
    save.default_ext = "vhx";
    ui::test::push_answer([](ModalRun& r) {
        EXPECT_EQ(r.kind, ModalKind::FileDialog);
        EXPECT_EQ(r.caption, "Save game");
        EXPECT_EQ(r.dialog->filter, "Saved games|*.vhx|All files|*.*");
        // A bare name is completed from the dialog's fields: initial_dir in front and default_ext
        // behind, giving turn3.vhx in the test's directory. The file need not exist for saving.
        r.file = "turn3";
    });
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.file_name, (dir / "turn3.vhx").string());

    ui::OpenDialog open;
    open.initial_dir = dir.string();
    // This answer is already a full path and comes back unchanged.
    ui::test::push_answer([&](ModalRun& r) { r.file = (dir / "game1.vhx").string(); });
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.file_name, (dir / "game1.vhx").string());
    // An answer that names no file cancels the dialog: execute returns false and file_name keeps
    // the earlier choice.
    ui::test::push_answer([](ModalRun&) {});  // cancelled
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.file_name, (dir / "game1.vhx").string());
    EXPECT_EQ(fs::current_path(), cwd);
    fs::remove_all(dir);
}

TEST_F(DialogTest, FilterLinesShowEachPatternOnce) {
    ui::OpenDialog d;
    struct Case {
        const char* filter;
        std::vector<std::string> lines;
    };
    // A filter holds pairs of label and pattern split by "|". The pattern is added in brackets
    // unless the label already shows it, and "*.a;*.b" is shown as "*.a *.b".
    for (const Case& c : std::vector<Case>{
             {"Varnholt files (*.vhx)|*.vhx", {"Varnholt files (*.vhx)"}},
             {"VHX Scenario|*.sce", {"VHX Scenario (*.sce)"}},
             {"Saved games|*.vhx|All files|*.a;*.b", {"Saved games (*.vhx)", "All files (*.a *.b)"}},
         }) {
        d.filter = c.filter;
        EXPECT_EQ(d.filter_lines(), c.lines) << c.filter;
    }
}

TEST_F(DialogTest, OpenDialogAnsweredWithAMissingFileFailsTheTest) {
    std::vector<std::string> failures;
    auto saved = ui::test::failure_hook();
    // This hook records the message and returns, so execute carries on and reports false instead
    // of leaving by an exception.
    ui::test::set_failure_hook([&](const std::string& why) { failures.push_back(why); });
    ui::OpenDialog open;
    ui::test::push_answer([](ModalRun& r) { r.file = "/nonexistent/game.vhx"; });
    EXPECT_FALSE(open.execute());
    // The hook is put back before the assertions, since a failed ASSERT leaves the test at once.
    ui::test::set_failure_hook(saved);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("/nonexistent/game.vhx"), std::string::npos);
}

TEST_F(DialogTest, MessageBoxIsAModalRunWithItsTextAndCaption) {
    // An answer that does nothing still counts as one: the message box closes and the failure hook
    // is not called.
    ui::test::push_answer([](ModalRun&) {});
    ui::message_box("Germany declares war", "Politics");
    ASSERT_EQ(ui::test::modal_log().size(), 1u);
    EXPECT_EQ(ui::test::modal_log()[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(ui::test::modal_log()[0].text, "Germany declares war");
    EXPECT_EQ(ui::test::modal_log()[0].caption, "Politics");
}
