// The roads between game files and the game: the scenario loads cleanly,
// saves and loads give the game back, a save never destroys a good file, a
// bad file never throws the running game away, and the game log travels
// with every save.
#include "sequence/game_road.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "model/bases.h"
#include "model/effects.h"
#include "model/events.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/limits.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/unit_list.h"
#include "sequence/turns.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

int unit_count() {
    int n = 0;
    for (unit& u : units) (void)u, ++n;
    return n;
}

class GameRoad : public HeadlessRoadTest {};

TEST_F(GameRoad, ThePolandScenarioLoadsWithoutAMissingSectionOrAnUnreadableFile) {
    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(popups.shown, std::vector<std::string>{});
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

// Poland -> save 1 -> save 2. The lists keep the file's order, so every save
// holds Poland's sections as they are, and each save loaded and saved again
// is the same file.
TEST_F(GameRoad, SaveAndLoadGiveTheGameBackWithEverySectionTheGameReads) {
    std::vector<std::string> saves = save_rounds(scenario(), 2);
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_TRUE(saves[1] == saves[0]);

    sections original = split_sections(read_file(scenario()));
    sections second = split_sections(saves[1]);
    for (const std::string& keyword : read_keywords) {
        ASSERT_TRUE(original.count(keyword)) << keyword;
        ASSERT_TRUE(second.count(keyword)) << keyword << " was not saved";
        EXPECT_EQ(second[keyword], original[keyword]) << keyword;
        EXPECT_FALSE(second[keyword].empty()) << keyword;
    }
}

// Every section of the scenario travels with a save, also those the game does
// not read yet: Poland -> save 1 -> load -> save 2 holds each of them with the
// same lines (a list's records may come in the other order).
TEST_F(GameRoad, EverySectionOfTheScenarioTravelsWithASave) {
    std::vector<std::string> saves = save_rounds(scenario(), 2);
    sections original = split_sections(read_file(scenario()));
    auto sorted = [](std::vector<std::string> lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    for (const std::string& save : saves) {
        sections saved = split_sections(save);
        for (const std::string& keyword : all_keywords) {
            ASSERT_TRUE(original.count(keyword)) << keyword;
            ASSERT_TRUE(saved.count(keyword)) << keyword << " was not saved";
            EXPECT_EQ(sorted(saved[keyword]), sorted(original[keyword])) << keyword;
        }
    }
}

// The table of the roads: each owner once, the load steps in their order, the
// writers in the save order nations, bases, units, techs, effects, skills,
// events, general data, supply, combat tables, game menu, research, bombers,
// politics, hex map, and the lists the close road empties in the order bases,
// nations, units, techs, effects, events, skills; every keyword of a game file
// has its owner.
TEST(GameRoadTable, HoldsEveryOwnerInItsPlaces) {
    const std::vector<road_section>& road = road_sections();
    std::vector<std::string> loads, saves(16), closes(8);
    for (const road_section& row : road) {
        loads.push_back(row.owner);
        EXPECT_EQ(row.keywords.empty(), row.write == nullptr) << row.owner;
        if (row.write) {
            ASSERT_TRUE(row.save_order >= 1 && row.save_order <= 15) << row.owner;
            EXPECT_TRUE(saves[std::size_t(row.save_order)].empty()) << row.owner;
            saves[std::size_t(row.save_order)] = row.owner;
        }
        EXPECT_EQ(row.close_order > 0, row.clear != nullptr) << row.owner;
        if (row.clear) {
            ASSERT_TRUE(row.close_order >= 1 && row.close_order <= 7) << row.owner;
            EXPECT_TRUE(closes[std::size_t(row.close_order)].empty()) << row.owner;
            closes[std::size_t(row.close_order)] = row.owner;
        }
    }
    // clang-format off
    EXPECT_EQ(loads, (std::vector<std::string>{"game menu", "computer players", "nations", "hex map", "bases",
                                               "general data", "information panel", "map picture", "units",
                                               "unit counters", "minimap", "combat tables", "supply", "techs",
                                               "effects", "skills", "research", "events", "bombers", "politics",
                                               "window layout", "message colour"}));
    EXPECT_EQ(saves, (std::vector<std::string>{"", "nations", "bases", "units", "techs", "effects", "skills",
                                               "events", "general data", "supply", "combat tables", "game menu",
                                               "research", "bombers", "politics", "hex map"}));
    EXPECT_EQ(closes, (std::vector<std::string>{"", "bases", "nations", "units", "techs", "effects", "events",
                                                "skills"}));
    // clang-format on
    std::vector<std::string> owned = all_section_keywords(), expected = all_keywords;
    std::sort(owned.begin(), owned.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(owned, expected);
}

// A list cut short (a file that ends inside UNITS) loads what it holds and
// says so once.
TEST_F(GameRoad, AListCutShortLoadsWhatItHoldsAndSaysSo) {
    std::string text = read_file(scenario());
    std::size_t units_at = text.find("\r\nUNITS\r\n");
    ASSERT_NE(units_at, std::string::npos);
    // The unit section goes last, then the file ends after its tenth record.
    std::size_t end = text.find("ENDUNITS\r\n", units_at);
    std::string unit_section = text.substr(units_at, end - units_at);
    text.erase(units_at, end + 10 - units_at);
    std::size_t cut = 0;
    for (int line = 0; line < 12; ++line) cut = unit_section.find("\r\n", cut) + 2;
    text += unit_section.substr(0, cut);
    ASSERT_TRUE(start_game(dir.write("cut.sce", text)));
    EXPECT_EQ(unit_count(), 10);
    ASSERT_EQ(popups.shown.size(), 1u);
    // The note names the file's last line, the tenth record.
    const auto last_line = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(popups.shown[0], "Information: UNITS line " + std::to_string(last_line) +
                                   ": the list ends without its closing line ENDUNITS; the file may be cut short.");
}

TEST_F(GameRoad, ReadersRunInTheirOrderWithTheWindowStepsBetweenThem) {
    std::vector<std::string> steps;
    messages().set_list_colour(0x503eda);
    game_road_links links;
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
    links.draw_minimap = [&] {
        steps.push_back("minimap");
        EXPECT_FALSE(units.is_empty());
        EXPECT_EQ(techs.first(), nullptr);
    };
    links.arrange_windows = [&] {
        steps.push_back("arrange");
        EXPECT_NE(events.first(), nullptr);
        EXPECT_EQ(headless_message_window().list_colour(), 0x503edau);
    };
    links.enable_commands = [&] { steps.push_back("enable"); };
    links.update_map_caption = [&] { steps.push_back("caption"); };
    links.update_panel = [&] { steps.push_back("panel"); };
    links.refresh_unit_strips = [&] { steps.push_back("strips"); };
    links.disable_commands = [&] { steps.push_back("disable"); };
    links_of_game_road() = links;

    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(steps, (std::vector<std::string>{"disable", "setup", "redraw fresh", "minimap", "arrange", "enable",
                                               "caption", "panel", "strips"}));
    EXPECT_EQ(headless_message_window().list_colour(), 0x804818u);
}

TEST_F(GameRoad, ClosingEmptiesTheListsAndKeepsTheOptions) {
    ASSERT_TRUE(start_game(scenario()));
    options.set_select_assault(1);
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
    EXPECT_EQ(log_text(), "Creating game log file.\r\nClosing game log file.\r\n");
    EXPECT_FALSE(commands_enabled);
    EXPECT_EQ(options.select_assault(), 1);
}

TEST_F(GameRoad, AFileWithoutUnitsLoadsWithNoUnitsAndSaysSo) {
    std::string text = read_file(scenario());
    std::size_t from = text.find("\r\nUNITS\r\n"), to = text.find("ENDUNITS\r\n");
    ASSERT_NE(from, std::string::npos);
    text.erase(from, to + 10 - from);
    ASSERT_TRUE(start_game(dir.write("nounits.sce", text)));
    EXPECT_TRUE(units.is_empty());
    // The check's note comes first, then the reader's own word.
    EXPECT_EQ(popups.shown,
              (std::vector<std::string>{"Information: UNITS: the file holds no such section; the game has no units.",
                                        "UNITS not found!"}));
    EXPECT_TRUE(commands_enabled);
}

// The scenario with every city hex of its "HEXTERRAIN" grid made clear: only
// the bases can make them cities again.
std::string without_city_terrain(std::string text) {
    std::size_t at = text.find("\r\nHEXTERRAIN\r\n");
    if (at == std::string::npos) return text;
    at += 14;
    for (int row = 0; row < map_rows; ++row) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        for (std::size_t cell = at; cell + 3 <= end; cell += 3)
            if (text.compare(cell, 3, "  0") == 0) text.replace(cell, 3, "  1");
        at = end + 2;
    }
    return text;
}

// A base stands on a city hex, with the city's move cost and defence,
// whatever terrain the file gives its hex: the bases are read after the map.
TEST_F(GameRoad, EveryBaseStandsOnACityHexWhateverTheMapSectionGivesItsHex) {
    const std::string path = dir.write("nocities.sce", without_city_terrain(read_file(scenario())));
    ASSERT_TRUE(hex_grid.read_map(path));
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) ASSERT_NE(hex_grid.terrain(x, y), TERRAIN_CITY) << x << "," << y;

    ASSERT_TRUE(start_game(path));
    ASSERT_NE(first_base(), nullptr);
    for (const base& b : bases) {
        SCOPED_TRACE(b.name());
        EXPECT_EQ(hex_grid.terrain(b.x(), b.y()), TERRAIN_CITY);
        EXPECT_EQ(hex_grid.terrain_name(hex_grid.terrain(b.x(), b.y())), "CITY");
        if (!hex_grid.has_fort(b.x(), b.y())) {
            EXPECT_EQ(hex_grid.terrain_defense_mod(b.x(), b.y()), hex_grid.terrain_defence(TERRAIN_CITY));
        }
    }
}

// --- Bad files never cost the running game ---------------------------------

struct BadFile {
    const char* name;
    const char* text;  // null: no such file
    const char* message;
    friend void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }
};

