/*
 * Decides when fleets meet at sea and starts the battles. For each open zone the phase pairs a
 * searching ship with an enemy ship role by role, turns the pair into a percent chance, rolls
 * against it and passes a success to the battle resolver. An invasion reaches the same resolver by
 * another route, with a chance taken from the two sides' total strengths. Everything works on the
 * shared unit list, and a raider picked to fight is marked in its own efficiency field, so marks
 * have to be set before the battle and cleared after it.
 */
#include "warfare/naval_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/game_options.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_battle.h"

namespace {

constexpr int last_open_zone = BLACK_SEA;
constexpr int last_search_role = RAIDER;

bool debug_odds() { return options.debug_naval_combat_odds() != 0; }

// The message window takes a line without its line end; the log keeps it.
std::string without_line_end(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // A text such as "chance:45 die:12 \n" has lost both its line feed and the space before it;
    // those inside the text stay.
    return text;
}

// A line of the search: to the message window with the debug option, else
// only to the game log.
void odds_line(const std::string& text) {
    if (debug_odds())
        messages().add_line(without_line_end(text));
    else
        game_log.log_line(text);
}

}  // namespace

bool has_battle_mark(const unit& u) { return u.efficiency() == MARK_BATTLE; }
// Taking the mark off writes 0, so whatever efficiency the unit held before is not restored.
void set_battle_mark(unit& u, bool on) { u.set_efficiency(on ? MARK_BATTLE : 0); }

// ---------------------------------------------------------------------------
// Terms.

bool is_active_ship(const unit& u, int side) {
    return u.is_naval() && u.is_on_map() && u.is_on_side(side) && nations.is_at_war(u.nation());
}

// The exact alliance test narrows is_active_ship, which would let friendly nations through as
// well.
bool ship_matches(const unit& u, int side, int location, int role) {
    return is_active_ship(u, side) && nations.alliance(u.nation()) == side && u.sea_zone() == location &&
           (role == ANY_ROLE || u.fleet_role() == role);
}

bool is_coastal_air_unit(const unit& u, int side, int zone) {
    return u.is_air() && u.is_on_map() && nations.alliance(u.nation()) == side &&
           hex_grid.coast_type(u.x(), u.y()) == 2 && hex_grid.adjacent_sea_zone(u.x(), u.y()) == zone;
}

bool is_same_or_open_adjacent_zone(int a, int b) {
    // Neighbours are found by number alone: 3 and 4 qualify if the passage is open, 2 and 4 never
    // do. The passage is asked about only for zones one apart.
    return a == b || (std::abs(a - b) == 1 && !is_sea_passage_blocked(a, b));
}

int search_class(int role) {
    switch (role) {
    case FIRST_FLEET:
    case SECOND_FLEET: return 0;
    case TRANSPORTER: return 1;
    case RAIDER: return 2;
    default: return 3;
    }
}

// ---------------------------------------------------------------------------
// The search.

unit* find_ship(int zone, int side, int role) {
    for (unit& u : units)
        if (ship_matches(u, side, zone, role)) return &u;
    return nullptr;
}

// The target is reset first because the loop runs only while it is null. On false the searcher may
// still be set, so callers must go by the result and not by the pointers.
bool find_search_pair(int zone, int side, int role, unit*& searcher, unit*& target) {
    searcher = find_ship(zone, side, role);
    target = nullptr;
    if (!searcher) return false;
    for (int r = FIRST_FLEET; r <= last_search_role && !target; ++r) target = find_ship(zone, enemy_side(side), r);
    return target != nullptr;
}

int count_ships_matching(int side, int location, int role) {
    int n = 0;
    for (const unit& u : units)
        if (ship_matches(u, side, location, role)) ++n;
    return n;
}

