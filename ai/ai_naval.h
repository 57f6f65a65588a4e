// The computer's ships: warships to their stations, a fleet sent into a sea
// zone, transports brought to an invasion or taking cover. Every move changes
// only a ship's location, its APs (one spent where said) and its role.
#pragma once

#include <string>

class unit;

// The location the nation's warship goes to: the first open zone of the
// side's convoys that needs an escort (never for Russia), else the nation's
// home waters; a German submarine raids in the North Atlantic, a German
// escort stays while the Norway campaign has not begun (state 0 or 1).
int ship_station(int nation, const unit& ship);
// The role a redeployed ship takes.
int redeploy_role(int nation, int type);
// Some active convoy of the alliance's side has the zone on its route.
bool is_active_convoy_zone(int zone, int alliance);

// The computer-played warships of the power (its own and its minor allies')
// to their stations, then its large fleets split. Each ship's station is
// worked out for its own power, and ships of human-played nations stay.
void redeploy_computer_ships(int nation);
// In each open sea zone where the side's 1st fleet is above 5 ships and more
// than three times the enemy's, its computer-played 1st fleet ships take the
// roles 1st, 2nd, 1st, 2nd ... in list order.
void balance_fleets(int nation);

// The alliance does not yet outnumber the enemy three to one in the zone.
bool need_more_ships(int zone, int alliance, bool log);
// The nation's side's computer-played warships into the zone until they
// outnumber the enemy there; the label names the move in the logs.
void ai_move_fleet(int nation, int zone, const std::string& label);
// One pass of that move.
void move_warships_to(int nation, int zone, bool preserve_convoys, bool with_subs);
// The side's computer-played transports into the zone; no AP spent, the
// role kept.
void ai_move_transports(int nation, int zone);
// The nation's unescorted transports go to port (impulses 1 and 2).
void ai_hide_transports(int nation);
void transports_take_cover(int nation, int zone);

// The side's transports in a theatre: 0 the Mediterranean (zones 4..6 and
// ports 16..27), 1 the Atlantic (zones 0..3 and ports 7..16; Gibraltar, 16,
// belongs to both).
int count_transports_of_side(int side, int theatre);
// The active ships of the alliance at the location other than transports;
// submarines only with `with_subs`.
int count_combat_ships_at(int location, int alliance, bool with_subs);
