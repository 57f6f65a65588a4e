/*
 * Works out how much supply reaches a hex, what kind of partition a base belongs to, which convoys
 * run and what raiding costs them, and loads, checks and saves the numbers behind this. The land
 * searches share expand_node() and trace_hex_valid(): they spread from a start hex over ground of
 * one alliance, adding up terrain cost. While a supply_pass lives, unit positions and ship counts
 * come from one shared picture instead of repeated scans of the unit list. Partition types must be
 * settled before tracing, because the traces read the partition and state stored in each base.
 */
#include "model/supply.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/field_ranges.h"
#include "model/record_fields.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexsearch.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/game_options.h"
#include "model/messages.h"

supply_data supply_net;

namespace {

// Hooks that other code sets through links_of_supply(). total_raid_points may be unset; raiding
// then costs no points.
supply_links the_links;

constexpr int cells = map_columns * map_rows;
// Marks an unused route entry, and is also the answer for "no zone" in zone_needing_escort() and
// for a bad index in convoy_route_zone().
constexpr int no_entry = NO_LOC;
// Highest path cost for the partition flood; loose_limit is the same for the searches that look
// for a base.
constexpr int flood_limit = 300;
constexpr int loose_limit = 50;
// Not a cost limit for hexes: trace_to_nearest_base() still expands the first node dearer than
// this and then stops.
constexpr int nearest_base_cost = 15;
constexpr int harbor_supply = 10;
constexpr int convoy_usa = 5;
constexpr int convoy_closed_colour = 0x0000FF;
constexpr int convoy_open_colour = 0xFFFFFF;
constexpr int sea_zone_count = 7;

// clang-format off
const char* const type_names[] = {"HOME_SUPPLY",      "LIMITED_SEA", "LIMITED_NOSEA", "ISO_HOME_SEA",
                                  "ISO_HOME_NOSEA",   "ISO_NOHOME_SEA", "ISO_NOHOME_NOSEA", "ISOLATED",
                                  "NO PARTITION",     "INITIALIZED", "CALCULATING",   "MAX_PARTITION"};
// clang-format on

int cell_index(int x, int y) { return x * map_rows + y; }

// Where the units stand while a supply pass lives. One store serves every
// pass: taking a new picture clears only the hexes the last one filled, and
// a picture of units that have not changed since, under the same alliances,
// is the picture a new pass would take.
struct unit_snapshot {
    std::array<unsigned, cells> land{};   // bit c: an ON MAP land unit of alliance code c
    std::array<bool, cells> occupied{};   // an ON MAP land or air unit
    std::array<int, cells> first_land{};  // the hex's first land unit in `chain`, -1 none
    std::array<int, cells> last_land{};   // the hex's last land unit in `chain`, -1 none
    struct link {
        const unit* u;
        int next;
    };
    std::vector<link> chain;  // land units in list order, linked by hex
    std::vector<int> filled;  // the hexes this picture holds anything on
    // Route ships by sea zone and alliance code, -1 until counted.
    std::array<std::array<int, MAX_ALLIANCE>, sea_zone_count> ships{};
    // What the picture was taken from: the units' `unit::layout_changes`,
    // and the alliance codes of the nations of its land units (bit n of
    // `land_nations`: nation n), which the picture shows.
    std::uint64_t taken_at = ~std::uint64_t(0);
    std::uint32_t land_nations = 0;
    // An entry means something only while its nation's bit is set in land_nations; the others may
    // be left from an earlier picture.
    std::array<int, 32> alliances{};

    // Index 0 is a real place in the chain, so an empty hex needs -1 and not the zero the arrays
    // start with.
    unit_snapshot() {
        first_land.fill(-1);
        last_land.fill(-1);
    }

    // Both tests are needed: a nation can change sides without any unit moving, and the alliance
    // bits in `land` would then be out of date.
    bool shows_the_units() const {
        if (taken_at != unit::layout_changes()) return false;
        // Each step drops the lowest set bit, so 0b10100 visits nation 2, then nation 4, and
        // stops.
        for (std::uint32_t rest = land_nations; rest != 0; rest &= rest - 1) {
            const int n = std::countr_zero(rest);
            if (alliances[std::size_t(n)] != nations.alliance(n)) return false;
        }
        return true;
    }

