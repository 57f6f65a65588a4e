#include "model/general_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/messages.h"
#include "tests/model/game_files.h"
#include "model/dice.h"
#include "model/arithmetic.h"
#include "model/program_files.h"

using test_files::gdata_line;
using test_files::general_data_text;
using test_files::PopupWatch;
using test_files::ScratchDir;
using test_files::sections;
using test_files::seed_for;

using GeneralDataFile = test_files::GeneralDataFile;

TEST_F(GeneralDataFile, WriteReadWriteIsByteIdentical) {
    ASSERT_TRUE(load(sections()));
    EXPECT_EQ(general_data_text(game_data), sections());
    EXPECT_EQ(game_data.side(), 1);
    EXPECT_EQ(game_data.date(), 4);
    EXPECT_EQ(game_data.year(), 1);
    EXPECT_EQ(game_data.impulse(), 3);
    EXPECT_EQ(general_data::zone_weather(2), 2);
    EXPECT_TRUE(game_data.gdata_flag1());
    EXPECT_FALSE(game_data.gdata_flag2());
    EXPECT_EQ(game_data.end_date(), 5);
    EXPECT_EQ(game_data.end_year(), 6);
    EXPECT_EQ(game_data.dice_delay(), 50);
    EXPECT_EQ(game_data.aa_radar_level(general_data::allied_side), 100);
    EXPECT_EQ(game_data.partisan_range(general_data::allied_side), 6);
    EXPECT_TRUE(game_data.invasion_flag(general_data::axis_side, 3));
    EXPECT_TRUE(game_data.invasion_flag(general_data::allied_side, 6));
    EXPECT_EQ(game_data.navy_search(1, 3, 0), 100);
    EXPECT_EQ(general_data::production_multiplier(4, 5), -9);
    EXPECT_EQ(general_data::weather_entry(0, 6, 3), 2);
    EXPECT_EQ(general_data::weather_entry(3, 1, 0), 0);
    EXPECT_EQ(general_data::initiative_value(4, 7), 6);
    EXPECT_EQ(general_data::reserve_moves(2), 2);
    EXPECT_EQ(general_data::operational_moves(4), 0);
}

TEST_F(GeneralDataFile, SectionsInAnyOrderWithLfEndsReadTheSame) {
    // The same sections, last first, with bare line feeds and extra empty lines.
    std::string text = sections();
    std::vector<std::size_t> starts;
    for (const char* k : {"GDATA", "ADATA", "ORDATA", "NAVYSEARCH", "PRODUCTION", "ACIRCLE", "ARCTIC", "TEMPERATE",
                          "MED", "IMPULSE", "INITIATIVE"})
        starts.push_back(text.find(std::string("\r\n") + k + "\r\n"));
    starts.push_back(text.size());
    std::string reordered;
    for (std::size_t i = starts.size() - 1; i-- > 0;)
        reordered += text.substr(starts[i], starts[i + 1] - starts[i]) + "\r\n\r\n\r\n";
    std::string lf;
    for (char c : reordered)
        if (c != '\r') lf += c;
    ASSERT_TRUE(load(lf));
    EXPECT_EQ(general_data_text(game_data), sections());
}

TEST_F(GeneralDataFile, DiceDelayAboveTwoDigitsSurvivesTheRoundTrip) {
    // Written in width 3 and once read with width 2 (150 came back as 15); the
    // last field of the line is read whole.
    for (const char* delay : {"150", "999", "1500"}) {
        std::string line = gdata_line.substr(0, gdata_line.size() - 3) + " " + delay;
        ASSERT_TRUE(load(sections(line)));
        EXPECT_EQ(game_data.dice_delay(), std::stoi(delay));
        EXPECT_EQ(general_data_text(game_data), sections(line));
    }
}

TEST_F(GeneralDataFile, FullWidthValuesDoNotRunIntoTheFieldBefore) {
    // Chances of 100 percent after a shorter level, a search value of 100
    // after a shorter one: the fixture holds them; they read back as written.
    ASSERT_TRUE(load(sections()));
    EXPECT_EQ(game_data.aa_radar_level(general_data::axis_side), 12);
    EXPECT_EQ(game_data.invasion_chance(general_data::axis_side), 100);
    EXPECT_EQ(game_data.dissolution_chance(general_data::axis_side), 100);
    EXPECT_EQ(game_data.navy_search(0, 3, 0), 35);
    EXPECT_EQ(game_data.navy_search(0, 3, 1), 100);
    // An impulse of three digits after the year's one.
    game_data.set_impulse(100);
    std::string first = general_data_text(game_data);
    ASSERT_TRUE(load(first));
    EXPECT_EQ(game_data.impulse(), 100);
    EXPECT_EQ(game_data.year(), 1);
    EXPECT_EQ(general_data::zone_weather(0), 1);
    EXPECT_EQ(general_data_text(game_data), first);
}

