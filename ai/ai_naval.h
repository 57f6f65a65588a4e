// The computer's ships: warships to their stations, a fleet sent into a sea
// zone, transports taking cover.
#pragma once

#include <string>

// The nation's warships to their stations.
void redeploy_computer_ships(int nation);
// The nation's warships into the zone until they outnumber the enemy there;
// the label names the move in the logs.
void ai_move_fleet(int nation, int zone, const std::string& label);
// The nation's unescorted transports go to port.
void ai_hide_transports(int nation);
