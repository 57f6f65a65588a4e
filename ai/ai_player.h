// The computer player: which nations the computer plays, and the fixed
// sequences of its work that the turn sequence runs: the purchases at the
// start of a turn, the research allocation, the bomber target, the computer
// impulse with its phases and the computer's part of the naval phase. Every
// phase is a thin wrapper that hands each computer-played power to the rules
// of placement, purchases, movement, bases, assaults, planes, reserves,
// politics and ships; the phases of the impulse write their line to the
// computer-opponent log first, so that the log reads as a trace of them.
#pragma once

#include <functional>
#include <string>

#include "model/hooks.h"

class ai_player {
public:
    // The unit type (0..13; 13 any type) the placement of new units works on.
    int placing_type() const { return placing_type_; }
    void set_placing_type(int type) { placing_type_ = static_cast<unsigned char>(type); }

    // The nation is on the side (its code or the friendly code) and is
    // played by the computer; neutral nations never are.
    static bool nation_is_ai(int nation, int side);

    // --- the start of a turn, for one side (purchases and research) ---------------
    void buy_engineers(int side);
    void buy_harbor(int side);
    void buy_army_groups(int side);
    void upgrade_units(int side);
    void buy_bombers(int side);
    void change_bomber_target(int side);
    void buy_research(int side);
    void buy_units(int side);
    void allocate_research(int side);
    // The percent tests of the purchases (ai/ai_purchases.h has their values).
    static bool engineer_chance(int power);
    static bool may_buy_harbor(int power, int cost);
    static bool may_buy_army_group(int power);
    static bool upgrade_chance(int power);
    static bool bomber_chance(int power, int side);
    static bool research_chance(int power);

    // --- the computer impulse --------------------------------------------------------
    // The phases of the computer's impulse for the side to move, after the
    // turn sequence's log header: ships and transports in impulses 1 and 2,
    // the fifteen logged phases, the repeat loop of moves and overruns, and
    // in impulses 1 and 2 the base priorities again and the new units.
    // Nothing when the side is wholly human-played.
    void impulse_phases(int side);

    // The wrappers. The movement, assault, overrun, swap, open-base,
    // engineer, reserve and plane wrappers return at once (false) when the
    // side is wholly human-played.
    void place_ships(int side);
    void hide_unprotected_transports(int side);
    void set_base_priorities(int side);
    void do_politics();
    void unguard_axis_planes(int side);
    void reserve_and_ops_moves(int side);
    void swap_defenders(int side);
    void take_empty_bases(int side);
    void rebase_threatened_planes(int side);
    void overrun_enemy_planes(int side);
    void move_engineers(int side);
    void amphibious_invasions(int side);
    // The assault passes of the side to move; true when any assaulted.
    bool assault(bool surrounded_only);
    // Moves the land units of the side's computer powers; a power not at war
    // moves without assaults, and not at all with at-war only. True when any
    // unit moved.
    bool move_units(int side, bool at_war_only, bool assault_only, bool by_type);
    void strike_and_rebase_planes(int side);
    // The overrun passes of the side to move while one succeeds; true when
    // one did.
    bool do_overruns();

    // --- placement of new units and ships ----------------------------------------------
    void place_new_units();
    void place_nation_ships(int nation);
    // Places new or reserve units of the partition around the base on
    // (x, y) for the alliance; true when the target was not met.
    bool place_around_base(int partition, int x, int y, int alliance, int target_priority, bool strength_pick,
                           int limit, bool ggr_rule);

    // --- the naval phase -----------------------------------------------------------------
    void send_ships_for_repair(int side);
    void move_computer_ships(int side);

private:
    unsigned char placing_type_ = 0;
};

extern ai_player computer_player;

// The rules the phases hand each power to, in one table so that a test can
// put recording stand-ins in their place; the game's own table calls the
// operations of the computer player, its bases and assault objects, and
// the free rules of movement, planes, reserves, politics and ships.
struct ai_phase_rules {
    // placement
    rule<void(int nation)> place_nation_ships{"ai.place_nation_ships"};
    rule<void()> place_new_units{"ai.place_new_units"};
    // bases
    rule<void(int side)> set_base_priorities{"ai.set_base_priorities"};
    rule<void(int side)> swap_defenders{"ai.swap_defenders"};
    rule<void(int side)> take_open_bases{"ai.take_open_bases"};
    // politics
    rule<void(int power)> ai_politics_for_nation{"ai.ai_politics_for_nation"};
    // the unit list: Axis planes leave guard duty
    rule<void()> unguard_axis_planes{"ai.unguard_axis_planes"};
    // reserves, operational moves, engineers
    rule<void(int power)> ai_reserve_moves{"ai.ai_reserve_moves"};
    rule<void(int power)> ai_operational_moves{"ai.ai_operational_moves"};
    rule<void(int nation)> ai_build_fort{"ai.ai_build_fort"};
    // planes
    rule<void(int power)> ai_rebase_threatened_planes{"ai.ai_rebase_threatened_planes"};
    rule<void(int power)> ai_overrun_enemy_planes{"ai.ai_overrun_enemy_planes"};
    rule<int(int power)> ai_strike_targets{"ai.ai_strike_targets"};
    rule<void(int power, bool want_unit)> ai_rebase_unmoved_planes{"ai.ai_rebase_unmoved_planes"};
    // assaults and invasions
    rule<void(int power)> plan_invasion{"ai.plan_invasion"};
    rule<bool(bool bases_only, bool surrounded)> assault_pass{"ai.assault_pass"};
    rule<bool()> overrun_pass{"ai.overrun_pass"};
    // movement: the number of moves made
    rule<int(int power, bool assault_only, bool by_type)> ai_move_units_by_type{"ai.ai_move_units_by_type"};
    // ships
    rule<void(int nation)> ai_hide_transports{"ai.ai_hide_transports"};
    rule<void(int nation)> move_damaged_ships{"ai.move_damaged_ships"};
    rule<void(int nation, int zone, const std::string& label)> ai_move_fleet{"ai.ai_move_fleet"};
    rule<void(int nation, int zone)> ai_move_transports{"ai.ai_move_transports"};
    rule<void(int nation)> redeploy_computer_ships{"ai.redeploy_computer_ships"};
    // the politics state: the Norway campaign (2: the invasion under way)
    rule<int()> norway_state{"ai.norway_state"};
};
// The game's own rules.
ai_phase_rules game_ai_phase_rules();
// The rules the phases call now.
ai_phase_rules& rules_of_ai_phase();
