// The roads between game files and the game: the scenario loads cleanly,
// saves and loads give the game back, a save never destroys a good file, a
// bad file never throws the running game away, and the game log travels
// with every save.
#include "play/GameFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_road_fixture.h"
#include "model/bases.h"
#include "model/effects.h"
#include "model/events.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/unit_list.h"
#include "play/Menu.h"

using namespace road_test;

namespace {

// Runs the start, save, load and close roads on the Poland scenario or on files written to a
// scratch folder, then reads the global state they leave: the unit, base, nation, tech, effect and
// event lists, the popup, the game menu and the log. Most tests first start a game, then change
// one thing, such as a damaged file, a replaced link or a queued dialog answer, and check both
// what changed and what had to stay. Messages gather in popups.shown, so a test that compares the
// whole list counts every message since the last clear().
int unit_count() {
    int n = 0;
    // The list is counted by walking it; the cast to void only keeps the unused loop variable from
    // raising a warning.
    for (unit& u : units) (void)u, ++n;
    return n;
}

class GameRoad : public GameRoadTest {};

TEST_F(GameRoad, ThePolandScenarioLoadsWithoutAMissingSectionOrAnUnreadableFile) {
    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(popups.shown, std::vector<std::string>{});
    // The popup's own lines are searched as well as popups.shown, so a complaint that was only
    // added to the list still fails the test.
    for (const std::string& line : popup_lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("could not open"), std::string::npos) << line;
    }
    EXPECT_NE(first_nation(), nullptr);
    EXPECT_NE(first_base(), nullptr);
    EXPECT_GT(unit_count(), 100);
    EXPECT_NE(techs.first(), nullptr);
    EXPECT_NE(effects.first(), nullptr);
    EXPECT_NE(events.first(), nullptr);
    EXPECT_TRUE(game_data.is_jul_aug_1939());
}

// Poland -> save 1 -> save 2 -> save 3. Each load and save reverses the
// lists, so save 2 holds Poland's order and save 3 is save 1 again.
TEST_F(GameRoad, SaveAndLoadGiveTheGameBackWithEverySectionTheGameReads) {
    std::vector<std::string> saves = save_rounds(scenario(), 3);
    EXPECT_TRUE(popups.shown.empty());
    // Two reversals cancel out: a list A B C in the scenario is C B A in the first save, A B C in
    // the second and C B A again in the third.
    EXPECT_EQ(saves[2], saves[0]);

    sections original = split_sections(read_file(scenario()));
    sections first = split_sections(saves[0]);
    sections second = split_sections(saves[1]);
    // This compares every section the saves hold, while the loop below compares with the scenario
    // only the sections named in read_keywords.
    EXPECT_EQ(second, reversed_lists(first));
    for (const std::string& keyword : read_keywords) {
        // Both sections must be known to exist before operator[] is used, because it would create
        // an empty entry for a missing keyword and two missing sections would then compare equal.
        ASSERT_TRUE(original.count(keyword)) << keyword;
        ASSERT_TRUE(second.count(keyword)) << keyword << " was not saved";
        EXPECT_EQ(second[keyword], original[keyword]) << keyword;
        // Equality alone would also hold for two empty sections, so the section must have content
        // too.
        EXPECT_FALSE(second[keyword].empty()) << keyword;
    }
}

TEST_F(GameRoad, ReadersRunInTheirOrderWithTheWindowStepsBetweenThem) {
    std::vector<std::string> steps;
    // A marker colour set before the start. It must still be there when arrange_windows runs and
    // be replaced by the time start_game returns, which places the colour change after that step.
    popup().set_list_colour(0x503eda);
    game_road_links links;
    // Each link records its name and checks which lists are filled at that moment. The recorded
    // names give the order of the window steps, and the checks show which readers ran between
    // them.
    links.panel_setup = [&] {
        steps.push_back("setup");
        EXPECT_NE(first_nation(), nullptr);        // nations before
        EXPECT_NE(first_base(), nullptr);          // bases before
        EXPECT_TRUE(game_data.is_jul_aug_1939());  // general data before
        EXPECT_TRUE(units.is_empty());
    };
    links.redraw_map = [&](bool keep) {
        steps.push_back(keep ? "redraw kept" : "redraw fresh");
        EXPECT_NE(first_nation(), nullptr);
        EXPECT_TRUE(units.is_empty());
    };
    // Units were still empty at the redraw and are filled here, while techs are not, so the units
    // are read between these two steps and the techs after the minimap.
    links.draw_minimap = [&] {
        steps.push_back("minimap");
        EXPECT_FALSE(units.is_empty());
        EXPECT_EQ(techs.first(), nullptr);
    };
    links.arrange_windows = [&] {
        steps.push_back("arrange");
        EXPECT_NE(events.first(), nullptr);
        EXPECT_EQ(popup().PopUpListBox.color(), 0x503edau);
    };
    links.enable_commands = [&] { steps.push_back("enable"); };
    links.update_map_caption = [&] { steps.push_back("caption"); };
    links.update_panel = [&] { steps.push_back("panel"); };
    links.refresh_unit_strips = [&] { steps.push_back("strips"); };
    links.disable_commands = [&] { steps.push_back("disable"); };
    set_game_road_links(links);

    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(steps, (std::vector<std::string>{"disable", "setup", "redraw fresh", "minimap", "arrange", "enable",
                                               "caption", "panel", "strips"}));
    EXPECT_EQ(popup().PopUpListBox.color(), 0x804818u);
}

