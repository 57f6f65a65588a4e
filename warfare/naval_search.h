// The naval phase's search: at the end of impulses 1 and 2 the side that has
// just moved searches the seven open sea zones for enemy ships and fights the
// battles its searches start, at most one per zone. Also the interception of
// an amphibious invasion by the defender's ships, and the terms the naval
// rules share: active ships, ships of a side at a location with a role,
// coastal air units, open neighbour zones and the battle mark of raiders.
#pragma once

class unit;

// The battle mark of a raider chosen to fight (the efficiency field of a
// ship); it lives only from the search to the end of the battle.
constexpr int MARK_BATTLE = 400;
bool has_battle_mark(const unit& u);
void set_battle_mark(unit& u, bool on);

// --- terms ---------------------------------------------------------------------

// A naval unit ON MAP of a nation on the side (friendly codes included) and
// at war.
bool is_active_ship(const unit& u, int side);
// An active ship of the side whose nation's alliance code is exactly the side
// (AXIS 0 or ALLIED 1: friendly nations never match), at the location, with
// the role (any role for ANY_ROLE).
bool ship_matches(const unit& u, int side, int location, int role);
// An air unit ON MAP of a nation of exactly the side's alliance code on land
// next to the sea (coast type 2) whose adjacent sea zone is the zone.
bool is_coastal_air_unit(const unit& u, int side, int zone);
// The same zone, or neighbours in the chain 0-1-..-6 whose passage is open for
// the side to move.
bool is_same_or_open_adjacent_zone(int a, int b);
// 0 for the fleets (roles 0 and 1), 1 for transporters, 2 for raiders; 3 for
// any other role (a column of the table no rule reads).
int search_class(int role);

// --- the search --------------------------------------------------------------------

// The first unit in list order passing ship_matches; null when none.
unit* find_ship(int zone, int side, int role);
// The searching ship of the role and the first enemy ship it meets (roles 0,
// 1, 2, 3 in this order); false unless both are found.
bool find_search_pair(int zone, int side, int role, unit*& searcher, unit*& target);
// Percent chance that the search leads to a battle (NAVYSEARCH, or the
// raiding submarines' rule).
int naval_search_chance(int side, const unit& searcher, const unit& target, int zone);
// The larger AWS level that hunts a raiding SUB times the larger number of
// raiders of either side in the zone; may exceed 100.
int raider_detection_chance(int side, const unit& searcher, const unit& target, int zone);
int count_ships_matching(int side, int location, int role);
// The battle mark on one of the side's raiders in the zone, drawn at random.
void mark_random_raider(int side, int zone);
// Every ship loses its battle mark.
void clear_battle_marks();
// Every raider of the side in the zone gets (set) or loses the battle mark.
void mark_raider_group(int side, int zone, bool set);

// The search of the naval phase for the side that has just moved; nothing
// after impulse 2.
void naval_combat_phase(int side);
// Logs the battle and fights it in the battle window (links_of_naval_battle()),
// or at once when no window is hooked in.
void resolve_naval_battle(int zone, int attacker_role, int defender_role, int side, int chance, int invasion, int die);

// --- interception of an amphibious invasion --------------------------------------

// The defender's chance to meet the invader at sea; on a passed roll the
// battle is fought with every group of the zone.
void check_invasion_intercept(int invading_side, int zone);
// Whole points of the side's ships (any role) and coastal air units at the
// location; the running total drops its fraction after every unit.
int naval_strength_at(int side, int location);
// naval_strength_at summed over the zone and its open neighbours.
int naval_strength_around(int side, int zone);
// 0 when either strength is 0; 100, 60, 30 or 10 as the invader's strength
// compares with the defender's.
int intercept_chance(int invader, int defender);
