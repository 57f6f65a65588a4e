// The computer's target searches pass over the enemy units no attacker of the
// side can reach before they gather attackers for them; what they pass over
// must be only that. A defender on every hex around an attacker, in every
// direction and in rows above, level with and below it, from an even row and
// from an odd one: the search picks it exactly when the attackers gathered
// for it beat it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/ai_assault.h"
#include "model/dice.h"
#include "tests/ai/assault_world.h"
#include "warfare/combat.h"

namespace {

using ai_test::AssaultWorld;

// Whether the attackers gathered for the unit beat it at the assault's
// column, worked out with the dice the search then meets.
bool beaten_by_gathered_attackers(unit& defender) {
    dice::seed(5);
    const attack_group gathered = combat::collect_attackers(false, false, defender.x(), defender.y(), false, false);
    combat_report unseen;
    const int column = gathered.empty() ? 0 : current_combat.compute_odds(gathered, defender, false, unseen).column;
    dice::seed(5);
    return !gathered.empty() && column >= 3;
}

struct reach_case {
    const char* what;
    int type;
    bool prepared;
    int x, y;      // the attacker
    int distance;  // defenders on every hex this far off and one more
    int reached;   // the hexes from which the attacker beats its defender
};

TEST_F(AssaultWorld, TheAssaultSearchFindsATargetInEveryDirectionAndRowItsAttackerReaches) {
    // clang-format off
    const reach_case cases[] = {
        {"an army on an even row",                 ARMY,      false, 20, 20, 1,  6},
        {"an army on an odd row",                  ARMY,      false, 20, 21, 1,  6},
        {"a prepared paratroop on an even row",    PARATROOP, true,  20, 20, 4, 60},
        {"a prepared paratroop on an odd row",     PARATROOP, true,  21, 19, 4, 60},
        {"an unprepared paratroop",                PARATROOP, false, 20, 21, 4,  6},
    };
    // clang-format on
    game_data.set_impulse(1);
    for (const reach_case& c : cases) {
        SCOPED_TRACE(c.what);
        int reached = 0;
        std::set<int> rows_reached, columns_reached;
        for (int x = c.x - c.distance - 1; x <= c.x + c.distance + 1; ++x)
            for (int y = c.y - c.distance - 1; y <= c.y + c.distance + 1; ++y) {
                if (x == c.x && y == c.y) continue;
                units.clear();
                unit& a = unit_at(2, c.type, GERMANY, c.x, c.y, 40.0, 6);
                a.set_morale(50);
                if (c.prepared) a.set_prepared(true);
                unit& d = defender(1, x, y);
                const bool beaten = beaten_by_gathered_attackers(d);
                EXPECT_EQ(ai_find_assault_target(false, false) == &d, beaten) << "defender at " << x << "," << y;
                if (!beaten) continue;
                ++reached;
                rows_reached.insert(y);
                columns_reached.insert(x);
                hex_grid.set_controller(x, y, GERMANY);
            }
        // The case reaches what it says: every hex within its range, rows
        // above and below included.
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(int(rows_reached.size()), c.type == ARMY || !c.prepared ? 3 : 2 * c.distance + 1);
        EXPECT_GE(int(columns_reached.size()), 3);
    }
}

}  // namespace
