// Units made in place for the tests of effects and unit modifications.
#pragma once

#include <string>

#include "model/unit.h"
#include "model/unit_list.h"

namespace model_test {

// Puts an ON MAP unit at the head of the unit list: full strength and
// strength in tenths, efficiency 80, AP max and APs 4, cost 10, morale 100,
// supply 10.
inline unit& add_unit(const std::string& name, int nation, int type, int full_tenths = 100, int x = 12,
                      int y = 10) {
    unit* u = new unit;
    u->set_name(name);
    u->set_nation(nation);
    u->set_type(type);
    u->set_full_strength_tenths(full_tenths);
    u->set_strength_tenths(full_tenths);
    u->set_efficiency(80);
    u->set_ap_max(4);
    u->set_ap(4);
    u->set_cost(10);
    u->set_morale(100);
    u->set_supply(10);
    u->set_status(ON_MAP);
    u->set_position(x, y);
    units.push(u);
    return *u;
}

}  // namespace model_test