    void take() {
        // Ship counts are dropped for every pass, even when the unit picture is kept, because
        // shows_the_units() does not vouch for them.
        for (auto& zone : ships) zone.fill(-1);
        if (shows_the_units()) return;
        // Must run before `filled` is emptied, as that list is the only record of which hexes to
        // reset.
        for (int i : filled) {
            land[std::size_t(i)] = 0;
            occupied[std::size_t(i)] = false;
            first_land[std::size_t(i)] = last_land[std::size_t(i)] = -1;
        }
        filled.clear();
        chain.clear();
        land_nations = 0;
        for (const unit& u : units) {
            // Units off the grid have to be dropped here, since cell_index() would give them a
            // wrong or outside index.
            if (!u.is_on_map() || u.is_naval() || !on_grid(u.x(), u.y())) continue;
            const std::size_t i = std::size_t(cell_index(u.x(), u.y()));
            // Tested before the flag is set, so a hex enters `filled` once however many units
            // stand on it.
            if (!occupied[i]) filled.push_back(int(i));
            occupied[i] = true;
            // Air units only mark the hex as occupied; they get no alliance bit and no place in
            // the chain.
            if (!u.is_land()) continue;
            int a = u.alliance();
            // Shifting by a negative amount or by 32 and more is undefined, so such codes set no
            // bit.
            if (a >= 0 && a < 32) land[i] |= 1u << a;
            // A unit's nation is 0..22 or 30 (none).
            land_nations |= 1u << (u.nation() & 31);
            alliances[std::size_t(u.nation() & 31)] = a;
            chain.push_back({&u, -1});
            // Appends at the hex's tail to keep list order. Two units at chain places 0 and 4 give
            // first_land 0, chain[0].next 4 and last_land 4.
            const int k = int(chain.size()) - 1;
            if (last_land[i] < 0)
                first_land[i] = k;
            else
                chain[std::size_t(last_land[i])].next = k;
            last_land[i] = k;
        }
        taken_at = unit::layout_changes();
    }
};

// Set only while the outermost supply_pass lives; when null, the helpers below ask the unit list
// directly.
unit_snapshot* the_snapshot = nullptr;
std::uint64_t passes_begun = 0;

// Built at the first pass and kept to the end of the program, so the large arrays are neither
// rebuilt per pass nor placed on the stack.
unit_snapshot& snapshot_store() {
    static unit_snapshot store;
    return store;
}

// Visits the ON MAP land units on the hex in list order.
template <typename Visit>
void for_land_units_at(int x, int y, Visit visit) {
    // With a picture, only the hex's own chain is followed; without one, the whole unit list is
    // scanned for every call.
    if (the_snapshot) {
        if (!on_grid(x, y)) return;
        for (int k = the_snapshot->first_land[std::size_t(cell_index(x, y))]; k >= 0;
             k = the_snapshot->chain[std::size_t(k)].next)
            visit(*the_snapshot->chain[std::size_t(k)].u);
        return;
    }
    for (const unit& u : units)
        if (u.is_on_map() && u.is_land() && u.x() == x && u.y() == y) visit(u);
}

// Ships that keep a route or sea link open (`count_ships_at_location`).
int route_ships(int zone, int code) {
    // Remembers the count for the length of the pass. A zone or code outside the table skips it
    // and is counted afresh each time.
    if (the_snapshot && zone >= 0 && zone < sea_zone_count && code >= 0 && code < MAX_ALLIANCE) {
        int& n = the_snapshot->ships[std::size_t(zone)][std::size_t(code)];
        // Zero ships is a valid count, which is why -1 stands for "not counted yet".
        if (n < 0) n = count_ships_at_location(zone, code);
        return n;
    }
    return count_ships_at_location(zone, code);
}

bool debug_unit_supply() { return options.debug_unit_supply() != 0; }

// A base in an isolated partition without a port does not end a trace; trace_to_base() goes on
// looking past it.
bool usable_type(int type) { return type != ISO_HOME_NOSEA && type != ISO_NOHOME_NOSEA; }

// Expands a search node: every valid neighbour, in direction order 0..5, is
// added to the search at its path cost and then visited.
template <typename Visit>
void expand_node(const supply_data& net, const hex_node& node, int code, int limit, bool loose, HexNODE_list& search,
                 Visit visit) {
    // Copied out first, because node belongs to the search that add_node() is about to change.
    const int nx = node.x, ny = node.y, cost = node.dist;
    for (int d = 0; d < 6; ++d) {
        hex_pos n = hex_grid.neighbour(d, nx, ny);
        // Entering a hex costs that hex's terrain, and the start hex is free: from a node at cost
        // 3, a neighbour of cost 2 is reached at 5.
        int c = cost + supply_data::terrain_trace_cost(hex_grid.terrain(n.x, n.y));
        if (!net.trace_hex_valid(n.x, n.y, code, c, limit, search, loose)) continue;
        // Added before the visit, so a hex is already part of the search when its visitor runs,
        // and trace_hex_valid() turns it down if it is offered again.
        search.add_node(n.x, n.y, c);
        visit(n, c);
    }
}

}  // namespace

supply_links& links_of_supply() { return the_links; }

std::string partition_type_name(int type) {
    // MAX_PARTITION has a name of its own, so it is still a valid index. type_names must keep the
    // order of the type codes.
    if (type < 0 || type > MAX_PARTITION) return "??";
    return type_names[type];
}

// ---------------------------------------------------------------------------
// The supply pass.

supply_pass::supply_pass() {
    // Passes may be nested: only the outermost takes the picture, and inner ones use it as it is.
    // Units moved while that pass lives are not seen until the next one, so a pass should not span
    // changes to the units.
    if (the_snapshot) return;
    owner_ = true;
    ++passes_begun;
    the_snapshot = &snapshot_store();
    the_snapshot->take();
}

