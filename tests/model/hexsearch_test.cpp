#include "model/hexsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "map_fixture.h"
#include "model/bases.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "supply_fixture.h"
#include "unit_records.h"
#include "model/program_files.h"

using model_test::test_map;

namespace {

// Hex steps between two hexes of the offset grid (odd rows shifted right),
// through cube coordinates.
int hex_steps(int x1, int y1, int x2, int y2) {
    auto cube_q = [](int x, int y) { return x - (y - (y & 1)) / 2; };
    int dq = cube_q(x1, y1) - cube_q(x2, y2), dr = y1 - y2;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

class HexSearch : public model_test::ModelTest {
protected:
    void SetUp() override {
        units.clear();
        bases.clear();
        clear_nations();
    }
    void TearDown() override {
        units.clear();
        bases.clear();
        clear_nations();
        game_data.set_side(0);
        load(test_map());
    }
    void load(const test_map& m) {
        std::string f = file(m.text());
        ASSERT_TRUE(hex_grid.read_map(f));
    }
    static void nation_of(int id, int alliance, int attitude = 0) { model_test::add_nation(id, alliance, attitude); }
    // Germany AXIS, Britain ALLIED, the USA ALLIED_FRIENDLY.
    static void three_alliances() {
        nation_of(GERMANY, AXIS);
        nation_of(BRITAIN, ALLIED);
        nation_of(USA, ALLIED_FRIENDLY);
    }
    // An ON MAP unit with its action points, pushed at the head of the list.
    static unit& add_unit(int type, int nation, int x, int y) {
        const std::string name = "U" + std::to_string(x) + "_" + std::to_string(y);
        return model_test::push_unit(name, 0, type, nation, {.status = ON_MAP, .x = x, .y = y, .ap_max = 4, .ap = 4});
    }
    // The base list holds a base on each hex, in the order given, named
    // "B" x "_" y; home supply, partition 2.
    void read_bases(const std::vector<std::pair<int, int>>& hexes) {
        std::vector<std::string> lines;
        for (const auto& [x, y] : hexes)
            lines.push_back(gamefile::format("B%i_%i %i %i 10 0 0 1 1 0 2 0 0", x, y, x, y));
        bases.clear();
        ASSERT_TRUE(bases.read(file(model_test::bases_text(lines))));
        messages().clear_lines();
    }
};

// ---------------------------------------------------------------------------
// Geometry

TEST_F(HexSearch, NeighboursOfEvenAndOddRows) {
    const hex_pos even[6] = {{10, 9}, {11, 10}, {10, 11}, {9, 11}, {9, 10}, {9, 9}};
    const hex_pos odd[6] = {{11, 10}, {11, 11}, {11, 12}, {10, 12}, {9, 11}, {10, 10}};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(hex_grid.neighbour(d, 10, 10), even[d]) << d;
        EXPECT_EQ(hex_grid.neighbour(d, 10, 11), odd[d]) << d;
    }
    EXPECT_EQ(hex_grid.neighbour(6, 10, 11), (hex_pos{10, 11}));
    EXPECT_EQ(hex_grid.neighbour(-1, 10, 11), (hex_pos{10, 11}));
}

TEST_F(HexSearch, NeighboursAtTheEdges) {
    struct Case {
        int x, y, d;
        hex_pos n;
        bool on_map;
    };
    // clang-format off
    for (Case c : {Case{0, 1, 0, {1, 0}, true}, Case{0, 0, 5, {-1, -1}, false}, Case{0, 0, 0, {0, -1}, false},
                   Case{0, 0, 3, {-1, 1}, false}, Case{0, 1, 4, {-1, 1}, false}, Case{0, 1, 5, {0, 0}, true},
                   Case{50, 0, 1, {51, 0}, false}, Case{50, 0, 2, {50, 1}, false}, Case{50, 0, 3, {49, 1}, true},
                   Case{49, 1, 1, {50, 1}, false}, Case{49, 1, 0, {50, 0}, true}, Case{49, 1, 2, {50, 2}, true},
                   Case{50, 44, 2, {50, 45}, false}, Case{50, 44, 3, {49, 45}, true},
                   Case{0, 45, 3, {0, 46}, false}, Case{49, 45, 2, {50, 46}, false},
                   Case{20, 45, 2, {21, 46}, false}, Case{20, 0, 0, {20, -1}, false}}) {
        hex_pos n = hex_grid.neighbour(c.d, c.x, c.y);
        EXPECT_EQ(n, c.n) << c.x << "," << c.y << " d" << c.d;
        EXPECT_EQ(hex_grid.is_on_map(n.x, n.y), c.on_map) << c.x << "," << c.y << " d" << c.d;
    }
    // clang-format on
}

TEST_F(HexSearch, EveryStepHasItsWayBackAndItsDirection) {
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x)
            for (int d = 0; d < 6; ++d) {
                hex_pos n = hex_grid.neighbour(d, x, y);
                ASSERT_EQ(direction_between(x, y, n.x, n.y), d);
                ASSERT_EQ(hex_grid.neighbour((d + 3) % 6, n.x, n.y), (hex_pos{x, y}));
                ASSERT_EQ(hex_steps(x, y, n.x, n.y), 1);
            }
}

