#include "model/bases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "model/file_check.h"
#include "model/load_limits.h"
#include "model/gamefile.h"

#include "supply_fixture.h"
#include "tests/found.h"

using namespace model_test;

namespace {

class Bases : public SupplyWorld {};

// ---------------------------------------------------------------------------
// The "BASES" section.

const std::vector<std::string> three_bases = {
    "Alpha          3   4  10   1   0   2   5   0   7 -49   3",
    "Beta           6   7   8   0   1   1   0   2   9 -39   0",
    "Gamma          9  10   6   1   1   0   4  10  12   5  11",
};

// The list holds the lines in the file's order, so that a save of what was
// read writes the file's lines back.
TEST_F(Bases, ReadKeepsTheFileOrderAndASaveWritesTheLinesBack) {
    load(test_map(), three_bases);
    ASSERT_NE(bases.first(), nullptr);
    EXPECT_EQ(bases.first()->name(), "Alpha");

    const base* found = bases.find_at_hex(9, 10);
    ASSERT_NE(found, nullptr);
    const base& g = *found;
    EXPECT_EQ(g.name(), "Gamma");
    EXPECT_EQ(g.supply_value(), 6);
    EXPECT_TRUE(g.is_port());
    EXPECT_TRUE(g.is_critical());
    EXPECT_EQ(g.bmod(), 0);
    EXPECT_EQ(g.value(), 4);
    EXPECT_EQ(g.supply_state(), CALCULATING);
    EXPECT_EQ(g.partition(), 12);
    EXPECT_EQ(g.priority(), 5);
    EXPECT_EQ(g.enemy_count(), 11);

    const std::string once = written_bases();
    EXPECT_EQ(once, bases_text(three_bases));
    bases.clear();
    ASSERT_TRUE(bases.read(file(once)));
    EXPECT_EQ(written_bases(), bases_text(three_bases));
    EXPECT_EQ(shown(), 0);
}

TEST_F(Bases, EveryBaseReadMakesItsHexACityHexAndReachesTheMapWindow) {
    test_map m;
    m.at(6, 7).terrain = 5;
    std::vector<std::string> placed;
    base_links spy;
    spy.place_base = [&](base& b) { placed.push_back(b.name()); };
    links_of_bases() = spy;
    load(m, three_bases);
    test_files::restore_links();
    EXPECT_EQ(hex_grid.terrain(6, 7), TERRAIN_CITY);
    EXPECT_EQ(hex_grid.terrain(6, 8), 1);
    EXPECT_EQ(placed, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    std::vector<std::string> drawn;
    spy = base_links();
    spy.draw_base = [&](base& b) { drawn.push_back(b.name()); };
    links_of_bases() = spy;
    bases.draw_on_map();
    test_files::restore_links();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(Bases, ABadLineLosesOnlyItself) {
    load(test_map());
    const std::string text = bases_text({
        "Offmap        50  11  10   0   0   0   0   8   0   0   0",  // column 50 of an odd row
        "Far           -1   4  10   0   0   0   0   8   0   0   0",
        "Odd            4   5   6   0   0   1   0  42   3   0   0",
        "Averyveryverylongname 7 8 5 0 0 1 0 8 0 0 0",
        "",
        "Good           2   2  10   0   0   0   0   8   0   0   0",
    });
    ASSERT_TRUE(bases.read(file(text)));
    std::vector<std::string> names;
    for (const base& b : bases) names.push_back(b.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Odd", "Averyveryverylo", "NOINIT", "Good"}));
    // The long name is cut and its fields are read in their places.
    const base* cut = bases.find_at_hex(7, 8);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->name(), "Averyveryverylo");
    EXPECT_EQ(cut->supply_value(), 5);
    // An unknown supply state keeps the start value.
    EXPECT_EQ(bases.find_at_hex(4, 5)->supply_state(), NO_PARTITION);
    EXPECT_EQ(bases.find_at_hex(4, 5)->partition(), 3);
    // An empty line makes a base with the start values.
    const base* blank = bases.find_at_hex(0, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->name(), "NOINIT");
    EXPECT_EQ(blank->supply_state(), NO_PARTITION);

    // The check before a load says what the reader reads on from (and
    // refuses the supply state); the reader says nothing.
    EXPECT_EQ(popup_lines(), std::vector<std::string>{});
    EXPECT_EQ(shown(), 0);
}

TEST_F(Bases, AMissingKeywordIsSilentAndAMissingFileIsReported) {
    load(test_map());
    EXPECT_FALSE(bases.read(file("NATIONS\r\nENDNATIONS\r\n")));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(bases.read(missing()));
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(popups.shown[0], "could not open " + missing());
}

// The check before a load: a number outside what the game holds refuses the
// file; what the load reads on from is noted, first under "Load Game".
TEST_F(Bases, TheCheckRefusesANumberOutOfItsRangeAndNotesWhatTheGameNeverWrites) {
    test_map m;
    m.sea(0, 0, 2);
    m.sea(4, 4, 2);
    load(m);
    // The refusal, then the notes, a line each.
    using Checked = std::vector<std::string>;
    auto check = [this](const std::string& text) {
        file_findings found;
        b_list::check_file(file(text), found);
        Checked said{found.refusal};
        said.insert(said.end(), found.notes.begin(), found.notes.end());
        return said;
    };
    // One base line with the field at `i` (0: x) changed to `v`.
    auto with = [](int i, int v) {
        int f[11] = {3, 4, 10, 1, 0, 2, 5, 0, 7, -49, 3};
        f[i] = v;
        std::string line = "Alpha       ";
        for (int n : f) line += gamefile::format(" %3i", n);
        return bases_text({line});
    };
    const std::string sea_note =
        "Information: BASES: line %i: %s stands on the sea hex %i,%i; reading a base makes "
        "its hex a city hex, so the game plays that hex as land from then on";
    std::vector<std::string> many(max_bases + 1, "Crowd 9 9 10 0 0 1 0 8 0 0 0");
    const std::string on_the_files_map = m.text() + bases_text({"Atlantis 4 4 10 0 0 1 0 8 0 0 0"});
    const std::size_t atlantis_at = on_the_files_map.find("Atlantis");
    const int atlantis_line =
        1 + int(std::count(on_the_files_map.begin(), on_the_files_map.begin() + atlantis_at, '\n'));
    // clang-format off
    const std::pair<std::string, Checked> cases[] = {
        {bases_text(three_bases),   {""}},
        {with(0, map_columns - 1),  {""}},
        {with(0, 51),               {"BASES line 2: x 51 is outside 0..50"}},
        {with(1, -1),               {"BASES line 2: y -1 is outside 0..45"}},
        {with(2, 1000),             {"BASES line 2: supply value 1000 is outside 0..999"}},
        // Flags are set by any number but 0; bmod and the supply state are
        // bytes, 256 + k read as k.
        {with(3, 2),                {""}},
        {with(4, -1),               {""}},
        {with(5, 256 + 2),          {""}},
        {with(7, 256 + 3),          {""}},
        {with(5, 3),                {"BASES line 2: bmod 3 is outside 0..2"}},
        {with(6, 2147483647),       {"BASES line 2: value 2147483647 is outside 0..999"}},
        {with(7, 11),               {"BASES line 2: supply state 11 is outside 0..10"}},
        {with(8, max_partition_id + 1), {"BASES line 2: partition 2351 is outside 0..2350"}},
        {with(9, -100000),          {"BASES line 2: AI priority -100000 is outside -99999..99999"}},
        {with(10, 10000),           {"BASES line 2: AI enemy count 10000 is outside 0..9999"}},
        {bases_text(many),          {"BASES: the list holds 2347 bases, more than the 2346 hexes of the map"}},
        {"NATIONS\r\nENDNATIONS\r\n",
                                    {"", "Information: BASES: the file holds no such section; the game has no bases."}},
        {bases_text({}),            {"", "Information: BASES: the list holds no base; the game has no bases."}},
        // An empty line makes a base at 0,0; the map of the file counts, where it has one.
        {bases_text({"", "Atlantis 4 4 10 0 0 1 0 8 0 0 0"}),
                                    {"", "Information: BASES line 2: NOINIT holds 0 of the 12 values of a base; the "
                                         "others keep their start values.",
                                         gamefile::format(sea_note.c_str(), 2, "NOINIT", 0, 0) +
                                             " (2 bases stand on sea hexes)."}},
        {on_the_files_map,          {"", gamefile::format(sea_note.c_str(), atlantis_line, "Atlantis", 4, 4) + "."}},
        {bases_text({"Older 5 5 1 0 0 0 0 8 0 0 0", "Beta 6 6 1 0 0 0 0 8 0 0 0",
                     "Newer 5 5 2 0 0 0 0 8 0 0 0"}),
                                    {"", "Information: BASES: lines 2 and 4: Older and Newer stand on one hex, 5,5; "
                                         "the base read last answers for the hex, and as a save writes the list "
                                         "turned round, the other one answers after the next load."}},
    };
    // clang-format on
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 200));
        EXPECT_EQ(check(text), expected);
    }
    // The map that makes a hex sea is the file's, not the game's before.
    test_map land = m;
    land.at(4, 4) = hex_cell{1, 1, 1, 2, 0};
    EXPECT_EQ(check(land.text() + bases_text({"Atlantis 4 4 10 0 0 1 0 8 0 0 0"})), Checked{""});
    // And its terrain is a byte, as the map's reader takes it: 256 + the sea
    // code is the sea, on a hex of land in the game before.
    std::string byte_sea = land.text();
    const std::size_t row = byte_sea.find("\r\n", byte_sea.find("HEXTERRAIN\r\n") + 12) + 2;
    byte_sea.replace(row, 3, gamefile::format("%3i", 256 + TERRAIN_SEA));
    byte_sea += bases_text({"Atlantis 0 1 10 0 0 1 0 8 0 0 0"});
    const int byte_sea_line = 1 + int(std::count(byte_sea.begin(), byte_sea.begin() + byte_sea.find("Atlantis"), '\n'));
    EXPECT_EQ(check(byte_sea),
              (Checked{"", gamefile::format(sea_note.c_str(), byte_sea_line, "Atlantis", 0, 1) + "."}));
}