supply_pass::~supply_pass() {
    // An inner pass must leave the picture in place, since the outer one still needs it.
    if (owner_) the_snapshot = nullptr;
}

// Bit c is set when a land unit of alliance code c stands on the hex. During a pass, a hex off the
// grid gives 0.
unsigned supply_pass::land_alliances_at(int x, int y) {
    if (!the_snapshot) return units.land_alliances_at(x, y);
    return on_grid(x, y) ? the_snapshot->land[std::size_t(cell_index(x, y))] : 0u;
}

// Gives 0 outside a pass and otherwise a number that stays the same until the outermost pass ends.
// A caller can use it to tell whether a remembered result belongs to the current pass.
std::uint64_t supply_pass::number() { return the_snapshot ? passes_begun : 0; }

bool supply_pass::has_unit_at(int x, int y) {
    if (the_snapshot && on_grid(x, y)) return the_snapshot->occupied[std::size_t(cell_index(x, y))];
    return units.has_unit_at(x, y);
}

// ---------------------------------------------------------------------------
// Walking searches.

int supply_data::terrain_trace_cost(int terrain) { return hex_grid.terrain_move_cost(terrain); }

bool supply_data::trace_hex_valid(int x, int y, int code, int cost, int limit, const HexNODE_list& search,
                                  bool loose) const {
    // This one hex is harder to enter: with limit 8, a path costing 8 is accepted elsewhere but
    // must cost 7 or less here.
    if (hex_pos{x, y} == places::short_supply_limit) --limit;
    // The map test comes first, before any question about the hex itself. Sea is refused for every
    // search.
    if (!hex_grid.is_on_map(x, y) || hex_grid.is_sea(x, y)) return false;
    // The exact code: an AXIS_FRIENDLY hex carries no AXIS supply.
    if (hex_grid.controller_alliance(x, y) != code) return false;
    // Cost equal to the limit still passes. Hexes already in the search are refused, which keeps
    // it from going round in circles.
    if (cost > limit || search.contains(x, y)) return false;
    // A base or a unit on the hex holds it whatever stands next to it.
    int zoc = bases.find_at_hex(x, y) || supply_pass::has_unit_at(x, y) ? 2 : hex_grid.zoc_state(x, y, code);
    // A strict search needs state 2; a loose one accepts any state but 0. The searches for a base
    // are loose, while the supply trace and the partition flood are strict.
    return loose ? zoc != 0 : zoc == 2;
}

// Every land unit on the hex is a possible source, so a plane listed first
// does not hide an army group or HARBOR under it.
int supply_data::source_value_at(int x, int y, int cost, HexNODE_list& search, bool unit_sources) const {
    const bool debug = debug_unit_supply();
    // Builds the text only when the debug window or the search log wants it, as this runs for
    // every source met.
    auto examined = [&](const char* fmt, const std::string& name, int v) {
        if (!debug && !search.logging()) return;
        std::string line = gamefile::format(fmt, name.c_str(), v);
        if (debug) messages().add_line(line);
        if (search.logging()) search.write_log(line + "\n");
    };
    int base_value = 0;
    if (const base* b = bases.find_at_hex(x, y)) {
        int v = b->supply_value() - cost;
        examined("src:%s, supply:%i", b->name(), v);
        // A source too far away is worth 0, not less: value 5 at cost 7 gives 0.
        base_value = std::max(v, 0);
    }
    int unit_value = 0;
    bool harbor = false;
    for_land_units_at(x, y, [&](const unit& u) {
        // unit_sources holds back only the unit's own supply value; the HARBOR rule below applies
        // either way, so a HARBOR on the start hex still counts there.
        if (unit_sources && u.is_ag_or_harbor()) {
            int v = u.supply() - cost;
            examined("src:%s, supply:%i", u.name(), v);
            unit_value = std::max(unit_value, std::max(v, 0));
        }
        // The first HARBOR on the hex sets the base value, replacing that of a base there even if
        // it was higher: at cost 3 the result is 10 - 3 = 7.
        if (u.type() == HARBOR && !harbor) {
            harbor = true;
            int v = harbor_supply - cost;
            examined("HARBOR:src:%s, supply:%i", u.name(), v);
            base_value = std::max(v, 0);
        }
    });
    // Sources on one hex do not add up; the better one counts.
    return std::max(base_value, unit_value);
}

int supply_data::unit_supply_trace(int x, int y, int code, int limit) const {
    supply_pass pass;
    // The first unit on the hex only decides whether the search is logged; it has no part in the
    // result.
    const unit* first = units.find_at_hex(x, y);
    const bool log = first && debug_names_unit(options.debug_supply_unit(), first->id());
    HexNODE_list search(log, UNIT_SEARCH);
    if (log) search.write_log(gamefile::format("Unit supply: %i %i alliance:%i limit:%i\n", x, y, code, limit));
    search.add_node(x, y, 0);
    // A supply unit does not supply itself.
    int best = source_value_at(x, y, 0, search, false);
    const int home = home_supply();
    // A start hex already worth the full home value needs no search.
    if (best == home) return best;
    while (hex_node* node = search.front()) {
        const bool last_round = node->dist > limit;
        // No source further away can do better.
        if (home - best <= node->dist) break;
        // Neighbours are valued with unit sources allowed, unlike the start hex.
        expand_node(*this, *node, code, limit, false, search,
                    [&](hex_pos n, int c) { best = std::max(best, source_value_at(n.x, n.y, c, search, true)); });
        search.pop_front();
        if (last_round) break;
    }
    if (log) search.write_log(gamefile::format("Best supply: %i\n", best));
    return best;
}

