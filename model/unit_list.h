// The unit list: every unit of the game in the one list `units`, the "UNITS"
// section, the finders, the counts the rules make, and the hex tests of the
// order and placement rules.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/linked_iterator.h"
#include "model/unit.h"

// The unit ids 0..9999 name a unit each.
constexpr int max_unit_records = 10000;

class u_list {
public:
    u_list() = default;
    ~u_list();
    u_list(const u_list&) = delete;
    u_list& operator=(const u_list&) = delete;

    // --- the list -----------------------------------------------------------
    // The unit becomes the head; the list owns it.
    void push(unit* u);
    unit* first() const { return head_; }
    bool is_empty() const { return head_ == nullptr; }
    // Deletes every unit, freeing its counter first.
    void clear();

    // Walks in list order: `for (unit& u : units)`.
    using iterator = linked_iterator<unit>;
    iterator begin() const { return iterator(head_); }
    iterator end() const { return iterator(); }

    // --- the "UNITS" section -------------------------------------------------
    static constexpr list_frame section{"UNITS", "ENDUNITS"};
    // Each line makes a unit at the end of the list, so the list holds the
    // file's lines in their order (as the game saved held its units). A line
    // whose type, nation or status is outside its
    // table makes no unit (the check refuses such a file); the reader says
    // nothing of the file.
    bool read(const std::string& file_name);
    // The counters of the units in the list, for the windows: the counter
    // strips loaded, each land unit's counter made at its hex (which it does
    // not take: the hexes' controllers are the file's) in list order, the
    // unit icons loaded, and the counters on the map shown as their units
    // stand. The load road's step after the reader.
    void make_counters();
    // Writes the units in list order.
    void write(std::ostream& out) const;
    // The check before a load: every record's numbers within what the game
    // holds, no two real units of one id (the records of empty lines are no
    // units), no units of the two sides on one hex. A missing section is
    // noted, and so is what the reader reads on from: empty and short lines,
    // a strength above full strength, a unit off the map or on water, a ship
    // beyond the last port, a unit at sea on no transport of the list.
    static void check_file(const std::string& file_name, file_findings& findings);

    // --- finders (null when none) --------------------------------------------
    unit* find_by_id(int id) const;
    // The first ON MAP land or air unit on the hex in list order. Ships are
    // never found by hex: their x and y hold their location and fleet role.
    unit* find_at_hex(int x, int y) const;
    unit* find_free_engineer(int nation) const;
    unit* find_harbor_unit(int alliance, int status) const;
    // Type 0 means ARMY GROUP or LIMITED AG; cost at most 1000; among equal
    // costs the last in list order.
    unit* find_cheapest_buildable(int nation, int type) const;
    unit* find_buildable(int nation, int type) const;
    unit* find_new_or_reserve(int nation, int type) const;

    // --- counts ----------------------------------------------------------------
    int count_side_new_reserve_domain(int side, int domain) const;
    int count_side_evacuating_in_zone(int side, int location) const;
    int count_side_status(int side, int status) const;
    int count_side_type_status(int side, int type, int status) const;
    int count_nation_status(int nation, int status) const;
    int count_nation_type_status(int nation, int type, int status) const;
    int count_side_new_reserve_type(int side, int type) const;
    int count_side_new_reserve_land(int side) const;
    int count_power_new_reserve_type(int power, int type) const;
    int count_power_new_reserve(int power) const;
    int count_nation_new_reserve(int nation) const;
    int count_land_units_in_nation(int owner, int alliance) const;
    int count_land_type_in_nation(int owner, int alliance, int type) const;
    int count_land_units_in_britain(int alliance) const;
    int count_units_in_north_africa(int alliance) const;
    int axis_strength_on_border() const;

    // --- status changes and counters of a side -------------------------------
    void remove_nation_units(int nation);
    // Every ON MAP unit of the alliance (2: all units): counter refreshed
    // (show) or hidden.
    void show_counters(int alliance, bool show);

    // --- hex tests and moves of the order and placement rules -----------------
    bool is_free_friendly_hex(int x, int y, int alliance, bool empty_test) const;
    bool is_amphib_landing_hex(int x, int y) const;
    bool is_free_friendly_coast_hex(int x, int y, int alliance) const;
    bool can_rebase_to(int x0, int y0, int x, int y, int alliance) const;
    bool can_operational_move_to(int x0, int y0, int x, int y, int alliance) const;
    bool is_placement_hex(int x, int y, int x0, int y0, int nation, bool empty_test) const;
    bool has_insertable_unit(int hex_alliance, int partition, int distance, int status) const;
    // A nation entering the war: its BUILDABLE units with x > 0 come onto
    // their hexes (a land or air unit whose hex a unit already holds is made
    // NEW), then its land and air units on the map are placed there.
    void deploy_nation_units(int nation);
    // The planes against a strategic bombing raid on the nation; adds each to
    // its nation's count (nations 0..5 have one) and its name followed by two
    // blanks to the names. Returns their number.
    int collect_interceptors(int raided_nation, std::array<int, 6>& counts, std::string& names) const;

    // --- helpers of the rules ---------------------------------------------------
    // Some ON MAP land or air unit stands on the hex.
    bool has_unit_at(int x, int y) const { return find_at_hex(x, y) != nullptr; }
    // Some ON MAP land or air unit on the side stands on the hex (every unit
    // there is looked at, not only the first).
    bool has_side_unit_at(int x, int y, int side) const;
    // Bit c is set when an ON MAP land unit of alliance code c stands on the hex.
    unsigned land_alliances_at(int x, int y) const;

private:
    unit* head_ = nullptr;

    // The ON MAP land and air units by hex, made again from the list when a
    // unit's type, nation, status or place or the list itself changed since
    // (`unit::layout_changes`). Nations are kept, not alliances, which the
    // queries ask the nations for as they are.
    struct hex_index {
        static constexpr int cells = map_columns * map_rows;
        std::uint64_t made_at = ~std::uint64_t(0);
        std::array<unit*, cells> first{};                 // the first in list order
        std::array<std::uint32_t, cells> land_nations{};  // bit n: a land unit of nation n
        std::array<std::uint32_t, cells> any_nations{};   // bit n: a land or air unit of nation n
        std::vector<int> filled;                          // the hexes that hold any
    };
    mutable hex_index index_;
    const hex_index& index() const;
};

extern u_list units;

// Empties the unit list and frees the unit icons: part of closing a game.
void clear_units_and_icons();

// Units that can act for the side (at war) within the rough distance of the
// hex and on its landmass.
int count_units_near_hex(int x, int y, int side, int distance);
// Ships ON MAP of a nation at war on the side, not SUB, at the location.
int count_ships_at_location(int location, int side);
