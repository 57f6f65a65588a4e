#include "model/hexsearch.h"

#include <cstdint>
#include <vector>

#include "model/program_files.h"
#include "model/save_file.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit_list.h"

// ---------------------------------------------------------------------------
// HexNODE_list

const char* hex_list_file_name(int kind) {
    switch (kind) {
    case UNIT_SEARCH: return "Hexulist.txt";
    case BASE_SEARCH: return "Hexblist.txt";
    case TRACE_SEARCH: return "Hextlist.txt";
    case CONTROL_SEARCH: return "Hexclist.txt";
    case COMPUTER_SEARCH: return "Hexalist.txt";
    default: return "Hexulist.txt";
    }
}

HexNODE_list::HexNODE_list(bool log, int kind) : name_(hex_list_file_name(kind)) {
    free_ = first_block_;
    block_end_ = first_block_ + first_block_size;
    if (!log) return;
    program_files::make_runtime_dir();
    log_ = open_written_stream(program_files::runtime_path(name_), false);
}

HexNODE_list::~HexNODE_list() {
    if (!log_) return;
    write_log("Deleting all nodes.\n");
    write_log("All nodes removed.\n");
    std::fclose(log_);
}

void HexNODE_list::write_log(const std::string& text) {
    if (log_) std::fwrite(text.data(), 1, text.size(), log_);
}

void HexNODE_list::next_block() {
    block_size_ *= 2;
    blocks_.push_back(std::make_unique<hex_node[]>(block_size_));
    free_ = blocks_.back().get();
    block_end_ = free_ + block_size_;
}

hex_node* HexNODE_list::insert_node(int x, int y, int dist) {
    hex_node* node = new_node(x, y, dist);
    if (log_) write_log(gamefile::format("Added: %i %i %i\n", x, y, dist));
    if (on_grid(x, y)) seen_[x * map_rows + y] = true;

    // After the last open node whose dist is not greater; at the front of
    // the open part when there is none.
    hex_node* after = nullptr;
    if (current_ && tail_->dist <= dist) {
        after = tail_;  // the common case: every open node is passed
    } else {
        for (hex_node* p = current_; p && p->dist <= dist; p = p->next) after = p;
    }
    if (after) {
        node->next = after->next;
        after->next = node;
        if (tail_ == after) tail_ = node;
        return node;
    }
    write_log("inserting at front! \n");
    node->next = current_;
    if (last_closed_)
        last_closed_->next = node;
    else
        first_ = node;
    current_ = node;
    if (!node->next) tail_ = node;
    return node;
}

void HexNODE_list::log_skipped(const hex_node& node) {
    write_log(gamefile::format("Node Skipped: %i %i %i\n", node.x, node.y, node.dist));
}

bool HexNODE_list::contains(int x, int y) const {
    if (on_grid(x, y)) return seen_[x * map_rows + y];
    for (const hex_node* p = first_; p; p = p->next)
        if (p->x == x && p->y == y) return true;
    return false;
}

void HexNODE_list::write_queue() {
    if (!current_) {
        write_log("Queue empty!");
        return;
    }
    // One line per open node, "%2i %2i %2i \n".
    std::string lines;
    for (const hex_node* p = current_; p; p = p->next) {
        gamefile::append_field(lines, p->x, 2);
        lines += ' ';
        gamefile::append_field(lines, p->y, 2);
        lines += ' ';
        gamefile::append_field(lines, p->dist, 2);
        lines += " \n";
    }
    lines += "End of queue. \n";
    write_log(lines);
}

// ---------------------------------------------------------------------------
// Zones of control and movement cost.