TEST_F(GameRoad, ClosingEmptiesTheListsAndKeepsTheOptions) {
    ASSERT_TRUE(start_game(scenario()));
    // An option changed from the running game; it belongs to the player and not to the game, so it
    // must still be 1 after the close.
    game_menu().set_select_assault(1);
    // A planted file stands in for the strategic map picture, to show that closing deletes it.
    dir.write("runtime/stratmap.bmp", "picture");

    close_game();
    EXPECT_EQ(first_base(), nullptr);
    EXPECT_EQ(first_nation(), nullptr);
    EXPECT_TRUE(units.is_empty());
    EXPECT_EQ(techs.first(), nullptr);
    EXPECT_EQ(effects.first(), nullptr);
    EXPECT_EQ(events.first(), nullptr);
    EXPECT_EQ(skills.slot(0).kind, NO_SKILL);
    EXPECT_FALSE(std::filesystem::exists(dir.file("runtime/stratmap.bmp")));
    EXPECT_FALSE(game_log.is_open());
    // The exact text also shows that starting and closing write no other line to the log.
    EXPECT_EQ(log_text(), "Creating game log file.\r\nClosing game log file.\r\n");
    EXPECT_FALSE(game_menu().SaveBtn.enabled());
    EXPECT_EQ(game_menu().select_assault(), 1);
}

TEST_F(GameRoad, AFileWithoutUnitsLoadsWithNoUnitsAndSaysSo) {
    std::string text = read_file(scenario());
    // The line break in front of UNITS keeps the search from matching the tail of ENDUNITS.
    std::size_t from = text.find("\r\nUNITS\r\n"), to = text.find("ENDUNITS\r\n");
    ASSERT_NE(from, std::string::npos);
    // The 10 is the length of ENDUNITS with its line break, so the cut takes the whole section
    // with both of its marker lines.
    text.erase(from, to + 10 - from);
    ASSERT_TRUE(start_game(dir.write("nounits.sce", text)));
    EXPECT_TRUE(units.is_empty());
    // A missing section is reported but does not refuse the file: start_game still returned true,
    // and saving is enabled.
    EXPECT_EQ(popups.shown, std::vector<std::string>{"UNITS not found!"});
    EXPECT_TRUE(game_menu().SaveBtn.enabled());
}

// --- Bad files never cost the running game ---------------------------------

struct BadFile {
    // The part before the dot also becomes the name of the test case.
    const char* name;
    const char* text;  // null: no such file
    // Either a beginning to which the path is added, or a text starting with %s, where the path
    // takes the place of those two characters.
    const char* message;
};

class BadGameFile : public GameRoad, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadGameFile, IsReportedAndTheRunningGameGoesOn) {
    const BadFile& bad = GetParam();
    ASSERT_TRUE(start_game(scenario()));
    int before = unit_count();
    // With a null text nothing is written, so the path names a file that does not exist.
    std::string path = bad.text ? dir.write(bad.name, bad.text) : dir.file(bad.name);
    // Messages from the good start must not count among the two expected below.
    popups.shown.clear();