// ---------------------------------------------------------------------------
// Queries.

TEST_F(Bases, FindersAnswerTheFirstBaseInListOrderOnTheHex) {
    load(test_map(), {"Newer 5 5 2 0 0 0 0 8 0 0 0", "Older 5 5 1 0 0 0 0 8 0 0 0"});
    EXPECT_EQ(bases.find_at_hex(5, 5)->name(), "Newer");
    EXPECT_EQ(base_name_at_hex(5, 5), "Newer");
    EXPECT_EQ(base_name_at_hex(5, 6), "");
    EXPECT_EQ(bases.find_at_hex(-3, 99), nullptr);
    // The map's searches see the bases in list order: of two as near, the
    // one met last is the nearest.
    int distance = 0;
    const base* nearest = hex_grid.nearest_friendly_base(5, 6, 2, distance);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->name(), "Older");
    EXPECT_EQ(distance, 1);
}

TEST_F(Bases, CaptureSidesAndEffectiveWeight) {
    test_map m;
    m.at(3, 3).controller = RUSSIA;  // a German hex held by the Allies
    m.at(4, 4).controller = ITALY;   // held by an ally: the same alliance code
    load(m, {"Held 2 2 0 0 0 2 0 8 0 0 0", "Taken 3 3 0 0 0 2 0 8 0 0 0", "Ally 4 4 0 0 0 2 0 8 0 0 0"});
    const base* held = bases.find_at_hex(2, 2);
    const base* taken = bases.find_at_hex(3, 3);
    const base* ally = bases.find_at_hex(4, 4);
    EXPECT_FALSE(base::is_captured(held));
    EXPECT_TRUE(base::is_captured(taken));
    EXPECT_FALSE(base::is_captured(ally));
    EXPECT_FALSE(base::is_captured(nullptr));
    EXPECT_EQ(base::effective_bmod(held), 2);
    EXPECT_EQ(base::effective_bmod(taken), 1);
    EXPECT_TRUE(base::is_controlled_by_side(held, AXIS_FRIENDLY));
    EXPECT_TRUE(base::is_controlled_by_side(taken, ALLIED));
    EXPECT_FALSE(base::is_controlled_by_side(taken, AXIS));
    EXPECT_FALSE(base::is_controlled_by_side(nullptr, AXIS));
}