TEST_F(GeneralDataFile, ValuesOutsideTheirRangeKeepWhatTheyHad) {
    ASSERT_TRUE(load(sections()));
    // side 5, date 9, year 12, weather 7 in zone 0: indexes no table can take.
    ASSERT_TRUE(load(sections(" 5 9 12  3 7 0 2 1 1 0 5 6 50")));
    EXPECT_EQ(general_data_text(game_data), sections());
    // An end of the game on no date of the calendar: the end the game had.
    ASSERT_TRUE(load(sections(" 1 4 1  3 1 0 2 1 1 0 6 8 50")));
    EXPECT_EQ(general_data_text(game_data), sections());
}

// The check before a load: what makes a "GDATA" line no ground for a game,
// what it lets load with a note, and the lines the writer writes, which it
// takes as they are.
TEST_F(GeneralDataFile, AGdataLineIsRefusedForANumberOutsideItsRangeAndNotedWhenShort) {
    // The refusal, then the notes, a line each.
    using Checked = std::vector<std::string>;
    auto check = [this](const std::string& line) {
        file_findings found;
        general_data::check_file(dir.write("checked.sce", sections(line)), found);
        Checked said{found.refusal};
        said.insert(said.end(), found.notes.begin(), found.notes.end());
        return said;
    };
    const std::string at = "GDATA line 3: ";
    const std::string short_note =
        "Information: GDATA: line 3 holds %i of its 13 values; the others keep what they "
        "had (the calendar, the weather, the end of the game, the dice delay).";
    auto short_of = [&](int n) { return gamefile::format(short_note.c_str(), n); };
    // clang-format off
    const std::pair<std::string, Checked> cases[] = {
        {gdata_line,                          {""}},
        {" 0 3 0  1 0 0 0 0 1 0 5 6 30",      {""}},
        {" 1 5 8 999 2 2 2 2 1 1 5 7 99",     {""}},
        {" 1 4 1  3 1 0 2 1 1 0 5 6 1500",    {""}},  // the dialog keeps its own pause
        {" 1 4 1  3 1 0 2 1 2-1 5 6 50",      {""}},  // flags set by any number but 0
        {" 1 4 1",                            {"", short_of(3)}},
        {"",                                  {"", short_of(0)}},
        {" 2 4 1  3 1 0 2 1 1 0 5 6 50",      {at + "side to move 2 is outside 0..1"}},
        {" 1 6 1  3 1 0 2 1 1 0 5 6 50",      {at + "date 6 is outside 0..5"}},
        {" 1 4 9  3 1 0 2 1 1 0 5 6 50",      {at + "year 9 is outside 0..8"}},
        {" 1 4 1  3 1 3 2 1 1 0 5 6 50",      {at + "weather 3 is outside 0..2"}},
        {" 1 4 1  3 1 0 2 1 1 0 5 8 50",      {at + "end year 8 is outside 0..7"}},
        {" 1 4 1  3 1 0 2 1 1 0 5 7 -50",     {at + "dice delay -50 is outside 0..9999"}},
        {"99999999999999999999999999999999999", {at + "side to move 99 is outside 0..1"}},
        // A number is named as the line wrote it, where its reader made
        // another of it (20 digits are no int, 010 is octal).
        {" 1 4 1  3 1 0 2 1 1 0 5 7 99999999999999999999",
         {at + "dice delay 99999999999999999999 (read as 2147483647) is outside 0..9999"}},
        {" 1 4 1  3 1 0 2 1 1 0 5 7 -010",    {at + "dice delay -010 (read as -8) is outside 0..9999"}},
        // An impulse of 1000 fills its three columns and runs on: its 0 is
        // read as the first weather, and each number after it one field on.
        {" 1 4 1 1000 1 0 2 1 1 0 5 6 50",
         {"", "Information: GDATA line 3: the impulse is written 1000, wider than the 3 columns of its field: it is "
              "read as 100, and the digits after them as the next number."}},
    };
    // clang-format on
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(check(line), expected);
    }
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(load(round == 0 ? sections() : general_data_text(game_data)));
        file_findings found;
        general_data::check_file(dir.write("checked.sce", general_data_text(game_data)), found);
        EXPECT_EQ(found.refusal, "");
        EXPECT_TRUE(found.notes.empty());
    }
}

