// Units made in place for the tests: the one builder every fixture's own
// `add_unit` goes through, and the unit of the tests of effects and unit
// modifications.
#pragma once

#include <string>

#include "model/unit.h"
#include "model/unit_list.h"

namespace model_test {

// Where a unit made for a test stands and what it holds; a field the test
// leaves alone keeps the value of a unit record the game makes fresh.
struct unit_spec {
    int status = NO_LOCATION;
    int x = 0, y = 0;
    int full_tenths = 0, strength_tenths = 1;
    int ap_max = 0, ap = 0;
    int morale = 1, efficiency = 0, supply = 10;
    int cost = 0, build_time = 0;
};

// A ready unit at the hex: full strength (10 points), 4 of 4 APs, morale
// and efficiency 100, supply 10.
inline unit_spec ready(int status, int x, int y) {
    unit_spec s{.status = status, .x = x, .y = y, .morale = 100, .efficiency = 100};
    s.full_tenths = s.strength_tenths = 100;
    s.ap_max = s.ap = 4;
    return s;
}

// The unit, pushed at the head of the unit list. Every fixture's unit builder
// (`add_unit`) takes its numbers in this one order: who the unit is (its id
// or name, where the builder takes one), its type and nation, then where it
// stands and the rest.
inline unit& push_unit(const std::string& name, int id, int type, int nation, const unit_spec& s) {
    unit* u = new unit;
    u->set_name(name);
    u->set_id(id);
    u->set_type(type);
    u->set_nation(nation);
    u->set_status(s.status);
    u->set_position(s.x, s.y);
    u->set_full_strength_tenths(s.full_tenths);
    u->set_strength_tenths(s.strength_tenths);
    u->set_ap_max(s.ap_max);
    u->set_ap(s.ap);
    u->set_morale(s.morale);
    u->set_efficiency(s.efficiency);
    u->set_supply(s.supply);
    u->set_cost(s.cost);
    u->set_build_time(s.build_time);
    units.push(u);
    return *u;
}

// "U" and the id, the name most fixtures give their units.
inline std::string unit_name(int id) { return "U" + std::to_string(id); }

// Puts an ON MAP unit at the head of the unit list: full strength and
// strength in tenths, efficiency 80, AP max and APs 4, cost 10, morale 100,
// supply 10.
inline unit& add_unit(const std::string& name, int type, int nation, int full_tenths = 100, int x = 12, int y = 10) {
    unit_spec s = ready(ON_MAP, x, y);
    s.full_tenths = s.strength_tenths = full_tenths;
    s.efficiency = 80;
    s.cost = 10;
    return push_unit(name, 0, type, nation, s);
}

}  // namespace model_test