class BadGameFile : public GameRoad, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadGameFile, IsReportedAndTheRunningGameGoesOn) {
    const BadFile& bad = GetParam();
    ASSERT_TRUE(start_game(scenario()));
    int before = unit_count();
    std::string path = bad.text ? dir.write(bad.name, bad.text) : dir.file(bad.name);
    popups.shown.clear();

    EXPECT_FALSE(load_saved_game(path));
    EXPECT_FALSE(start_game(path));
    std::string expected = std::string(bad.message[0] == '%' ? path + (bad.message + 2) : bad.message + path);
    EXPECT_EQ(popups.shown, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(messages().caption(), "Load Game");  // a title for the player
    EXPECT_EQ(unit_count(), before);
    EXPECT_TRUE(commands_enabled);
    EXPECT_TRUE(game_log.is_open());
    EXPECT_EQ(log_text().find("Closing"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadGameFile,
    ::testing::Values(BadFile{"missing.vhx", nullptr, "could not open "},
                      BadFile{"notes.vhx", "These are my notes.\n", "%s is not a game file"},
                      BadFile{"empty.vhx", "", "%s is empty: it holds no game"},
                      BadFile{"halfgame.vhx", "\r\nGDATA\r\n 1 4 1  3\r\n",
                              "%s holds no NATIONS section, which every game holds: it ends on line 3, after its GDATA "
                              "section, and may be cut short"}),
    [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

// --- Saving -------------------------------------------------------------------

TEST_F(GameRoad, ASaveThatCannotBeCreatedSaysSoAndChangesNothing) {
    ASSERT_TRUE(start_game(scenario()));
    std::string path = dir.file("no/such/folder/game.vhx");
    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"could not create " + path + ": its folder does not exist"});
    EXPECT_EQ(messages().caption(), "MainForm->save_to_file");
    EXPECT_EQ(game_name, scenario());
}

// A disk that fills up during the write: the good save stays as it was and
// no temporary file is left.
TEST_F(GameRoad, AFailedWriteLeavesTheEarlierSaveWhole) {
    ASSERT_TRUE(start_game(scenario()));
    std::string path = dir.file("game.vhx");
    ASSERT_TRUE(save_to_file(path));
    std::string good = read_file(path);
    ASSERT_GT(good.size(), 20000u);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved = save_to_file(path);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(popups.shown, std::vector<std::string>{"could not write " + path + ": the file would be larger than the system lets a file grow"});
    EXPECT_EQ(read_file(path), good);
    for (const auto& e : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_NE(e.path().filename().string().rfind(".save-", 0), 0u) << "a temporary was left";
}

// The sync of the save seen from the test: what the target held and how
// much the synced file held at that moment.
struct sync_watch {
    std::string target;
    int calls = 0;
    std::string target_then;
    long long synced_size = -1;
};
sync_watch watched;

int watching_sync(int fd) {
    ++watched.calls;
    watched.target_then = read_file(watched.target);
    struct stat st {};
    if (::fstat(fd, &st) == 0) watched.synced_size = st.st_size;
    return ::fsync(fd);
}

int failing_sync(int) {
    errno = EIO;
    return -1;
}

class DurableSave : public GameRoad {
protected:
    ~DurableSave() override { set_save_sync(nullptr); }
};

// The whole new save reaches the disk while the earlier one still stands in
// its place: a crash at any moment leaves one of the two whole.
TEST_F(DurableSave, TheNewSaveIsSyncedWholeBeforeItTakesTheEarlierOnesPlace) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.write("game.vhx", "the earlier save\r\n");
    watched = sync_watch{};
    watched.target = path;
    set_save_sync(watching_sync);
    ASSERT_TRUE(save_to_file(path));
    const std::string saved = read_file(path);
    EXPECT_EQ(watched.calls, 1);
    EXPECT_TRUE(watched.target_then == "the earlier save\r\n") << "the earlier save was replaced before the sync";
    EXPECT_EQ(watched.synced_size, static_cast<long long>(saved.size()));
    EXPECT_EQ(saved.substr(0, 9), "NATIONS\r\n");
}

TEST_F(DurableSave, AFailedSyncSaysSoAndLeavesTheEarlierSaveWhole) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.file("game.vhx");
    ASSERT_TRUE(save_to_file(path));
    const std::string good = read_file(path);
    game_name = "before";
    game_data.set_impulse(game_data.impulse() + 1);  // the new save differs

    set_save_sync(failing_sync);
    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"could not write " + path + ": the disk reported an error"});
    EXPECT_EQ(messages().caption(), "MainForm->save_to_file");
    EXPECT_TRUE(read_file(path) == good) << "the earlier save was replaced";
    for (const auto& e : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_NE(e.path().filename().string().rfind(".save-", 0), 0u) << "a temporary was left";
    EXPECT_EQ(game_name, "before");

    // The real sync back: the new save goes through.
    set_save_sync(nullptr);
    EXPECT_TRUE(save_to_file(path));
    EXPECT_TRUE(read_file(path) != good) << "the new save did not take the earlier one's place";
}

TEST_F(GameRoad, ASaveReplacesTheOldFileWholeAndNamesItInTheMenu) {
    ASSERT_TRUE(start_game(scenario()));
    std::string path = dir.write("game.vhx", std::string(300000, 'x'));
    ASSERT_TRUE(save_to_file(path));
    std::string text = read_file(path);
    EXPECT_EQ(text.find("xxxx"), std::string::npos);
    EXPECT_EQ(text.substr(0, 9), "NATIONS\r\n");
    EXPECT_EQ(game_name, "game.vhx");
}

TEST_F(GameRoad, TheAutomaticSaveGoesToTheSaveFolderWithoutALogCopy) {
    ASSERT_TRUE(start_game(scenario()));
    EXPECT_EQ(auto_save(3), dir.file("save/Imp3.vhx"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("save/Imp3.vhx")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("runtime/Imp3.log")));
    EXPECT_EQ(game_name, "Imp3.vhx");
}

// --- The commands and the game log --------------------------------------------

TEST_F(GameRoad, NewStartsTheScenarioBesideTheProgramWhateverTheCurrentFolder) {
    std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path("/");
    new_game();
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(units.is_empty());
    EXPECT_EQ(game_name, scenario());
    EXPECT_EQ(log_text(), "Creating game log file.\r\n");
}

TEST_F(GameRoad, ASavedGameWithoutItsLogCopyStartsAnEmptyLog) {
    new_game();
    ASSERT_TRUE(save_to_file(save_folder() + "nolog.vhx"));
    ASSERT_TRUE(load_saved_game(dir.file("save/nolog.vhx")));
    EXPECT_EQ(log_text(), "Reopened game log file.\r\n");
}

// The cumulative copy of the computer-opponent log holds one game: a game
// started or loaded begins it empty; closing the game keeps it to be read.
TEST_F(GameRoad, TheComputerLogsCumulativeCopyBeginsWithEachGame) {
    const std::string copy = dir.file("runtime/ai_log_all.log");
    for (bool load : {false, true}) {
        SCOPED_TRACE(load ? "load" : "new");
        new_game();
        ASSERT_TRUE(save_to_file(save_folder() + "g.vhx"));
        ASSERT_TRUE(ai_log.open_new(ai_log_name));
        ai_log.write("an impulse of the last game\n");
        ai_log.close();
        ASSERT_EQ(read_file(copy), "an impulse of the last game\r\n");
        if (load)
            ASSERT_TRUE(load_saved_game(dir.file("save/g.vhx")));
        else
            new_game();
        EXPECT_EQ(read_file(copy), "");
        ASSERT_TRUE(ai_log.open_new(ai_log_name));
        ai_log.write("first impulse\n");
        ai_log.close();
        close_game();
        EXPECT_EQ(read_file(copy), "first impulse\r\n");
    }
}

TEST_F(GameRoad, SavesOfOneNameInTwoFoldersShareTheLaterLogCopy) {
    new_game();
    messages().add_line("first");
    save_to_file(dir.file("a.vhx"));
    save_game_log(dir.file("a.vhx"));
    messages().add_line("second");
    std::filesystem::create_directories(dir.file("other"));
    save_to_file(dir.file("other/a.vhx"));
    save_game_log(dir.file("other/a.vhx"));
    EXPECT_NE(read_file(dir.file("runtime/a.log")).find("second"), std::string::npos);
}

TEST_F(GameRoad, ALogLineLongerThanAGameFileLineIsCopiedWhole) {
    new_game();
    std::string long_line(250, 'L');
    messages().add_line(long_line);
    save_game_log(dir.file("long.vhx"));
    EXPECT_NE(read_file(dir.file("runtime/long.log")).find(long_line + "\r\n"), std::string::npos);
}

TEST(LogCopyName, IsTheSavedNameWithoutFolderAndExtension) {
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
    EXPECT_TRUE(copy_text_file(a, dir.file("./a.log")));
    EXPECT_EQ(dir.read("a.log"), "one\r\ntwo\r\n");
    EXPECT_TRUE(copy_text_file(dir.file("none.log"), dir.file("b.log")));
    EXPECT_EQ(dir.read("b.log"), "");
}

// --- Damaged files: refused with the reason, or read on and said -------------

namespace damaged {

std::string cut_at(const std::string& t, std::size_t at) { return t.substr(0, at); }
std::size_t line_start(const std::string& t, const std::string& keyword) {
    const std::size_t at = t.find("\r\n" + keyword + "\r\n");
    return at == std::string::npos ? std::string::npos : at + 2;
}
// The text without the keyword's line.
std::string without(const std::string& t, const std::string& keyword) {
    const std::size_t at = line_start(t, keyword);
    return t.substr(0, at) + t.substr(at + keyword.size() + 2);
}
// The line after the keyword's line replaced.
std::string replaced_after(const std::string& t, const std::string& keyword, const std::string& line) {
    const std::size_t from = line_start(t, keyword) + keyword.size() + 2;
    return t.substr(0, from) + line + t.substr(t.find("\r\n", from));
}
// A line put after the keyword's line.
std::string inserted_after(const std::string& t, const std::string& keyword, const std::string& line) {
    const std::size_t from = line_start(t, keyword) + keyword.size() + 2;
    return t.substr(0, from) + line + "\r\n" + t.substr(from);
}
std::string units_twice(const std::string& t) {
    const std::size_t from = line_start(t, "UNITS") + 7, end = line_start(t, "ENDUNITS");
    return t.substr(0, end) + t.substr(from, end - from) + t.substr(end);
}

}  // namespace damaged

struct DamagedFile {
    const char* name;
    bool of_a_save;  // else of the scenario
    std::string (*damage)(const std::string&);
    // Refused: what follows "<file> is damaged: " (its start). Read on: the
    // start of the first "Information:" line.
    bool refused;
    const char* said;
    friend void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }
};

