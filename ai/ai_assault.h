// The computer's attacks: the enemy units it overruns or assaults, softened
// first by bombardment and air strikes, the jump of a unit into the hex a
// defender left, and the amphibious invasions of impulses 1 and 2 (Norway,
// Gibraltar, an open enemy coastal base or any landing hex). One object:
// `computer_assault`; no game state.
#pragma once

class base;
class unit;

// The target picks of the side to move; null when none. The overrun target
// is the first one an attacker of the computer beats at 3:1 alone (the
// attacker in `attacker`); the assault target the last one in list order
// at odds column 3 or better; the surrounded target the last one with
// attackers enough for every land neighbour of its hex.
unit* ai_find_overrun_target(unit*& attacker);
unit* ai_find_assault_target(bool overrun, bool bases_only);
unit* ai_find_surrounded_target(bool bases_only);

class ai_assault {
public:
    // One overrun of the side to move; true only when an overrun was fought,
    // so that the repeated overrun passes end.
    bool overrun_pass();
    // The assaults of the side to move on the targets it can beat, on bases
    // only or anywhere, on surrounded units or any; true when any was made.
    bool assault_pass(bool bases_only, bool surrounded);
    // The attacker overruns the defender when it stands next to it; true
    // when the overrun was fought.
    bool overrun_target(unit& attacker, unit& defender);
    // A unit of the side to move moves onto the empty hex when an enemy unit
    // is next to it.
    void jump_into_hex(int x, int y);
    void jump_move(int x, int y);

    // The power's invasion from its source base, when it has one to make.
    void plan_invasion(int power);
    // The nation's units load at the source base and land on (x, y); true
    // when units were loaded.
    bool invade(int x, int y, int nation, base* source);
    int load_invasion(int target_zone, int nation, base& source);
    // The units carried to the zone land on (x, y), or on the nearest
    // landing hex when that one is taken; the number landed.
    int land_invasion(int target_zone, int& x, int& y, int nation);
    void land_harbor(int target_zone, int x, int y, int nation);

    // The power may invade with `count` units able to reach its source base
    // when it needs `minimum`.
    bool enough_invaders(int power, int minimum, int count);
    // The power's units are to leave Norway.
    bool norway_evacuation_due(int power);
    bool gibraltar_invasion_due(int power);
    // No unit of the alliance that stands off a base can reach the hex.
    bool hex_unreachable(int x, int y, int alliance);
};

extern ai_assault computer_assault;