// The check of the sections read with "GDATA": each number as its reader
// reads it (widths, cells), refused outside what the game holds where the
// reader would keep the entry as it was; a missing section and one that
// ends with the file are noted.
TEST_F(GeneralDataFile, TheRuleTablesAreRefusedForANumberOutsideItsRangeAndNotedWhenMissingOrCut) {
    using Checked = std::vector<std::string>;
    const std::string text = sections();
    const std::vector<std::string> lines = test_files::text_lines(text);
    // The file's line number (from 1) of line k after the keyword.
    auto line_of = [&](const std::string& keyword, int k) {
        return int(std::find(lines.begin(), lines.end(), keyword) - lines.begin()) + 1 + k;
    };
    auto replaced = [&](const std::string& keyword, int k, const std::string& line) {
        std::vector<std::string> l = lines;
        l[std::size_t(line_of(keyword, k) - 1)] = line;
        std::string t;
        for (const std::string& each : l) t += each + "\r\n";
        return t;
    };
    auto at = [&](const std::string& keyword, int k, const std::string& what) {
        return gamefile::format("%s line %i: %s", keyword.c_str(), line_of(keyword, k), what.c_str());
    };
    auto without = [&](const std::string& keyword) {
        const std::size_t from = text.find("\r\n" + keyword + "\r\n") + 2;
        return text.substr(0, from) + "X" + text.substr(from);
    };
    // An "ADATA" line as the writer lays it out, every invasion flag `flag`.
    auto adata = [](int mrls, int aws, int rockets, int aa_radar, int invasion, int dissolution, int partisans,
                    int flag) {
        gamefile::FieldLine line;
        line.add(mrls, 3).add(aws, 3).add(rockets, 3).add(aa_radar, 4);
        line.add(invasion, 3).add(dissolution, 3).add(partisans, 3);
        for (int z = 0; z < 7; ++z) line.add(flag, 2);
        return line.str();
    };
    auto held_tenth = [&](int v) {
        return "Information: " +
               at("IMPULSE", 1,
                  gamefile::format("the impulse threshold %i is held at 5, so that a roll of 6 ends a turn past its "
                                   "tenth impulse.",
                                   v));
    };
    auto check = [this](const std::string& t) {
        file_findings found;
        general_data::check_file(dir.write("checked.sce", t), found);
        Checked said{found.refusal};
        said.insert(said.end(), found.notes.begin(), found.notes.end());
        return said;
    };
    // clang-format off
    const std::pair<std::string, Checked> cases[] = {
        {text, {""}},
        {replaced("ADATA", 1, adata(-99, -99, -99, -999, 0, 0, 0, 0)),    {""}},
        {replaced("ADATA", 1, adata(999, 999, 999, 999, 100, 100, 999, 1)), {""}},
        {replaced("ADATA", 2, adata(0, 0, 1, 1000, 80, 15, 0, 0)),
         {at("ADATA", 2, "AA-Radar level 1000 is outside -999..999")}},
        {replaced("ADATA", 1, adata(0, 0, 1, 100, 101, 15, 0, 0)),
         {at("ADATA", 1, "invasion chance 101 is outside 0..100")}},
        // A flag is set by any number but 0.
        {replaced("ADATA", 2, adata(0, 0, 1, 100, 80, 15, 0, 2)), {""}},
        {replaced("ADATA", 2, adata(0, 0, 1, 100, 80, 15, 0, -1)), {""}},
        {replaced("ORDATA", 2, " 3  3  2  3  100  "),
         {at("ORDATA", 2, "reserve moves 100 is outside 0..99")}},
        {replaced("NAVYSEARCH", 8, "100 90 101 70"),
         {at("NAVYSEARCH", 8, "search chance 101 is outside 0..100")}},
        {replaced("PRODUCTION", 5, " 8  8  7  6 -5 -10 0  0  "),
         {at("PRODUCTION", 5, "production multiplier -10 is outside -9..99")}},
        {replaced("MED", 3, "0 0 0 0 0 3  "),
         {at("MED", 3, "weather 3 is outside 0..2")}},
        // A weather code is a byte: 256 + 2 is 2.
        {replaced("MED", 3, "0 0 0 0 0 258 "), {""}},
        {replaced("MED", 3, "0 0 0 0 0 259 "), {at("MED", 3, "weather 3 is outside 0..2")}},
        {replaced("IMPULSE", 1, "6 6 5 5 4 4 3 3 10 0 "),
         {at("IMPULSE", 1, "impulse threshold 10 is outside 0..9")}},
        // A 6 goes on with the turn on every roll. The tenth column serves
        // every impulse from the tenth on: a 6 or more there is held at 5, so
        // that a roll of 6 still ends a turn that reached it.
        {replaced("IMPULSE", 1, "6 6 6 6 6 6 6 6 6 5 "), {""}},
        {replaced("IMPULSE", 1, "6 6 5 5 4 4 3 3 2 6 "), {"", held_tenth(6)}},
        {replaced("IMPULSE", 1, "9 9 9 9 9 9 9 9 9 9 "), {"", held_tenth(9)}},
        {replaced("IMPULSE", 1, "6 6 5 5 4 4 3 3 2 -1"),
         {at("IMPULSE", 1, "impulse threshold -1 is outside 0..9")}},
        {replaced("INITIATIVE", 6, "-1 3 3 4 5 5 5  "),
         {at("INITIATIVE", 6, "initiative threshold -1 is outside 0..9")}},
        {without("ADATA"),
         {"", "Information: ADATA: the file holds no such section; the game keeps both sides' levels, chances and "
              "invasion flags of the game before."}},
        {without("ORDATA"),
         {"", "Information: ORDATA: the file holds no such section; the game keeps the moves allowances of the game "
              "before."}},
        {without("ARCTIC"),
         {"", "Information: ARCTIC: the file holds no such section; the game keeps the weather table of the ARCTIC "
              "zone of the game before."}},
        {text.substr(0, text.find("4 4 3 3 4 4 5 5  \r\n4 3 3")),
         {"", "Information: INITIATIVE: the section ends with the file after 3 of its 6 lines; the others keep what "
              "they had."}},
    };
    // clang-format on
    for (const auto& [t, expected] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(check(t), expected);
    }
}

