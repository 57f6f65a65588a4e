/*
 * Gathers what a power earns into one production_figures record and derives its income, its
 * upgrade limit and the text of its statistics window. production_figures_of asks the map, the
 * supply net and the nations; base_of and modified_of then do plain arithmetic on the record, so
 * status_of_power shows the parts and the total from a single gathering. No figure is stored here
 * between calls.
 */
#include "economy/production.h"

#include "economy/politics.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model/upkeep.h"

namespace {

constexpr int russian_peace_divisor = 4;

bool pools_its_alliance(int power) { return power == GERMANY || power == BRITAIN; }

}  // namespace

int russian_divisor() {
    return nations.is_at_war(RUSSIA) || politics.is_russia_preparing() ? 1 : russian_peace_divisor;
}

production_figures production_figures_of(int power) {
    production_figures f;
    if (pools_its_alliance(power)) {
        const int code = nations.alliance(power);
        f.cities = bases.count_alliance_cities(code);
        f.resources = count_alliance_resources(code);
        f.lent_resources = count_lent_resources(power);
    } else {
        // lent_resources keeps its initial 0 here, so base_of can add it without asking which
        // power it has.
        f.cities = bases.count_cities(power);
        f.resources = count_resources(power);
    }
    f.convoys = supply_net.convoy_points_delivered(power);
    f.inactive_convoys = supply_net.convoy_points_lost(power);
    // For display only: neither base_of nor modified_of counts the purse as income.
    f.spared = nations.purse(power);
    f.multiplier = general_data::production_multiplier(power, game_data.year());
    f.divisor = power == RUSSIA ? russian_divisor() : 1;
    return f;
}

namespace {

int base_of(const production_figures& f) { return 2 * (f.resources + f.lent_resources) + f.cities + f.convoys; }

// Multiplying comes before the division by 10, so the tenths are not lost early. With 10
// resources, 2 lent, 15 cities and 4 convoy points the base is 43; a multiplier of 13 gives 559,
// then 55, and a divisor of 4 leaves 13.
int modified_of(const production_figures& f) { return base_of(f) * f.multiplier / 10 / f.divisor; }

}  // namespace

int base_production(int power) { return base_of(production_figures_of(power)); }

int modified_production(int power) { return modified_of(production_figures_of(power)); }

// Techs are counted for the owner that tech_owner names, so powers with the same owner have the
// same limit.
int max_upgrade_level(int power) {
    const int owner = nations.tech_owner(power);
    return techs.count(anti_tank_guns, owner, true) + techs.count(tank_development, owner, true);
}

bool may_buy_upgrade(int power) {
    return nations.can_upgrade(power) && !is_computer_nation(power) &&
           alliance_side(nations.alliance(power)) == game_data.side();
}

// Tests nothing itself: may_buy_upgrade has to be asked first.
void buy_upgrade(int power) {
    nations.add_upgrade_level(power, 1);
    nations.add_purse(power, -nations.upgrade_cost(power));
    upgrade_units(power);
}

power_status status_of_power(int power) {
    power_status s;
    // An unknown power gets the default record: known is false, the texts are empty and the
    // upgrade is disabled.
    if (!nations.find_by_id(power)) return s;
    s.known = true;
    const production_figures f = production_figures_of(power);
    s.caption = gamefile::format("%s Production - Stats", nations.adjective(power).c_str());
    s.lines.push_back(gamefile::format("%2i Cities", f.cities));
    s.lines.push_back(gamefile::format("%2i Resources (x2)", f.resources));
    if (pools_its_alliance(power)) s.lines.push_back(gamefile::format("%2i Lent Resources (x2)", f.lent_resources));
    s.lines.push_back(gamefile::format("%2i Convoys", f.convoys));
    s.lines.push_back(gamefile::format("%2i Spared PP", f.spared));
    s.lines.push_back("");
    // Worked in floating point, so unlike modified_of it keeps the fraction: 12 tenths with a
    // divisor of 4 shows 0.30.
    s.lines.push_back(gamefile::format("%1.2f current industrial base", f.multiplier * 0.1 / f.divisor));
    s.lines.push_back(gamefile::format("%2i current modified production", modified_of(f)));
    s.lines.push_back("");
    s.lines.push_back(gamefile::format("%2i current SP upgrade", nations.upgrade_level(power)));
    s.lines.push_back(gamefile::format("%2i current max SP upgrade level", max_upgrade_level(power)));
    if (power == RUSSIA) {
        if (nations.is_at_war(RUSSIA))
            s.break_text = gamefile::format("Russian Break Value is at %i", politics.russian_collapse_value());
        // A separate test, not an else: if both conditions hold, the entry date replaces the break
        // value.
        if (politics.is_russia_preparing())
            s.break_text = gamefile::format("War entry on %s %s",
                                            general_data::date_name(politics.russian_entry_date()).c_str(),
                                            general_data::year_name(politics.russian_entry_year()).c_str());
    }
    s.cost_text = gamefile::format("Cost (%i)", nations.upgrade_cost(power));
    s.upgrade_enabled = may_buy_upgrade(power);
    return s;
}