TEST_F(HexSearch, OnMapAndColumnFifty) {
    struct Case {
        int x, y;
        bool on;
    };
    // clang-format off
    for (Case c : {Case{50, 0, true}, Case{50, 1, false}, Case{50, 2, true}, Case{50, 45, false},
                   Case{50, 44, true}, Case{49, 1, true}, Case{0, 0, true}, Case{-1, 0, false},
                   Case{0, -1, false}, Case{0, 46, false}, Case{51, 0, false}, Case{0, 45, true}})
        EXPECT_EQ(hex_grid.is_on_map(c.x, c.y), c.on) << c.x << "," << c.y;
    // clang-format on
    int x = 60, y = 50;
    hex_grid.clamp_to_map(x, y);
    EXPECT_EQ(hex_pos(x, y), (hex_pos{49, 45}));
    x = -3, y = -3;
    hex_grid.clamp_to_map(x, y);
    EXPECT_EQ(hex_pos(x, y), (hex_pos{0, 0}));
    x = 50, y = 4;
    hex_grid.clamp_to_map(x, y);
    EXPECT_EQ(x, 49);
}

TEST_F(HexSearch, DistancesAndDirectionsOfHexesThatAreNoNeighbours) {
    EXPECT_EQ(hex_grid.rough_distance(3, 4, 3, 4), 0);
    EXPECT_EQ(hex_grid.rough_distance(3, 4, 10, 1), 10);
    EXPECT_EQ(direction_between(10, 10, 12, 10), NO_DIRECTION);
    EXPECT_EQ(direction_between(10, 10, 10, 10), NO_DIRECTION);
    EXPECT_EQ(direction_between(10, 10, 11, 9), NO_DIRECTION);  // the north-east of an odd row, not of an even one
    EXPECT_EQ(direction_between(-1, -1, 0, 0), DIR_SE);         // off the map, still a neighbour
}

TEST_F(HexSearch, RiversInBothOrientations) {
    test_map m;
    m.rivers = {"10 10 0 1 1", "10 11 1 0 0", "20 20 1 1 1"};
    load(m);
    struct Case {
        int x1, y1, x2, y2;
        bool river;
    };
    for (Case c : {Case{10, 10, 11, 10, true}, Case{11, 10, 10, 10, true},  // east of an even row
                   Case{10, 10, 10, 11, true}, Case{10, 11, 10, 10, true},  // south-east of an even row
                   Case{10, 11, 11, 10, true}, Case{11, 10, 10, 11, true},  // north-east of an odd row
                   Case{10, 10, 10, 9, false}, Case{10, 10, 9, 10, false}, Case{10, 11, 11, 11, false},
                   Case{10, 10, 12, 10, false},  // no neighbours: no river, not the east side
                   Case{20, 20, 22, 20, false}, Case{20, 20, 20, 20, false}, Case{20, 20, 19, 20, false},
                   Case{21, 20, 20, 20, true}})
        EXPECT_EQ(hex_grid.has_river_between(c.x1, c.y1, c.x2, c.y2), c.river)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST_F(HexSearch, LandNeighboursAndTheFirstSeaNeighbour) {
    nation_of(GERMANY, AXIS);
    nation_of(SPAIN, NEUTRAL);
    test_map m;
    m.at(10, 10).controller = GERMANY;
    m.sea(10, 11, 3);  // direction 2
    m.sea(9, 10, 5);   // direction 4
    m.at(11, 10).terrain = TERRAIN_WATER;
    m.at(20, 20).controller = SPAIN;
    m.at(0, 0).controller = GERMANY;
    load(m);
    EXPECT_EQ(hex_grid.count_land_neighbours(10, 10), 3);
    EXPECT_EQ(hex_grid.count_land_neighbours(20, 20), 0);  // not at war
    EXPECT_EQ(hex_grid.count_land_neighbours(0, 0), 2);    // off-map neighbours are no land
    EXPECT_EQ(hex_grid.adjacent_sea_code(10, 10), 26);
    EXPECT_EQ(hex_grid.adjacent_sea_zone(10, 10), 3);
    EXPECT_EQ(hex_grid.adjacent_sea_code(30, 30), NO_ZONE);
    EXPECT_EQ(hex_grid.adjacent_sea_zone(30, 30), NO_ZONE);
}

// ---------------------------------------------------------------------------
// Node list

TEST_F(HexSearch, EqualDistancesKeepTheirOrderOfArrival) {
    HexNODE_list list(false, UNIT_SEARCH);
    list.add_node(0, 0, 0);
    list.add_node(1, 0, 2);
    list.add_node(2, 0, 1);
    list.add_node(3, 0, 2);
    list.add_node(4, 0, 1);
    std::vector<int> order;
    // At most one pass more than the list holds: a pop that keeps its node
    // shows as a wrong order instead of a loop without end.
    while (hex_node* n = list.front()) {
        order.push_back(n->x);
        list.pop_front();
        if (order.size() > 5) break;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3}));
    EXPECT_TRUE(list.contains(3, 0));  // closed nodes stay in the list
    EXPECT_FALSE(list.contains(5, 0));
    EXPECT_EQ(list.pop_front(), nullptr);
}

