// The check of a game file's unit records before a load, case by case: a
// ship's record is held to a ship's ranges, units of the two sides on one
// hex are refused only where both stand on the map as land or air units, and
// records of status NO_LOCATION are held to the ids' rule unless they hold no
// unit at all. Each case changes records of the Poland scenario; the file is
// taken, or refused with the reason that names the record.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "sequence/game_road.h"
#include "model/gamefile.h"
#include "model/nations.h"
#include "model/unit.h"
#include "tests/model/damaged_text.h"
#include "tests/model/model_fixture.h"

namespace {

using namespace damaged_text;

// The fields of a record line after its name column, by their place.
enum field : std::size_t { ID, TYPE, NATION, AP_MAX = 5, EFFICIENCY = 7, STATUS = 11, X, Y, SUPPLY };

// A record of the UNITS list: its line in the file, its name column and its
// eighteen numbers.
struct record {
    int line = 0;
    std::string name;
    std::vector<int> v;
};

using records = std::vector<record>;

// The cases below are made from the records when the test program starts,
// for every test it runs: the list is read in one pass over its lines.
records records_of(const std::string& text) {
    records out;
    const int end = line_of(text, "ENDUNITS");
    int at = line_of(text, "UNITS") + 1;
    for (std::size_t from = start_of_line(text, at); at < end; ++at) {
        const std::size_t lf = text.find('\n', from);
        const std::size_t next = lf == std::string::npos ? text.size() : lf + 1;
        std::string line = text.substr(from, next - from);
        from = next;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        record r{at, line.substr(0, 12), {}};
        std::istringstream numbers(line.size() > 12 ? line.substr(12) : std::string());
        for (int f = 0; r.v.size() < 18 && numbers >> f;) r.v.push_back(f);
        out.push_back(r);
    }
    return out;
}

// The text with the records of the UNITS list written anew.
std::string with_records(const std::string& text, const records& rs) {
    const int first = line_of(text, "UNITS") + 1;
    std::string out = lines_from(text, 1, first - 1);
    for (const record& r : rs) {
        out += r.name;
        for (int f : r.v) out += " " + std::to_string(f);
        out += "\r\n";
    }
    return out + text.substr(start_of_line(text, line_of(text, "ENDUNITS")));
}

bool is_ship_type(int type) { return type >= ESCORT && type < NOUNIT; }

// The first record ON MAP of the nation, a ship's or a land unit's.
record* first_on_map(records& rs, int nation, bool ship) {
    for (record& r : rs)
        if (r.v.size() == 18 && r.v[STATUS] == ON_MAP && r.v[NATION] == nation && is_ship_type(r.v[TYPE]) == ship &&
            r.v[TYPE] != PLANE)
            return &r;
    return nullptr;
}

// A second record of the nation, ON MAP and of land, after the first.
record* second_on_map(records& rs, int nation) {
    bool seen = false;
    for (record& r : rs) {
        if (r.v.size() != 18 || r.v[STATUS] != ON_MAP || r.v[NATION] != nation || r.v[TYPE] >= PLANE) continue;
        if (seen) return &r;
        seen = true;
    }
    return nullptr;
}

record* first_of_status(records& rs, int status) {
    for (record& r : rs)
        if (r.v.size() == 18 && r.v[STATUS] == status && r.v[TYPE] != NOUNIT) return &r;
    return nullptr;
}

// Puts the record on the other's hex.
void move_onto(record& r, const record& other) {
    r.v[X] = other.v[X];
    r.v[Y] = other.v[Y];
}

struct records_case {
    const char* name;
    // Changes the records; returns the changed record's line, 0 when the
    // reason names no line of its own.
    std::function<int(records&)> change;
    // What the reason says after the line's "UNITS line N: " (or "UNITS: "),
    // nothing when the file is taken.
    std::string reason;
};

void PrintTo(const records_case& c, std::ostream* os) { *os << c.name; }

class UnitRecordsCheck : public model_test::ModelTest, public ::testing::WithParamInterface<records_case> {};

TEST_P(UnitRecordsCheck, TakesOrRefusesTheFile) {
    const std::string poland = read_text(poland_scenario);
    records rs = records_of(poland);
    ASSERT_GT(rs.size(), 100u);
    const int line = GetParam().change(rs);
    ASSERT_GE(line, 0) << "the Poland scenario holds no record the case needs";
    const std::string path = file(with_records(poland, rs));
    std::string reason;
    const bool taken = check_game_file(path, reason);
    if (GetParam().reason.empty()) {
        EXPECT_TRUE(taken) << reason;
        return;
    }
    EXPECT_FALSE(taken);
    const std::string where = line > 0 ? "UNITS line " + std::to_string(line) + ": " : "UNITS: ";
    EXPECT_EQ(reason, path + " is damaged: " + where + GetParam().reason + ".");
}

// A record of the nation ON MAP with a field set; -1 when Poland has none.
std::function<int(records&)> set_field(int nation, bool ship, field f, int value) {
    return [=](records& rs) {
        record* r = first_on_map(rs, nation, ship);
        if (!r) return -1;
        r->v[f] = value;
        return r->line;
    };
}

// A unit of the first nation put on the hex of a land unit of the second;
// `status` and `as_nation` say what the moved record is.
std::function<int(records&)> onto_land_unit_of(int nation, int other, int status = ON_MAP, int as_nation = NO_NATION) {
    return [=](records& rs) {
        record* target = first_on_map(rs, other, false);
        record* r = first_on_map(rs, nation, false);
        if (!target || !r) return -1;
        move_onto(*r, *target);
        r->v[STATUS] = status;
        if (as_nation != NO_NATION) r->v[NATION] = as_nation;
        return 0;
    };
}

// The reason for two units of the two sides on the hex: the line and record
// held first, then the other.
std::string two_sides(const std::string& text, int first_nation, int second_nation) {
    records rs = records_of(text);
    const record* held = first_on_map(rs, first_nation, false);
    const record* moved = first_on_map(rs, second_nation, false);
    if (!held || !moved) return "?";
    auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    const record& a = held->line < moved->line ? *held : *moved;
    const record& b = held->line < moved->line ? *moved : *held;
    return gamefile::format("lines %i and %i: %s (id %i) and %s (id %i) of the two sides stand on the hex %i,%i",
                            a.line, b.line, trimmed(a.name).c_str(), a.v[ID], trimmed(b.name).c_str(), b.v[ID],
                            held->v[X], held->v[Y]);
}

// A record of status NO_LOCATION given the type, the status and the id of
// the first record.
int no_location_with_first_id(records& rs, int type, int status = NO_LOCATION) {
    record* r = first_of_status(rs, NO_LOCATION);
    if (!r) return -1;
    r->v[TYPE] = type;
    r->v[STATUS] = status;
    r->v[ID] = rs.front().v[ID];
    return 0;
}

std::string first_id_twice(int type, int status = NO_LOCATION) {
    records rs = records_of(read_text(poland_scenario));
    if (no_location_with_first_id(rs, type, status) < 0) return "?";
    for (const record& r : rs)
        if (&r != &rs.front() && r.v[ID] == rs.front().v[ID])
            return gamefile::format("lines %i and %i both hold the unit id %i", rs.front().line, r.line, r.v[ID]);
    return "?";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Poland, UnitRecordsCheck,
    ::testing::Values(
        // A ship's x is its location, its y its fleet role, its supply its damage.
        records_case{"AShipAtTheLastLocation", set_field(GERMANY, true, X, 31), ""},
        records_case{"AShipPastTheLastLocation", set_field(GERMANY, true, X, 32), "location 32 is outside 0..31"},
        records_case{"ALandUnitAtAColumnPastTheLocations",
                     [](records& rs) {
                         record* r = first_on_map(rs, GERMANY, false);
                         if (!r) return -1;
                         r->v[X] = 32, r->v[Y] = 39;  // a British hex of the Levant
                         return 0;
                     },
                     ""},
        records_case{"AShipOfTheLastRole", set_field(GERMANY, true, Y, MAX_SHIP_ROLE), ""},
        records_case{"AShipPastTheLastRole", set_field(GERMANY, true, Y, MAX_SHIP_ROLE + 1), "fleet role 7 is outside 0..6"},
        records_case{"AShipDamagedAtTheLeastDamage", set_field(GERMANY, true, SUPPLY, -99), ""},
        records_case{"AShipBelowTheLeastDamage", set_field(GERMANY, true, SUPPLY, -100), "damage -100 is outside -99..99"},
        records_case{"ALandUnitOfNegativeSupply", set_field(GERMANY, false, SUPPLY, -1), "supply -1 is outside 0..999"},
        records_case{"AShipMarkedForBattle", set_field(GERMANY, true, EFFICIENCY, 400), ""},
        records_case{"ALandUnitOfAShipsMark", set_field(GERMANY, false, EFFICIENCY, 400), ""},
        records_case{"AUnitPastTheGreatestEfficiency", set_field(GERMANY, false, EFFICIENCY, 1000), "efficiency 1000 is outside 0..999"},
        records_case{"AShipOfTheGreatestRaidValue", set_field(GERMANY, true, AP_MAX, 10), ""},
        records_case{"AShipPastTheGreatestRaidValue", set_field(GERMANY, true, AP_MAX, 100), "AP max 100 is outside 0..99"},
        records_case{"ALandUnitOfAShipsRaidValue", set_field(GERMANY, false, AP_MAX, 10), ""},
        // The two sides on one hex.
        records_case{"APolishUnitOnAGermanOne", onto_land_unit_of(POLAND, GERMANY),
                     two_sides(read_text(poland_scenario), GERMANY, POLAND)},
        records_case{"AGermanUnitOnAPolishOne", onto_land_unit_of(GERMANY, POLAND),
                     two_sides(read_text(poland_scenario), POLAND, GERMANY)},
        records_case{"ARussianUnitOnAGermanOneRussiaBeingOfTheAllies", onto_land_unit_of(RUSSIA, GERMANY),
                     two_sides(read_text(poland_scenario), GERMANY, RUSSIA)},
        records_case{"ItalyAndGermanyOnOneHex", onto_land_unit_of(ITALY, GERMANY), ""},
        records_case{"ANeutralsUnitOnAGermanOne",
                     [](records& rs) {
                         const record* moved = first_on_map(rs, POLAND, false);
                         if (!moved) return -1;
                         const int line = moved->line;
                         return onto_land_unit_of(POLAND, GERMANY, ON_MAP, SWEDEN)(rs) < 0 ? -1 : line;
                     },
                     ""},
        records_case{"AGermanUnitAtTheNumbersOfABritishShip",
                     [](records& rs) {
                         record* ship = first_on_map(rs, BRITAIN, true);
                         record* land = first_on_map(rs, GERMANY, false);
                         if (!ship || !land) return -1;
                         move_onto(*land, *ship);
                         return 0;
                     },
                     ""},
        records_case{"APolishUnitNotOnTheMapAtAGermanOnesHex", onto_land_unit_of(POLAND, GERMANY, NEW), ""},
        records_case{"APolishUnitOfStatusNoLocationAtAGermanOnesHex",
                     onto_land_unit_of(POLAND, GERMANY, NO_LOCATION), ""},
        records_case{"TwoGermanUnitsOnOneHex",
                     [](records& rs) {
                         record* a = first_on_map(rs, GERMANY, false);
                         record* b = second_on_map(rs, GERMANY);
                         if (!a || !b) return -1;
                         move_onto(*b, *a);
                         return 0;
                     },
                     ""},
        // Records of status NO_LOCATION.
        records_case{"AnEmptyRecordOfAnotherRecordsId", [](records& rs) { return no_location_with_first_id(rs, NOUNIT); }, ""},
        records_case{"AUnitOfStatusNoLocationOfAnotherRecordsId",
                     [](records& rs) { return no_location_with_first_id(rs, ARMY); }, first_id_twice(ARMY)},
        // A record of no type is empty only with status NO_LOCATION.
        records_case{"ARecordOfNoTypeAndAnotherStatusOfAnotherRecordsId",
                     [](records& rs) { return no_location_with_first_id(rs, NOUNIT, NEW); }, first_id_twice(NOUNIT, NEW)},
        records_case{"AStatusPastNoLocation",
                     [](records& rs) {
                         record* r = first_of_status(rs, NO_LOCATION);
                         if (!r) return -1;
                         r->v[STATUS] = NO_LOCATION + 1;
                         return r->line;
                     },
                     "status 13 is outside 0..12"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