TEST_F(GeneralDataFile, ShortGdataLineKeepsTheMissingFields) {
    ASSERT_TRUE(load(sections()));
    ASSERT_TRUE(load(sections(" 0 1")));
    EXPECT_EQ(game_data.side(), 0);
    EXPECT_EQ(game_data.date(), 1);
    EXPECT_EQ(game_data.year(), 1);
    EXPECT_EQ(game_data.impulse(), 3);
    EXPECT_EQ(game_data.dice_delay(), 50);
}

TEST_F(GeneralDataFile, UnreadableFileChangesNothingAndSaysNothing) {
    ASSERT_TRUE(load(sections()));
    EXPECT_FALSE(game_data.read(dir.file("missing.sce")));
    EXPECT_TRUE(watch.shown.empty());
    EXPECT_FALSE(messages().has_lines());
    EXPECT_EQ(general_data_text(game_data), sections());
}

TEST_F(GeneralDataFile, EveryMissingSectionIsReportedOnceAndShownModally) {
    ASSERT_TRUE(load(sections()));
    std::string before = general_data_text(game_data);
    PopupWatch watch;
    // Only ORDATA (with other moves) is left; a keyword with a trailing blank is no keyword.
    std::string file =
        dir.write("part.sce", "GDATA \r\n1 1 1 1 1\r\nORDATA\r\n 2  2  2  2  2  \r\n 1  1  1  1  1  \r\n");
    EXPECT_FALSE(game_data.read(file));
    EXPECT_EQ(watch.shown, (std::vector<std::string>{"GDATA not found!", "ADATA not found!", "NAVYSEARCH not found!",
                                                     "PRODUCTION not found!", "ACIRCLE not found!", "ARCTIC not found!",
                                                     "TEMPERATE not found!", "MED not found!", "IMPULSE not found!",
                                                     "INITIATIVE not found!"}));
    EXPECT_EQ(general_data::operational_moves(4), 2);
    EXPECT_EQ(general_data::reserve_moves(1), 1);
    // Every other value is as before.
    std::string after = general_data_text(game_data);
    std::string ordata_before =
        before.substr(before.find("\r\nORDATA"), before.find("\r\nNAVYSEARCH") - before.find("\r\nORDATA"));
    std::string ordata_after =
        after.substr(after.find("\r\nORDATA"), after.find("\r\nNAVYSEARCH") - after.find("\r\nORDATA"));
    EXPECT_EQ(after.replace(after.find(ordata_after), ordata_after.size(), ordata_before), before);
}