// Each raiding submarine is hunted with the level of the side opposing it: the searcher with the
// enemy's, the target with that of the searching side. With levels 10 and 15, and 2 Axis against 3
// Allied raiders in the zone, the result is 15 * 3 = 45. If neither ship is a raiding submarine,
// or the levels are 0, it is 0.
int raider_detection_chance(int side, const unit& searcher, const unit& target, int zone) {
    int a = 0;
    int b = 0;
    if (searcher.fleet_role() == RAIDER && searcher.type() == SUB) {
        a = game_data.aws_level(enemy_side(side));
        if (a && debug_odds())
            messages().add_line(gamefile::format("AWS: %s raiding Sub. Chance of detection:%i",
                                                 general_data::alliance_name(side, true).c_str(), a));
    }
    if (target.fleet_role() == RAIDER && target.type() == SUB) {
        b = game_data.aws_level(side);
        if (b && debug_odds())
            messages().add_line(gamefile::format("AWS: %s raiding Sub. Chance of detection:%i",
                                                 general_data::alliance_name(enemy_side(side), true).c_str(), b));
    }
    const int raiders = std::max(count_ships_matching(AXIS, zone, RAIDER), count_ships_matching(ALLIED, zone, RAIDER));
    return std::max(a, b) * raiders;
}

int naval_search_chance(int side, const unit& searcher, const unit& target, int zone) {
    if (searcher.fleet_role() == ANY_ROLE || target.fleet_role() == ANY_ROLE) return 0;
    int chance = game_data.navy_search(side, search_class(searcher.fleet_role()), search_class(target.fleet_role()));
    const bool raiding_sub = (search_class(searcher.fleet_role()) == 2 && searcher.type() == SUB) ||
                             (search_class(target.fleet_role()) == 2 && target.type() == SUB);
    // The submarine rule replaces the table value even when it gives 0; the two are never
    // combined.
    if (raiding_sub) chance = raider_detection_chance(side, searcher, target, zone);
    return chance;
}

// Picks a position from 1 and walks the list to it. Both passes use the same ship_matches test, so
// the count and the walk agree. The side needs at least one raider in the zone; the search phase
// ensures this by calling only after it has found one.
void mark_random_raider(int side, int zone) {
    const int n = count_ships_matching(side, zone, RAIDER);
    const int k = general_data::random(n - 1) + 1;
    int seen = 0;
    for (unit& u : units) {
        if (!ship_matches(u, side, zone, RAIDER)) continue;
        if (++seen == k) {
            set_battle_mark(u, true);
            return;
        }
    }
}

void clear_battle_marks() {
    // The mark is a ship's: the efficiency field of other units holds their
    // efficiency, whatever its value.
    for (unit& u : units)
        if (u.is_naval() && has_battle_mark(u)) set_battle_mark(u, false);
}

// With set false, every matching raider has its efficiency written to 0, marked or not.
void mark_raider_group(int side, int zone, bool set) {
    for (unit& u : units)
        if (ship_matches(u, side, zone, RAIDER)) set_battle_mark(u, set);
}

void naval_combat_phase(int side) {
    if (game_data.impulse() > 2) return;
    const std::string title =
        gamefile::format("Naval Combat Odds for %s.\n", general_data::alliance_name(side, true).c_str());
    game_log.log_line(title);
    message_window& window = messages();
    window.set_caption(without_line_end(title));
    window.clear_lines();
    const int enemy = enemy_side(side);
    for (int zone = BALTIC_SEA; zone <= last_open_zone; ++zone) {
        bool fought = false;
        // Roles are tried in order until one leads to a battle, so a failed roll for the first
        // fleet still leaves the later roles their own search in the zone.
        for (int role = FIRST_FLEET; role <= last_search_role && !fought; ++role) {
            unit* searcher = nullptr;
            unit* target = nullptr;
            if (!find_search_pair(zone, side, role, searcher, target)) continue;
            odds_line(gamefile::format("--- Naval Combat for %s ---\n", sea_zone_name(zone).c_str()));
            const int chance = naval_search_chance(side, *searcher, *target, zone);
            // Rolled before the chance is checked, so a pair with no chance still uses up a die
            // roll.
            const int die = general_data::roll_d100();
            if (chance < 1) {
                window.add_line("Combat chance is 0.");
                continue;
            }
            odds_line(gamefile::format("%s (%s) vs. %s (%s) \n", searcher->name().c_str(),
                                       fleet_role_name(searcher->fleet_role()).c_str(), target->name().c_str(),
                                       fleet_role_name(target->fleet_role()).c_str()));
            odds_line(gamefile::format("chance:%i die:%i \n", chance, die));
            // A die equal to the chance fights: with a chance of 45, a 45 leads to battle and a 46
            // avoids it.
            if (die > chance) {
                game_log.log_line(gamefile::format("Naval combat in %s avoided. Chance:%i Die:%i \n",
                                                   sea_zone_name(zone).c_str(), chance, die));
                continue;
            }
            const int target_role = target->fleet_role();
            if (role == RAIDER) mark_random_raider(side, zone);
            if (target_role == RAIDER) mark_random_raider(enemy, zone);
            resolve_naval_battle(zone, role, target_role, side, chance, 0, die);
            // Must follow the battle, which the marks are set for. A mark left behind would still
            // be there when a later zone picks its own raider.
            clear_battle_marks();
            fought = true;
        }
    }
    window.show_if_not_empty();
}