TEST_F(HexSearch, ANodeBelowEveryOpenOneGoesToTheFrontAfterTheClosedOnes) {
    HexNODE_list list(false, TRACE_SEARCH);
    list.add_node(0, 0, 5);
    list.pop_front();
    list.add_node(1, 0, 3);  // the open part is empty: it goes in front of it
    list.add_node(2, 0, 4);
    list.add_node(3, 0, 1);  // below every open node
    ASSERT_NE(list.front(), nullptr);
    EXPECT_EQ(list.front()->x, 3);
    list.pop_front();
    EXPECT_EQ(list.front()->x, 1);
    EXPECT_TRUE(list.contains(0, 0));
    list.add_node(-5, 70, 9);  // a hex outside the grid is still found
    EXPECT_TRUE(list.contains(-5, 70));
}

// ---------------------------------------------------------------------------
// WALKPATH

TEST_F(HexSearch, WalkpathCountsHexStepsWhateverTheTerrain) {
    test_map m;
    m.sea(11, 10, 1);
    m.at(10, 11).terrain = TERRAIN_WATER;
    load(m);
    struct Case {
        int x1, y1, x2, y2, maximum, steps;
    };
    for (Case c : {Case{10, 10, 10, 10, 0, 0}, Case{10, 10, 11, 10, 5, 1}, Case{10, 10, 10, 11, 5, 1},
                   Case{50, 0, 50, 2, 5, 2}, Case{10, 10, 13, 10, 3, 3}, Case{10, 10, 13, 16, 20, 6},
                   Case{0, 0, 49, 45, 99, 72}, Case{49, 1, 49, 3, 2, 2}})
        EXPECT_EQ(hex_grid.walkpath_distance(c.x1, c.y1, c.x2, c.y2, c.maximum, false), c.steps)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST_F(HexSearch, WalkpathMatchesTheHexStepsEverywhere) {
    std::srand(7);
    for (int i = 0; i < 300; ++i) {
        int x1 = std::rand() % 50, y1 = std::rand() % 46, x2 = std::rand() % 50, y2 = std::rand() % 46;
        ASSERT_EQ(hex_grid.walkpath_distance(x1, y1, x2, y2, 99, false), hex_steps(x1, y1, x2, y2))
            << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
}

TEST_F(HexSearch, WalkpathBeyondTheMaximumGivesMoreThanTheMaximum) {
    EXPECT_GT(hex_grid.walkpath_distance(10, 10, 13, 10, 1, false), 1);
    EXPECT_EQ(hex_grid.walkpath_distance(10, 10, 13, 10, 2, false), 3);  // nodes at maximum + 1 are still expanded
    EXPECT_GT(hex_grid.walkpath_distance(10, 10, 20, 10, 4, false), 4);
    EXPECT_LE(hex_grid.walkpath_distance(10, 10, 20, 10, 4, false), 6);
}

// The walking search told plainly: breadth first over the hexes of the map
// within rough distance + 2 steps, a node taken while the last one taken lay
// at the maximum or nearer, the target's step count when it is added.
int plain_walkpath(int x1, int y1, int x2, int y2, int maximum) {
    if (x1 == x2 && y1 == y2) return 0;
    const int limit = std::abs(x1 - x2) + std::abs(y1 - y2) + 2;
    struct node {
        int x, y, dist;
    };
    std::vector<node> queue{{x1, y1, 0}};
    std::set<std::pair<int, int>> seen{{x1, y1}};
    std::size_t next = 0;
    int d = 0;
    while (d <= maximum) {
        if (next == queue.size()) return maximum + 1;
        const node n = queue[next++];
        d = n.dist;
        for (int dir = 0; dir < 6; ++dir) {
            hex_pos p = hex_grid.neighbour(dir, n.x, n.y);
            if (!hex_grid.is_on_map(p.x, p.y) || d + 1 > limit || !seen.insert({p.x, p.y}).second) continue;
            if (p.x == x2 && p.y == y2) return d + 1;
            queue.push_back({p.x, p.y, d + 1});
        }
    }
    return d;
}

// Short and capped searches, from and to hexes at the edges and off the map.
TEST_F(HexSearch, WalkpathMatchesThePlainSearchForEveryMaximum) {
    std::srand(11);
    const int maxima[] = {0, 1, 2, 4, 10, 20, 99};
    for (int i = 0; i < 2000; ++i) {
        int x1 = std::rand() % 53 - 1, y1 = std::rand() % 48 - 1;
        int x2 = x1 + std::rand() % 17 - 8, y2 = y1 + std::rand() % 17 - 8;
        int maximum = maxima[std::rand() % 7];
        ASSERT_EQ(hex_grid.walkpath_distance(x1, y1, x2, y2, maximum, false), plain_walkpath(x1, y1, x2, y2, maximum))
            << x1 << "," << y1 << " -> " << x2 << "," << y2 << " max " << maximum;
    }
}

// The search reads only the shape of the grid, so its answers are kept: the
// same questions asked again, over a map of other contents, get the
// search's answers, and a traced search still writes its trace.
TEST_F(HexSearch, WalkpathAnswersAskedAgainAreTheSearchsAnswers) {
    std::srand(5);
    struct question {
        int x1, y1, x2, y2, maximum;
    };
    std::vector<question> questions;
    for (int i = 0; i < 500; ++i) {
        int x1 = std::rand() % 53 - 1, y1 = std::rand() % 48 - 1;
        questions.push_back({x1, y1, x1 + std::rand() % 21 - 10, y1 + std::rand() % 21 - 10, std::rand() % 12});
    }
    for (int round = 0; round < 2; ++round) {
        for (const question& q : questions) {
            const int searched = hex_grid.search_walkpath(q.x1, q.y1, q.x2, q.y2, q.maximum, false);
            ASSERT_EQ(searched, plain_walkpath(q.x1, q.y1, q.x2, q.y2, q.maximum));
            ASSERT_EQ(hex_grid.walkpath_distance(q.x1, q.y1, q.x2, q.y2, q.maximum, false), searched)
                << "round " << round << ": " << q.x1 << "," << q.y1 << " -> " << q.x2 << "," << q.y2 << " max "
                << q.maximum;
        }
        for (int x = 0; x < map_columns; ++x)
            for (int y = 0; y < map_rows; ++y) hex_grid.set_terrain(x, y, (x + y) % 2 ? TERRAIN_SEA : TERRAIN_CITY);
    }
    const std::string path = program_files::runtime_path("Hexulist.txt");
    std::remove(path.c_str());
    EXPECT_EQ(hex_grid.walkpath_distance(10, 10, 11, 10, 5, false), 1);
    EXPECT_EQ(hex_grid.walkpath_distance(10, 10, 11, 10, 5, true), 1);
    EXPECT_TRUE(std::ifstream(path).good());
}

// Between two hexes of the map the walk takes a shortcut from their hex
// steps: it rests on the map having a way of that many steps between any two
// of its hexes, column 50 of the odd rows missing. From every hex of the
// edges and from a hex in every five of the middle to every hex.
TEST_F(HexSearch, EveryHexOfTheMapIsItsHexStepsAwayFromEveryOther) {
    std::vector<int> dist(std::size_t(map_columns * map_rows));
    for (int x1 = 0; x1 < map_columns; ++x1)
        for (int y1 = 0; y1 < map_rows; ++y1) {
            const bool edge = x1 <= 1 || x1 >= map_columns - 2 || y1 <= 1 || y1 >= map_rows - 2;
            if (!hex_grid.is_on_map(x1, y1) || (!edge && (x1 % 5 != 0 || y1 % 5 != 0))) continue;
            std::fill(dist.begin(), dist.end(), -1);
            std::vector<hex_pos> queue{{x1, y1}};
            dist[std::size_t(x1 * map_rows + y1)] = 0;
            for (std::size_t next = 0; next < queue.size(); ++next) {
                const hex_pos p = queue[next];
                for (int dir = 0; dir < 6; ++dir) {
                    const hex_pos n = hex_grid.neighbour(dir, p.x, p.y);
                    if (!hex_grid.is_on_map(n.x, n.y) || dist[std::size_t(n.x * map_rows + n.y)] >= 0) continue;
                    dist[std::size_t(n.x * map_rows + n.y)] = dist[std::size_t(p.x * map_rows + p.y)] + 1;
                    queue.push_back(n);
                }
            }
            for (int x2 = 0; x2 < map_columns; ++x2)
                for (int y2 = 0; y2 < map_rows; ++y2) {
                    if (!hex_grid.is_on_map(x2, y2) ||
                        dist[std::size_t(x2 * map_rows + y2)] == hex_steps(x1, y1, x2, y2))
                        continue;
                    FAIL() << x1 << "," << y1 << " -> " << x2 << "," << y2 << ": "
                           << dist[std::size_t(x2 * map_rows + y2)] << " steps";
                }
        }
}

// The shortcut gives what the search gives, near the maximum above all: a
// target at the maximum + 1 steps is found, one at the maximum + 2 found or
// not by the order of the nodes, one further off never.
TEST_F(HexSearch, WalkpathBetweenHexesOfTheMapIsTheSearchsAnswerForEveryMaximum) {
    std::srand(13);
    for (int i = 0; i < 500; ++i) {
        const int x1 = std::rand() % map_columns, y1 = std::rand() % map_rows;
        const int x2 = std::rand() % map_columns, y2 = std::rand() % map_rows;
        if (!hex_grid.is_on_map(x1, y1) || !hex_grid.is_on_map(x2, y2)) continue;
        const int steps = hex_steps(x1, y1, x2, y2);
        for (int maximum : {steps - 3, steps - 2, steps - 1, steps, steps + 1, 0, 1}) {
            if (maximum < 0) continue;
            ASSERT_EQ(hex_grid.walkpath_distance(x1, y1, x2, y2, maximum, false),
                      hex_grid.search_walkpath(x1, y1, x2, y2, maximum, false))
                << x1 << "," << y1 << " -> " << x2 << "," << y2 << " max " << maximum;
        }
    }
}

TEST_F(HexSearch, WalkpathToAHexOffTheMapIsNeverFound) {
    EXPECT_EQ(hex_grid.walkpath_distance(48, 1, 50, 1, 20, false), 21);
    EXPECT_EQ(hex_grid.walkpath_distance(0, 0, -1, 0, 5, false), 6);
}

TEST_F(HexSearch, WalkpathWritesItsTraceIntoTheRuntimeFolder) {
    std::string path = program_files::runtime_path("Hexulist.txt");
    std::remove(path.c_str());
    EXPECT_EQ(hex_grid.walkpath_distance(10, 10, 11, 10, 5, true), 1);
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::string t = text.str();
    EXPECT_EQ(t.rfind("WALKPATH: tx:10 ty:10   tx2:11 ty2:10\nAdded: 10 10 0\ninserting at front! \n"
                      "add neighbors for: 10 10 \nAdded: 10 9 1\n",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find("Added: 11 10 1\nFound!:X11 Y10 D1 \n"), std::string::npos);
    EXPECT_NE(t.find("10  9  1 \n11 10  1 \n"), std::string::npos);
    EXPECT_NE(t.find("End of queue. \nWALKPATH: hexfound dist=1 \nDeleting all nodes.\nAll nodes removed.\n"),
              std::string::npos)
        << t;
    // No trace without the flag.
    std::remove(path.c_str());
    hex_grid.walkpath_distance(10, 10, 11, 10, 5, false);
    EXPECT_FALSE(std::ifstream(path).good());
}

// The debug settings name a unit or a hex from 1 on, as the debug dialog
// offers them; 0, the scenario's value, names none.
TEST(DebugTargets, ZeroNamesNoUnitAndNoHex) {
    struct unit_case {
        int setting, id;
        bool named;
    };
    // clang-format off
    for (unit_case c : {unit_case{0, 0, false}, {-1, -1, false}, {5, 5, true}, {5, 4, false}, {1, 1, true},
                        {99, 99, true}, {0, 7, false}})
        EXPECT_EQ(debug_names_unit(c.setting, c.id), c.named) << c.setting << " " << c.id;
    // clang-format on
    struct hex_case {
        int sx, sy, x, y;
        bool named;
    };
    // clang-format off
    for (hex_case c : {hex_case{0, 0, 0, 0, false}, {-1, -1, -1, -1, false}, {0, 20, 0, 20, false},
                       {12, 0, 12, 0, false}, {12, 20, 12, 20, true}, {12, 20, 12, 21, false},
                       {12, 20, 13, 20, false}, {1, 1, 1, 1, true}})
        EXPECT_EQ(debug_names_hex(c.sx, c.sy, c.x, c.y), c.named) << c.sx << "," << c.sy << " " << c.x << "," << c.y;
    // clang-format on
}

// ---------------------------------------------------------------------------
// Zones of control

TEST_F(HexSearch, ZoneOfControlFollowsDirectionOrder) {
    three_alliances();
    // (10,10) even row: direction 0 is (10,9), direction 3 is (9,11).
    add_unit(CORPS, BRITAIN, 10, 9);
    add_unit(CORPS, GERMANY, 9, 11);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 1);  // enemy first, then an own unit
    units.clear();
    add_unit(CORPS, GERMANY, 10, 9);
    add_unit(CORPS, BRITAIN, 9, 11);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);  // own first: the enemy after it decides
    units.clear();
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);
    add_unit(CORPS, USA, 10, 9);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);  // friendly codes are not at war
    units.clear();
    add_unit(CORPS, BRITAIN, 10, 9);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS_FRIENDLY), 0);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, ALLIED), 2);
    // A plane on the hex with the land unit, found first there, does not hide it.
    add_unit(PLANE, BRITAIN, 10, 9);
    ASSERT_EQ(units.find_at_hex(10, 9)->type(), PLANE);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);
    // Nor does a supply pass, which reads its own picture of the units.
    supply_pass pass;
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, ALLIED), 2);
}

