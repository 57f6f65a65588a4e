#include "ai/ai_assault.h"

#include "model/platform.h"
#include "model/unit.h"
#include "warfare/assault.h"
#include "warfare/combat.h"

ai_assault computer_assault;

// The attacks are still to come: the computer makes no overrun, assault or
// invasion yet, and never evacuates Norway.
bool ai_assault::overrun_pass() { return false; }
bool ai_assault::assault_pass(bool, bool) { return false; }
void ai_assault::plan_invasion(int) {}
bool ai_assault::norway_evacuation_due(int) { return false; }

void ai_assault::overrun_target(unit& attacker, unit& defender) {
    if (!attacker.is_adjacent_to(defender)) return;
    // The overrun is fought by the unit selected on the map.
    call_hook(links_of_assault().set_selected_unit, &attacker);
    current_combat.attack(&defender, true, true);
    process_messages();
}