class DamagedGameFile : public GameRoad, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedGameFile, IsRefusedWithItsReasonOrReadOnAndSaid) {
    const DamagedFile& c = GetParam();
    ASSERT_TRUE(start_game(scenario()));
    const std::string save = dir.file("sound.vhx");
    ASSERT_TRUE(save_to_file(save));
    const std::string text = read_file(c.of_a_save ? save : scenario());
    const std::string path = dir.write(std::string(c.name) + (c.of_a_save ? ".vhx" : ".sce"), c.damage(text));
    const int before = unit_count();
    popups.shown.clear();
    messages().clear_lines();

    const bool loaded = c.of_a_save ? load_saved_game(path) : start_game(path);
    ASSERT_FALSE(popups.shown.empty()) << "taken in silence";
    if (c.refused) {
        EXPECT_FALSE(loaded);
        const std::string reason = path + " is damaged: " + c.said;
        EXPECT_EQ(popups.shown[0].substr(0, reason.size()), reason);
        EXPECT_EQ(popups.shown.size(), 1u);
        EXPECT_EQ(messages().caption(), "Load Game");
        EXPECT_EQ(unit_count(), before);  // the running game goes on
        EXPECT_TRUE(game_log.is_open());
        EXPECT_EQ(log_text().find("Closing game log"), std::string::npos) << log_text();
    } else {
        EXPECT_TRUE(loaded);
        // Later readers empty the message window: the last line of each
        // window shown is kept.
        EXPECT_EQ(popups.shown[0].substr(0, std::string(c.said).size()), c.said) << popups.shown[0];
        // What was loaded is played on: two impulses of the computer on
        // both sides, no loop stopped by its cap.
        options.set_axis_computer(true);
        options.set_allied_computer(true);
        options.set_russia_computer(true);
        const int caps = tripped_loop_caps();
        for (int impulse = 0; impulse < 2; ++impulse) {
            ASSERT_TRUE(end_of_impulse_checks());
            if (end_one_impulse()) break;
        }
        EXPECT_EQ(tripped_loop_caps(), caps) << last_tripped_loop();
    }
}