namespace {

// The zones of control worked out while one supply pass lives: no unit
// moves then, so a hex's state for an alliance code holds until it ends.
class zoc_memory {
public:
    // The kept state of the map's hex, or -1.
    int find(const hex_map& map, int x, int y, int alliance) {
        const std::uint64_t pass = supply_pass::number();
        if (pass == 0 || !on_grid(x, y) || alliance < 0 || alliance >= MAX_ALLIANCE) return -1;
        if (pass != pass_ || &map != map_) forget(pass, map);
        return int(states_[slot(x, y, alliance)]) - 1;
    }
    void keep(const hex_map& map, int x, int y, int alliance, int state) {
        if (pass_ == 0 || pass_ != supply_pass::number() || &map != map_ || !on_grid(x, y) || alliance < 0 ||
            alliance >= MAX_ALLIANCE)
            return;
        const std::size_t i = slot(x, y, alliance);
        if (states_[i] == 0) filled_.push_back(i);
        states_[i] = std::uint8_t(state + 1);
    }

private:
    static std::size_t slot(int x, int y, int alliance) {
        return std::size_t((x * map_rows + y) * MAX_ALLIANCE + alliance);
    }
    void forget(std::uint64_t pass, const hex_map& map) {
        for (std::size_t i : filled_) states_[i] = 0;
        filled_.clear();
        pass_ = pass;
        map_ = &map;
    }
    std::uint64_t pass_ = 0;
    const hex_map* map_ = nullptr;
    std::vector<std::uint8_t> states_ =
        std::vector<std::uint8_t>(std::size_t(map_columns * map_rows * MAX_ALLIANCE), 0);
    std::vector<std::size_t> filled_;
};

zoc_memory& zoc_memo() {
    static zoc_memory memo;
    return memo;
}

// The state worked out from where the units stand.
int search_zoc_state(const hex_map& map, int x, int y, int alliance) {
    int enemy = enemy_side(alliance);
    int state = 2;
    auto has = [](unsigned mask, int code) { return code >= 0 && code < 32 && (mask & (1u << code)) != 0; };
    for (int d = 0; d < 6 && state != 1; ++d) {
        hex_pos n = map.neighbour(d, x, y);
        if (!map.is_on_map(n.x, n.y) || map.is_water(n.x, n.y)) continue;
        // Every land unit on the hex counts, not only the first unit there.
        // A supply pass answers from its picture of the units.
        unsigned mask = supply_pass::land_alliances_at(n.x, n.y);
        if (has(mask, enemy)) state = 0;
        if (has(mask, alliance) && state == 0) state = 1;
    }
    return state;
}

}  // namespace

int hex_map::zoc_state(int x, int y, int alliance) const {
    zoc_memory& memo = zoc_memo();
    if (const int known = memo.find(*this, x, y, alliance); known >= 0) return known;
    const int state = search_zoc_state(*this, x, y, alliance);
    memo.keep(*this, x, y, alliance, state);
    return state;
}

int hex_map::move_cost(int x1, int y1, int x2, int y2, int alliance) const {
    int cost = terrain_move_cost(terrain(x2, y2));
    if (zoc_state(x1, y1, alliance) != 2 && zoc_state(x2, y2, alliance) != 2) ++cost;
    return cost;
}

// ---------------------------------------------------------------------------
// Neighbour searches of the computer opponent.

namespace {

template <typename Pred>
bool first_neighbour_that(const hex_map& map, int& x, int& y, Pred pass) {
    for (int d = 0; d < 6; ++d) {
        hex_pos n = map.neighbour(d, x, y);
        if (!map.is_on_map(n.x, n.y)) continue;
        if (pass(n.x, n.y)) {
            x = n.x;
            y = n.y;
            return true;
        }
    }
    return false;
}

}  // namespace

bool hex_map::find_adjacent_friendly_hex(int& x, int& y, int alliance) const {
    return first_neighbour_that(*this, x, y, [&](int nx, int ny) {
        return units.is_free_friendly_hex(nx, ny, alliance, true) && controller_alliance(nx, ny) == alliance;
    });
}

bool hex_map::find_adjacent_hex_off_base(int& x, int& y, int alliance) const {
    return first_neighbour_that(*this, x, y, [&](int nx, int ny) {
        if (!units.is_free_friendly_hex(nx, ny, alliance, false) || controller_alliance(nx, ny) != alliance)
            return false;
        int distance = 99;
        nearest_friendly_base(nx, ny, 1, distance);
        return distance >= 2;
    });
}

bool hex_map::find_adjacent_empty_hex(int& x, int& y, int nation, bool coast_allowed) const {
    int x0 = x, y0 = y;
    return first_neighbour_that(*this, x, y, [&](int nx, int ny) {
        return units.is_placement_hex(nx, ny, x0, y0, nation, true) && (coast_allowed || !is_coastal_land(nx, ny));
    });
}

// ---------------------------------------------------------------------------
// WALKPATH: hex steps from (x1, y1) to (x2, y2), breadth first, never more
// than rough distance + 2 steps from the start. The maximum is tested before
// a node is taken, so a target beyond reach gives more than the maximum.

namespace {

constexpr int cell_of(int x, int y) { return x * map_rows + y; }

// Every cell of the grid (by the index of the node list's seen array) with
// the cells of its six neighbours, -1 for a neighbour off the map: the
// walking search expands a node without working out its neighbours again.
struct neighbour_cells {
    std::int16_t of[map_columns * map_rows][6] = {};
    constexpr neighbour_cells() {
        for (int x = 0; x < map_columns; ++x)
            for (int y = 0; y < map_rows; ++y)
                for (int d = 0; d < 6; ++d) {
                    const hex_pos& o = neighbour_offsets[y % 2][d];
                    const int nx = x + o.x, ny = y + o.y;
                    of[cell_of(x, y)][d] = static_cast<std::int16_t>(is_map_hex(nx, ny) ? cell_of(nx, ny) : -1);
                }
    }
};
constexpr neighbour_cells grid_neighbours;

}  // namespace