// A supply pass keeps the states it works out while it lives, each for its
// hex and alliance code; the next pass sees the units as they stand then.
TEST_F(HexSearch, ZonesOfControlKeptByAPassEndWithIt) {
    three_alliances();
    add_unit(CORPS, BRITAIN, 10, 9);
    {
        supply_pass pass;
        EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);
        EXPECT_EQ(hex_grid.zoc_state(10, 10, ALLIED), 2);
        EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 0);
        EXPECT_EQ(hex_grid.zoc_state(11, 10, AXIS), 0);
        EXPECT_EQ(hex_grid.zoc_state(12, 10, AXIS), 2);
        EXPECT_EQ(hex_grid.move_cost(10, 10, 11, 10, AXIS), hex_grid.terrain_move_cost(hex_grid.terrain(11, 10)) + 1);
    }
    units.find_at_hex(10, 9)->set_position(13, 10);
    {
        supply_pass pass;
        EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);
        EXPECT_EQ(hex_grid.zoc_state(12, 10, AXIS), 0);
    }
    EXPECT_EQ(hex_grid.zoc_state(12, 10, AXIS), 0);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);
}

TEST_F(HexSearch, ZoneOfControlSkipsWaterAndHexesOffTheMap) {
    test_map m;
    m.sea(10, 9, 1);
    load(m);
    three_alliances();
    for (auto [x, y] : {std::pair{10, 9}, {-1, -1}, {-1, 0}}) add_unit(CORPS, BRITAIN, x, y);
    EXPECT_EQ(hex_grid.zoc_state(10, 10, AXIS), 2);
    EXPECT_EQ(hex_grid.zoc_state(0, 0, AXIS), 2);
}

