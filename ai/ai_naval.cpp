#include "ai/ai_naval.h"

#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_logistics.h"

// The computer's ship moves are still to come: no ship moves yet.
void redeploy_computer_ships(int) {}
void ai_move_fleet(int, int, const std::string&) {}
void ai_move_transports(int, int) {}
void ai_hide_transports(int) {}

int count_transports_of_side(int side, int theatre) {
    struct range {
        int first, last;
    };
    const range mediterranean[] = {{W_MEDITERRANEAN, BLACK_SEA}, {PORT_GIBRALTAR, LAST_PORT}};
    const range atlantic[] = {{BALTIC_SEA, SOUTH_ATLANTIC}, {FIRST_PORT, PORT_GIBRALTAR}};
    int n = 0;
    for (const range& r : theatre == 0 ? mediterranean : atlantic)
        for (int location = r.first; location <= r.last; ++location) n += count_all_transports_at(side, location);
    return n;
}

int count_combat_ships_at(int location, int alliance, bool with_subs) {
    int n = 0;
    for (const unit& u : units)
        if (u.is_naval() && u.is_on_map() && u.is_on_side(alliance) && nations.is_at_war(u.nation()) &&
            u.type() != TRANSPORT && (with_subs || u.type() != SUB) && u.sea_zone() == location)
            ++n;
    return n;
}