TEST_F(Bases, AddPriorityLeavesTheThreatMarksFirst) {
    load(test_map(), {"A 1 1 0 0 0 0 0 8 0 -49 0", "B 2 2 0 0 0 0 0 8 0 -39 0", "C 3 3 0 0 0 0 0 8 0 3 0"});
    const int expected[][2] = {{1, 5}, {2, 7}, {3, 8}};
    for (const auto& [x, priority] : expected) {
        base* b = bases.find_at_hex(x, x);
        base::add_priority(b, 5);
        EXPECT_EQ(b->priority(), priority) << b->name();
    }
    base::add_priority(nullptr, 5);
}

TEST_F(Bases, CityCountsConquestAndLostBases) {
    test_map m;
    m.at(3, 3).controller = RUSSIA;
    m.at(4, 4).controller = RUSSIA;
    m.at(6, 6).controller = ITALY;
    m.at(7, 7).owner = m.at(7, 7).controller = BRITAIN;
    m.at(8, 8).owner = m.at(8, 8).controller = BRITAIN;
    load(m, {
                "Berlin 2 2 0 0 1 2 5 8 0 0 0",
                "Lostcrit 3 3 0 0 1 2 3 8 0 0 0",
                "Lostplain 4 4 0 0 0 1 2 8 0 0 0",
                "Novalue 5 5 0 0 0 1 0 8 0 0 0",
                "Rome 6 6 0 0 0 1 4 8 0 0 0",
                "London 7 7 0 0 1 2 4 8 0 0 0",
                "Dover 8 8 0 0 1 1 4 8 0 0 0",
            });
    EXPECT_EQ(bases.count_cities(GERMANY), 1);
    EXPECT_EQ(bases.count_cities(RUSSIA), 2);
    // Italian and Russian controllers do not count for their alliance.
    EXPECT_EQ(bases.count_alliance_cities(AXIS), 1);
    EXPECT_EQ(bases.count_alliance_cities(ALLIED), 2);

    EXPECT_EQ(bases.count_lost_bases(GERMANY, true), 1);
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"Lostcrit critical and lost."}));
    messages().clear_lines();
    // Every lost base counts, and each line keeps the one wording.
    EXPECT_EQ(bases.count_lost_bases(GERMANY, false), 2);
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"Lostcrit critical and lost.", "Lostplain critical and lost."}));

    // The k-th critical base held by its owner; the USA counts Britain's.
    EXPECT_EQ(found(bases.nth_critical_base(GERMANY, 1), "nth_critical_base").name(), "Berlin");
    EXPECT_EQ(bases.nth_critical_base(GERMANY, 2), nullptr);
    EXPECT_EQ(found(bases.nth_critical_base(USA, 1), "nth_critical_base").name(), "London");
    EXPECT_EQ(found(bases.nth_critical_base(USA, 2), "nth_critical_base").name(), "Dover");
    EXPECT_EQ(bases.nth_critical_base(BRITAIN, 0), nullptr);

    bases.mark_nation_conquered(GERMANY);
    EXPECT_EQ(bases.find_at_hex(2, 2)->bmod(), 1);
    EXPECT_FALSE(bases.find_at_hex(2, 2)->is_critical());
    EXPECT_TRUE(bases.find_at_hex(7, 7)->is_critical());
    EXPECT_EQ(bases.find_at_hex(7, 7)->bmod(), 2);

    bases.set_critical_at(7, 7, false);
    bases.set_critical_at(30, 30, true);  // no base: nothing
    EXPECT_FALSE(bases.find_at_hex(7, 7)->is_critical());
}

