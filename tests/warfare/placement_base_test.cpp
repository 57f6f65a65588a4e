// A hex between two friendly bases equally near (next to both, where a land
// unit may be placed) takes its new and reserve
// units by the base first by hex (column, then row), whatever the order of
// the base list: the two bases may lie in different supply partitions, and a
// reserve unit may come back only in its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/bases.h"
#include "model/general_data.h"
#include "model/unit_list.h"
#include "tests/model/unit_fixture.h"
#include "warfare/placement.h"
#include "warfare/unit_insert_list.h"

namespace {

using unit_test::UnitTest;

class PlacementBase : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        game_data.set_impulse(1);
        game_data.set_side(AXIS);
    }
    void TearDown() override {
        game_data.set_impulse(0);
        UnitTest::TearDown();
    }
};

struct tie_case {
    const char* what;
    std::pair<std::string, std::string> bases;  // base lines, the first one first by hex
    int x, y;                                   // the hex between them
    int partition, distance;                    // of the first by hex
    int other_partition;                        // of the other
};

TEST_F(PlacementBase, OfTwoBasesEquallyNearTheFirstByHexGivesTheListInEitherOrder) {
    // clang-format off
    const tie_case cases[] = {
        {"west and east on one row",
         {unit_test::base_line("West", 19, 20, 5), unit_test::base_line("East", 21, 20, 7)}, 20, 20, 5, 1, 7},
        {"north-east and south-west, the column first",
         {unit_test::base_line("SouthWest", 19, 21, 3), unit_test::base_line("NorthEast", 20, 19, 9)}, 20, 20, 3, 1, 9},
        {"north-east and south-east in one column, the row first",
         {unit_test::base_line("NorthEast", 20, 19, 4), unit_test::base_line("SouthEast", 20, 21, 8)}, 20, 20, 4, 1, 8},
        {"north-west and south-west of an odd row",
         {unit_test::base_line("NorthWest", 20, 20, 6), unit_test::base_line("SouthWest", 20, 22, 2)}, 20, 21, 6, 1, 2},
    };
    // clang-format on
    for (const tie_case& c : cases)
        for (bool first_listed_first : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (first_listed_first ? ", read first" : ", read last"));
            read_bases(first_listed_first ? std::vector<std::string>{c.bases.first, c.bases.second}
                                          : std::vector<std::string>{c.bases.second, c.bases.first});
            const insert_request r = new_unit_request(c.x, c.y);
            EXPECT_EQ(r.partition, c.partition);
            EXPECT_EQ(r.distance_to_base, c.distance);
            // A reserve unit of the first base's partition is offered there,
            // one of the other base's is not.
            units.clear();
            unit& corps = add_unit(1, CORPS, GERMANY, IN_RESERVE, 0, 0);
            corps.set_countdown(c.partition);
            EXPECT_TRUE(new_unit_offered(c.x, c.y, false, false));
            unit_insert_list list;
            list.setup(r);
            EXPECT_EQ(list.listed(), std::vector<unit*>{&corps});
            corps.set_countdown(c.other_partition);
            EXPECT_FALSE(new_unit_offered(c.x, c.y, false, false));
        }
}

}  // namespace