// The caller has already passed the roll; chance and die are only logged and handed to the
// battle's setup here. The invasion argument is 1 from the intercept check and 0 from the search
// phase.
void resolve_naval_battle(int zone, int attacker_role, int defender_role, int side, int chance, int invasion, int die) {
    game_log.log_line(gamefile::format("Resolving Naval combat in %s.\n", sea_zone_name(zone).c_str()));
    naval_battle battle;
    battle.setup(zone, attacker_role, defender_role, side, chance, invasion, die);
    const std::string roles = attacker_role == ANY_ROLE ? std::string("All Ships") : fleet_role_name(attacker_role);
    const std::string title =
        gamefile::format("%s %s Naval Battle in the %s.\n", general_data::alliance_name(side, true).c_str(),
                         roles.c_str(), sea_zone_name(zone).c_str());
    game_log.log_line(title);
    battle.set_title(without_line_end(title));
    if (debug_odds()) messages().add_line(without_line_end(title));
    game_log.log_line(gamefile::format("Naval Battle chance:%i  die:%i.\n", chance, die));
    // The window fights the battle round by round as the player clicks;
    // without one, the rules fight it at once.
    const naval_battle_links& windows = links_of_naval_battle();
    if (windows.show_battle)
        windows.show_battle(battle);
    else
        fight_without_window(battle);
    process_messages();
}

// ---------------------------------------------------------------------------
// Interception of an amphibious invasion.

int naval_strength_at(int side, int location) {
    int total = 0;
    for (const unit& u : units)
        if (ship_matches(u, side, location, ANY_ROLE) || is_coastal_air_unit(u, side, location))
            total = int(std::floor(total + u.strength()));
    return total;
}

int naval_strength_around(int side, int zone) {
    int total = 0;
    for (int z = BALTIC_SEA; z <= last_open_zone; ++z)
        if (is_same_or_open_adjacent_zone(zone, z)) total += naval_strength_at(side, z);
    return total;
}

int intercept_chance(int invader, int defender) {
    // Without this test an invader of 0 would fall into the next case and give 100.
    if (invader == 0 || defender == 0) return 0;
    // The tests run from weakest invader to strongest, so their order matters. Against a defender
    // of 10, an invader up to 5 gives 100, 6 to 10 gives 60, 11 to 20 gives 30, and 21 or more
    // gives 10.
    if (2 * invader <= defender) return 100;
    if (invader <= defender) return 60;
    if (invader <= 2 * defender) return 30;
    return 10;
}

void check_invasion_intercept(int invading_side, int zone) {
    // The invader draws on open neighbouring zones too, while the defender counts only what is in
    // the invaded zone.
    const int a = naval_strength_around(invading_side, zone);
    const int b = naval_strength_at(enemy_side(invading_side), zone);
    const int chance = intercept_chance(a, b);
    // Leaves before the roll, so no die is used when either side has no strength.
    if (chance <= 0) return;
    const int die = general_data::roll_d100();
    if (die <= chance) resolve_naval_battle(zone, ANY_ROLE, ANY_ROLE, invading_side, chance, 1, die);
}
