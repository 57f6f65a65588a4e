// What the supply traces keep between passes (the picture of the units of
// `supply_pass`, the unit list's index of hexes) is taken again whenever what
// it shows changed: a unit that entered, moved, left the map or changed its
// nation, a nation whose land units it shows that changed its alliance; and a
// hex that changed hands counts at the next trace. Each change is made, then
// undone, so that a picture kept one way round fails as well as one kept the
// other way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "supply_fixture.h"

using namespace model_test;

namespace {

// The corridor of the supply tests: row 20, columns 5..25, held by Germany in
// a map held by Russia, a depot of value 10 at (5,20). A German unit at
// (8,20) traces 7; an enemy land unit next to the path at (6,19) cuts it.
constexpr int row = 20;
constexpr int traced_x = 8;
constexpr int supplied = 7;

class SupplyCache : public SupplyWorld {
protected:
    void SetUp() override {
        SupplyWorld::SetUp();
        test_map m;
        m.controlled_by(RUSSIA);
        for (int x = 5; x <= 25; ++x) m.at(x, row).controller = GERMANY;
        load(m, {gamefile::format("Depot 5 %i 10 0 0 1 0 %i 1 0 0", row, int(HOME_SUPPLY))});
    }
    static int trace() { return supply_net.unit_supply_trace(traced_x, row, AXIS, supply_net.trace_limit()); }
};

struct change_case {
    const char* what;
    std::function<void()> before;  // the world of the first trace
    std::function<void()> change;  // what changes between two traces
    int first, second;
};

TEST_F(SupplyCache, EachChangeOfTheUnitsOrAlliancesCountsAtTheNextTrace) {
    // clang-format off
    const change_case cases[] = {
        {"an enemy corps enters the map next to the path",
         [] { add_unit(1, CORPS, RUSSIA, 6, 19).set_status(IN_RESERVE); },
         [] { units.find_by_id(1)->set_status(ON_MAP); }, supplied, 0},
        {"the enemy corps leaves the map",
         [] { add_unit(1, CORPS, RUSSIA, 6, 19); },
         [] { units.find_by_id(1)->set_status(ELIMINATED); }, 0, supplied},
        {"the enemy corps moves next to the path",
         [] { add_unit(1, CORPS, RUSSIA, 15, 10); },
         [] { units.find_by_id(1)->set_position(6, 19); }, supplied, 0},
        {"the enemy corps moves away from the path",
         [] { add_unit(1, CORPS, RUSSIA, 6, 19); },
         [] { units.find_by_id(1)->set_position(15, 10); }, 0, supplied},
        {"a neutral corps beside the path: its nation joins the enemy",
         [] { add_unit(1, CORPS, NORWAY, 6, 19); },
         [] { nations.set_alliance(NORWAY, ALLIED); }, supplied, 0},
        {"an enemy corps beside the path: its nation leaves the war",
         [] { add_unit(1, CORPS, BRITAIN, 6, 19); },
         [] { nations.set_alliance(BRITAIN, NEUTRAL); }, 0, supplied},
        {"an enemy corps beside the path: its nation joins our side",
         [] { add_unit(1, CORPS, BRITAIN, 6, 19); },
         [] { nations.set_alliance(BRITAIN, AXIS); }, 0, supplied},
        {"a neutral corps beside the path becomes an enemy's",
         [] { add_unit(1, CORPS, NORWAY, 6, 19); },
         [] { units.find_by_id(1)->set_nation(RUSSIA); }, supplied, 0},
        {"an enemy plane beside the path becomes a corps",
         [] { add_unit(1, PLANE, RUSSIA, 6, 19); },
         [] { units.find_by_id(1)->set_type(CORPS); }, supplied, 0},
        {"a hex of the path changes hands",
         nullptr, [] { hex_grid.set_controller(6, row, RUSSIA); }, supplied, 0},
        {"a hex of the path is taken back",
         [] { hex_grid.set_controller(6, row, RUSSIA); },
         [] { hex_grid.set_controller(6, row, GERMANY); }, 0, supplied},
        // A change the picture does not show: the trace stays as it was.
        {"a nation with no land unit on the map changes its alliance",
         [] { add_unit(1, CORPS, RUSSIA, 6, 19); },
         [] { nations.set_alliance(USA, ALLIED); }, 0, 0},
    };
    // clang-format on
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        for (auto [n, code] : {std::pair{NORWAY, NEUTRAL}, {BRITAIN, ALLIED}, {USA, NEUTRAL}})
            nations.set_alliance(n, code);
        hex_grid.set_controller(6, row, GERMANY);
        if (c.before) c.before();
        EXPECT_EQ(trace(), c.first);
        // Asked twice, the kept picture answers the same.
        EXPECT_EQ(trace(), c.first);
        c.change();
        EXPECT_EQ(trace(), c.second);
    }
}

// The picture a pass shows of a hex, and the unit list's own answer once no
// pass lives, both follow the alliance of the nation on the hex.
TEST_F(SupplyCache, TheAlliancesOfAHexFollowItsNationBetweenPasses) {
    add_unit(1, CORPS, NORWAY, 10, 10);
    add_unit(2, PLANE, BRITAIN, 11, 10);
    const unsigned neutral = 1u << NEUTRAL, allied = 1u << ALLIED;
    {
        supply_pass pass;
        EXPECT_EQ(supply_pass::land_alliances_at(10, 10), neutral);
        EXPECT_EQ(supply_pass::land_alliances_at(11, 10), 0u);  // a plane is no land unit
        EXPECT_TRUE(supply_pass::has_unit_at(11, 10));
    }
    nations.set_alliance(NORWAY, ALLIED);
    EXPECT_EQ(units.land_alliances_at(10, 10), allied);
    {
        supply_pass pass;
        EXPECT_EQ(supply_pass::land_alliances_at(10, 10), allied);
    }
    nations.set_alliance(NORWAY, NEUTRAL);
    {
        supply_pass pass;
        EXPECT_EQ(supply_pass::land_alliances_at(10, 10), neutral);
    }
    // The plane leaves the map, the corps moves: the next pass sees both.
    units.find_by_id(2)->set_status(ELIMINATED);
    units.find_by_id(1)->set_position(12, 10);
    {
        supply_pass pass;
        EXPECT_FALSE(supply_pass::has_unit_at(11, 10));
        EXPECT_EQ(supply_pass::land_alliances_at(10, 10), 0u);
        EXPECT_EQ(supply_pass::land_alliances_at(12, 10), neutral);
    }
    EXPECT_EQ(units.find_at_hex(12, 10), units.find_by_id(1));
    EXPECT_EQ(units.find_at_hex(10, 10), nullptr);
    // A unit taken out of the list leaves no trace in the index.
    units.clear();
    EXPECT_EQ(units.find_at_hex(12, 10), nullptr);
    supply_pass pass;
    EXPECT_EQ(supply_pass::land_alliances_at(12, 10), 0u);
}

}  // namespace
