// The supply net: the supply values of the game file, the typing of supply
// partitions, the sea links of bases, the supply trace of a unit over the
// hexes, the traces from a hex to a base, and the six convoy routes that feed
// the powers' production. One instance: `supply_net`; section "SUPPLY".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "model/bases.h"
#include "model/hooks.h"

class HexNODE_list;
struct file_findings;
class unit;

constexpr int convoy_count = 6;
constexpr int convoy_route_length = 7;
constexpr int convoy_name_limit = 17;
// The partition types that have a supply value of their own (0..6).
constexpr int partition_values = 7;

struct convoy {
    // Open sea zones 0..6 or port locations 7..29; 30 is no entry.
    std::array<signed char, convoy_route_length> route{30, 30, 30, 30, 30, 30, 30};
    int base_points = 0;      // production points the convoy carries
    int current_points = 0;   // points delivered this turn, after raiding
    unsigned char owner = 0;  // nation id
    bool war_only = false;    // runs only while its owner is at war
    std::string name;         // one word, up to 17 characters
};

class supply_data {
public:
    // --- supply of units and hexes -------------------------------------------
    // The supply of the unit on (x, y) for the alliance code of its nation.
    int unit_supply(int x, int y, int code, int limit, const unit& u) const;
    // The best supply value the walking search finds from (x, y).
    int unit_supply_trace(int x, int y, int code, int limit) const;
    // The partition id (-1 none) and type of the base the trace reaches;
    // true when it found a usable one.
    bool trace_to_base(int x, int y, int code, int& id, int& type) const;
    // After the trace to a base: the type is 2, 4, 6 or 7 (id -1 counts as 7).
    bool is_cut_off(int x, int y, int code) const;
    // After the trace to a base: the type is not 4, 6 or 7.
    bool has_supply_path(int x, int y, int code) const;
    static bool is_home_type(int type) { return type == HOME_SUPPLY || type == ISO_HOME_SEA; }
    // True when a base is reached; x and y then hold its hex.
    bool trace_to_nearest_base(int& x, int& y, int code) const;
    // Floods from the base on (x, y): every base reached in state 9 joins
    // (state 10); the type of the partition.
    int base_partition_type(int x, int y, int code) const;
    // The supply value of a base by its partition type, port flag and capture.
    int partition_supply_value(int type, bool port, bool captured) const;
    // The port flag of a base: another supplied friendly base on a chain of
    // sea zones held by the side's ships.
    bool has_sea_link(int x, int y, int code) const;

    // The common validity of a hex for the walking searches.
    bool trace_hex_valid(int x, int y, int code, int cost, int limit, const HexNODE_list& search, bool loose) const;
    // The supply a source on (x, y) gives at the path cost.
    int source_value_at(int x, int y, int cost, HexNODE_list& search, bool unit_sources) const;

    // --- values -----------------------------------------------------------------
    // 0 gives [0] (army groups, placed units), any other flag [1].
    int fixed_supply(int flag) const { return fixed_[flag == 0 ? 0 : 1]; }
    int min_traced_supply() const { return min_traced_; }
    int trace_limit() const { return trace_limit_; }
    int norway_supply() const { return norway_; }
    // The partition supply value of type 0, the best any source gives.
    int home_supply() const { return partition_values_[HOME_SUPPLY]; }
    static int terrain_trace_cost(int terrain);

    // --- convoys (index 0..5; outside it the getters answer for no convoy) ----
    std::string convoy_name(int c) const;
    int convoy_owner(int c) const;
    int convoy_base_points(int c) const;
    int convoy_current_points(int c) const;
    bool convoy_war_only(int c) const;
    int convoy_route_zone(int c, int k) const;
    // The owner is not CONQUERED and, for a war-only convoy, at war.
    bool is_convoy_active(int c) const;
    bool is_route_open(int c) const;
    // Once per turn: every convoy's points after closing and raiding.
    void apply_convoy_raiding();
    int convoy_points_delivered(int n) const;
    int convoy_points_lost(int n) const;
    // 0 not active, 0x0000FF active but closed, 0xFFFFFF open.
    int convoy_colour(int c) const;
    // The first open sea zone of a side's troubled convoys where the side has
    // no ship; 30 when none.
    int zone_needing_escort(int code) const;
    bool is_on_friendly_convoy_route(int z, int code) const;

    // --- the "SUPPLY" section --------------------------------------------------
    bool read_supply(const std::string& file_name);
    void write_supply(std::ostream& out) const;
    // The check before a load: every number of the section within what the
    // game holds (each within its two characters). A missing section, or one
    // that ends with the file, is noted with what the game keeps.
    static void check_file(const std::string& file_name, file_findings& findings);
    static constexpr const char* keyword = "SUPPLY";

private:
    friend struct supply_values_line;  // the numbers of the "SUPPLY" values line (model/supply.cpp)
    std::array<int, 2> fixed_{};
    int min_traced_ = 0;
    int trace_limit_ = 0;
    int norway_ = 0;
    std::array<int, partition_values> partition_values_{};
    std::array<convoy, convoy_count> convoys_{};

    const convoy* convoy_at(int c) const;
    bool other_supplied_base_in_region(int x, int y, int code, int zone) const;
    bool sea_link_search(int x, int y, int code, int zone, int step) const;
    bool is_route_entry_passable(int entry, int code) const;
};

extern supply_data supply_net;

// One picture of where the units stand, shared by every supply trace made
// while it lives: the traces then look up the land units and the ships of a
// hex or sea zone in place of walking the unit list. Every trace makes one
// of its own when none is alive; a caller that runs many traces in a row
// (the partitions, the supply of every unit) may hold one around them all,
// as long as no unit moves, enters or leaves the map meanwhile. Supply
// values and other fields of the units are always read as they are.
class supply_pass {
public:
    supply_pass();
    ~supply_pass();
    supply_pass(const supply_pass&) = delete;
    supply_pass& operator=(const supply_pass&) = delete;

    // Where the units stand as the map's zones of control and landing tests
    // see it: from the picture of the pass alive now, from the unit list when
    // none is. Bit c: an ON MAP land unit of alliance code c on the hex.
    static unsigned land_alliances_at(int x, int y);
    // An ON MAP land or air unit stands on the hex.
    static bool has_unit_at(int x, int y);
    // The number of the pass alive now, counted from 1 by every pass that
    // begins while no other lives; 0 while none does. What is worked out
    // from the picture holds while the number stays.
    static std::uint64_t number();

private:
    bool owner_ = false;
};

// "HOME_SUPPLY" .. "MAX_PARTITION"; "??" outside the table.
std::string partition_type_name(int type);

// What the supply net needs from the naval rules, built on top of it.
struct supply_links {
    // `total_raid_points` (zone, side); empty: 0.
    hook<int(int zone, int side)> total_raid_points{"supply.total_raid_points"};
};
supply_links& links_of_supply();
