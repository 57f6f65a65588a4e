// The check before a load: what it refuses, with a reason that names the
// cause (the running game goes on), and what it lets load with a note of what
// the file lacks and what the game keeps instead.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "sequence/game_road.h"
#include "tests/model/damaged_text.h"
#include "tests/model/model_fixture.h"

namespace {

using model_test::ModelTest;
using namespace damaged_text;

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // What follows "<file> is damaged: "; the Poland text makes the numbers.
    std::function<std::string(const std::string&)> reason;
};

class DamagedFile : public ModelTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedWithItsReason) {
    const std::string poland = read_text(poland_scenario);
    const std::string path = file(GetParam().damage(poland));
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is damaged: " + GetParam().reason(poland) + ".");
}

std::string line_after(const std::string& t, const std::string& keyword) {
    return std::to_string(line_of(t, keyword) + 1);
}

// The first unit record's id and the line of its copy when the records are
// written twice.
std::string units_twice_reason(const std::string& poland) {
    const int first = line_of(poland, "UNITS") + 1;
    const int records = line_of(poland, "ENDUNITS") - first;
    const std::string first_record = lines_from(poland, first, 1);
    return "UNITS: lines " + std::to_string(first) + " and " + std::to_string(first + records) +
           " both hold the unit id " + std::to_string(std::stoi(first_record.substr(12)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Poland, DamagedFile,
    ::testing::Values(
        Damage{"NulsInTheMiddle",
               [](const std::string& t) { return t.substr(0, t.size() / 2) + std::string(4096, '\0') + t.substr(t.size() / 2); },
               [](const std::string& t) {
                   return "line " + std::to_string(line_of_offset(t, t.size() / 2)) + " holds NUL bytes";
               }},
        Damage{"GdataOfHugeNumbers",
               [](const std::string& t) {
                   return replace_line_after(t, "GDATA", " 99999 99999 99999 99999 99999 99999 99999 99999 99999");
               },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": side to move 99 is outside 0..1"; }},
        Damage{"GdataAfterTheCalendar",
               [](const std::string& t) { return replace_line_after(t, "GDATA", " 0 3 9  1 0 0 0 0 1 0 5 6 30"); },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": year 9 is outside 0..8"; }},
        Damage{"GridCutShort",
               [](const std::string& t) { return lines_from(t, 1, line_of(t, "HEXFORTS") + 20); },
               [](const std::string& t) {
                   return "HEXFORTS (line " + std::to_string(line_of(t, "HEXFORTS")) +
                          ") ends with the file after 20 of its 46 rows";
               }},
        Damage{"UnitsWrittenTwice",
               [](const std::string& t) {
                   const int first = line_of(t, "UNITS") + 1, end = line_of(t, "ENDUNITS");
                   return lines_from(t, 1, end - 1) + lines_from(t, first, end - first) + lines_from(t, end, 1 << 20);
               },
               units_twice_reason}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ModelTest, TheScenarioAndAFileWithoutSectionsTheReadersReportAreNotDamaged) {
    const std::string poland = read_text(poland_scenario);
    std::string reason;
    EXPECT_TRUE(check_game_file(file(poland), reason)) << reason;
    // A missing "UNITS" loads with its own message; a missing river list
    // leaves a map without rivers.
    EXPECT_TRUE(check_game_file(file(without_line(without_line(poland, "UNITS"), "RIVER")), reason)) << reason;
    EXPECT_FALSE(check_game_file(missing(), reason));
    EXPECT_EQ(reason, "could not open " + missing());
}

}  // namespace
