// The computer's ships: warships to their stations, a fleet sent into a sea
// zone, transports taking cover.
#pragma once

#include <string>

// The nation's warships to their stations.
void redeploy_computer_ships(int nation);
// The nation's warships into the zone until they outnumber the enemy there;
// the label names the move in the logs.
void ai_move_fleet(int nation, int zone, const std::string& label);
// The nation's side's transports into the zone.
void ai_move_transports(int nation, int zone);
// The nation's unescorted transports go to port.
void ai_hide_transports(int nation);

// The side's transports in a theatre: 0 the Mediterranean (zones 4..6 and
// ports 16..27), 1 the Atlantic (zones 0..3 and ports 7..16; Gibraltar, 16,
// belongs to both).
int count_transports_of_side(int side, int theatre);
// The active ships of the alliance at the location other than transports;
// submarines only with `with_subs`.
int count_combat_ships_at(int location, int alliance, bool with_subs);