TEST_F(Bases, OpenRussianCitiesAndAfricanBases) {
    test_map m;
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < 10; ++y) m.at(x, y).owner = RUSSIA;
    m.at(2, 2).controller = RUSSIA;
    m.sea(20, 40, 4);
    m.at(10, 40).controller = BRITAIN;
    m.at(11, 41).controller = BRITAIN;
    m.at(18, 38).controller = BRITAIN;  // Malta is not Africa
    m.at(12, 37).controller = BRITAIN;  // north of Africa
    load(m, {"Kept 2 2 0 0 0 1 0 8 0 0 0", "Open 3 3 0 0 0 1 0 8 0 0 0", "Held 4 4 0 0 0 1 0 8 0 0 0",
             "Tobruk 10 40 0 0 0 1 0 8 0 0 0", "Derna 11 41 0 0 0 1 0 8 0 0 0", "Malta 18 38 0 0 0 1 0 8 0 0 0",
             "North 12 37 0 0 0 1 0 8 0 0 0", "Tripoli 14 42 0 0 0 1 0 8 0 0 0"});
    add_unit(100, CORPS, GERMANY, 4, 4);
    EXPECT_EQ(bases.count_open_russian_cities(), 1);
    EXPECT_EQ(count_african_bases(ALLIED), 2);
    EXPECT_EQ(count_african_bases(AXIS), 1);
}