TEST_F(HexSearch, MoveCostAddsOneBetweenTwoContestedHexes) {
    test_map m;
    m.at(11, 10).terrain = 5;  // move cost 3
    load(m);
    EXPECT_EQ(hex_grid.move_cost(10, 10, 11, 10, AXIS), 3);
    three_alliances();
    add_unit(CORPS, BRITAIN, 10, 9);  // next to (10,10) and to (11,10)
    EXPECT_EQ(hex_grid.move_cost(10, 10, 11, 10, AXIS), 4);
    EXPECT_EQ(hex_grid.move_cost(10, 10, 11, 10, ALLIED), 3);
    units.clear();
    add_unit(CORPS, BRITAIN, 9, 10);  // next to (10,10) only
    EXPECT_EQ(hex_grid.move_cost(10, 10, 11, 10, AXIS), 3);
}

// ---------------------------------------------------------------------------
// Sea zones, ports and straits

class SeaPassage : public HexSearch {
protected:
    void SetUp() override {
        HexSearch::SetUp();
        nation_of(GERMANY, AXIS);
        nation_of(BRITAIN, ALLIED);
        nation_of(TURKEY, NEUTRAL);
        test_map m;
        // Each port's first sea neighbour (direction 0) carries its zone.
        const int zone_of_port[LAST_PORT + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 1,
                                                 2, 3, 3, 4, 4, 5, 6, 6, 6, 5, 5, 4, 4, 4};
        for (int port = FIRST_PORT; port <= LAST_PORT; ++port) {
            hex_pos p = hex_grid.port_hex(port);
            hex_pos s = hex_grid.neighbour(0, p.x, p.y);
            m.sea(s.x, s.y, zone_of_port[port]);
            m.at(p.x, p.y).controller = BRITAIN;
        }
        m.at(30, 30).controller = TURKEY;   // Istanbul
        m.at(15, 12).controller = GERMANY;  // Kiel
        m.at(36, 25).controller = BRITAIN;  // Sevastopol
        m.at(3, 37).controller = GERMANY;   // Gibraltar
        load(m);
        game_data.set_side(1);
    }
};

