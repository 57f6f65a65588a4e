#include <gtest/gtest.h>

#include <vector>

#include "model/gamefile.h"

namespace {

struct Row {
    std::vector<int> values;
    std::vector<int> widths;
    const char* text;
};

}  // namespace

// Fields that fit their widths are laid out as "%<w>i" lays them out, and read
// back with the width-limited reader whatever their neighbours hold.
TEST(FieldLine, EveryValueWithinItsWidthReadsBack) {
    for (const Row& r : {Row{{2, 1, 0}, {3, 3, 3}, "  2  1  0"}, Row{{12, 13}, {2, 2}, "1213"},
                         Row{{2, 100, 100, 3}, {3, 3, 3, 3}, "  2 100100  3"}, Row{{5, -10}, {3, 3}, "  5 -10"},
                         Row{{100, 5}, {3, 2}, "100 5"}, Row{{7, 50}, {2, 3}, " 7 50"}}) {
        gamefile::FieldLine line;
        for (std::size_t i = 0; i < r.values.size(); ++i) line.add(r.values[i], r.widths[i]);
        EXPECT_EQ(line.str(), r.text);
        gamefile::Fields f(line.str());
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            int v = -1;
            EXPECT_TRUE(f.integer(v, r.widths[i])) << r.text;
            EXPECT_EQ(v, r.values[i]) << r.text << " field " << i;
        }
    }
}
