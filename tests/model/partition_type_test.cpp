// The type of a supply partition is the least supply state its bases hold:
// a base captured since the partitions were numbered holds ISOLATED, one the
// Malta interdiction cut off a later state of its kind, both above the
// partition's type. The base list's order never changes the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/bases.h"
#include "tests/model/unit_fixture.h"

namespace {

using unit_test::UnitTest;

struct type_case {
    const char* what;
    std::vector<int> states;  // of the bases of partition 3, in list order
    int type;
};

TEST_F(UnitTest, APartitionsTypeIsTheLeastStateOfItsBasesInEitherOrder) {
    // clang-format off
    const type_case cases[] = {
        {"one base",                                  {LIMITED_SEA},                         LIMITED_SEA},
        {"a home base and one captured since",        {HOME_SUPPLY, ISOLATED},               HOME_SUPPLY},
        {"a sea base and one cut off by Malta",       {LIMITED_SEA, ISO_HOME_SEA},           LIMITED_SEA},
        {"three states",                              {ISO_NOHOME_SEA, ISO_HOME_NOSEA, ISOLATED}, ISO_HOME_NOSEA},
    };
    // clang-format on
    for (const type_case& c : cases)
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? ", the list turned round" : ""));
            std::vector<std::string> lines;
            for (std::size_t i = 0; i < c.states.size(); ++i)
                lines.push_back(unit_test::base_line("Base" + std::to_string(i), 10 + 2 * int(i), 10, 3, c.states[i]));
            // A base of another partition in a lower state changes nothing.
            lines.push_back(unit_test::base_line("Other", 30, 30, 4, HOME_SUPPLY));
            if (reversed) std::reverse(lines.begin(), lines.end());
            read_bases(lines);
            EXPECT_EQ(partition_supply_state(3), c.type);
        }
    read_bases({unit_test::base_line("Other", 30, 30, 4, HOME_SUPPLY)});
    EXPECT_EQ(partition_supply_state(3), ISO_NOHOME_NOSEA);  // no base holds the id
}

}  // namespace