int supply_data::unit_supply(int x, int y, int code, int limit, const unit& u) const {
    // Foreign units on such Norwegian hexes are settled here, before any trace: 1 without a route
    // ship in the North Sea, otherwise the Norway value from the file.
    if (hex_grid.owner(x, y) == NORWAY && u.nation() != NORWAY && game_data.year() == 1 &&
        hex_grid.coast_type(x, y) == 2) {
        if (route_ships(NORTH_SEA, code) < 1) return 1;
        // War with Norway only decides whether a message appears; the supply is the same.
        if (nations.is_at_war(NORWAY)) {
            messages().set_caption("Special Norway supply.");
            messages().add_line(gamefile::format("Supply for %s set to %i.", u.name().c_str(), norway_));
        }
        return norway_;
    }
    if (u.is_ag_or_harbor()) {
        int value = 0;
        // Army groups and HARBORs that are not cut off get a fixed value without a trace. When cut
        // off they are traced, but never get less than the minimum: traced 2 with a minimum of 4
        // gives 4.
        if (is_cut_off(x, y, code))
            value = std::max(unit_supply_trace(x, y, code, limit), min_traced_);
        else
            value = fixed_supply(u.type() == ARMY_GROUP ? 0 : 1);
        if (debug_unit_supply()) messages().add_line(gamefile::format("%s supply is %i", u.name().c_str(), value));
        return value;
    }
    return unit_supply_trace(x, y, code, limit);
}

int supply_data::partition_supply_value(int type, bool port, bool captured) const {
    // ISOLATED and the working states after it have no entry in the table and are worth nothing.
    if (type < 0 || type >= partition_values) return 0;
    // A captured base gains no home supply from its partition: it gets the LIMITED_NOSEA value,
    // and returning here also keeps it from the port bonus.
    if (type == HOME_SUPPLY && captured) return partition_values_[LIMITED_NOSEA];
    int v = partition_values_[std::size_t(type)];
    // Only the two limited types gain from a port: a table value of 6 becomes 8.
    if (port && (type == LIMITED_SEA || type == LIMITED_NOSEA)) v += 2;
    return v;
}

// Floods outward from the base and adds up the bases it reaches. Bases waiting to be joined must
// be in state INITIALIZED beforehand; those reached are left in CALCULATING, and giving them their
// final type is up to the caller.
int supply_data::base_partition_type(int x, int y, int code) const {
    const base* start = bases.find_at_hex(x, y);
    if (!start) return ISOLATED;
    supply_pass pass;
    int home = 0, occupied = 0, ports = 0;
    // A captured start base counts as one occupied base whatever its bmod; one that is not
    // captured adds its bmod to the home sum.
    if (base::is_captured(start))
        ++occupied;
    else
        home += start->bmod();
    if (start->is_port()) ++ports;

    const game_options& menu = options;
    const bool log = debug_names_hex(menu.debug_base_x(), menu.debug_base_y(), x, y);
    HexNODE_list search(log, BASE_SEARCH);
    if (log) search.write_log(gamefile::format("Partition of %s for alliance %i\n", start->name().c_str(), code));
    search.add_node(x, y, 0);
    while (hex_node* node = search.front()) {
        expand_node(*this, *node, code, flood_limit, false, search, [&](hex_pos n, int) {
            base* b = bases.find_at_hex(n.x, n.y);
            // Bases in any other state are passed over, so a base already joined or settled is not
            // counted again. The flood still runs on through their hexes.
            if (!b || b->supply_state() != INITIALIZED) return;
            (base::is_captured(b) ? occupied : home) += base::effective_bmod(b);
            if (b->is_port()) ++ports;
            b->set_supply_state(CALCULATING);
            if (log) search.write_log(gamefile::format("Joins: %s\n", b->name().c_str()));
        });
        search.pop_front();
    }
    const int total = home + occupied;
    const bool sea = ports > 0;
    int type = HOME_SUPPLY;
    // Under 2 in all is an isolated partition. Home 1 with one port gives ISO_HOME_SEA; home 0,
    // occupied 3 and no port gives LIMITED_NOSEA; home 1 with occupied 1 stays HOME_SUPPLY, ports
    // or not.
    if (total < 2)
        type = home > 0 ? (sea ? ISO_HOME_SEA : ISO_HOME_NOSEA) : (sea ? ISO_NOHOME_SEA : ISO_NOHOME_NOSEA);
    else if (home <= 0)
        type = sea ? LIMITED_SEA : LIMITED_NOSEA;
    if (log)
        search.write_log(gamefile::format("home:%i occupied:%i ports:%i type:%s\n", home, occupied, ports,
                                          partition_type_name(type).c_str()));
    return type;
}