TEST(FindSection, MissKeepsReportingModallyAndHitStandsOnTheNextLine) {
    messages().clear_lines();
    PopupWatch watch;
    auto hit = gamefile::LineReader::from_text("MEDITERRANEAN\nMED\n1 2\n");
    ASSERT_TRUE(general_data::find_section(hit, "MED"));
    EXPECT_EQ(hit.read_line(), "1 2");
    EXPECT_TRUE(watch.shown.empty());
    auto miss = gamefile::LineReader::from_text("MEDITERRANEAN\nMED \n");
    EXPECT_FALSE(general_data::find_section(miss, "MED"));
    EXPECT_EQ(watch.shown, std::vector<std::string>{"MED not found!"});
}

TEST_F(GeneralDataFile, TablesRejectValuesTheirColumnsCannotCarry) {
    ASSERT_TRUE(load(sections()));
    std::string text = sections();
    // A weather code of 3, a blank production cell before a neighbour's digits
    // (a column field skips its blanks: it reads the neighbour's number), an
    // impulse threshold of two digits.
    auto put = [&](const std::string& from, const std::string& to) {
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    put("ACIRCLE\r\n2 2 1 0 1 2  ", "ACIRCLE\r\n3 2 1 0 1 2  ");
    put("10 12 14 16 14 12 10  8  ", "10    14 16 14 12 10  8  ");
    put("6 6 5 5 4 4 3 3 2 1  ", "6 6 5 5 4 4 3 3 2 12 ");
    // A weather code is a byte: 256 + 1 is 1.
    put("2 2 2 2 2 2  \r\n\r\n\r\nARCTIC", "2 2 2 2 2 257 \r\n\r\n\r\nARCTIC");
    ASSERT_TRUE(load(text));
    EXPECT_EQ(general_data::weather_entry(0, 6, 5), 1);
    EXPECT_EQ(general_data::weather_entry(0, 1, 0), 2);
    EXPECT_EQ(general_data::production_multiplier(1, 1), 14);
    EXPECT_EQ(general_data::production_multiplier(1, 2), 14);
    std::string read = sections();
    read.replace(read.find("10 12 14 16 14 12 10  8  "), 5, "10 14");
    read.replace(read.find("2 2 2 2 2 2  \r\n\r\n\r\nARCTIC"), 13, "2 2 2 2 2 1  ");
    EXPECT_EQ(general_data_text(game_data), read);
}

// The levels that effects raise stop at the ranges the check before a load
// holds a file to, so that the save of a game played on loads again.
TEST_F(GeneralDataFile, LevelsAndImpulseStayWithinTheirRanges) {
    ASSERT_TRUE(load(sections()));
    game_data.add_aa_radar(general_data::allied_side, 20000);
    game_data.add_rockets(general_data::allied_side, 20000);
    game_data.add_mrls(general_data::axis_side, 5000);
    game_data.add_aws(general_data::axis_side, -5000);
    game_data.set_impulse(1000);
    EXPECT_EQ(game_data.aa_radar_level(general_data::allied_side), 999);
    EXPECT_EQ(game_data.rockets_level(general_data::allied_side), 999);
    EXPECT_EQ(game_data.mrls_value(general_data::axis_side), 999);
    EXPECT_EQ(game_data.aws_level(general_data::axis_side), -99);
    EXPECT_EQ(game_data.impulse(), 999);
    std::string first = general_data_text(game_data);
    file_findings found;
    general_data::check_file(dir.write("raised.sce", first), found);
    EXPECT_EQ(found.refusal, "");
    ASSERT_TRUE(load(first));
    EXPECT_EQ(general_data_text(game_data), first);
    EXPECT_EQ(game_data.aws_level(general_data::axis_side), -99);
    EXPECT_EQ(game_data.impulse(), 999);
}

TEST_F(GeneralDataFile, ReadReseedsTheDiceFromTheClock) {
    dice::seed(7, 7);
    ASSERT_TRUE(load(sections()));
    EXPECT_EQ(dice::generator_state() >> 32, 0u);
    EXPECT_NE(dice::generator_state(), 7u);
}

// A headless game gives the reseed its own number, so that every load of the
// same file starts the same dice; without it the clock is back.
TEST_F(GeneralDataFile, ReseedTakesTheNumberGivenInPlaceOfTheClock) {
    dice::set_clock_seed([]() -> std::uint32_t { return 4321; });
    dice::seed(7, 7);
    ASSERT_TRUE(load(sections()));
    EXPECT_EQ(dice::generator_state(), 4321u);
    dice::set_clock_seed(nullptr);
    ASSERT_TRUE(load(sections()));
    EXPECT_NE(dice::generator_state(), 4321u);
    dice::set_clock_seed(test_files::fixed_clock_seed);
}

// --- Calendar ------------------------------------------------------------------

TEST_F(GeneralDataFile, AdvanceAtTurnEndMovesTheDateAndResetsTheTurn) {
    // Nov/Dec 1940, impulse 0 (the turn is over), AXIS to move.
    ASSERT_TRUE(load(sections(" 0 5 1  0 1 0 2 1 1 0 5 6 50")));
    general_data::use_reserve_move(0);
    general_data::use_operational_move(0);
    game_data.set_evacuation_flag(0, 2, true);
    game_data.advance();
    EXPECT_EQ(general_data::date_name(game_data.date()), "Jan/Feb");
    EXPECT_EQ(general_data::year_name(game_data.year()), "1941");
    EXPECT_EQ(game_data.side(), 0);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(general_data::reserve_moves(n), n == 4 ? 1 : 3) << n;
    for (int n = 0; n < 4; ++n) EXPECT_EQ(general_data::operational_moves(n), 1) << n;
    EXPECT_EQ(general_data::operational_moves(4), 0);  // Italy's is not given back
    for (int z = 0; z < 7; ++z) {
        EXPECT_FALSE(game_data.invasion_flag(0, z));
        EXPECT_FALSE(game_data.invasion_flag(1, z));
    }
    EXPECT_TRUE(game_data.evacuation_flag(0, 2));
    // Sep/Oct moves on to Nov/Dec of the same year.
    ASSERT_TRUE(load(sections(" 0 4 1  0 1 0 2 1 1 0 5 6 50")));
    game_data.advance();
    EXPECT_EQ(general_data::date_name(game_data.date()), "Nov/Dec");
    EXPECT_EQ(general_data::year_name(game_data.year()), "1940");
}

TEST_F(GeneralDataFile, AdvanceWithinTheTurnOnlyChangesTheSide) {
    ASSERT_TRUE(load(sections(" 0 5 1  3 1 0 2 1 1 0 5 6 50")));
    general_data::use_reserve_move(2);
    general_data::use_operational_move(1);
    game_data.advance();
    EXPECT_EQ(game_data.side(), 1);
    EXPECT_EQ(game_data.date(), 5);
    EXPECT_EQ(game_data.year(), 1);
    EXPECT_EQ(general_data::reserve_moves(2), 1);
    EXPECT_EQ(general_data::operational_moves(1), 1);
    EXPECT_TRUE(game_data.invasion_flag(0, 3));
    game_data.advance();
    EXPECT_EQ(game_data.side(), 0);
}

TEST_F(GeneralDataFile, FlagClearing) {
    ASSERT_TRUE(load(sections()));
    game_data.set_evacuation_flag(1, 0, true);
    game_data.clear_impulse_flags();
    EXPECT_FALSE(game_data.evacuation_flag(1, 0));
    EXPECT_TRUE(game_data.invasion_flag(0, 0));
    game_data.set_evacuation_flag(0, 6, true);
    game_data.clear_turn_flags();
    EXPECT_FALSE(game_data.evacuation_flag(0, 6));
    EXPECT_FALSE(game_data.invasion_flag(0, 0));
    EXPECT_FALSE(game_data.invasion_flag(0, 7));  // no such sea zone
}

// Evacuations are not saved: a game read after one closed in the middle of
// an impulse starts without that game's evacuations.
TEST_F(GeneralDataFile, AGameReadHasNoEvacuationsOfTheGameBefore) {
    ASSERT_TRUE(load(sections()));
    game_data.set_evacuation_flag(0, 2, true);
    game_data.set_evacuation_flag(1, 6, true);
    ASSERT_TRUE(load(sections()));
    EXPECT_FALSE(game_data.evacuation_flag(0, 2));
    EXPECT_FALSE(game_data.evacuation_flag(1, 6));
    EXPECT_TRUE(game_data.invasion_flag(0, 0));  // the saved invasions are read
}

TEST(Calendar, NextDateAndJulAug1939) {
    EXPECT_EQ(general_data::next_date(5), 0);
    EXPECT_EQ(general_data::next_date(0), 1);
}

TEST_F(GeneralDataFile, StatusTextOfEachSide) {
    ASSERT_TRUE(load(sections(" 0 4 1  3")));
    std::array<int, 5> purse = {11, 22, 33, 44, 55};  // Russia, Germany, Britain, USA, Italy
    EXPECT_EQ(game_data.status_text(purse),
              "   AXIS(22)  ITALY(55)      ALLIED(33)  RUSSIA(11)  US(44)      Sep/Oct 1940    Impulse .3");
    game_data.switch_side();
    EXPECT_EQ(game_data.status_text(purse),
              "   ALLIED(33)  RUSSIA(11)  US(44)       AXIS(22)  ITALY(55)      Sep/Oct 1940    Impulse .3");
    EXPECT_FALSE(game_data.is_jul_aug_1939());
    ASSERT_TRUE(load(sections(" 0 3 0  1")));
    EXPECT_TRUE(game_data.is_jul_aug_1939());
}

// --- Dice ------------------------------------------------------------------------

TEST(Dice, SequenceForAFixedSeed) {
    dice::seed(12345);
    std::vector<int> d6;
    for (int i = 0; i < 8; ++i) d6.push_back(general_data::roll_d6());
    EXPECT_EQ(d6, (std::vector<int>{2, 1, 2, 4, 3, 1, 6, 3}));
    dice::seed(12345);
    std::vector<int> d100;
    for (int i = 0; i < 5; ++i) d100.push_back(general_data::roll_d100());
    EXPECT_EQ(d100, (std::vector<int>{2, 97, 22, 78, 17}));
    // The dice use the low half only and leave the high half alone.
    dice::seed(1, 77);
    EXPECT_EQ(general_data::random(32767), 346);
    EXPECT_EQ(dice::generator_state(), (77ull << 32) | 22695478u);
}

TEST(Dice, WideDrawMovesTheWholeState) {
    dice::seed(12345);
    std::vector<int> faces;
    for (int i = 0; i < 5; ++i) faces.push_back(dice::random_wide() % 6 + 1);
    EXPECT_EQ(faces, (std::vector<int>{1, 3, 3, 4, 5}));
    EXPECT_EQ(dice::generator_state(), 0xb47c4c2f45e992aull);
}

TEST(Dice, RandomBelowOneUsesNoDraw) {
    dice::seed(99);
    EXPECT_EQ(general_data::random(0), 0);
    EXPECT_EQ(general_data::random(-5), 0);
    EXPECT_EQ(dice::generator_state(), 99u);
    for (int i = 0; i < 50; ++i) {
        int r = general_data::random(1);
        EXPECT_TRUE(r == 0 || r == 1);
    }
    EXPECT_NE(dice::generator_state(), 99u);
}

TEST(Dice, CoinAndChanceEdges) {
    struct Case {
        int roll;
        bool coin;
    };
    for (Case c : {Case{1, true}, Case{49, true}, Case{50, false}, Case{100, false}}) {
        seed_for(general_data::roll_d100, c.roll);
        EXPECT_EQ(general_data::coin_flip(), c.coin) << c.roll;
    }
    for (int roll : {1, 49, 99, 100}) {
        seed_for(general_data::roll_d100, roll);
        EXPECT_FALSE(general_data::chance(roll)) << roll;
        seed_for(general_data::roll_d100, roll);
        EXPECT_TRUE(general_data::chance(roll + 1)) << roll;
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(general_data::chance(1));
        EXPECT_TRUE(general_data::chance(101));
    }
}

TEST(Dice, RangesOfTheDice) {
    dice::seed(4242);
    std::vector<int> seen(101, 0);
    for (int i = 0; i < 20000; ++i) {
        int d6 = general_data::roll_d6(), d10 = general_data::roll_d10(), d100 = general_data::roll_d100();
        ASSERT_TRUE(d6 >= 1 && d6 <= 6);
        ASSERT_TRUE(d10 >= 1 && d10 <= 10);
        ASSERT_TRUE(d100 >= 1 && d100 <= 100);
        ++seen[std::size_t(d100)];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[100], 0);
}

// --- Arithmetic ---------------------------------------------------------------------

TEST(Arithmetic, HalfPercentAndNumbers) {
    EXPECT_EQ(general_data::half(7, true), 4);
    EXPECT_EQ(general_data::half(7, false), 3);
    EXPECT_EQ(general_data::half(0, true), 0);
    EXPECT_EQ(general_data::half(8, true), 4);
    EXPECT_FALSE(general_data::is_odd(0));
    EXPECT_TRUE(general_data::is_odd(-3));
    EXPECT_EQ(general_data::percent_of_int(100, 29), 29);
    EXPECT_EQ(general_data::percent_of_int(7, 50), 3);
    EXPECT_EQ(general_data::percent_of_int(-7, 50), -3);
    EXPECT_EQ(general_data::percent_of_int(0, 50), 0);
    EXPECT_FLOAT_EQ(general_data::percent_of(7, 50), 3.5f);
    EXPECT_EQ(int_abs(-5), 5);
    struct Case {
        const char* text;
        int value;
    };
    // clang-format off
    for (Case c : {Case{"42", 42}, Case{"  -17x", -17}, Case{"+8", 8}, Case{"abc", 0}, Case{"", 0},
                   Case{"012", 12}, Case{"99999999999", 2147483647}}) {
        EXPECT_EQ(str_to_int(c.text), c.value) << c.text;
    }
    // clang-format on
}

// --- Undo ------------------------------------------------------------------------------

TEST(Undo, EveryChangedHexIsGivenBackInOrder) {
    game_data.clear_undo_hexes();
    for (int i = 0; i < 12; ++i) game_data.add_undo_hex(i, 2 * i, i % 5);
    std::vector<std::array<int, 3>> given;
    game_data.restore_undo_hexes([&](int x, int y, int c) { given.push_back({x, y, c}); });
    ASSERT_EQ(given.size(), 12u);  // the 11th and 12th too
    EXPECT_EQ(given[11], (std::array<int, 3>{11, 22, 1}));
    EXPECT_EQ(game_data.undo_hexes().size(), 12u);

    game_data.clear_undo_hexes();
    given.clear();
    game_data.restore_undo_hexes([&](int x, int y, int c) { given.push_back({x, y, c}); });
    EXPECT_TRUE(given.empty());
}

// --- Paths and positions -------------------------------------------------------------------

TEST(Positions, RememberedPositionsAtStart) {
    EXPECT_EQ(general_data::ass_select_form_top(), 20);
    EXPECT_EQ(general_data::ass_select_form_left(), 20);
    EXPECT_EQ(general_data::results_form_top(), 20);
    EXPECT_EQ(general_data::results_form_left(), 30);
    EXPECT_EQ(general_data::impulse_form_top(), 10);
    EXPECT_EQ(general_data::impulse_form_left(), 10);
    EXPECT_EQ(general_data::strat_map_form_top(), 10);
    EXPECT_EQ(general_data::strat_map_form_left(), 10);
    EXPECT_EQ(general_data::status_form_top(), 300);
    EXPECT_EQ(general_data::status_form_left(), 300);
    EXPECT_EQ(general_data::new_units_form_top(), 50);
    EXPECT_EQ(general_data::new_units_form_left(), 200);
    EXPECT_EQ(general_data::new_units_form_height(), 482);
    EXPECT_EQ(general_data::new_units_form_width(), 501);
}

TEST(Paths, ProgramFolderWithForwardSlashes) {
    program_files::set_exe_dir("/opt/game");
    EXPECT_EQ(general_data::exe_dir(), "/opt/game/");
    EXPECT_EQ(general_data::bmp_path("DIELIST.bmp"), "/opt/game/bmp/DIELIST.bmp");
    EXPECT_EQ(general_data::stratmap_path(), "/opt/game/runtime/stratmap.bmp");
    EXPECT_EQ(general_data::default_scenario(), "Poland.sce");
}