TEST_F(SeaPassage, PortsTakeTheZoneOfTheirFirstSeaNeighbour) {
    EXPECT_EQ(hex_grid.port_sea_zone(PORT_KIEL), NORTH_SEA);
    EXPECT_EQ(location_sea_zone(21), BLACK_SEA);
    EXPECT_EQ(location_sea_zone(E_MEDITERRANEAN), E_MEDITERRANEAN);
    EXPECT_EQ(location_sea_zone(MOVE_STACK), NO_ZONE);
    EXPECT_EQ(location_sea_zone(-3), NO_ZONE);
    EXPECT_TRUE(is_port_in_sea_zone(BLACK_SEA, 22));
    EXPECT_EQ(count_held_ports_in_zone(BLACK_SEA, 1), 2);  // Sevastopol and Rostov, not Istanbul
    EXPECT_EQ(count_held_ports_in_zone(BLACK_SEA, 0), 0);
    EXPECT_EQ(first_held_port_in_zone(BLACK_SEA, 1), 21);
    EXPECT_EQ(first_held_port_in_zone(NORTH_SEA, 0), PORT_KIEL);
    EXPECT_EQ(first_held_port_in_zone(BALTIC_SEA, 0), NO_LOC);
    EXPECT_TRUE(is_port_held_by_side(13, 1));
    EXPECT_FALSE(is_port_held_by_side(NORTH_SEA, 1));  // a sea zone is no port
}

TEST_F(SeaPassage, SidesOfPortsFollowTheirSeaZone) {
    EXPECT_TRUE(is_atlantic_side(PORT_BORDEAUX));  // Bordeaux lies on the Atlantic
    EXPECT_FALSE(is_med_side(PORT_BORDEAUX));
    EXPECT_TRUE(is_atlantic_side(PORT_LENINGRAD));
    EXPECT_TRUE(is_med_side(PORT_MALTA));
    EXPECT_FALSE(is_atlantic_side(PORT_MALTA));
    EXPECT_TRUE(is_atlantic_side(SOUTH_ATLANTIC));
    EXPECT_TRUE(is_med_side(W_MEDITERRANEAN));
    EXPECT_TRUE(is_med_side(NO_LOC));
    EXPECT_TRUE(is_adjacent_sea_zone(3, 4));
    EXPECT_FALSE(is_adjacent_sea_zone(3, 5));
}