    // Both roads get the same bad file in turn and each must refuse it with one message, which is
    // why the expected text appears twice.
    EXPECT_FALSE(load_saved_game(path));
    EXPECT_FALSE(start_game(path));
    // Adding 2 skips the %s: for notes.vhx the result is the path followed by " is not a game
    // file".
    std::string expected = std::string(bad.message[0] == '%' ? path + (bad.message + 2) : bad.message + path);
    EXPECT_EQ(popups.shown, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(popup().caption(), "Load Game");  // a title for the player
    EXPECT_EQ(unit_count(), before);
    EXPECT_TRUE(game_menu().SaveBtn.enabled());
    EXPECT_TRUE(game_log.is_open());
    // A closing line in the log would mean that the running game had been closed before the file
    // was found to be bad.
    EXPECT_EQ(log_text().find("Closing"), std::string::npos);
}

// The last argument cuts each file name at its dot, since GoogleTest allows no dots in test names:
// missing.vhx gives "missing".
INSTANTIATE_TEST_SUITE_P(
    Files, BadGameFile,
    ::testing::Values(BadFile{"missing.vhx", nullptr, "could not open "},
                      BadFile{"notes.vhx", "These are my notes.\n", "%s is not a game file"},
                      BadFile{"empty.vhx", "", "%s is not a game file"},
                      BadFile{"halfgame.vhx", "\r\nGDATA\r\n 1 4 1  3\r\n", "%s is not a game file"}),
    [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

// --- Saving -------------------------------------------------------------------

TEST_F(GameRoad, ASaveThatCannotBeCreatedSaysSoAndChangesNothing) {
    ASSERT_TRUE(start_game(scenario()));
    // The parent folders do not exist, so the file cannot be created at all.
    std::string path = dir.file("no/such/folder/game.vhx");
    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"could not create " + path});
    EXPECT_EQ(popup().caption(), "MainForm->save_to_file");
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), scenario());
}

// A disk that fills up during the write: the good save stays as it was and
// no temporary file is left.
TEST_F(GameRoad, AFailedWriteLeavesTheEarlierSaveWhole) {
    ASSERT_TRUE(start_game(scenario()));
    std::string path = dir.file("game.vhx");
    ASSERT_TRUE(save_to_file(path));
    std::string good = read_file(path);
    // The save must be well over the 10000 bytes allowed below, or the second save would fit and
    // nothing would fail.
    ASSERT_GT(good.size(), 20000u);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the save can report.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that no other output of the test run meets the small limit.
    bool saved = save_to_file(path);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(popups.shown, std::vector<std::string>{"could not write " + path});
    EXPECT_EQ(read_file(path), good);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(GameRoad, ASaveReplacesTheOldFileWholeAndNamesItInTheMenu) {
    ASSERT_TRUE(start_game(scenario()));
    // The old content is a long run of one letter, so any part of it left in the new save is found
    // by the search for "xxxx".
    std::string path = dir.write("game.vhx", std::string(300000, 'x'));
    ASSERT_TRUE(save_to_file(path));
    std::string text = read_file(path);
    EXPECT_EQ(text.find("xxxx"), std::string::npos);
    EXPECT_EQ(text.substr(0, 9), "NATIONS\r\n");
    // A saved game is named without its folder, while a started scenario is named by its whole
    // path.
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), "game.vhx");
}

TEST_F(GameRoad, TheAutomaticSaveGoesToTheSaveFolderWithoutALogCopy) {
    ASSERT_TRUE(start_game(scenario()));
    // The impulse number becomes part of the file name: 3 gives Imp3.vhx.
    EXPECT_EQ(auto_save(3), dir.file("save/Imp3.vhx"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("save/Imp3.vhx")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("runtime/Imp3.log")));
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), "Imp3.vhx");
}

// --- The commands and the game log --------------------------------------------

TEST_F(GameRoad, NewStartsTheScenarioBesideTheProgramWhateverTheCurrentFolder) {
    std::filesystem::path cwd = std::filesystem::current_path();
    // From the root folder a path relative to the current folder would miss the scenario. The old
    // folder is put back before the checks, so a failing check cannot leave the later tests in the
    // wrong place.
    std::filesystem::current_path("/");
    new_game();
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(units.is_empty());
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), scenario());
    EXPECT_EQ(log_text(), "Creating game log file.\r\n");
}

