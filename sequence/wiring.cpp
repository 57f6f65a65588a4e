#include "sequence/wiring.h"

#include <string>

#include "ai/ai_politics.h"
#include "economy/politics.h"
#include "model/events.h"
#include "model/supply.h"
#include "warfare/naval_logistics.h"

namespace {

// The raid points of convoy raiding, counted by the naval rules.
void install_supply_links() { links_of_supply().total_raid_points = total_raid_points; }

// The events' actions go through the politics, every one of them.
void install_event_actions() { links_of_events() = politics_event_actions(); }

// The computer opponent's answers to the politics.
void install_computer_answers() {
    politics_links& p = links_of_politics();
    p.ai_accepts_vichy = ai_accepts_vichy;
    p.ai_accepts_russian_preparation = ai_accepts_russian_preparation;
}

}  // namespace

void install_rule_hooks() {
    install_computer_answers();
    install_event_actions();
    install_supply_links();
}