namespace {

// The search reads nothing of the map but the shape of the grid, so its
// answers hold for the whole run: the computer asks the same ones many times
// within an impulse. Kept for searches between hexes near the grid.
class walk_answers {
public:
    static bool keyed(int x1, int y1, int x2, int y2, int maximum, std::uint64_t& key) {
        const int coords[4] = {x1, y1, x2, y2};
        key = 0;
        for (int c : coords) {
            if (c < -near || c >= 128 - near) return false;
            key = key * 128 + std::uint64_t(c + near);
        }
        if (maximum < 0 || maximum >= 4096) return false;
        key = key * 4096 + std::uint64_t(maximum);
        return true;
    }
    // The kept answer of the key, or -1.
    int find(std::uint64_t key) const {
        const std::uint64_t entry = slots_[slot_of(key)];
        return entry >> value_bits == key ? int(entry & value_mask) - 1 : -1;
    }
    void keep(std::uint64_t key, int distance) {
        if (distance < 0 || distance + 1 > int(value_mask)) return;
        slots_[slot_of(key)] = key << value_bits | std::uint64_t(distance + 1);
    }

private:
    static constexpr int near = 16;
    // One answer per slot, the later one in the place of an earlier one of
    // the same slot: the key above the answer + 1 (0: an empty slot).
    static constexpr int value_bits = 16;
    static constexpr std::uint64_t value_mask = (std::uint64_t(1) << value_bits) - 1;
    static constexpr int slot_bits = 20;
    static std::size_t slot_of(std::uint64_t key) {
        return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits));
    }
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(std::size_t(1) << slot_bits, 0);
};

walk_answers& walk_memory() {
    static walk_answers answers;
    return answers;
}

}  // namespace

int hex_map::walkpath_distance(int x1, int y1, int x2, int y2, int maximum, bool log) const {
    if (x1 == x2 && y1 == y2) return 0;
    // Between two hexes of the map the search finds the target at its hex
    // steps when they are the maximum + 1 or fewer (every node up to the
    // maximum is expanded), and stops after the first node beyond the
    // maximum (so at the maximum + 1) when they are more than the maximum + 2.
    // A target two steps past the maximum is found or not by the order of the
    // nodes: that one is searched.
    if (!log && maximum >= 0 && is_map_hex(x1, y1) && is_map_hex(x2, y2)) {
        const int steps = map_hex_steps(x1, y1, x2, y2);
        if (steps <= maximum + 1) return steps;
        if (steps > maximum + 2) return maximum + 1;
    }
    std::uint64_t key = 0;
    const bool kept = !log && walk_answers::keyed(x1, y1, x2, y2, maximum, key);
    if (kept) {
        if (const int known = walk_memory().find(key); known >= 0) return known;
    }
    const int d = search_walkpath(x1, y1, x2, y2, maximum, log);
    if (kept) walk_memory().keep(key, d);
    return d;
}

int hex_map::search_walkpath(int x1, int y1, int x2, int y2, int maximum, bool log) const {
    if (x1 == x2 && y1 == y2) return 0;
    const int limit = rough_distance(x1, y1, x2, y2) + 2;
    const int target = on_grid(x2, y2) ? cell_of(x2, y2) : -1;
    HexNODE_list list(log, UNIT_SEARCH);
    if (log) list.write_log(gamefile::format("WALKPATH: tx:%i ty:%i   tx2:%i ty2:%i\n", x1, y1, x2, y2));
    list.add_node(x1, y1, 0);
    int d = 0;
    bool found = false;
    bool ran_empty = false;
    while (!found && d <= maximum) {
        hex_node* node = list.front();
        if (!node) {
            ran_empty = true;
            break;
        }
        d = node->dist;
        const int nx0 = node->x, ny0 = node->y;
        if (log) list.write_log(gamefile::format("add neighbors for: %i %i \n", nx0, ny0));
        // Only the start can lie off the grid; its neighbours are worked out.
        const std::int16_t* around = on_grid(nx0, ny0) ? grid_neighbours.of[cell_of(nx0, ny0)] : nullptr;
        const bool within = d + 1 <= limit;
        for (int dir = 0; dir < 6; ++dir) {
            int cell = -1;
            if (around) {
                cell = around[dir];
            } else {
                hex_pos n = neighbour(dir, nx0, ny0);
                if (is_on_map(n.x, n.y)) cell = cell_of(n.x, n.y);
            }
            if (cell >= 0 && within && !list.contains_cell(cell)) {
                const int cx = cell / map_rows, cy = cell % map_rows;
                list.add_node(cx, cy, d + 1);
                if (cell == target) {
                    if (log) list.write_log(gamefile::format("Found!:X%i Y%i D%i \n", cx, cy, d + 1));
                    found = true;
                }
            } else if (log) {
                hex_pos n = neighbour(dir, nx0, ny0);
                list.write_log(gamefile::format("invalid:X%i Y%i D%i \n", n.x, n.y, d + 1));
            }
        }
        list.dump_queue();
        if (found)
            d = d + 1;
        else
            list.pop_front();
    }
    // A search that ran out of hexes never reached the target (off the map).
    if (ran_empty) d = maximum + 1;
    if (log) {
        if (found)
            list.write_log(gamefile::format("WALKPATH: hexfound dist=%i \n", d));
        else
            list.write_log(gamefile::format("WALKPATH:not found used max dist:%i \n", maximum));
    }
    return d;
}

