// The computer's attacks: overruns, assaults and the amphibious invasions of
// impulses 1 and 2. One object: `computer_assault`; no game state.
#pragma once

class unit;

class ai_assault {
public:
    // One overrun of the side to move; true when one was made.
    bool overrun_pass();
    // The attacker, when it stands next to the defender, overruns it.
    void overrun_target(unit& attacker, unit& defender);
    // The assaults of the side to move on the targets it can beat, on bases
    // only or anywhere, on surrounded units or any; true when any was made.
    bool assault_pass(bool bases_only, bool surrounded);
    // The power's invasion from its source base, when it has one to make.
    void plan_invasion(int power);
    // The power's units are to leave Norway.
    bool norway_evacuation_due(int power);
};

extern ai_assault computer_assault;
