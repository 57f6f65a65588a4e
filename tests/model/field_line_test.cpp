#include <gtest/gtest.h>

#include <array>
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

// What the reader and the check make of a value a field does not take: the
// check refuses it (as outside the range, or in the words of the field's
// test), and the reader stores it, keeps the member's value, or makes no
// record of the line, as the field says.
TEST(DeclaredFields, AValueTheFieldDoesNotTakeIsRefusedAndKeptOrUnmadeAsDeclared) {
    struct record {
        int plain = 1;
        int kind = 30;  // 0..2 or 30
        int place = 5;  // 0..9, else no record
    };
    auto table = [](record& r) {
        return std::to_array<field_slot>({
            {r.plain, 2, {"plain", 0, 9}},
            field_slot(r.kind, 2, {"kind", 0, 30})
                .valid_if([](int v) { return v <= 2 || v == 30; }, "no kind (0..2 or 30)")
                .invalid_keeps_value(),
            field_slot(r.place, 2, {"place", 0, 9}).invalid_makes_no_record(),
        });
    };
    struct Case {
        const char* line;
        const char* fault;
        int plain, kind, place;
        int unmade;  // the field that makes no record, -1 none
    };
    // clang-format off
    const Case cases[] = {
        {"3 2 4",  "",                                     3, 2,  4, -1},
        {"3 30 4", "",                                     3, 30, 4, -1},
        {"12 2 4", "T line 1: plain 12 is outside 0..9",   12, 2, 4, -1},
        {"3 7 4",  "T line 1: kind 7 is no kind (0..2 or 30)", 3, 30, 4, -1},
        {"3 31 4", "T line 1: kind 31 is outside 0..30",   3, 30, 4, -1},
        {"3 2 10", "T line 1: place 10 is outside 0..9",   3, 2, 10, 2},
        {"3 -1",   "T line 1: kind -1 is outside 0..30",   3, 30, 5, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        record r;
        const auto t = table(r);
        std::array<int, 3> v{};
        const int read = scan_fields(c.line, t, line_form::separated, v);
        range_check ranges("T");
        check_fields(ranges, 1, t, v, read);
        EXPECT_EQ(ranges.fault(), c.fault);
        EXPECT_EQ(unmade_by(t, v), c.unmade);
        store_fields(t, v);
        EXPECT_EQ(r.plain, c.plain);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.place, c.place);
    }
}