// Reports the partition id and type of a reachable base. Both are written even when the answer is
// false, so id must be tested before type is used.
bool supply_data::trace_to_base(int x, int y, int code, int& id, int& type) const {
    id = -1;
    type = ISOLATED;
    if (const base* b = bases.find_at_hex(x, y)) {
        id = b->partition();
        type = b->supply_state();
        // A base on the hex itself answers at once if its type is usable and the side controls it;
        // otherwise the search starts from this hex.
        if (usable_type(type) && base::is_controlled_by_side(b, code)) return true;
    }
    supply_pass pass;
    const game_options& menu = options;
    const bool log = debug_names_hex(menu.debug_trace_x(), menu.debug_trace_y(), x, y);
    HexNODE_list search(log, TRACE_SEARCH);
    if (log) search.write_log(gamefile::format("Trace to base: %i %i alliance:%i\n", x, y, code));
    search.add_node(x, y, 0);
    // With a trace limit of 5, nodes up to cost 10 are expanded, then one more beyond that, and
    // the search ends.
    const int stop = 2 * trace_limit_;
    bool found = false;
    while (hex_node* node = search.front()) {
        const bool last_round = node->dist > stop;
        // The base met last in direction order decides.
        id = -1;
        expand_node(*this, *node, code, loose_limit, true, search, [&](hex_pos n, int) {
            if (const base* b = bases.find_at_hex(n.x, n.y)) {
                id = b->partition();
                type = b->supply_state();
            }
        });
        // A base of an unusable type does not stop the search; its id is dropped when the next
        // node begins.
        if (id != -1 && usable_type(type)) {
            found = true;
            break;
        }
        search.pop_front();
        if (last_round) break;
    }
    if (log) search.write_log(gamefile::format("Result: id:%i type:%s\n", id, partition_type_name(type).c_str()));
    return found;
}

bool supply_data::is_cut_off(int x, int y, int code) const {
    int id = -1, type = ISOLATED;
    trace_to_base(x, y, code, id, type);
    // Without an id, type may be left over from a base met at an earlier node, so it is not to be
    // trusted.
    if (id == -1) type = ISOLATED;
    // LIMITED_NOSEA counts as cut off here but as a path in has_supply_path(); for that type both
    // answer true.
    return type == LIMITED_NOSEA || type == ISO_HOME_NOSEA || type == ISO_NOHOME_NOSEA || type == ISOLATED;
}

bool supply_data::has_supply_path(int x, int y, int code) const {
    int id = -1, type = ISOLATED;
    trace_to_base(x, y, code, id, type);
    if (id == -1) type = ISOLATED;
    return type != ISO_HOME_NOSEA && type != ISO_NOHOME_NOSEA && type != ISOLATED;
}