// ---------------------------------------------------------------------------
// Nearest base held by the alliance that controls the hex.

base* hex_map::nearest_friendly_base(int x, int y, int limit, int& distance) const {
    const int a = controller_alliance(x, y);
    int best = 99;
    base* result = nullptr;
    for (base& b : bases) {
        const int bx = b.x(), by = b.y();
        if (controller_alliance(bx, by) != a) continue;
        int d = rough_distance(x, y, bx, by) - 1;
        if (d <= limit) d = walkpath_distance(x, y, bx, by, limit, false);
        if (d <= best) {
            result = &b;
            best = d;
        }
    }
    distance = best;
    return result;
}

// ---------------------------------------------------------------------------
// Landing hexes of the computer's invasions.

bool invader_may_land_on_owner(int invader, int owner) {
    switch (invader) {
    case GERMANY: return owner == BRITAIN || owner == VICHY || (owner == NORWAY && nations.alliance(NORWAY) == ALLIED);
    case BRITAIN:
    case USA:
        return owner == GERMANY || owner == BENELUX || owner == FRANCE || owner == VICHY || owner == SPAIN ||
               owner == ITALY || (owner == NORWAY && nations.alliance(NORWAY) == AXIS);
    case ITALY: return owner == BRITAIN;
    default: return false;
    }
}

namespace {

// Hexes no invasion may use, and those closed to the Allies only.
const hex_pos never_landing[] = {{32, 39}, {33, 39}};
const hex_pos no_allied_landing[] = {{15, 7}, {16, 7}, {15, 8}, {16, 8}, {14, 9}, {15, 9}, {15, 10}, {16, 10}};

template <std::size_t N>
bool listed(const hex_pos (&list)[N], int x, int y) {
    for (const hex_pos& p : list)
        if (p == hex_pos{x, y}) return true;
    return false;
}

}  // namespace

bool hex_map::is_landing_hex(int x, int y, int alliance) const {
    if (listed(never_landing, x, y)) return false;
    if (!is_on_map(x, y)) return false;
    if (alliance == ALLIED && listed(no_allied_landing, x, y)) return false;
    if (has_fort(x, y)) return false;
    if (supply_pass::has_unit_at(x, y)) return false;
    if (coast_type(x, y) != 2) return false;
    int o = owner(x, y);
    if (!nations.is_at_war(o) && nations.alliance(o) != CONQUERED) return false;
    return count_units_near_hex(x, y, enemy_side(alliance), 3) > 0;
}

bool hex_map::find_landing_hex(int nation, int& x, int& y, int from_location, bool control) const {
    const int a = nations.alliance(nation);
    for (int ty = 0; ty < map_rows; ++ty)
        for (int tx = 0; tx < map_columns; ++tx) {
            if (!is_landing_hex(tx, ty, a) || !invader_may_land_on_owner(nation, owner(tx, ty))) continue;
            if (is_sea_passage_blocked(from_location, adjacent_sea_zone(tx, ty))) continue;
            if (control ? controller_alliance(tx, ty) != a : zoc_state(tx, ty, a) == 0) continue;
            x = tx;
            y = ty;
            return true;
        }
    return false;
}

bool hex_map::find_nearest_landing_hex(int nation, int& x, int& y, int zone) const {
    const int a = nations.alliance(nation);
    int best = 99;
    bool found = false;
    hex_pos pick;
    for (int ty = y - 8; ty <= y + 8; ++ty)
        for (int tx = x - 8; tx <= x + 8; ++tx) {
            if (!is_landing_hex(tx, ty, a) || !invader_may_land_on_owner(nation, owner(tx, ty))) continue;
            if (adjacent_sea_zone(tx, ty) != zone) continue;
            int d = walkpath_distance(x, y, tx, ty, 10, false);
            if (d < best) {
                best = d;
                pick = {tx, ty};
                found = true;
            }
        }
    if (found) {
        x = pick.x;
        y = pick.y;
    }
    return found;
}
