// The values each number of a game file may hold. Every record or table line
// of a section has one table of ranges beside its reader, in the order of the
// line's numbers: the values the game itself holds in play. The check before a
// load refuses a file with a number outside its range, and the running game
// goes on; so no rule meets a number it cannot count or index with.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

struct field_range {
    const char* name;
    int low;
    int high;
    constexpr bool holds(long long value) const { return value >= low && value <= high; }
};

// Checks the numbers of one section and keeps the first that lies outside its
// range: "UNITS line 806: efficiency 300000000 is outside 0..100".
class range_check {
public:
    explicit range_check(std::string_view section) : section_(section) {}

    // One number of the file's line `line` (0: of the section as a whole).
    void value(int line, const field_range& range, long long value);
    // The numbers of one record in the order of its table; a table longer
    // than the values checks the values given.
    void record(int line, std::span<const field_range> table, std::span<const int> values);
    // A fault that is no range (the section's own words), kept when it is the first.
    void fault(int line, const std::string& text);

    bool ok() const { return fault_.empty(); }
    // "<section> line <n>: <what>", empty when every number was inside.
    const std::string& fault() const { return fault_; }

private:
    std::string section_;
    std::string fault_;
};

// A test tool's survey of every number the checks look at (the extents of the
// values of whole games); an empty function ends it.
using range_survey = std::function<void(std::string_view section, const field_range& range, long long value)>;
void set_range_survey(range_survey survey);

// The tops of the numbers that the rules raise in play without a ceiling of
// their own in a rule's table (upgrades, effects, the balance, bomb hits,
// purchases), one place for the ranges of every section that holds them.
namespace field_top {
// A unit's full strength and strength, in tenths: the sums over every unit
// of a game (at most 10000 records) stay below 2^31.
constexpr int strength_tenths = 99999;
// A unit's AP max and APs: the two columns of the line; a walk of 99 APs
// already reaches every hex of the map (no hex costs less than one AP), so no
// search grows past the map with more.
constexpr int ap_max = 99;
// A unit's efficiency: a percentage the combat values and the morale's
// recovery multiply with (morale stops at its limit), and a ship's marks.
// Three columns.
constexpr int efficiency = 999;
// A unit's cost in production points: the costs summed over every unit of a
// game stay below 2^31.
constexpr int cost = 99999;
// A nation's purse in production points: income and purchases add and
// subtract it, the sums of all nations stay below 2^31.
constexpr int purse = 9999999;
// A side's political points: the politics line's four columns.
constexpr int political_points = 9999;
// The four levels of the general data (MRLS, AWS, ROCKETS, AA-Radar): the
// three columns of the GDATA line.
constexpr int level = 999;
// The ROCKETS level: a raid makes its bomber points times the level attacks,
// each a round of the raid, which a level past 9 would draw out.
constexpr int rockets_level = 9;
}  // namespace field_top
