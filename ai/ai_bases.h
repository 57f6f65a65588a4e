// The computer's base rules: one priority per base (the enemy threat beyond
// the defence that can reach it), the swaps of base defenders, and the open
// bases covered or, the enemy's, taken. One object: `computer_bases`; it
// holds no game state, everything it decides is kept in the bases and units.
#pragma once

class ai_bases {
public:
    // The priorities of the bases the side controls.
    void set_base_priorities(int side);
    // Weak defenders of threatened bases change places with stronger units.
    void swap_defenders(int side);
    // The side to move covers its own open bases; for the enemy side its
    // units walk onto the enemy's empty bases.
    void take_open_bases(int side);
};

extern ai_bases computer_bases;