// ---------------------------------------------------------------------------
// Supply partitions.

// Britain west of column 11, Germany east of it down to row 24, a sea row,
// Italy below it, Russia from column 30 on.
test_map europe() {
    test_map m;
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) {
            int n = x <= 10 ? BRITAIN : x >= 30 ? RUSSIA : y >= 26 ? ITALY : GERMANY;
            m.at(x, y).owner = m.at(x, y).controller = static_cast<unsigned char>(n);
        }
    for (int x = 11; x < 30; ++x) m.sea(x, 25, 4);
    return m;
}

// clang-format off
const std::vector<std::string> europe_bases = {
    "Moscow 39 9 0 0 1 2 0 8 0 0 0",  "Berlin 19 14 0 0 1 2 0 8 0 0 0", "London 8 15 0 0 1 2 0 8 0 0 0",
    "Rome 17 29 0 0 1 2 0 8 0 0 0",   "Naples 20 33 0 0 0 1 0 8 0 0 0", "Kiev 35 20 0 0 0 1 0 8 0 0 0",
    "Hamburg 15 10 0 0 0 1 0 8 0 0 0", "Dover 5 5 0 0 0 1 0 8 0 0 0",
    "Pocket 40 30 0 0 0 1 0 8 0 0 0",  // German-held, cut off in Russia
    "Island 45 40 0 0 0 1 0 8 0 0 0",  // German-held, cut off in Russia
};
// clang-format on

std::vector<std::string> partition_lines(const std::vector<std::string>& shown) {
    std::vector<std::string> out;
    for (const std::string& s : shown)
        if (s.rfind("Setting partition", 0) == 0) out.push_back(s);
    return out;
}