TEST_F(GameRoad, TheGameLogTravelsWithASavedGame) {
    new_game();
    popup().add_line("Warsaw holds.");
    std::string saved = dir.file("save/game1.vhx");
    // The answer is queued first, because save_game asks for the file name while it runs.
    answer_dialog(saved);
    save_game();
    EXPECT_EQ(dialog_title, "Save VHX file");
    EXPECT_EQ(dialog_filter, "Varnholt Files (*.vhx)|*.vhx");
    EXPECT_EQ(dialog_ext, "vhx");
    EXPECT_EQ(dialog_folder, dir.file("save/"));
    std::string copy = read_file(dir.file("runtime/game1.log"));
    EXPECT_EQ(copy.substr(0, 25), "Creating game log file.\r\n");
    EXPECT_NE(copy.find("Imp1:Warsaw holds.\r\n"), std::string::npos);
    // The saving notice is the last line of the copy, so it has to be written to the log before
    // the log is copied.
    EXPECT_TRUE(copy.ends_with("Saving game log file.\r\n"));
    EXPECT_TRUE(game_log.is_open());

    // This line is in the running log but not in the copy, so it must be gone after the load: the
    // log becomes the copy plus the reopening line.
    popup().add_line("Line after the save.");
    answer_dialog(saved);
    load_game();
    EXPECT_EQ(dialog_title, "Varnholt Game Files");
    EXPECT_EQ(dialog_filter, "Varnholt files (*.vhx)|*.vhx");
    EXPECT_TRUE(dialog_must_exist);
    EXPECT_EQ(dialog_folder, dir.file("save/"));
    EXPECT_EQ(log_text(), copy + "Reopened game log file.\r\n");
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), "game1.vhx");
    EXPECT_FALSE(units.is_empty());
}

TEST_F(GameRoad, ASavedGameWithoutItsLogCopyStartsAnEmptyLog) {
    new_game();
    // save_to_file writes only the game; the log copy is made by save_game_log, which is not
    // called here. The creation line written by new_game must be gone after the load as well.
    ASSERT_TRUE(save_to_file(save_folder() + "nolog.vhx"));
    ASSERT_TRUE(load_saved_game(dir.file("save/nolog.vhx")));
    EXPECT_EQ(log_text(), "Reopened game log file.\r\n");
}

TEST_F(GameRoad, SavesOfOneNameInTwoFoldersShareTheLaterLogCopy) {
    new_game();
    popup().add_line("first");
    save_to_file(dir.file("a.vhx"));
    // The copy is named after the file without its folder, so both saves use runtime/a.log and the
    // second call replaces what the first one wrote.
    save_game_log(dir.file("a.vhx"));
    popup().add_line("second");
    std::filesystem::create_directories(dir.file("other"));
    save_to_file(dir.file("other/a.vhx"));
    save_game_log(dir.file("other/a.vhx"));
    EXPECT_NE(read_file(dir.file("runtime/a.log")).find("second"), std::string::npos);
}

TEST_F(GameRoad, ALogLineLongerThanAGameFileLineIsCopiedWhole) {
    new_game();
    std::string long_line(250, 'L');
    popup().add_line(long_line);
    save_game_log(dir.file("long.vhx"));
    EXPECT_NE(read_file(dir.file("runtime/long.log")).find(long_line + "\r\n"), std::string::npos);
}

TEST_F(GameRoad, CancelledDialogsChangeNothing) {
    new_game();
    std::string log = log_text();
    answer_dialog("");
    load_game();
    answer_dialog("");
    save_game();
    EXPECT_FALSE(units.is_empty());
    EXPECT_EQ(log_text(), log);
    // is_empty throws for a missing folder, so this also needs the save folder to exist although
    // nothing was saved in it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("save")));
    EXPECT_EQ(game_menu().ScenarioLbl.caption(), scenario());
}

TEST(LogCopyName, IsTheSavedNameWithoutFolderAndExtension) {
    // log_name_for_save is given no program folder, so the scratch folder has to be in place
    // before the calls for the results to lie inside it.
    test_files::ScratchDir dir;
    EXPECT_EQ(log_name_for_save("/x/save/game1.vhx"), dir.file("runtime/game1.log"));
    EXPECT_EQ(log_name_for_save("game1"), dir.file("runtime/game1.log"));
    EXPECT_EQ(log_name_for_save("a.vhx"), dir.file("runtime/a.log"));
}

TEST(CopyTextFile, CopiesBytesAndLeavesTheSameFileAlone) {
    test_files::ScratchDir dir;
    std::string a = dir.write("a.log", "one\r\ntwo\r\n");
    EXPECT_TRUE(copy_text_file(a, dir.file("b.log")));
    EXPECT_EQ(dir.read("b.log"), "one\r\ntwo\r\n");
    // The target is the source spelled differently, so comparing the two path texts would not
    // notice it. Opening it for writing would empty the file before it was read.
    EXPECT_TRUE(copy_text_file(a, dir.file("./a.log")));
    EXPECT_EQ(dir.read("a.log"), "one\r\ntwo\r\n");
    // A missing source counts as success and leaves an empty target; b.log still held two lines
    // before this call.
    EXPECT_TRUE(copy_text_file(dir.file("none.log"), dir.file("b.log")));
    EXPECT_EQ(dir.read("b.log"), "");
}

}  // namespace