// x and y are both input and result: they move to the base found and stay unchanged when the
// answer is false. A base on the start hex is accepted whoever controls it.
bool supply_data::trace_to_nearest_base(int& x, int& y, int code) const {
    if (bases.find_at_hex(x, y)) return true;
    supply_pass pass;
    HexNODE_list search(false, TRACE_SEARCH);
    search.add_node(x, y, 0);
    while (hex_node* node = search.front()) {
        const bool last_round = node->dist > nearest_base_cost;
        const base* found = nullptr;
        expand_node(*this, *node, code, loose_limit, true, search, [&](hex_pos n, int) {
            // No test of control is needed, since trace_hex_valid() lets through only hexes of
            // this alliance. If one node touches several bases, the last in direction order is
            // taken.
            if (const base* b = bases.find_at_hex(n.x, n.y)) found = b;
        });
        if (found) {
            x = found->x();
            y = found->y();
            return true;
        }
        search.pop_front();
        if (last_round) break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Sea links.

bool supply_data::other_supplied_base_in_region(int x, int y, int code, int zone) const {
    // A base counts as supplied only if it reaches the full home value; the asking base is left
    // out so that it cannot vouch for itself.
    const int home = partition_supply_value(HOME_SUPPLY, false, false);
    for (const base& b : bases) {
        if (b.x() == x && b.y() == y) continue;
        if (hex_grid.coast_type(b.x(), b.y()) != 2 || !base::is_controlled_by_side(&b, code)) continue;
        if (b.supply_value() >= home && hex_grid.adjacent_sea_zone(b.x(), b.y()) == zone) return true;
    }
    return false;
}

// Walks the zone numbers one way, treating neighbouring numbers as joined waters. Each zone needs
// a route ship before its bases are looked at: from zone 2 upward, a base on zone 4 helps only if
// zones 2, 3 and 4 all have ships.
bool supply_data::sea_link_search(int x, int y, int code, int zone, int step) const {
    for (int z = zone; z >= 0 && z < sea_zone_count; z += step) {
        if (route_ships(z, code) < 1) return false;
        if (other_supplied_base_in_region(x, y, code, z)) return true;
    }
    return false;
}

bool supply_data::has_sea_link(int x, int y, int code) const {
    const int zone = hex_grid.adjacent_sea_zone(x, y);
    if (zone < 0 || zone >= sea_zone_count) return false;
    // Lets both walks share the ship counts, as each begins with the same zone.
    supply_pass pass;
    return sea_link_search(x, y, code, zone, 1) || sea_link_search(x, y, code, zone, -1);
}

// ---------------------------------------------------------------------------
// Convoys.

const convoy* supply_data::convoy_at(int c) const {
    // The one range test for convoy numbers; the getters below turn a null into an empty name,
    // NO_NATION, 0 or false.
    return c >= 0 && c < convoy_count ? &convoys_[std::size_t(c)] : nullptr;
}

std::string supply_data::convoy_name(int c) const { return convoy_at(c) ? convoy_at(c)->name : std::string(); }
int supply_data::convoy_owner(int c) const { return convoy_at(c) ? int(convoy_at(c)->owner) : int(NO_NATION); }
int supply_data::convoy_base_points(int c) const { return convoy_at(c) ? convoy_at(c)->base_points : 0; }
int supply_data::convoy_current_points(int c) const { return convoy_at(c) ? convoy_at(c)->current_points : 0; }
bool supply_data::convoy_war_only(int c) const { return convoy_at(c) && convoy_at(c)->war_only; }

int supply_data::convoy_route_zone(int c, int k) const {
    if (!convoy_at(c) || k < 0 || k >= convoy_route_length) return no_entry;
    return convoy_at(c)->route[std::size_t(k)];
}

bool supply_data::is_convoy_active(int c) const {
    const convoy* cv = convoy_at(c);
    if (!cv) return false;
    // A conquered owner ends the convoy even if it is not limited to wartime.
    if (nations.alliance(cv->owner) == CONQUERED) return false;
    return !cv->war_only || nations.is_at_war(cv->owner);
}

// An entry is unused, a sea zone (0..6) or a port location, told apart by number. The unused mark
// has to be tested first, or it would be taken for a port.
bool supply_data::is_route_entry_passable(int entry, int code) const {
    if (entry == no_entry) return true;
    if (entry >= 0 && entry < sea_zone_count) return route_ships(entry, code) > 0;
    return is_port_held_by_side(entry, code);
}

bool supply_data::is_route_open(int c) const {
    const convoy* cv = convoy_at(c);
    if (!cv) return false;
    // Comes before the activity test, so with the USA on the AXIS side this route is open whatever
    // its owner's state.
    if (c == convoy_usa && nations.alliance(USA) == AXIS) return true;
    if (!is_convoy_active(c)) return false;
    // Convoys 1 and 2 each depend on a hex outside their route list: ALLIED control of it closes
    // them.
    if (c == 2 && hex_grid.controller_alliance(places::convoy_2_gate.x, places::convoy_2_gate.y) == ALLIED)
        return false;
    if (c == 1 && hex_grid.controller_alliance(places::tripoli.x, places::tripoli.y) == ALLIED) return false;
    supply_pass pass;
    const int code = nations.alliance(cv->owner);
    // One blocked entry closes the whole route.
    for (int entry : cv->route)
        if (!is_route_entry_passable(entry, code)) return false;
    return true;
}

void supply_data::apply_convoy_raiding() {
    message_window& p = messages();
    p.set_caption("All Convoy Raiding Info.");
    p.clear_lines();
    supply_pass pass;
    for (int c = 0; c < convoy_count; ++c) {
        convoy& cv = convoys_[std::size_t(c)];
        const std::string owner = nations.name(cv.owner);
        // Starts again from the base points, so losses from an earlier call do not pile up. An
        // owner at peace keeps this full amount.
        cv.current_points = cv.base_points;
        p.add_line("--------------------");
        p.add_line(gamefile::format("%s owner:%s   Pts:%i", cv.name.c_str(), owner.c_str(), cv.base_points));
        if (!nations.is_at_war(cv.owner)) {
            p.add_line(gamefile::format("%s not at war. No Interdiction.", owner.c_str()));
            continue;
        }
        if (!is_route_open(c)) {
            cv.current_points = 0;
            p.add_line("Convoy is closed.");
            continue;
        }
        const int raiders = enemy_side(nations.alliance(cv.owner));
        for (int zone : cv.route) {
            // Raids happen in sea zones only; ports and unused entries cost nothing. A zone listed
            // twice is charged twice.
            if (zone < 0 || zone >= sea_zone_count) continue;
            int points = the_links.total_raid_points ? the_links.total_raid_points(zone, raiders) : 0;
            // Points stop at 0: 10 points with losses of 4, 3 and 5 go to 6, 3 and 0.
            cv.current_points = std::max(cv.current_points - points, 0);
            p.add_line(gamefile::format("%s: Total Szone Pts Lost:%i", location_name(zone).c_str(), points));
        }
    }
    // The lines are collected in any case; the option only decides whether the window is shown.
    if (options.debug_convoy_info()) {
        p.set_list_colour(standard_list_colour);
        p.show_if_not_empty();
    }
}

// Uses the current points, so raiding losses count only once apply_convoy_raiding() has run for
// the turn.
int supply_data::convoy_points_delivered(int n) const {
    int sum = 0;
    for (int c = 0; c < convoy_count; ++c)
        if (convoys_[std::size_t(c)].owner == n && is_convoy_active(c)) sum += convoys_[std::size_t(c)].current_points;
    return sum;
}

int supply_data::convoy_points_lost(int n) const {
    int sum = 0;
    // Counts the full points of convoys that are not active; points sunk by raiders are not part
    // of this sum.
    for (int c = 0; c < convoy_count; ++c)
        if (convoys_[std::size_t(c)].owner == n && !is_convoy_active(c)) sum += convoys_[std::size_t(c)].base_points;
    return sum;
}

int supply_data::convoy_colour(int c) const {
    if (!is_convoy_active(c)) return 0;
    return is_route_open(c) ? convoy_open_colour : convoy_closed_colour;
}

int supply_data::zone_needing_escort(int code) const {
    supply_pass pass;
    for (int c = 0; c < convoy_count; ++c) {
        const convoy& cv = convoys_[std::size_t(c)];
        // A convoy that already runs needs no help. Inactive ones are still examined, so escorts
        // can be called for before the convoy starts.
        if (!nations.is_on_side(cv.owner, code) || (is_convoy_active(c) && is_route_open(c))) continue;
        // The first empty zone wins, in convoy order and then route order.
        for (int zone : cv.route)
            if (zone >= 0 && zone < sea_zone_count && route_ships(zone, code) < 1) return zone;
    }
    return no_entry;
}

bool supply_data::is_on_friendly_convoy_route(int z, int code) const {
    if (z == no_entry) return false;  // 30 marks an unused route entry, not a place
    for (const convoy& cv : convoys_) {
        if (!nations.is_on_side(cv.owner, code)) continue;
        if (std::find(cv.route.begin(), cv.route.end(), z) != cv.route.end()) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The "SUPPLY" section.

namespace {

// One line per convoy, then the line of supply values. The section has no closing keyword, so this
// count is what marks its end.
constexpr int supply_lines = convoy_count + 1;

// A route entry of a convoy's line.
field_slot route_entry(signed char& entry) {
    // A byte: a sea zone or port location, 30 no entry; another leaves the
    // convoy as it was.
    return field_slot(entry, 2, {"route entry", 0, no_entry}).invalid_makes_no_record();
}

// clang-format off
// The numbers of a convoy's line, in the order of the line, with the width
// each is written in and the values the rules count with.
auto convoy_fields_of(convoy& cv) {
    // The slots refer to the members of cv, which must outlive them: store_fields() writes through
    // them. Reading, checking and writing share this table, so a change of order changes the file
    // format for all three.
    return std::to_array<field_slot>({
        route_entry(cv.route[0]), route_entry(cv.route[1]), route_entry(cv.route[2]), route_entry(cv.route[3]),
        route_entry(cv.route[4]), route_entry(cv.route[5]), route_entry(cv.route[6]),
        // Production points a turn, added to the owner's purse.
        {cv.base_points, 2, {"base points", 0, 99}},
        {cv.current_points, 2, {"current points", 0, 99}},
        // A byte: the nation id; another leaves the convoy as it was.
        field_slot(cv.owner, 2, {"owner", 0, NATION_COUNT - 1}).invalid_makes_no_record(),
        {cv.war_only, 2, {"war only flag", 0, 1}},
    });
}
// clang-format on

constexpr int convoy_fields = int(std::tuple_size_v<decltype(convoy_fields_of(std::declval<convoy&>()))>);
// Seven route entries and four numbers make 11, the size of the value arrays. Adding a route entry
// without a slot for it stops the build here.
static_assert(convoy_fields == convoy_route_length + 4, "a convoy's line holds its route and four numbers");

}  // namespace

// The values line: the seven partition supply values, the two fixed
// supplies, the minimum traced supply, the trace limit and the Norway value.
struct supply_values_line {
    // Entries 0 to 6 follow the order of the partition type codes, because
    // partition_supply_value() uses the type as index.
    static auto fields(supply_data& d) {
        // clang-format off
        return std::to_array<field_slot>({
            {d.partition_values_[0], 2, {"HOME_SUPPLY value", 0, 99}},
            {d.partition_values_[1], 2, {"LIMITED_SEA value", 0, 99}},
            {d.partition_values_[2], 2, {"LIMITED_NOSEA value", 0, 99}},
            {d.partition_values_[3], 2, {"ISO_HOME_SEA value", 0, 99}},
            {d.partition_values_[4], 2, {"ISO_HOME_NOSEA value", 0, 99}},
            {d.partition_values_[5], 2, {"ISO_NOHOME_SEA value", 0, 99}},
            {d.partition_values_[6], 2, {"ISO_NOHOME_NOSEA value", 0, 99}},
            {d.fixed_[0], 2, {"army group supply", 0, 99}},
            {d.fixed_[1], 2, {"HARBOR and LIMITED AG supply", 0, 99}},
            {d.min_traced_, 2, {"minimum traced supply", 0, 99}},
            // The hexes a supply trace walks at most.
            {d.trace_limit_, 2, {"trace limit", 0, 99}},
            {d.norway_, 2, {"Norway supply", 0, 99}},
        });
        // clang-format on
    }
};

namespace {

// A convoy line: seven route entries, base points, current points, owner,
// war only and the name. The fields are read one after the other, as the
// writer separates them, so a value wider than its column still reads back;
// each as its read rule holds it. What the line does not hold keeps the
// convoy's value. Returns the number of integers read.
int scan_convoy(const std::string& line, convoy& cv, std::string& name, int (&v)[convoy_fields]) {
    gamefile::Fields f(line);
    const int read = scan_fields(f, convoy_fields_of(cv), line_form::trailing, v);
    // The old name stands unless the line has a word after its numbers; a longer word is cut to
    // convoy_name_limit.
    name = cv.name;
    std::string word;
    if (f.word(word)) name = word.substr(0, convoy_name_limit);
    return read;
}

// A line the table makes no record of (a route entry or owner outside its
// table) loses the line, which keeps the convoy as it was.
bool parse_convoy(const std::string& line, convoy& cv, int c, std::vector<std::string>& problems) {
    std::string name;
    int v[convoy_fields];
    // Everything goes into locals first, so a rejected line changes neither numbers nor name of
    // the convoy.
    scan_convoy(line, cv, name, v);
    const auto t = convoy_fields_of(cv);
    // A result of 0 or more is the place of the offending value, used to name the field and show
    // the number; a negative one means the line can be stored.
    if (const int k = unmade_by(t, v); k >= 0) {
        problems.push_back(gamefile::format("SUPPLY: convoy %i has the unknown %s %i and is left as it was.", c,
                                            t[std::size_t(k)].range().name, v[k]));
        return false;
    }
    store_fields(t, v);
    cv.name = name;
    return true;
}

}  // namespace

// False means the section was not found, which includes a file that did not open. A section that
// ends early still gives true, and what it lacks keeps its old values.
bool supply_data::read_supply(const std::string& file_name) {
    message_window& p = messages();
    p.set_caption("Loading Supply values.");
    gamefile::LineReader in(file_name);
    bool found = false;
    if (!in.is_open()) {
        p.add_line(gamefile::format("could not open %s", file_name.c_str()));
        p.show();
    } else {
        p.add_line(gamefile::format("%s opened ok (Supply).", file_name.c_str()));
        found = general_data::find_section(in, keyword);
    }
    if (!found) {
        p.add_line("No Convoy Header");
        p.show();
        return false;
    }
    std::vector<std::string> problems;
    for (int c = 0; c < convoy_count; ++c) {
        std::string line = in.read_line();
        // Both conditions are needed: a last line without a line end still holds data, and an
        // empty line in the middle is not the end.
        if (in.at_end() && line.empty()) break;
        // A rejected line still uses up its number, so the lines after it reach their own convoys.
        parse_convoy(line, convoys_[std::size_t(c)], c, problems);
    }
    std::string line = in.read_line();
    if (!(in.at_end() && line.empty())) {
        read_fields(line, supply_values_line::fields(*this), line_form::trailing);
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems) p.add_line(problem);
        // Rejected lines bring up the window, but the load still succeeds.
        p.show_if_not_empty();
    }
    return true;
}

void supply_data::check_file(const std::string& file_name, file_findings& findings) {
    gamefile::LineReader in(file_name);
    if (!in.find_keyword(keyword)) {
        findings.note(keyword,
                      "the file holds no such section; the game keeps the supply values and the convoys "
                      "of the game before.");
        return;
    }
    range_check ranges(keyword);
    int lines = 0;
    for (; lines < supply_lines; ++lines) {
        const std::string line = in.read_line();
        if (in.at_end() && line.empty()) break;
        if (lines < convoy_count) {
            // Lines are tried on throwaway objects, so the check leaves the running game's supply
            // values and convoys alone.
            convoy fresh;
            check_line(ranges, in.line_number(), line, convoy_fields_of(fresh), line_form::trailing);
        } else {
            supply_data scratch;
            check_line(ranges, in.line_number(), line, supply_values_line::fields(scratch), line_form::trailing);
        }
    }
    findings.take(ranges);
    // `lines` counts complete lines only, so the note can say exactly how far the section got.
    if (lines < supply_lines)
        findings.note(keyword, gamefile::format("the section ends with the file after %i of its %i lines; the others "
                                                "keep what they had (the convoys, then the supply values).",
                                                lines, supply_lines));
}

void supply_data::write_supply(std::ostream& out) const {
    gamefile::Writer w(out);
    w.keyword_b(keyword);
    // The tables read the members only.
    for (convoy cv : convoys_) {
        std::string line = line_of(convoy_fields_of(cv), line_form::trailing);
        // The name must come after the numbers, where scan_convoy() looks for it once the fields
        // are read.
        line += cv.name + " ";
        w.line(line);
    }
    w.line(line_of(supply_values_line::fields(const_cast<supply_data&>(*this)), line_form::trailing));
}
