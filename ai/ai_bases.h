// The computer's base rules: one priority per base (the enemy threat beyond
// the defence that can reach it), the swaps of base defenders, and the open
// bases covered or, the enemy's, taken. One object: `computer_bases`; it
// keeps nothing itself: what it decides is kept in the bases and units.
#pragma once

class base;
class unit;

class ai_bases {
public:
    // --- priorities --------------------------------------------------------------------
    // The priorities of the bases the side controls.
    void set_base_priorities(int side);
    void set_base_priority(base& b, int side);
    // The fixed additions to a base's threat; `amphib_threat` tells whether
    // an enemy landing threatens it.
    int priority_bump(int x, int y, int side, bool& amphib_threat);
    bool amphib_threat(int x, int y, int side, bool verbose);
    bool amphib_threat_by_sea(int x, int y, int side);
    // One or two of the three British hexes (not none, not all) are Axis.
    bool britain_partly_taken();
    bool axis_invading_norway();

    // --- amphibious sources ------------------------------------------------------------
    // The power's source hex; (-1,-1) when it has none.
    void source_hex(int power, int& x, int& y);
    // The power's source base (or Norway's evacuation base) with the number of
    // units that can reach it; none when there is no base, it is lost, or no
    // unit can reach it.
    base* source_base(int power, int& count, bool norway_evacuation, bool verbose);
    bool is_amphib_source(int x, int y);

    // --- enemy counts and the placement's marks ------------------------------------------
    void set_enemy_counts(int side);
    // The placement marks a base it has worked on by lowering its priority
    // by `placement_mark`; `restore_priorities` adds the mark back to every
    // base whose priority is below the "no threat" marker.
    static constexpr int placement_mark = 100;
    void lower_priority(base& b, int amount);
    void restore_priorities();

    // --- picks ----------------------------------------------------------------------------
    base* front_base(int power);
    base* most_threatened_base(int power);
    // How many picks of `most_threatened_base` there are before every base
    // of the power is marked below a threat: each pick lowers its base by
    // `placement_mark`.
    int threatened_picks(int power);
    base* home_port_base(int nation);
    base* threatened_port_base(int alliance);
    // The rounds of the port placement: the marks of 100 that take every
    // threatened empty port of the alliance below 0.
    int threatened_port_picks(int alliance);
    base* ggr_base();
    base* open_enemy_coastal_base(int power, int zone);
    base* russian_base_override(base* b, int power, int n);
    // True when (x, y) is empty; else (x, y) becomes the first free friendly
    // empty neighbour for the occupant's alliance, when there is one.
    bool free_hex_at(int& x, int& y, int alliance);

    // --- defenders and open bases --------------------------------------------------------
    // Weak defenders of threatened bases change places with stronger units.
    void swap_defenders(int side);
    // The side to move covers its own open bases; for the enemy side its
    // units walk onto the enemy's empty bases.
    void take_open_bases(int side);
    bool is_open_base(const base& b, int side);
    void cover_open_base(const base& b, unit& u);
    bool insert_on_open_base(int x, int y, int side);
    void bring_unit_for_loading(const base& b, int alliance, bool army_groups_first);
};

extern ai_bases computer_bases;
