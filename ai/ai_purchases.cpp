// The computer's purchases at the start of a turn, its research allocation
// and its bomber target. Each purchase of a computer-played power is a
// percent test (the values are in ai/ai_purchases.h) and is made through the
// same purchase rules the player's windows use.
#include "ai/ai_purchases.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "economy/bomber.h"
#include "economy/bomber_purchase.h"
#include "economy/production.h"
#include "economy/purchase.h"
#include "economy/research.h"
#include "economy/research_purchase.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"

namespace {

constexpr int powers = general_data::powers;
constexpr int thresholds[powers] = {50, 36, 26, 20, 10};
// The year index from which Russia's engineers become rare (1945).
constexpr int russia_late_year = 6;
// Harbours: not before 1941, and only with this many times the cost in the purse.
constexpr int harbor_year = 2;
constexpr int british_harbor_purse = 2;
constexpr int german_harbor_purse = 3;
constexpr int british_harbor_units = 5;
// A power never holds more army groups than one over this.
constexpr int army_group_limit = 3;
// The Russian upgrade waits for the war or for 1943.
constexpr int russia_upgrade_year = 4;
// Bomber points and research points bought by one side in one turn: after
// this many each further power adds at most one.
constexpr int side_purchases = 3;

bool powers_index(int power) { return power >= 0 && power < powers; }

// The powers the computer plays on the side, in order.
std::vector<int> ai_powers(int side) {
    std::vector<int> out;
    for (int power = 0; power < powers; ++power)
        if (ai_player::nation_is_ai(power, side)) out.push_back(power);
    return out;
}

// 40 + 2 per year when the base production reaches the threshold less
// `slack`, 30 more at twice the threshold.
int production_percent(int power, int slack) {
    const int threshold = production_threshold(power);
    const int production = base_production(power);
    int p = production + slack >= threshold ? 40 + 2 * game_data.year() : 0;
    if (production >= 2 * threshold) p += 30;
    return p;
}

// Above 100 PP 30 more, above 200 another 40.
int purse_percent(int power) {
    const int purse = nations.purse(power);
    return (purse > 100 ? 30 : 0) + (purse > 200 ? 40 : 0);
}

int buildable_units(int power) { return units.count_nation_status(power, BUILDABLE); }

// The statuses of an army group a power has or will have.
bool held_status(int status) {
    switch (status) {
    case ON_MAP:
    case IN_PRODUCTION:
    case IN_RESERVE:
    case DISSOLVED:
    case SEA_TRANS:
    case EVAC:
    case IN_PROD_DIS:
    case NEW: return true;
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The values.

int production_threshold(int power) { return powers_index(power) ? thresholds[power] : 0; }

int engineer_value(int power) {
    const int y = game_data.year();
    int value = 0;
    switch (power) {
    case RUSSIA: value = y >= russia_late_year ? y - 4 : y + 6; break;
    case GERMANY: value = nations.alliance(RUSSIA) == CONQUERED ? y + 9 : y + 6; break;
    case BRITAIN:
    case USA:
    case ITALY: value = y + 4; break;
    default: break;
    }
    return std::max(value, 0);
}

int army_groups_held(int power) {
    int count = 0;
    for (const unit& u : units)
        if (u.nation() == power && u.is_army_group() && held_status(u.status())) ++count;
    return count;
}

int upgrade_percent(int power) {
    int p = production_percent(power, 10);
    if (nations.purse(power) > 200) p += 40;
    if (buildable_units(power) < 6) p += 40;
    return p;
}

int bomber_percent(int power, int side) {
    int p = production_percent(power, 0);
    if (buildable_units(power) < 3) p += 30;
    p += purse_percent(power);
    if (nations.purse(power) < 40) p = 0;
    // A side without bombers is keen to have some.
    if (bombers.bomber_points(side) < 1 && p < 50) p = side == AXIS ? 75 : 50;
    return p;
}

int research_percent(int power) {
    int p = production_percent(power, 0) + purse_percent(power);
    if (nations.purse(power) < 30) p = 0;
    // After the zeroing: a poor power with little left to build still tries.
    if (buildable_units(power) < 3) p += 30;
    return p;
}

bool ai_may_upgrade(int power) {
    if (!powers_index(power)) return false;
    if (nations.upgrade_level(power) >= max_upgrade_level(power)) return false;
    if (nations.purse(power) < nations.upgrade_cost(power)) return false;
    return power != RUSSIA || nations.is_at_war(RUSSIA) || game_data.year() >= russia_upgrade_year;
}

// ---------------------------------------------------------------------------
// The tests.

bool ai_player::engineer_chance(int power) { return general_data::chance(10 * engineer_value(power)); }

bool ai_player::may_buy_harbor(int power, int cost) {
    const int purse = nations.purse(power);
    const int year = game_data.year();
    switch (power) {
    case BRITAIN:
        return purse >= british_harbor_purse * cost && units.count_land_units_in_britain(ALLIED) >= british_harbor_units &&
               nations.alliance(FRANCE) == CONQUERED && year >= harbor_year;
    case GERMANY:
        return purse >= german_harbor_purse * cost && nations.alliance(RUSSIA) == CONQUERED && year >= harbor_year;
    default: return true;
    }
}

bool ai_player::may_buy_army_group(int power) {
    const int held = army_groups_held(power);
    return held < game_data.year() && held <= army_group_limit;
}

bool ai_player::upgrade_chance(int power) { return general_data::chance(upgrade_percent(power)); }

bool ai_player::bomber_chance(int power, int side) {
    const int p = bomber_percent(power, side);
    const bool pass = general_data::chance(p);
    if (pass)
        ai_log.write(gamefile::format("BOMB: Buying Bomber. Chance:%i.\n", p));
    else
        ai_log.write(gamefile::format("BOMB: Not Buying Bomber. Chance:%i.\n", p));
    return pass;
}

bool ai_player::research_chance(int power) {
    const int p = research_percent(power);
    const bool pass = general_data::chance(p);
    if (pass)
        ai_log.write(gamefile::format("BULB: Buying Research. Chance:%i.\n", p));
    else
        ai_log.write(gamefile::format("BULB: Not Buying Research. Chance:%i.\n", p));
    if (!research.can_buy_bulbs(nations.tech_owner(power))) {
        ai_log.write("BULB: Buying Research FALSE! No bulbs left!.\n");
        return false;
    }
    return pass;
}

// ---------------------------------------------------------------------------
// The purchases.

void ai_player::buy_engineers(int side) {
    busy_cursor hourglass;
    for (int power : ai_powers(side)) {
        unit* engineer = units.find_buildable(power, ENGINEER);
        if (engineer && nations.purse(power) >= engineer->cost() && engineer_chance(power)) buy_unit(*engineer);
    }
}

void ai_player::buy_harbor(int side) {
    const int buyer = side == AXIS ? GERMANY : side == ALLIED ? BRITAIN : NO_NATION;
    if (!nation_is_ai(buyer, side)) return;
    busy_cursor hourglass;
    unit* harbor = units.find_cheapest_buildable(buyer, HARBOR);
    if (harbor && nations.purse(buyer) >= harbor->cost() && may_buy_harbor(buyer, harbor->cost())) buy_unit(*harbor);
}

void ai_player::buy_army_groups(int side) {
    busy_cursor hourglass;
    for (int power : ai_powers(side)) {
        unit* group = units.find_cheapest_buildable(power, ARMY_GROUP);
        if (group && nations.purse(power) >= group->cost() && may_buy_army_group(power)) buy_unit(*group);
    }
}

void ai_player::upgrade_units(int side) {
    busy_cursor hourglass;
    // Each upgrade reports its units through the message window itself, so
    // the lines of this purchase are gathered and shown together at its end.
    std::vector<std::string> lines;
    for (int power : ai_powers(side)) {
        if (nations.purse(power) < nations.upgrade_cost(power) || !upgrade_chance(power) || !ai_may_upgrade(power))
            continue;
        buy_upgrade(power);
        lines.push_back(gamefile::format("%s units upgraded.", nations.adjective(power).c_str()));
    }
    message_window& window = messages();
    window.clear_lines();
    window.set_caption(gamefile::format("Upgrading %s units.", general_data::alliance_name(side, true).c_str()));
    for (const std::string& line : lines) window.add_line(line);
    window.show_if_not_empty();
}

void ai_player::buy_bombers(int side) {
    busy_cursor hourglass;
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Buying AI Bombers.");
    const int price = bombers.bomber_price(side);
    int bought = 0;
    for (int power : ai_powers(side)) {
        // The purse must cover the price of every point: a short purse would
        // otherwise pay only what it holds. Every round buys a point or ends
        // the power's purchases, and the side stops after its third point (a
        // later power after one).
        while (nations.purse(power) >= price) {
            if (!bomber_chance(power, side) || !buy_bomber_point(power, side)) break;
            ++bought;
            window.add_line(gamefile::format("%s bought 1 bomber.", nations.name(power).c_str()));
            if (bought >= side_purchases) break;
        }
    }
    window.show_if_not_empty();
}

void ai_player::change_bomber_target(int side) {
    if ((side != AXIS && side != ALLIED) || !is_computer_nation(alliance_leader(side))) return;
    busy_cursor hourglass;
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Change Bomber Target.");
    const int y = game_data.year();
    int type = BOMB_FACTORIES;
    int owner = GERMANY;
    if (side == ALLIED) {
        type = y <= 2 ? BOMB_HARBORS : y <= 4 ? BOMB_FACTORIES : BOMB_OIL;
    } else {
        const int current = bombers.target_owner(side);
        // The harbours of whichever enemy is bombed already, else Britain's;
        // at war or not, the rule below has the last word.
        type = y <= 1 ? BOMB_HARBORS : BOMB_FACTORIES;
        owner = y <= 1 ? (current == RUSSIA || current == BRITAIN ? current : BRITAIN) : y <= 4 ? BRITAIN : RUSSIA;
        if (!nations.is_at_war(BRITAIN)) owner = RUSSIA;
        if (!nations.is_at_war(RUSSIA)) owner = BRITAIN;
    }
    if (type != bombers.target_type(side) || owner != bombers.target_owner(side)) {
        bombers.set_target_type(side, type);
        bombers.set_target_owner(side, owner);
        window.add_line(gamefile::format("%s AI now bombing %s %s.", general_data::alliance_name(side, true).c_str(),
                                         nations.adjective(owner).c_str(), bomber_state::target_type_name(type).c_str()));
    }
    window.show_if_not_empty();
}

void ai_player::buy_research(int side) {
    busy_cursor hourglass;
    message_window& window = messages();
    window.clear_lines();
    window.set_caption("Buying AI Research.");
    int bought = 0;
    for (int power : ai_powers(side)) {
        // Every round buys a point or ends the power's purchases, and the
        // side stops after its third point (a later power after one).
        for (;;) {
            const int price = research.bulb_price(nations.tech_owner(power));
            if (nations.purse(power) < price || !research_chance(power) || !buy_research_point(power)) break;
            ++bought;
            window.add_line(gamefile::format("%s spent $%i on Research.", nations.name(power).c_str(), price));
            if (bought >= side_purchases) break;
        }
    }
    window.show_if_not_empty();
}

void ai_player::buy_units(int side) {
    const std::vector<int> buyers = ai_powers(side);
    // A side the computer does not play buys nothing here and is shown nothing.
    if (buyers.empty()) return;
    busy_cursor hourglass;
    process_messages();
    for (int power : buyers) {
        if (!nations.is_aligned(power)) continue;
        unit_purchase purchase;
        purchase.setup(side);
        purchase.ai_buy_units(power);
    }
    list_bought_units(side);
}

void ai_player::allocate_research(int side) {
    busy_cursor hourglass;
    if (side == ALLIED) {
        if (nation_is_ai(BRITAIN, ALLIED)) research.ai_allocate_bulbs(ALLIED_RESEARCH);
        if (nation_is_ai(RUSSIA, ALLIED)) research.ai_allocate_bulbs(RUSSIAN_RESEARCH);
    } else if (side == AXIS) {
        if (nation_is_ai(GERMANY, AXIS)) research.ai_allocate_bulbs(AXIS_RESEARCH);
    }
}