std::string cut_at_90(const std::string& t) { return damaged::cut_at(t, t.size() * 9 / 10); }
std::string nuls_in_the_middle(const std::string& t) {
    return t.substr(0, t.size() / 2) + std::string(4096, '\0') + t.substr(t.size() / 2);
}
std::string huge_gdata(const std::string& t) {
    return damaged::replaced_after(t, "GDATA", " 99999 99999 99999 99999 99999 99999 99999 99999 99999 99999 99999");
}
std::string gdata_of_three(const std::string& t) {
    const std::size_t from = damaged::line_start(t, "GDATA") + 7;
    return damaged::replaced_after(t, "GDATA", t.substr(from, 6));
}
std::string no_terrain_grid(const std::string& t) { return damaged::without(t, "HEXTERRAIN"); }
std::string garbage_base(const std::string& t) { return damaged::inserted_after(t, "BASES", "}{ garbage"); }
std::string huge_line(const std::string& t) { return damaged::inserted_after(t, "BASES", std::string(100000, 'x')); }
std::string no_endtechs(const std::string& t) { return damaged::without(t, "ENDTECHS"); }
std::string garbage_unit(const std::string& t) { return damaged::inserted_after(t, "UNITS", "}{ garbage, no unit"); }
std::string emptied_techs(const std::string& t) {
    return t.substr(0, damaged::line_start(t, "TECHS") + 7) + t.substr(damaged::line_start(t, "ENDTECHS"));
}
std::string no_combat_results(const std::string& t) { return damaged::without(t, "COMBATDATA"); }
std::string no_game_menu(const std::string& t) { return damaged::without(t, "OPTIONS"); }
std::string effect_of_a_million_percent(const std::string& t) {
    return damaged::inserted_after(t, "EFFECTS", " 1  2  0 30   0  0 13  2  0 1000000");
}
// The Axis backs Finland in Bessarabia, a conflict of Russia and Rumania.
std::string conflict_choice_of_no_conflict(const std::string& t) {
    const std::size_t from = damaged::line_start(t, "POLITICS") + 10;
    return t.substr(0, from + 48) + "  7" + t.substr(from + 51);
}

