/*
 * Checks the weather, turn-length, allowance, name and colour rules of the game model against
 * worked values. Most cases build the text of a game file with sections(), load it, fix the next
 * die with seed_for(), then call the model and compare zone weather, return values and message
 * lines. The tables, zone weather, allowances, message lines and dice generator are reached
 * through free functions, so they are shared state: a case loads or resets what it needs before it
 * acts. The name and colour cases are plain lookups and need no loaded file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "tests/model/game_files.h"
#include "model/dice.h"

using test_files::GeneralDataFile;
using test_files::PopupWatch;
using test_files::sections;
using test_files::seed_for;

namespace {

// Copies the collected message lines into a vector, so that one comparison checks their text,
// order and number together.
std::vector<std::string> popup_lines() {
    std::vector<std::string> out;
    for (int i = 0; i < messages().line_count(); ++i) out.push_back(messages().line(i));
    return out;
}

}  // namespace

// --- Weather -------------------------------------------------------------------

TEST_F(GeneralDataFile, SepOct1939IsDryEverywhereWhateverTheDie) {
    // The load stays inside the loop because each roll overwrites the zones. Starting again from
    // MUD, DRY, SNOW, MUD means there is weather to clear for every die, so the roll must return
    // true each time.
    for (int die = 1; die <= 6; ++die) {
        // Sep/Oct 1939, impulse 1, zones MUD, DRY, SNOW, MUD before the roll.
        ASSERT_TRUE(load(sections(" 0 4 0  1 1 0 2 1 0 0 5 6 50")));
        // Lines pile up from roll to roll; without this the second pass would find two die lines.
        messages().clear_lines();
        seed_for(general_data::roll_d6, die);
        EXPECT_TRUE(game_data.roll_weather(game_data.date()));
        for (int z = 0; z < 4; ++z) EXPECT_EQ(general_data::zone_weather(z), 0);
        EXPECT_EQ(popup_lines(), std::vector<std::string>{"Weather Die: " + std::to_string(die)});
        EXPECT_EQ(messages().caption(), "Calculating Weather.");
        EXPECT_TRUE(watch.shown.empty());  // the roll does not show the window
    }
}

// Only Sep/Oct of 1939 is dry whatever the table says: Sep/Oct of a later
// year and Nov/Dec 1939 take the table's weather (the Arctic Circle's MUD on
// a 1 in Sep/Oct, its SNOW on a 6 in Nov/Dec).
TEST_F(GeneralDataFile, OnlySepOct1939IsDryWhateverTheTable) {
    // Fields two and three of the string are the date and the year counted from 1939, so "4 1" is
    // Sep/Oct 1940 and "5 0" is Nov/Dec 1939. Each case is one field away from the exempt date.
    struct dry_case {
        const char* gdata;
        int die, arctic_circle;
    };
    for (const dry_case& c : {dry_case{" 0 4 1  1 0 0 0 0 0 0 5 6 50", 1, 1}, {" 0 5 0  1 0 0 0 0 0 0 5 6 50", 6, 2}}) {
        SCOPED_TRACE(c.gdata);
        ASSERT_TRUE(load(sections(c.gdata)));
        // Asserted, because the expected weather holds for this one die only.
        ASSERT_TRUE(seed_for(general_data::roll_d6, c.die));
        EXPECT_TRUE(game_data.roll_weather(game_data.date()));
        EXPECT_EQ(general_data::zone_weather(0), c.arctic_circle);
    }
}

// All four zones change from DRY here, so each gets a line. Zone names are right-aligned to 15
// characters and weather names to 4, which is why MUD has an extra space.
TEST_F(GeneralDataFile, WeatherRollListsEveryZoneThatIsNotDry) {
    // Nov/Dec 1940: die 6 gives SNOW, SNOW, SNOW, MUD.
    ASSERT_TRUE(load(sections(" 0 5 1  1 0 0 0 0 0 0 5 6 50")));
    seed_for(general_data::roll_d6, 6);
    EXPECT_TRUE(game_data.roll_weather(game_data.date()));
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{
                                 "Weather Die: 6", "  ARCTIC CIRCLE  Weather: SNOW", "         ARCTIC  Weather: SNOW",
                                 "      TEMPERATE  Weather: SNOW", "  MEDITERRANEAN  Weather:  MUD"}));
    EXPECT_EQ(general_data::zone_weather(3), 1);
    // The same roll again changes nothing.
    seed_for(general_data::roll_d6, 6);
    // The result tells whether a zone's weather changed, not whether a die was rolled.
    EXPECT_FALSE(game_data.roll_weather(game_data.date()));
}

// The counterpart of the case above: with no zone left wet there is nothing to list, and with no
// zone changed the roll returns false.
TEST_F(GeneralDataFile, DryRollAddsOnlyTheDieLine) {
    // Jul/Aug 1940, all dry, die 1 keeps everything dry.
    ASSERT_TRUE(load(sections(" 0 3 1  1 0 0 0 0 0 0 5 6 50")));
    seed_for(general_data::roll_d6, 1);
    EXPECT_FALSE(game_data.roll_weather(game_data.date()));
    EXPECT_EQ(popup_lines(), std::vector<std::string>{"Weather Die: 1"});
}

TEST_F(GeneralDataFile, UpdateWeatherRollsOnOddImpulsesOnly) {
    ASSERT_TRUE(load(sections(" 0 5 1  2 0 0 0 0 0 0 5 6 50")));
    dice::seed(5);
    EXPECT_FALSE(game_data.update_weather());
    // The state is still the seed, so on impulse 2 no die was drawn at all. An unwanted draw would
    // shift every later roll from the same seed.
    EXPECT_EQ(dice::generator_state(), 5u);
    EXPECT_FALSE(messages().has_lines());
    game_data.set_impulse(3);
    seed_for(general_data::roll_d6, 6);
    EXPECT_TRUE(game_data.update_weather());
    EXPECT_EQ(general_data::zone_weather(0), 2);
}

TEST_F(GeneralDataFile, WeatherTableDumpGoesToTheRuntimeFolder) {
    ASSERT_TRUE(load(sections()));
    // This local watch hides the fixture's own, so only messages shown from here on are counted.
    PopupWatch watch;
    general_data::dump_weather_table();
    EXPECT_EQ(watch.shown, std::vector<std::string>{"W. table dumped to wzones.txt"});
    std::string text = dir.read("runtime/wzones.txt");
    std::istringstream in(text);
    std::vector<std::string> lines;
    // getline strips only the line feed, so the expected texts below keep their carriage return.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 1u + 4 * 6 * 6);
    EXPECT_EQ(lines[0], "Zone  DIE  Date  Weather Value\r");
    EXPECT_EQ(lines[1], "ARCTIC CIRCLE D:1 Jan/Feb  SNOW\r");
    EXPECT_EQ(lines[4], "ARCTIC CIRCLE D:1 Jul/Aug  DRY\r");
    EXPECT_EQ(lines[144], "MEDITERRANEAN D:6 Nov/Dec  MUD\r");
}

// The dump is written as a save is: a link planted at its name is not
// followed, and the file it names keeps its text; the message still comes.
TEST_F(GeneralDataFile, WeatherTableDumpNeverWritesThroughALink) {
    ASSERT_TRUE(load(sections()));
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    // The folder must exist before a link can be placed in it.
    std::filesystem::create_directories(dir.file("runtime"));
    std::filesystem::create_symlink(victim, dir.file("runtime/wzones.txt"));
    PopupWatch watch;
    general_data::dump_weather_table();
    EXPECT_EQ(watch.shown, std::vector<std::string>{"W. table dumped to wzones.txt"});
    EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
    // symlink_status looks at the link itself; a plain status call would follow it and report the
    // victim file.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(dir.file("runtime/wzones.txt"))));
}

// --- Lookups and allowances ---------------------------------------------------------

TEST_F(GeneralDataFile, ImpulseValueByTemperateWeatherAndImpulse) {
    // The column is the impulse less one, held at the tenth: impulse 9 reads 2, while 10 and 14
    // both read 1. In each case the other zones have different weather from TEMPERATE, so reading
    // the wrong zone would pick the wrong row.
    struct Case {
        const char* gdata;
        int value;
    };
    // TEMPERATE (zone 2) DRY: 6 6 5 5 4 4 3 3 2 1; SNOW: 4 4 3 3 2 2 1 1 0 0.
    for (Case c : {Case{" 0 5 1  1 1 1 0 1", 6}, Case{" 0 5 1  9 1 1 0 1", 2}, Case{" 0 5 1 10 1 1 0 1", 1},
                   Case{" 0 5 1 14 1 1 0 1", 1}, Case{" 0 5 1  3 0 0 2 0", 3}}) {
        ASSERT_TRUE(load(sections(c.gdata)));
        EXPECT_EQ(game_data.impulse_value(), c.value) << c.gdata;
    }
}

// A table whose every cell goes on with the turn on every roll: up to the
// ninth impulse the turn goes on whatever the die, from the tenth on a 6
// ends it, in every weather.
TEST_F(GeneralDataFile, FromTheTenthImpulseOnARollOfSixEndsTheTurnWhateverTheTable) {
    for (int weather = 0; weather < general_data::weather_codes; ++weather) {
        SCOPED_TRACE(weather);
        // Nov/Dec 1940, the TEMPERATE zone's weather given.
        std::string text = sections(gamefile::format(" 0 5 1  1 0 0 %i 0", weather));
        // Nine is the length of "IMPULSE" plus its line end, so the replacement starts at the
        // first table row and stops before the blank line that closes the section.
        const std::size_t at = text.find("IMPULSE\r\n") + 9;
        text.replace(at, text.find("\r\n\r\n", at) - at,
                     "9 9 9 9 9 9 9 9 9 9  \r\n9 9 9 9 9 9 9 9 9 9  \r\n6 7 8 9 6 7 8 9 6 7  ");
        ASSERT_TRUE(load(text));
        // Makes sure the weather reached the zone that selects the row; otherwise the loop could
        // test one row three times over.
        ASSERT_EQ(general_data::zone_weather(2), weather);
        for (int impulse = 1; impulse <= 14; ++impulse) {
            game_data.set_impulse(impulse);
            // The turn goes on when the die is no higher than the value, so 6 or more cannot fail.
            // From impulse 10 the value is capped at 5, even where the cell holds 9. It is a cap
            // and not a fixed value: the case above still gets 1 at impulse 10.
            if (impulse < 10)
                EXPECT_GE(game_data.impulse_value(), 6) << impulse;
            else
                EXPECT_EQ(game_data.impulse_value(), 5) << impulse;
        }
    }
}

// A second index past the end is held at 7, so asking for 8 gives the same answer as 7.
TEST_F(GeneralDataFile, LookupsOutsideTheTablesStayInside) {
    ASSERT_TRUE(load(sections()));
    EXPECT_EQ(general_data::production_multiplier(0, 8), general_data::production_multiplier(0, 7));
    EXPECT_EQ(general_data::initiative_value(5, 8), general_data::initiative_value(5, 7));
    EXPECT_EQ(general_data::initiative_value(4, 0), 4);
}

// Runs without the fixture, on counters that outlive a test, hence the resets first. Indexes 5 and
// -1 have no counter and using them does nothing; a second use of index 4, which starts at 1,
// leaves 0 and not -1.
TEST(Allowances, ResetsAndUses) {
    general_data::reset_turn_allowances();
    for (int n = 0; n < 5; ++n) EXPECT_EQ(general_data::reserve_moves(n), n == 4 ? 1 : 3);
    EXPECT_EQ(general_data::reserve_moves(5), 0);
    general_data::use_reserve_move(5);
    general_data::use_reserve_move(-1);
    general_data::use_reserve_move(4);
    general_data::use_reserve_move(4);
    EXPECT_EQ(general_data::reserve_moves(4), 0);

    general_data::reset_impulse_allowances();
    general_data::use_operational_move(4);
    general_data::use_operational_move(4);
    for (int n = 0; n <= 3; ++n) general_data::use_operational_move(n);
    // A second use of an allowance already spent, which must stay at 0.
    general_data::use_operational_move(0);
    EXPECT_EQ(general_data::operational_moves(0), 0);
    EXPECT_EQ(general_data::operational_moves(3), 0);
    general_data::reset_impulse_allowances();
    for (int n = 0; n <= 3; ++n) EXPECT_EQ(general_data::operational_moves(n), 1) << n;  // every power but Italy
    EXPECT_EQ(general_data::operational_moves(4), 0);                                    // Italy's is not given back
    EXPECT_EQ(general_data::operational_moves(9), 0);

    // The defaults reach one index further than the live counters: 5 has a default of 3, though
    // reserve_moves(5) is 0.
    for (auto [n, allowance] : std::vector<std::pair<int, int>>{{0, 3}, {3, 3}, {4, 1}, {5, 3}, {6, 0}, {-1, 0}})
        EXPECT_EQ(general_data::default_turn_allowance(n), allowance) << n;
}

// --- Names and colours ----------------------------------------------------------------

TEST(Names, TablesAndTheirEdges) {
    EXPECT_EQ(general_data::alliance_name(0), "AXIS");
    EXPECT_EQ(general_data::alliance_name(1), "ALLIES");
    EXPECT_EQ(general_data::alliance_name(1, true), "ALLIED");
    EXPECT_EQ(general_data::alliance_name(6), "MAX_ALLIANCE");
    EXPECT_EQ(general_data::alliance_name(7), "??");
    EXPECT_EQ(general_data::weather_name(2), "SNOW");
    EXPECT_EQ(general_data::weather_name(3), "??");
    EXPECT_EQ(general_data::zone_name(3), "MEDITERRANEAN");
    EXPECT_EQ(general_data::zone_name(-1), "??");
    EXPECT_EQ(general_data::date_name(0), "Jan/Feb");
    EXPECT_EQ(general_data::date_name(6), "MAX_DATE");
    EXPECT_EQ(general_data::date_name(7), "Date??");
    EXPECT_EQ(general_data::date_name(-1), "Date??");
    EXPECT_EQ(general_data::year_name(7), "1946");
    EXPECT_EQ(general_data::year_name(8), "MAX_YEAR");
    EXPECT_EQ(general_data::year_name(9), "Year??");
}

// The five nation colours are all different, so each result shows which slot was read: partition 1
// takes slot 0, 3 takes slot 2, 4 takes slot 4 and 15 takes slot 1. Partitions 8 and 22 have fixed
// colours that ignore the array, and indexes outside the table, such as 23 and -1, give white.
TEST(Colours, TablesAndTheirEdges) {
    EXPECT_EQ(general_data::weather_colour(1), 0x008080u);
    EXPECT_EQ(general_data::weather_colour(3), 0x800080u);
    EXPECT_EQ(general_data::zone_colour(5), 0x00FFFFu);
    EXPECT_EQ(general_data::zone_colour(6), 0u);
    std::array<std::uint32_t, 5> nation = {0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(general_data::partition_colour(1, nation), 0x11u);
    EXPECT_EQ(general_data::partition_colour(3, nation), 0x33u);
    EXPECT_EQ(general_data::partition_colour(4, nation), 0x55u);
    EXPECT_EQ(general_data::partition_colour(15, nation), 0x22u);
    EXPECT_EQ(general_data::partition_colour(8, nation), 0xFC6142u);
    EXPECT_EQ(general_data::partition_colour(22, nation), 0xC0C0C0u);
    EXPECT_EQ(general_data::partition_colour(23, nation), 0xFFFFFFu);
    EXPECT_EQ(general_data::partition_colour(-1, nation), 0xFFFFFFu);
    EXPECT_EQ(general_data::palette_colour(1), 0u);
    EXPECT_EQ(general_data::palette_colour(14), 0xC0C0C0u);
    EXPECT_EQ(general_data::palette_colour(15), 0x808000u);
    EXPECT_EQ(general_data::palette_colour(17), 0x00FFFFu);
    EXPECT_EQ(general_data::palette_colour(18), 0x808000u);
}