TEST_F(SeaPassage, Straits) {
    // Black Sea: Istanbul is Turkish.
    EXPECT_TRUE(is_sea_passage_blocked(E_MEDITERRANEAN, 21));
    EXPECT_TRUE(is_sea_passage_blocked(BLACK_SEA, E_MEDITERRANEAN));
    EXPECT_FALSE(is_sea_passage_blocked(BLACK_SEA, 21));
    hex_grid.set_controller(30, 30, BRITAIN);
    EXPECT_FALSE(is_sea_passage_blocked(E_MEDITERRANEAN, 21));
    // Baltic: Kiel is German.
    EXPECT_TRUE(is_sea_passage_blocked(NORTH_SEA, BALTIC_SEA));
    EXPECT_TRUE(is_sea_passage_blocked(BALTIC_SEA, NORTH_SEA));
    game_data.set_side(0);
    EXPECT_FALSE(is_sea_passage_blocked(NORTH_SEA, BALTIC_SEA));
    EXPECT_FALSE(is_sea_passage_blocked(W_MEDITERRANEAN, NORTH_ATLANTIC));
    game_data.set_side(1);
    // Gibraltar is German: the Atlantic and the Mediterranean are cut apart.
    EXPECT_TRUE(is_sea_passage_blocked(W_MEDITERRANEAN, NORTH_ATLANTIC));
    EXPECT_TRUE(is_sea_passage_blocked(PORT_BORDEAUX, 18));  // Bordeaux -> Palermo
    EXPECT_FALSE(is_sea_passage_blocked(NORTH_ATLANTIC, SOUTH_ATLANTIC));
    // A port the side does not hold is closed.
    EXPECT_TRUE(is_sea_passage_blocked(NORTH_SEA, PORT_KIEL));
    EXPECT_EQ(first_reachable_port(BRITAIN, NORTH_ATLANTIC), 11);  // Liverpool
    EXPECT_EQ(first_reachable_port(GERMANY, NORTH_ATLANTIC), NO_LOC);
}

// ---------------------------------------------------------------------------
// Nearest base and the computer's neighbour searches

TEST_F(HexSearch, NearestFriendlyBase) {
    nation_of(GERMANY, AXIS);
    nation_of(BRITAIN, ALLIED);
    test_map m;
    m.controlled_by(GERMANY);
    m.at(12, 10).controller = BRITAIN;
    load(m);
    int d = 0;
    EXPECT_EQ(hex_grid.nearest_friendly_base(10, 10, 5, d), nullptr);
    EXPECT_EQ(d, 99);

    read_bases({{12, 10}, {14, 10}, {10, 13}, {7, 10}});
    base* b = hex_grid.nearest_friendly_base(10, 10, 5, d);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "B7_10");  // (12,10) is British; (10,13) and (7,10) are 3 away, the later wins
    EXPECT_EQ(d, 3);
    read_bases({{30, 30}, {40, 40}});
    b = hex_grid.nearest_friendly_base(10, 10, 5, d);  // beyond the limit: rough distance - 1
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "B30_30");
    EXPECT_EQ(d, 39);
    read_bases({{10, 10}});
    EXPECT_NE(hex_grid.nearest_friendly_base(10, 10, 0, d), nullptr);
    EXPECT_EQ(d, 0);
}

TEST_F(HexSearch, AdjacentSearchesTakeTheFirstNeighbourThatPasses) {
    nation_of(GERMANY, AXIS);
    nation_of(BRITAIN, ALLIED);
    test_map m;
    m.controlled_by(GERMANY);
    m.at(10, 9).controller = BRITAIN;  // direction 0 of (10,10)
    m.sea(9, 11, 3);                   // makes (10,11) and (9,10) coastal
    load(m);
    ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(model_test::quiet_convoys()))));
    read_bases({{11, 10}});            // the hexes around trace their supply to it
    add_unit(CORPS, GERMANY, 11, 10);  // direction 1 is taken
    int x = 10, y = 10;
    EXPECT_TRUE(hex_grid.find_adjacent_friendly_hex(x, y, AXIS));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{10, 11}));
    x = 10, y = 10;
    EXPECT_TRUE(hex_grid.find_adjacent_empty_hex(x, y, GERMANY, true));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{10, 9}));
    x = 10, y = 10;
    add_unit(CORPS, BRITAIN, 10, 9);
    EXPECT_TRUE(hex_grid.find_adjacent_empty_hex(x, y, GERMANY, false));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{9, 9}));  // (10,11) and (9,10) are coastal
    x = 10, y = 10;
    EXPECT_TRUE(hex_grid.find_adjacent_hex_off_base(x, y, AXIS));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{9, 10}));  // (11,10) holds the base, (10,11) is next to it
    // With no base to trace to, no hex is free: nothing passes and the hex
    // stays as it was.
    units.clear();
    bases.clear();
    x = 0, y = 0;
    EXPECT_FALSE(hex_grid.find_adjacent_friendly_hex(x, y, AXIS));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{0, 0}));
}

// ---------------------------------------------------------------------------
// Landing hexes

TEST(Landing, WhoMayLandOnWhom) {
    clear_nations();
    nation* norway = &model_test::add_nation(NORWAY, ALLIED);
    EXPECT_TRUE(invader_may_land_on_owner(GERMANY, BRITAIN));
    EXPECT_TRUE(invader_may_land_on_owner(GERMANY, NORWAY));
    EXPECT_FALSE(invader_may_land_on_owner(BRITAIN, NORWAY));
    norway->alliance = AXIS;
    EXPECT_FALSE(invader_may_land_on_owner(GERMANY, NORWAY));
    EXPECT_TRUE(invader_may_land_on_owner(USA, NORWAY));
    for (int owner : {GERMANY, BENELUX, FRANCE, VICHY, SPAIN, ITALY})
        EXPECT_TRUE(invader_may_land_on_owner(USA, owner));
    EXPECT_FALSE(invader_may_land_on_owner(BRITAIN, TURKEY));
    EXPECT_TRUE(invader_may_land_on_owner(ITALY, BRITAIN));
    EXPECT_FALSE(invader_may_land_on_owner(ITALY, FRANCE));
    EXPECT_FALSE(invader_may_land_on_owner(RUSSIA, GERMANY));
    clear_nations();
}