TEST_F(Bases, CapitalsTakeIdsOneToFourAndTheRestFollowTheListOrder) {
    test_map m = europe();
    m.at(40, 30).controller = m.at(45, 40).controller = GERMANY;
    load(m, europe_bases);
    options.set_debug_supply_messages(1);
    bases.compute_supply_partitions();
    EXPECT_EQ(partition_lines(popups.shown), (std::vector<std::string>{
                                                 "Setting partition 1 to HOME_SUPPLY.",
                                                 "Setting partition 2 to HOME_SUPPLY.",
                                                 "Setting partition 3 to HOME_SUPPLY.",
                                                 "Setting partition 4 to HOME_SUPPLY.",
                                                 "Setting partition 5 to ISO_NOHOME_NOSEA.",
                                                 "Setting partition 6 to ISO_NOHOME_NOSEA.",
                                             }));
    struct expect {
        const char* name;
        int partition, state, supply;
    };
    // clang-format off
    const expect table[] = {{"Moscow", 1, HOME_SUPPLY, 10}, {"Kiev", 1, HOME_SUPPLY, 10},
                            {"Berlin", 2, HOME_SUPPLY, 10}, {"Hamburg", 2, HOME_SUPPLY, 10},
                            {"London", 3, HOME_SUPPLY, 10}, {"Dover", 3, HOME_SUPPLY, 10},
                            {"Rome", 4, HOME_SUPPLY, 10},   {"Naples", 4, HOME_SUPPLY, 10},
                            {"Pocket", 5, ISO_NOHOME_NOSEA, 3}, {"Island", 6, ISO_NOHOME_NOSEA, 3}};
    // clang-format on
    for (const expect& e : table) {
        const base* b = nullptr;
        for (const base& c : bases)
            if (c.name() == e.name) b = &c;
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_EQ(b->partition(), e.partition) << e.name;
        EXPECT_EQ(b->supply_state(), e.state) << e.name;
        EXPECT_EQ(b->supply_value(), e.supply) << e.name;
    }
    EXPECT_EQ(partition_supply_state(5), ISO_NOHOME_NOSEA);
    EXPECT_EQ(partition_supply_state(99), ISO_NOHOME_NOSEA);
    EXPECT_EQ(count_bases_in_partition(GERMANY, 2), 2);
    EXPECT_EQ(count_bases_in_partition(RUSSIA, 5), 1);
}

