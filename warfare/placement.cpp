#include "warfare/placement.h"

#include "model/bases.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/unit_insert_list.h"

namespace {

constexpr int base_search_limit = 4;
constexpr int last_new_unit_impulse = 2;

}  // namespace

bool new_unit_offered(int x, int y, bool unit_selected, bool current) {
    if (is_computer_nation(hex_grid.controller(x, y))) return false;
    if (unit_selected) return current;
    const int side = game_data.side();
    if (game_data.impulse() > last_new_unit_impulse || !units.is_free_friendly_hex(x, y, side, true)) return false;
    int distance = 0;
    const base* b = hex_grid.nearest_friendly_base(x, y, base_search_limit, distance);
    if (!b) return true;
    const int alliance = hex_grid.controller_alliance(x, y);
    return units.has_insertable_unit(alliance, b->partition(), distance, NEW) ||
           units.has_insertable_unit(alliance, b->partition(), distance, IN_RESERVE);
}

insert_request new_unit_request(int x, int y) {
    int distance = 0;
    const base* b = hex_grid.nearest_friendly_base(x, y, base_search_limit, distance);
    insert_request r;
    r.list_mode = NEW;
    r.partition = b ? b->partition() : 0;
    r.distance_to_base = b ? distance : 0;
    r.air_allowed = true;
    r.side = hex_grid.controller_alliance(x, y);
    return r;
}

unit* place_new_unit(int x, int y) {
    unit_insert_list list;
    list.setup(new_unit_request(x, y));
    unit* u = player_choice(list);
    if (!u || u->is_naval()) return nullptr;
    // As the computer's, a placed unit moves from the next impulse on.
    u->place_on_map(x, y, 0, false, false);
    return u;
}