TEST_F(HexSearch, LandingHexes) {
    nation_of(GERMANY, AXIS);
    nation_of(BRITAIN, ALLIED);
    nation_of(FRANCE, CONQUERED);
    nation_of(SPAIN, NEUTRAL);
    test_map m;
    for (int x = 0; x < map_columns; ++x) m.sea(x, 0, 1);  // the north coast
    for (int x = 0; x < map_columns; ++x) m.at(x, 1) = hex_cell{GERMANY, GERMANY, 1, 2, 0};
    m.at(5, 1).owner = SPAIN;
    m.at(6, 1).fort = 1;
    m.at(7, 1).owner = FRANCE;
    m.at(8, 1).owner = FRANCE;
    load(m);
    // German corps on row 3, within reach of every coastal hex up to column
    // 18 on its landmass (the British Isles end at column 9); a German plane
    // on (9,1).
    std::vector<unit*> defenders;
    for (int x : {0, 3, 6, 9, 11, 14, 17}) defenders.push_back(&add_unit(CORPS, GERMANY, x, 3));
    add_unit(PLANE, GERMANY, 9, 1);
    EXPECT_TRUE(hex_grid.is_landing_hex(4, 1, ALLIED));
    EXPECT_FALSE(hex_grid.is_landing_hex(5, 1, ALLIED));  // neutral owner
    EXPECT_FALSE(hex_grid.is_landing_hex(6, 1, ALLIED));  // fort
    EXPECT_TRUE(hex_grid.is_landing_hex(7, 1, ALLIED));   // conquered owner
    EXPECT_FALSE(hex_grid.is_landing_hex(9, 1, ALLIED));  // a unit on it
    EXPECT_FALSE(hex_grid.is_landing_hex(4, 2, ALLIED));  // inland
    EXPECT_FALSE(hex_grid.is_landing_hex(4, 0, ALLIED));  // sea
    EXPECT_FALSE(hex_grid.is_landing_hex(50, 1, ALLIED));
    for (unit* u : defenders) u->set_ap(0);
    EXPECT_FALSE(hex_grid.is_landing_hex(4, 1, ALLIED));  // no enemy able to act near it

    for (unit* u : defenders) u->set_ap(4);
    game_data.set_side(1);
    int x = 0, y = 0;
    EXPECT_TRUE(hex_grid.find_landing_hex(BRITAIN, x, y, NORTH_SEA, false));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{0, 1}));
    EXPECT_FALSE(hex_grid.find_landing_hex(BRITAIN, x, y, NORTH_SEA, true));  // none controlled by the Allies
    x = 8, y = 5;
    EXPECT_TRUE(hex_grid.find_nearest_landing_hex(BRITAIN, x, y, NORTH_SEA));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{7, 1}));  // the first of those 4 steps away
    x = 1, y = 3;                               // the box runs off the map
    EXPECT_TRUE(hex_grid.find_nearest_landing_hex(BRITAIN, x, y, NORTH_SEA));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{0, 1}));
    x = 30, y = 30;
    EXPECT_FALSE(hex_grid.find_nearest_landing_hex(BRITAIN, x, y, NORTH_SEA));
    EXPECT_EQ(hex_pos(x, y), (hex_pos{30, 30}));

    // The search box takes the rows up to eight below the start: a coast on
    // row 9 is found from row 1.
    units.clear();
    test_map south;
    for (int c = 0; c < map_columns; ++c)
        for (int r = 10; r < map_rows; ++r) south.sea(c, r, 1);
    load(south);
    for (int c : {2, 5, 8, 11, 14}) add_unit(CORPS, GERMANY, c, 7);
    x = 8, y = 1;
    EXPECT_TRUE(hex_grid.find_nearest_landing_hex(BRITAIN, x, y, NORTH_SEA));
    EXPECT_EQ(y, 9);
}

// A few coastal hexes are closed to Allied landings only: the same hex takes
// an Axis landing, and the hex beside the closed ones takes both.
TEST_F(HexSearch, LandingHexesClosedToTheAlliesOnly) {
    nation_of(GERMANY, AXIS);
    nation_of(BRITAIN, ALLIED);
    nation_of(FRANCE, CONQUERED);
    test_map m;
    for (int x = 0; x < map_columns; ++x) m.sea(x, 6, 1);
    for (int x = 0; x < map_columns; ++x) m.at(x, 7) = hex_cell{FRANCE, FRANCE, 1, 2, 0};
    load(m);
    add_unit(CORPS, GERMANY, 16, 8);
    add_unit(CORPS, BRITAIN, 17, 8);
    for (int x : {15, 16}) {
        EXPECT_FALSE(hex_grid.is_landing_hex(x, 7, ALLIED)) << x;
        EXPECT_TRUE(hex_grid.is_landing_hex(x, 7, AXIS)) << x;
    }
    EXPECT_TRUE(hex_grid.is_landing_hex(17, 7, ALLIED));
    EXPECT_TRUE(hex_grid.is_landing_hex(17, 7, AXIS));
}

}  // namespace