TEST_F(Bases, ACapturedCapitalLeavesItsIdUnused) {
    test_map m = europe();
    m.at(39, 9).controller = GERMANY;
    load(m, europe_bases);
    options.set_debug_supply_messages(1);
    bases.compute_supply_partitions();
    // Id 1 is never given; the Russian bases take ids in list order from 5.
    EXPECT_EQ(partition_lines(popups.shown), (std::vector<std::string>{
                                                 "Setting partition 2 to HOME_SUPPLY.",
                                                 "Setting partition 3 to HOME_SUPPLY.",
                                                 "Setting partition 4 to HOME_SUPPLY.",
                                                 "Setting partition 5 to ISO_NOHOME_NOSEA.",
                                                 "Setting partition 6 to HOME_SUPPLY.",
                                             }));
    EXPECT_EQ(bases.find_at_hex(39, 9)->partition(), 5);   // Moscow, alone for the Axis
    EXPECT_EQ(bases.find_at_hex(35, 20)->partition(), 6);  // Kiev, with the two Russian bases
    EXPECT_EQ(bases.find_at_hex(45, 40)->partition(), 6);
    EXPECT_EQ(count_bases_in_partition(RUSSIA, 1), 0);
    EXPECT_EQ(partition_supply_state(1), ISO_NOHOME_NOSEA);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Malta and the control around bases.

TEST_F(Bases, MaltaInterdictsTheAxisCoastOfTheCentralMediterranean) {
    test_map m;
    for (int x = 8; x <= 28; ++x) m.sea(x, 39, 4);
    m.sea(21, 39, 3);
    m.sea(22, 39, 3);
    m.sea(26, 37, 5);
    for (int x = 25; x <= 28; ++x) m.sea(x, 39, 5);
    m.at(20, 38).controller = SPAIN;
    load(m, {
                "Beyond 27 38 0 0 0 1 0 0 0 0 0",    // x above 26
                "East 26 38 0 0 0 1 0 0 0 0 0",      // the eastern sea, the last column
                "Northern 26 36 0 0 0 1 0 0 0 0 0",  // y below 38
                "Inland 25 41 0 0 0 1 0 0 0 0 0",    // not on the coast
                "Atlantic 22 38 0 0 0 1 0 0 0 0 0",  // next to sea zone 3
                "Spanish 20 38 0 0 0 1 0 0 0 0 0",   // AXIS_FRIENDLY, not AXIS
                "West 9 38 0 0 0 1 0 0 0 0 0",       // x below 10
                "Malta 18 38 0 0 0 1 0 0 0 0 0",     // Malta itself
                "S7 16 38 0 0 0 1 0 7 0 0 0", "S5 15 38 0 0 0 1 0 5 0 0 0", "S3 14 38 0 0 0 1 0 3 0 0 0",
                "S2 13 38 0 0 0 1 0 2 0 0 0", "S1 12 38 0 0 0 1 0 1 0 0 0", "S0 11 38 0 0 0 1 0 0 0 0 0",
            });
    bases.apply_malta_interdiction();
    const int expected[][2] = {{11, ISO_HOME_NOSEA},   {12, LIMITED_NOSEA}, {13, LIMITED_NOSEA},  {14, ISO_HOME_NOSEA},
                               {15, ISO_NOHOME_NOSEA}, {16, ISOLATED},      {18, HOME_SUPPLY},    {9, HOME_SUPPLY},
                               {20, HOME_SUPPLY},      {22, HOME_SUPPLY},   {26, ISO_HOME_NOSEA}, {27, HOME_SUPPLY}};
    for (const auto& [x, state] : expected) EXPECT_EQ(found(bases.find_at_hex(x, 38)).supply_state(), state) << x;
    EXPECT_EQ(found(bases.find_at_hex(25, 41)).supply_state(), HOME_SUPPLY);
    EXPECT_EQ(found(bases.find_at_hex(26, 36)).supply_state(), HOME_SUPPLY);
    EXPECT_EQ(messages().caption(), "Malta interdiction.");
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"Malta interdicts East supply.", "Malta interdicts S7 supply.",
                                                       "Malta interdicts S5 supply.", "Malta interdicts S3 supply.",
                                                       "Malta interdicts S2 supply.", "Malta interdicts S1 supply.",
                                                       "Malta interdicts S0 supply."}));
    EXPECT_EQ(shown(), 1);
}

TEST_F(Bases, ABaseAtWarTakesTheFreeHexesAroundItAndTheLaterBaseWins) {
    test_map m;
    auto russian = [&](int x, int y) { m.at(x, y).owner = m.at(x, y).controller = RUSSIA; };
    // Around Berlin (10,10): NE (10,9), E (11,10), SE (10,11), SW (9,11), W (9,10), NW (9,9).
    for (hex_pos p : {hex_pos{10, 9}, {11, 10}, {10, 11}, {9, 11}, {9, 10}, {9, 9}, {31, 30}}) russian(p.x, p.y);
    m.at(10, 9).owner = USA;  // a neutral owner keeps its controller
    m.at(11, 10).fort = 1;
    m.at(30, 30).owner = m.at(30, 30).controller = USA;
    load(m, {"Neutral 30 30 0 0 0 1 0 8 0 0 0", "Berlin 10 10 0 0 0 1 0 8 0 0 0", "London 9 8 0 0 0 1 0 8 0 0 0"});
    hex_grid.set_controller(9, 8, BRITAIN);
    add_unit(1, CORPS, GERMANY, 10, 11, 0);  // a unit on the hex
    add_unit(2, CORPS, RUSSIA, 9, 12, 0);    // next to (9,11): no control without combat
    bases.project_control();
    EXPECT_EQ(hex_grid.controller(10, 9), RUSSIA);
    EXPECT_EQ(hex_grid.controller(11, 10), RUSSIA);
    EXPECT_EQ(hex_grid.controller(10, 11), RUSSIA);
    EXPECT_EQ(hex_grid.controller(9, 11), RUSSIA);
    EXPECT_EQ(hex_grid.controller(9, 10), GERMANY);
    EXPECT_EQ(hex_grid.controller(9, 9), BRITAIN);   // London comes later in the list
    EXPECT_EQ(hex_grid.controller(31, 30), RUSSIA);  // the USA is not at war
}

