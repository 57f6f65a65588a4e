// The game's own table of the rules the turn sequence runs.
#include "ai/ai_player.h"
#include "economy/bomber.h"
#include "economy/politics.h"
#include "economy/production.h"
#include "economy/research.h"
#include "sequence/turns.h"
#include "warfare/naval_battle.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_repair.h"
#include "warfare/naval_search.h"

turn_rules game_turn_rules() {
    turn_rules r;
    r.check_surrenders = [](int side) { return politics.check_surrenders(side); };
    r.check_russian_collapse = [] { return politics.check_russian_collapse(); };
    r.side_turn_politics = [](int side) { politics.side_turn_politics(side); };
    // The rule carries an int and the politics take a truth value, so nonzero becomes true;
    // `start_of_turn` passes 0, which arrives as false.
    r.set_first_russian_war_turn = [](int flag) { politics.set_first_russian_war_turn(flag != 0); };
    r.check_italy_entry = [] { politics.check_italy_entry(); };
    r.update_blitzkrieg = [](int side) { politics.update_blitzkrieg(side); };
    r.check_russian_winter = [] { politics.check_russian_winter(); };
    r.victory_level = [] { return politics.victory_level(); };
    r.check_bomber_target_change = [](int side) { bombers.check_target_change(side); };
    r.strategic_bombing = [](int side) { bombers.strategic_bombing(side); };
    // Takes a research side (0 Russia, 1 Axis, 2 Allies), not the AXIS or ALLIED value that
    // `research_phase` is given.
    r.spare_bulbs = [](int research_side) { return research.spare_bulbs(research_side); };
    r.research_phase = [](int side) { research.research_phase(side); };
    r.modified_production = [](int power) { return modified_production(power); };
    r.escape_lost_ports = escape_lost_ports;
    r.naval_combat_phase = naval_combat_phase;
    r.repair_ships = repair_ships;
    r.damage_ships_without_harbor = damage_ships_without_harbor;
    r.reset_transports = reset_transports;
    r.check_artificial_harbors = check_artificial_harbors;
    r.free_idle_transports = free_idle_transports;
    r.ai_change_bomber_target = [](int side) { computer_player.change_bomber_target(side); };
    r.ai_send_ships_for_repair = [](int side) { computer_player.send_ships_for_repair(side); };
    r.ai_move_computer_ships = [](int side) { computer_player.move_computer_ships(side); };
    r.ai_buy_engineers = [](int side) { computer_player.buy_engineers(side); };
    r.ai_buy_harbor = [](int side) { computer_player.buy_harbor(side); };
    r.ai_buy_army_groups = [](int side) { computer_player.buy_army_groups(side); };
    r.ai_upgrade_units = [](int side) { computer_player.upgrade_units(side); };
    r.ai_buy_bombers = [](int side) { computer_player.buy_bombers(side); };
    r.ai_buy_research = [](int side) { computer_player.buy_research(side); };
    r.ai_buy_units = [](int side) { computer_player.buy_units(side); };
    r.ai_allocate_research = [](int side) { computer_player.allocate_research(side); };
    r.computer_impulse = [](int side) { computer_player.impulse_phases(side); };
    return r;
}
