// What the rules offer the side to move, as the windows show it: the orders
// of each of its units, the attacks on each enemy unit, "New", "Amph" and
// "Evac" on each hex with the units the placement dialog lists there, and
// the reminder of the units waiting. Two games that offer the same give the
// same text for every key.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "warfare/amphibious.h"
#include "warfare/placement.h"
#include "warfare/unit_insert_list.h"

namespace play_test {

using offers = std::map<std::string, std::string>;

inline std::string on_off(const ui::Control& c) { return c.enabled() && c.visible() ? "on" : "off"; }

// A click on each counter of the map, the unit's orders or the attacks on it
// read from the windows, the selection ended again; then every hex as a
// click there with no unit selected sees it.
inline offers offered_commands() {
    offers out;
    const int side = game_data.side();
    std::vector<unit*> on_map;
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval()) on_map.push_back(&u);
    for (unit* u : on_map) {
        const std::string key = "unit " + std::to_string(u->id()) + " " + u->name();
        counter_click(*u);
        std::string shown;
        if (u->is_on_side(side) && !is_computer_nation(u->nation())) {
            TUnitOptionsForm& o = *UnitOptionsForm;
            for (ui::BitButton* button :
                 {&o.OperatBtn, &o.OperationalMoveBtn, &o.ReserveBtn, &o.AmphibBtn, &o.RebaseBtn, &o.MovePlaneBtn,
                  &o.PrepBtn, &o.GuardBtn, &o.EvacBtn, &o.FortifyBtn})
                if (button->visible() && button->enabled()) shown += button->caption() + "; ";
        } else {
            shown = "Assault " + on_off(Form1->AssaultBtn) + ", " + Form1->StrikeBtn.caption() + " " +
                    on_off(Form1->StrikeBtn) + ", " + Form1->BombardBtn.caption() + " " + on_off(Form1->BombardBtn);
        }
        out[key] = shown;
        cancel_selection(*u);
    }
    for (int x = 0; x < map_columns; ++x)
        for (int y = 0; y < map_rows; ++y) {
            if (!hex_grid.is_on_map(x, y)) continue;
            std::string shown;
            if (new_unit_offered(x, y, false, false)) {
                unit_insert_list list;
                list.setup(new_unit_request(x, y));
                // The dialog lists a type's units in the unit list's order,
                // which every load turns round: the units, not their order.
                std::vector<std::string> names;
                for (const unit* u : list.listed()) names.push_back(u->name());
                std::sort(names.begin(), names.end());
                shown += "New:";
                for (const std::string& name : names) shown += " " + name;
                shown += "; ";
            }
            if (can_invade_from_sea(x, y)) shown += "Amph; ";
            if (can_land_evacuated_unit(x, y)) shown += "Evac; ";
            if (!shown.empty()) out["hex " + std::to_string(x) + "/" + std::to_string(y)] = shown;
        }
    int line = 0;
    for (const cities_for_nation& c : cities_taking_new_units())
        out["waiting " + std::to_string(line++)] = waiting_units_line(c);
    return out;
}

// The keys whose texts differ, each with both texts; empty when the two
// offer the same.
inline std::string differences(const offers& before, const offers& after) {
    std::string out;
    int shown = 0;
    auto add = [&](const std::string& key, const std::string& a, const std::string& b) {
        if (++shown <= 40) out += key + ": \"" + a + "\" then \"" + b + "\"\n";
    };
    for (const auto& [key, text] : before) {
        auto it = after.find(key);
        if (it == after.end())
            add(key, text, "(none)");
        else if (it->second != text)
            add(key, text, it->second);
    }
    for (const auto& [key, text] : after)
        if (!before.count(key)) add(key, "(none)", text);
    if (shown > 40) out += std::to_string(shown - 40) + " more\n";
    return out;
}

}  // namespace play_test
