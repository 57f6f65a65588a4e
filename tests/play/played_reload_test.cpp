// A game played on offers what its save offers once loaded, and "New (Poland)"
// after a played game offers what it offers in a fresh program: the orders of
// every unit of the side to move, the attacks on every enemy unit, "New",
// "Amph" and "Evac" on every hex with the units the placement lists, and the
// reminder of the units waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/hexmap.h"
#include "model/general_data.h"
#include "play/MainForm.h"
#include "play/results.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/play/answers.h"
#include "tests/play/offers.h"
#include "tests/play/poland_fixture.h"
#include "model/dice.h"

namespace {

using map_test::NewPoland;
using play_test::differences;
using play_test::offered_commands;
using play_test::offers;

void set_computer_players(bool on) {
    options.set_axis_computer(on);
    options.set_allied_computer(on);
    options.set_russia_computer(on);
}

// The results window is closed, each attacker confirmed, every other window
// played on.
void play_on(ui::test::ModalRun& run) {
    if (run.form_name == "ResultsForm")
        ResultsForm->CloseBtn.click();
    else if (run.form_name == "AssSelectForm")
        run.result = ui::ModalResult::Yes;
    else
        play_test::play_on(run);
}

struct PlayedGame {
    const char* name;
    const char* start;  // a save of tests/ to start from; empty: "New (Poland)"
    int impulses;       // played by the computer on both sides
    unsigned seed;
};

void PrintTo(const PlayedGame& g, std::ostream* os) { *os << g.name; }

class PlayedAndReloaded : public NewPoland, public ::testing::WithParamInterface<PlayedGame> {
protected:
    void TearDown() override {
        ui::test::clear_modal_handler();
        set_computer_players(false);
        NewPoland::TearDown();
    }
    // Loads the save through the load road from the program's save folder.
    void load(const std::string& path) {
        ASSERT_TRUE(load_saved_game(path)) << path;
        process_pending();
    }
};

// The computer plays both sides for some impulses; then the sides are handed
// to the players and what the rules offer is read, saved, loaded back into the
// same program and read again. "New (Poland)" then offers what it offered at
// the start of the program.
TEST_P(PlayedAndReloaded, OffersTheSameAfterASaveAndALoadAndNewAsAtTheStart) {
    const PlayedGame& game = GetParam();
    start(1920, 1200);
    const offers fresh = offered_commands();
    ASSERT_FALSE(fresh.empty());
    if (*game.start) {
        std::filesystem::create_directories(dir.file("save"));
        const std::string path = dir.file("save/start.vhx");
        std::filesystem::copy_file(std::string(VARNHOLT_SOURCE_DIR) + "/" + game.start, path);
        load(path);
    }
    dice::seed(game.seed);
    ui::test::set_modal_handler(play_on);
    set_computer_players(true);
    // At least the impulses asked, then on to the end of the first impulse of
    // a turn: the side that moved first has moved.
    for (int i = 0; i < game.impulses || game_data.impulse() != 1; ++i) {
        ASSERT_LT(i, game.impulses + 24) << "no new turn came";
        ASSERT_FALSE(end_one_impulse()) << "the game ended";
    }
    set_computer_players(false);
    // In the middle of an impulse the computer has played, then at the start
    // of the second impulse, whose side has its new units still to place.
    for (const char* moment : {"after the computer's moves", "at the start of an impulse of placement"}) {
        SCOPED_TRACE(moment);
        const offers played = offered_commands();
        const std::string saved = dir.file("save/played.vhx");
        ASSERT_TRUE(save_to_file(saved));
        load(saved);
        EXPECT_EQ(differences(played, offered_commands()), "");
        if (game_data.impulse() == 1) {
            ASSERT_FALSE(end_one_impulse());
        }
        ASSERT_EQ(game_data.impulse(), 2);
    }

    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    EXPECT_EQ(differences(fresh, offered_commands()), "");
}

// clang-format off
const PlayedGame played_games[] = {
    {"Poland_seed1",        "",                                       4, 1},
    {"Poland_seed5",        "",                                       6, 5},
    {"JulAug1940_seed2",    "tests/fuzz/corpus/julaug1940-allied.vhx", 2, 2},
    {"JulAug1941_seed3",    "tests/fuzz/corpus/julaug1941-axis.vhx",   2, 3},
    {"NovDec1942_seed4",    "tests/fuzz/corpus/novdec1942-axis.vhx",   2, 4},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Games, PlayedAndReloaded, ::testing::ValuesIn(played_games),
                         [](const ::testing::TestParamInfo<PlayedGame>& info) { return info.param.name; });

// The saves of a player's game of the Allies against the computer's Axis.
class PlayersSaves : public PlayedAndReloaded {
protected:
    void load_data(const std::string& name) {
        std::filesystem::create_directories(dir.file("save"));
        const std::string path = dir.file("save/" + name);
        std::filesystem::copy_file(std::string(VARNHOLT_SOURCE_DIR) + "/tests/play/data/" + name, path,
                                   std::filesystem::copy_options::overwrite_existing);
        load(path);
    }
    // What the offers hold under the key that ends with the text.
    static std::string offered(const offers& o, const std::string& key_end) {
        for (const auto& [key, text] : o)
            if (key.size() >= key_end.size() && key.compare(key.size() - key_end.size(), key_end.size(), key_end) == 0)
                return text;
        return "";
    }
    // Saved and loaded back into this program, the game offers the same.
    void expect_the_same_after_a_reload(const offers& before) {
        const std::string saved = dir.file("save/reloaded.vhx");
        ASSERT_TRUE(save_to_file(saved));
        load(saved);
        EXPECT_EQ(differences(before, offered_commands()), "");
    }
    // The reminder's line of the nation's waiting units ("British units: ..."),
    // whichever place the nations before it leave it.
    static std::string waiting_line(const offers& o, const std::string& adjective) {
        for (const auto& [key, line] : o)
            if (key.rfind("waiting ", 0) == 0 && line.rfind(adjective + " units:", 0) == 0) return line;
        return "";
    }
    // "New" next to London (9/14, 8/16), Paris (10/21, 9/20) and Cherbourg (6/19).
    static void expect_new_next_to_london_paris_and_cherbourg(const offers& o) {
        for (const char* hex : {"hex 9/14", "hex 8/16", "hex 10/21", "hex 9/20", "hex 6/19"})
            EXPECT_EQ(o.count(hex) ? o.at(hex).rfind("New:", 0) : std::string::npos, 0u) << hex;
    }
};

TEST_F(PlayersSaves, OfferTheSameWhenPlayedOnAsWhenReloadedAndNewAsAtTheStart) {
    start(1920, 1200);
    const offers fresh = offered_commands();
    ui::test::set_modal_handler(play_on);

    // The New game saved after a played game: assault and strike offered.
    load_data("assault-off-after-new-julaug1939-axis.vhx");
    const offers new_game = offered_commands();
    for (const char* army : {" A. Krakow", " A. Pomorze"})
        EXPECT_EQ(offered(new_game, army), "Assault on, Strike(5) on, Bombard off") << army;

    // The impulse saved: "New" next to the three cities, and the reminder
    // names the nations' own capitals.
    load_data("new-off-janfeb1940-allied.vhx");
    const offers saved_impulse = offered_commands();
    expect_new_next_to_london_paris_and_cherbourg(saved_impulse);
    EXPECT_EQ(offered(saved_impulse, "waiting 0"), "British units: next to London and 21 more.");
    EXPECT_EQ(offered(saved_impulse, "waiting 1"), "French units: next to Paris and 27 more.");
    expect_the_same_after_a_reload(saved_impulse);

    // The game before it, played on to the same impulse: the same.
    load_data("played-novdec1939-allied.vhx");
    for (int i = 0; !(game_data.year() == 1 && game_data.date() == 0 && game_data.impulse() == 2); ++i) {
        ASSERT_LT(i, 6) << "Jan/Feb 1940 did not come";
        ASSERT_EQ(game_data.side(), ALLIED);
        ui::test::click(Form1->EndBtn);
    }
    ASSERT_EQ(game_data.side(), ALLIED);
    // The first base of the French partition in the list's order (a reload
    // keeps it first) falls to the Axis: its defenders destroyed, it holds
    // ISOLATED until the next impulse numbers the partitions again.
    const int french = bases.find_at_hex(10, 20)->partition();
    base* first_french = nullptr;
    for (base& b : bases)
        if (!first_french && b.partition() == french && b.name() != "Paris" && b.name() != "Cherbourg")
            first_french = &b;
    ASSERT_NE(first_french, nullptr);
    for (unit& u : units)
        if (u.is_on_map() && u.x() == first_french->x() && u.y() == first_french->y()) u.change_status(ELIMINATED);
    hex_grid.capture_hex(first_french->x(), first_french->y(), GERMANY);
    ASSERT_EQ(first_french->supply_state(), ISOLATED) << first_french->name();
    const offers played_on = offered_commands();
    expect_new_next_to_london_paris_and_cherbourg(played_on);
    EXPECT_EQ(waiting_line(played_on, "British").rfind("British units: next to London and ", 0), 0u)
        << waiting_line(played_on, "British");
    EXPECT_EQ(waiting_line(played_on, "French").rfind("French units: next to Paris and ", 0), 0u)
        << waiting_line(played_on, "French");
    expect_the_same_after_a_reload(played_on);

    // After that play, "New (Poland)" offers what it offered at the start.
    ASSERT_TRUE(Form1->New1->click());
    process_pending();
    EXPECT_EQ(differences(fresh, offered_commands()), "");
}

}  // namespace