TEST_F(Bases, AHexWhoseNeighboursHoldBothSidesStaysWithItsController) {
    test_map m;
    // A German base with a Russian-held ring: one ring hex borders a hex of
    // both sides' units (contested), one a hex of Russian units alone, one
    // nothing.
    const hex_pos base{20, 20};
    hex_pos ring[6];
    for (int d = 0; d < 6; ++d) {
        ring[d] = hex_grid.neighbour(d, base.x, base.y);
        m.at(ring[d].x, ring[d].y).owner = m.at(ring[d].x, ring[d].y).controller = RUSSIA;
    }
    const hex_pos contested = hex_grid.neighbour(0, ring[0].x, ring[0].y);
    const hex_pos enemy_only = hex_grid.neighbour(3, ring[3].x, ring[3].y);
    load(m, {"Berlin 20 20 0 0 0 1 0 8 0 0 0"});
    add_unit(1, CORPS, RUSSIA, contested.x, contested.y, 0);
    add_unit(2, CORPS, GERMANY, contested.x, contested.y, 0);
    add_unit(3, CORPS, RUSSIA, enemy_only.x, enemy_only.y, 0);
    ASSERT_EQ(hex_grid.zoc_state(ring[0].x, ring[0].y, AXIS), 1);
    ASSERT_EQ(hex_grid.zoc_state(ring[3].x, ring[3].y, AXIS), 0);
    bases.project_control();
    EXPECT_EQ(hex_grid.controller(ring[0].x, ring[0].y), RUSSIA);
    EXPECT_EQ(hex_grid.controller(ring[3].x, ring[3].y), RUSSIA);
    EXPECT_EQ(hex_grid.controller(ring[1].x, ring[1].y), GERMANY);
}

// A base is of the start values (what a line holding nothing makes, NOINIT
// on 0,0) while its name, hex, value, bmod and critical flag are the start
// ones; any of them read from the line makes it a base of its own.
TEST_F(Bases, OfTheStartValuesOnlyWhileItsNameHexValueBmodAndCriticalFlagAreTheStartOnes) {
    const std::pair<const char*, bool> cases[] = {
        {"NOINIT", true},
        {"NOINIT         0   0   5   1", true},  // a supply value and port: no weight in the rules
        {"Corner         0   0", false},
        {"NOINIT         3   0", false},
        {"NOINIT         0   4", false},
        {"NOINIT         0   0   0   0   1", false},
        {"NOINIT         0   0   0   0   0   1", false},
        {"NOINIT         0   0   0   0   0   0   5", false},
    };
    for (const auto& [line, start] : cases) {
        SCOPED_TRACE(line);
        bases.clear();
        load(test_map(), {line});
        ASSERT_NE(bases.first(), nullptr);
        EXPECT_EQ(bases.first()->is_of_start_values(), start);
    }
}

}  // namespace

// Bases of the start values (what lines holding nothing make) share their
// hex 0,0 with no bound of bases on a hex, also with a base of a name; two
// bases of names do not.
TEST(LoadLimitsOfBases, BasesOfTheStartValuesShareTheirHexWithNoBound) {
    std::vector<base_record> corner = {
        {5, "NOINIT", 0, 0, true}, {5, "NOINIT", 0, 0, true}, {6, "Corner", 0, 0}, {7, "NOINIT", 0, 0, true}};
    file_findings found;
    check_load_limits({}, corner, found);
    EXPECT_EQ(found.refusal, "");
    corner.push_back({8, "Corner2", 0, 0});
    check_load_limits({}, corner, found);
    EXPECT_NE(found.refusal, "");
}
