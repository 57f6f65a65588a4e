#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/record_fields.h"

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

// A value is held within what its field carries, so that it reads back as
// the nearest value the field can give.
TEST(FieldLine, HeldInFieldKeepsAValueWithinItsWidth) {
    struct Case {
        long long value;
        int width;
        int held;
    };
    // clang-format off
    for (Case c : {Case{5, 1, 5}, {-3, 1, 0}, {12, 1, 9}, {99, 2, 99}, {100, 2, 99}, {-9, 2, -9}, {-10, 2, -9},
                   {1000, 3, 999}, {-100, 3, -99}, {12345, 4, 9999}, {1LL << 40, 3, 999}})
        EXPECT_EQ(gamefile::held_in_field(c.value, c.width), c.held) << c.value << " in " << c.width;
    // clang-format on
}

// A line of declared fields reads back what it was written from, in each line
// form: the spaced form puts a blank before a value that fills its field, also
// after a field of one column, and the packed form holds a value too wide for
// its field within it, so that its neighbour reads back whole.
TEST(FieldLine, DeclaredFieldsReadBackInEachLineForm) {
    struct Case {
        line_form form;
        std::vector<int> values;
        std::vector<int> widths;
        const char* text;
        std::vector<int> read;
    };
    // clang-format off
    const Case cases[] = {
        {line_form::spaced, {7, 42, 3}, {1, 2, 2}, "7 42 3", {7, 42, 3}},
        {line_form::spaced, {1, 0, 1234}, {2, 2, 4}, " 1 0 1234", {1, 0, 1234}},
        {line_form::packed, {123, 5}, {2, 2}, "99 5", {99, 5}},
        {line_form::packed, {4, -100, 6}, {1, 3, 1}, "4-996", {4, -99, 6}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<int> members = c.values;
        std::vector<field_slot> t;
        for (std::size_t i = 0; i < members.size(); ++i)
            t.emplace_back(members[i], c.widths[i], field_range{"v", -999, 9999});
        const std::string line = line_of(t, c.form);
        EXPECT_EQ(line, c.text);
        for (int& m : members) m = 0;
        EXPECT_EQ(read_fields(line, t, c.form), int(members.size())) << c.text;
        EXPECT_EQ(members, c.read) << c.text;
    }
}

// The survey of the numbers sees every number a check looks at, within its
// range or not, and the first outside it is the check's fault; once the
// survey ends, a check sees nothing but its fault.
TEST(RangeSurvey, SeesEveryNumberWithinItsRangeOrNot) {
    std::vector<long long> seen;
    set_range_survey([&](std::string_view section, const field_range& range, long long value) {
        EXPECT_EQ(section, "UNITS");
        EXPECT_STREQ(range.name, "efficiency");
        seen.push_back(value);
    });
    const field_range efficiency{"efficiency", 0, 100};
    range_check check("UNITS");
    for (long long v : {0, 100, 101, 7}) check.value(3, efficiency, v);
    set_range_survey(nullptr);
    EXPECT_EQ(seen, (std::vector<long long>{0, 100, 101, 7}));
    EXPECT_EQ(check.fault(), "UNITS line 3: efficiency 101 is outside 0..100");
    range_check after("UNITS");
    after.value(4, efficiency, 50);
    after.value(4, efficiency, -1);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(after.fault(), "UNITS line 4: efficiency -1 is outside 0..100");
}