std::string two_empty_unit_lines(const std::string& t) {
    return damaged::inserted_after(damaged::inserted_after(t, "UNITS", ""), "UNITS", "");
}
std::string no_owners_grid(const std::string& t) { return damaged::without(t, "HEXOWNER"); }
// The first unit ON MAP of a land type moved to the hex 0,0, open sea.
std::string a_land_unit_on_the_sea(const std::string& t) {
    std::size_t at = damaged::line_start(t, "UNITS") + 7;
    while (at < t.size()) {
        const std::size_t end = t.find("\r\n", at);
        std::istringstream fields(t.substr(at + 12, end - at - 12));
        std::vector<int> v;
        for (int f = 0; v.size() < 18 && fields >> f;) v.push_back(f);
        if (v.size() == 18 && v[11] == 0 && v[1] <= 7) {
            v[12] = v[13] = 0;
            std::string line = t.substr(at, 12);
            for (int f : v) line += " " + std::to_string(f);
            return t.substr(0, at) + line + t.substr(end);
        }
        at = end + 2;
    }
    return t;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedGameFile,
    ::testing::Values(
        DamagedFile{"CutAt90Percent", true, cut_at_90, true, ""},
        DamagedFile{"TwoEmptyUnitLines", true, two_empty_unit_lines, false, "Information: UNITS line "},
        DamagedFile{"NoOwnersGrid", true, no_owners_grid, false, "Information: HEXOWNER: the file holds no such section"},
        DamagedFile{"ALandUnitOnTheSea", true, a_land_unit_on_the_sea, false, "Information: UNITS line "},
        DamagedFile{"UnitsWrittenTwice", true, damaged::units_twice, true, "UNITS: lines "},
        DamagedFile{"HugeNumbersInGdata", true, huge_gdata, true, "GDATA line "},
        DamagedFile{"GdataOfThreeNumbers", true, gdata_of_three, false, "Information: GDATA: line "},
        DamagedFile{"NulsInTheMiddle", true, nuls_in_the_middle, true, "line "},
        DamagedFile{"NoTerrainGrid", false, no_terrain_grid, false, "Information: HEXTERRAIN: the file holds no such section"},
        DamagedFile{"AGarbageBase", false, garbage_base, false, "Information: BASES"},
        DamagedFile{"AGarbageUnit", false, garbage_unit, false, "Information: UNITS"},
        DamagedFile{"AHugeLine", false, huge_line, true, "BASES line "},
        DamagedFile{"NoClosingLineOfTechs", false, no_endtechs, true, "TECHS (line "},
        DamagedFile{"EmptiedTechs", true, emptied_techs, false, "Information: TECHS: the list holds no record"},
        DamagedFile{"NoCombatResults", true, no_combat_results, false, "Information: COMBATDATA: the file holds no such section"},
        DamagedFile{"NoGameMenu", true, no_game_menu, false, "Information: OPTIONS: the file holds no such section"},
        DamagedFile{"AnEffectOfAMillionPercent", true, effect_of_a_million_percent, true, "EFFECTS line "},
        DamagedFile{"AConflictChoiceOfNoConflict", true, conflict_choice_of_no_conflict, true,
                    "POLITICS line "}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A file without the owners' grid leaves every owner as it was before the
// load, and says so first.
TEST_F(GameRoad, AFileWithoutTheOwnersGridKeepsTheOwnersOfTheGameBefore) {
    ASSERT_TRUE(start_game(scenario()));
    hex_grid.set_owner(20, 20, FRANCE);
    const std::string path = dir.write("noowners.sce", damaged::without(read_file(scenario()), "HEXOWNER"));
    popups.shown.clear();
    ASSERT_TRUE(start_game(path));
    EXPECT_EQ(hex_grid.owner(20, 20), FRANCE);
    ASSERT_FALSE(popups.shown.empty());
    EXPECT_EQ(popups.shown[0],
              "Information: HEXOWNER: the file holds no such section; every hex keeps the owner it "
              "had.");
}

// A scenario whose developments raise the APs, the efficiency, the full and
// current strength and the cost of every unit by far more than any game,
// and the ROCKETS and AA-Radar levels of both sides: researched again and
// again and played on by the computer, its save holds every value at its
// ceiling and loads again without a refusal.
TEST_F(GameRoad, AGamePlayedOnAfterHugeEffectsSavesWhatLoadsAgain) {
    constexpr int effect_id = 77;
    std::string text = read_file(scenario());
    for (int side : {0, 1}) {
        for (int kind = 1; kind <= 5; ++kind)
            for (int domain : {0, 1, 2})
                text = damaged::inserted_after(
                    text, "EFFECTS",
                    gamefile::format("%2i %2i %2i 30 999 %2i 13  2  1  0", effect_id, kind, side, domain));
        for (int level : {EFFECT_ROCKETS, EFFECT_AA_RADAR})
            text = damaged::inserted_after(
                text, "EFFECTS", gamefile::format("%2i %2i %2i 30 999  0 13  2  1  0", effect_id, level, side));
    }
    ASSERT_TRUE(start_game(dir.write("huge-effects.sce", text)));
    for (int research = 0; research < 20; ++research) effects.apply(effect_id);
    for (const unit& u : units) {
        ASSERT_LE(u.ap_max(), ap_max_ceiling) << u.name();
        ASSERT_LE(u.full_strength_tenths(), strength_ceiling_tenths) << u.name();
    }
    EXPECT_EQ(game_data.rockets_level(general_data::allied_side), side_level_ceiling);
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    for (int impulse = 0; impulse < 2; ++impulse) {
        ASSERT_TRUE(end_of_impulse_checks());
        if (end_one_impulse()) break;
        effects.apply(effect_id);
    }
    const std::string save = dir.file("huge-effects.vhx");
    ASSERT_TRUE(save_to_file(save));
    std::string reason;
    EXPECT_TRUE(check_game_file(save, reason)) << reason;
    popups.shown.clear();
    EXPECT_TRUE(load_saved_game(save));
    EXPECT_EQ(popups.shown, std::vector<std::string>{});
}

// Every file the game writes loads without a word: the scenario's first
// save, and a save of that.
TEST_F(GameRoad, TheSavesTheGameWritesLoadWithoutAMessage) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string first = dir.file("first.vhx"), second = dir.file("second.vhx");
    ASSERT_TRUE(save_to_file(first));
    messages().clear_lines();
    ASSERT_TRUE(load_saved_game(first));
    ASSERT_TRUE(save_to_file(second));
    ASSERT_TRUE(load_saved_game(second));
    ASSERT_TRUE(load_saved_game(second));
    EXPECT_EQ(popups.shown, std::vector<std::string>{});
    for (const std::string& line : popup_lines()) EXPECT_EQ(line.rfind("Information: ", 0), std::string::npos) << line;
}

}  // namespace
