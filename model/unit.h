// Units: every land unit, air unit and ship of the game is one `unit` record
// with its codes, its derived values, its game-file line (section "UNITS")
// and the plain state its map counter shows. All records live in the unit
// list `units` (model/unit_list.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/hooks.h"

class unit;

// Unit types.
enum unit_type : int {
    ARMY_GROUP = 0,
    AFV = 1,
    CORPS = 2,
    ARMY = 3,
    HARBOR = 4,
    ENGINEER = 5,
    PARATROOP = 6,
    LIMITED_AG = 7,
    PLANE = 8,
    ESCORT = 9,
    TRANSPORT = 10,
    CARRIER = 11,
    SUB = 12,
    NOUNIT = 13,
    UNIT_TYPE_COUNT = 14,
};

// Domains of the types.
enum unit_domain : int { LAND_DOMAIN = 0, AIR_DOMAIN = 1, NAVAL_DOMAIN = 2 };

// Unit statuses, with the one-letter codes "MBPRDESVGINTX".
enum unit_status : int {
    ON_MAP = 0,
    BUILDABLE = 1,
    IN_PRODUCTION = 2,
    IN_RESERVE = 3,
    DISSOLVED = 4,
    ELIMINATED = 5,
    SEA_TRANS = 6,
    EVAC = 7,
    GONE = 8,
    IN_PROD_DIS = 9,
    NEW = 10,
    RECRUITABLE = 11,
    NO_LOCATION = 12,  // "NO_LOC": a record not yet set up
    UNIT_STATUS_COUNT = 13,
};

// Fleet roles of ships (held in y). As a filter ANY_ROLE means any role.
enum fleet_role : int {
    FIRST_FLEET = 0,
    SECOND_FLEET = 1,
    TRANSPORTER = 2,
    RAIDER = 3,
    SHIP_MOVING = 4,
    ANY_ROLE = 5,
    MAX_SHIP_ROLE = 6,
};

// Fixed values of the countdown, order and mark fields.
constexpr int COUNTDOWN_BOUGHT = 98;          // bought this turn
constexpr int COUNTDOWN_STAND_AND_DIE = 400;  // "Stand & Die!" of an army group or harbour unit
constexpr int COUNTDOWN_ELIMINATED = 6;       // turns until an eliminated unit is buildable again
constexpr int ORDER_PREPARED = 300;           // prepared paratroop or fortifying engineer
constexpr int ORDER_NONE = -1;
constexpr int MARK_TO_MOVE = 200;    // ship marked to move (efficiency field)
constexpr int MARK_TO_INSERT = 300;  // ship marked to enter a port
constexpr int SHIP_SUNK_DAMAGE = 15;
constexpr int MORALE_LIMIT = 150;
// The longest name a record holds: the UNITS reader takes the name from the
// first 12 characters of the line.
constexpr int unit_name_limit = 12;

// Name tables; a code outside its table gives "??" ("NO LOC" for locations).
std::string unit_type_name(int type);
std::string unit_status_name(int status);
char unit_status_letter(int status);
std::string fleet_role_name(int role);
std::string sea_zone_name(int location);

constexpr bool is_valid_unit_type(int type) { return type >= 0 && type < UNIT_TYPE_COUNT; }
// Land, air (PLANE) or naval (ESCORT .. SUB); a type outside the table is land.
constexpr int unit_type_domain(int type) {
    return type == PLANE ? AIR_DOMAIN : type >= ESCORT && type < NOUNIT ? NAVAL_DOMAIN : LAND_DOMAIN;
}
bool is_valid_unit_status(int status);
// 0..22 or 30 (none).
bool is_valid_unit_nation(int nation);
// Types 0, 1, 2, 3, 5, 6 and 7 can be carried by sea.
bool is_transportable_type(int type);
// PARATROOP 4; PLANE 7, or 4 with the flag; any other 1.
int unit_attack_range(int type, bool flag);

// Type orders of the computer opponent.
int ai_buy_choice_type(int choice);
int unit_type_rank(int type);
bool unit_type_rank_not_above(int a, int b);
bool unit_type_rank_above(int a, int b);

// What the map counter of a land or air unit shows, kept as plain state; the
// controls that draw it belong to the map window, which reads this state
// when `unit_links::counter_changed` tells it that something changed.
struct unit_counter {
    bool made = false;          // the unit has a counter (ships never have one)
    bool shown = false;         // the counter is visible on the map window
    bool minimap_mark = false;  // the unit's mark is drawn on the information panel's minimap
};

class unit {
public:
    unit() = default;
    unit(const unit&) = delete;
    unit& operator=(const unit&) = delete;

    // --- fields -----------------------------------------------------------
    const std::string& name() const { return name_; }
    // Cut to 12 characters; control characters become blanks.
    void set_name(const std::string& name);
    int id() const { return id_; }
    void set_id(int id) { id_ = id; }
    int type() const { return type_; }
    // A type outside 0..13 is taken as NOUNIT.
    void set_type(int type);
    int nation() const { return nation_; }
    // A nation outside 0..22 is taken as 30 (none).
    void set_nation(int nation);
    int efficiency() const { return efficiency_; }
    void set_efficiency(int v) { efficiency_ = v; }
    // The additions of the rules hold each value at its ceiling (model/limits.h).
    void add_efficiency(int d);  // not below 0
    int base_build_time() const { return build_time_; }
    void set_build_time(int v) { build_time_ = v; }
    int ap_max() const { return ap_max_; }
    void set_ap_max(int v) { ap_max_ = v; }
    void add_ap_max(int d);  // not below 1
    int cost() const { return cost_; }
    void set_cost(int v) { cost_ = v; }
    void add_cost(int d);  // not below 0
    int full_strength_tenths() const { return full_strength_; }
    void set_full_strength_tenths(int v) { full_strength_ = v; }
    void add_full_strength(int d);  // tenths, not below 0
    int strength_tenths() const { return strength_; }
    void set_strength_tenths(int v) { strength_ = v; }
    void add_strength(int d);  // tenths, not below 0
    void restore_strength() { strength_ = full_strength_; }
    int aps() const { return aps_; }
    void set_ap(int v);  // not below 0
    void add_ap(int d);  // not below 0
    void use_ap() { add_ap(-1); }
    int status() const { return status_; }
    // Sets the status and nothing else (`change_status` carries out a change).
    // A status outside 0..12 is taken as NO_LOC.
    void set_status(int status);
    int x() const { return x_; }
    int y() const { return y_; }
    void set_position(int x, int y) { x_ = x, y_ = y, moved(); }
    bool is_used() const { return used_; }
    void set_used(bool used) { used_ = used; }
    int morale() const { return morale_; }
    void set_morale(int v);  // held within 0..MORALE_LIMIT
    int supply() const { return supply_; }
    void set_supply(int v);  // not below 0
    int countdown() const { return countdown_; }
    void set_countdown(int v);  // not below 0
    void add_countdown(int d);  // not below 0
    int order() const { return order_; }
    void set_order(int v) { order_ = v; }

    unit* next() const { return next_; }

    // --- naval meanings of the fields ---------------------------------------
    // Location id (low byte of x, signed): sea zone 0..6, port 7..27, 28 moving
    // stack, 29 Saratov, 30 none. Also a harbour unit's and a carried unit's.
    int sea_zone() const { return static_cast<signed char>(x_ & 0xFF); }
    void set_sea_zone(int location) { x_ = location, moved(); }
    int fleet_role() const { return y_ & 0xFF; }
    void set_fleet_role(int role) { y_ = role, moved(); }
    // A RECRUITABLE unit's country (low byte of x).
    int recruit_country() const { return x_ & 0xFF; }
    // Damage of a ship (the supply field): 0 intact, above 0 damaged, below 0
    // damaged in the battle now being fought, 15 or more sunk.
    int damage() const { return supply_; }
    void set_damage(int v) { supply_ = v; }
    bool is_damaged() const { return is_naval() && supply_ > 0; }
    bool is_sunk() const { return is_naval() && supply_ >= SHIP_SUNK_DAMAGE; }
    // Marks of a ship (the efficiency field).
    bool is_marked_to_move() const { return efficiency_ == MARK_TO_MOVE; }
    void set_marked_to_move(bool on) { efficiency_ = on ? MARK_TO_MOVE : 0; }
    bool is_marked_to_insert() const { return efficiency_ == MARK_TO_INSERT; }
    void set_marked_to_insert(bool on) { efficiency_ = on ? MARK_TO_INSERT : 0; }
    // A ship that has moved this impulse has fewer APs left than its maximum.
    bool has_moved() const { return aps_ < ap_max_; }
    // A TRANSPORT's capacity in tenths (its full strength); 0 for other types.
    int transport_capacity() const { return type_ == TRANSPORT ? full_strength_ : 0; }
    // A TRANSPORT's destination zone (low byte of the order), 30 none.
    int order_zone() const { return static_cast<signed char>(order_ & 0xFF); }
    void set_order_zone(int zone) { order_ = zone; }
    bool is_used_transport() const { return type_ == TRANSPORT && used_; }

    // --- derived values -----------------------------------------------------
    // Strength points: tenths × 0.1 (0 below 1 tenth), doubled for a British
    // home defender, always 0 for a TRANSPORT.
    double strength() const;
    double full_strength() const { return full_strength_ * 0.1; }
    double combat_value() const;
    // Factor 0.85; 0.7 when the unit attacks alone; 0.77 in an overrun.
    double attack_value(int attackers, bool overrun) const;
    int domain() const { return unit_type_domain(type_); }
    bool is_land() const { return domain() == LAND_DOMAIN; }
    bool is_air() const { return domain() == AIR_DOMAIN; }
    bool is_naval() const { return domain() == NAVAL_DOMAIN; }
    bool is_on_map() const { return status_ == ON_MAP; }
    bool is_on_side(int alliance) const;
    int alliance() const;
    int hex_owner() const;
    bool is_on_british_home_hex() const;
    bool is_british_home_defender() const;
    bool is_allied_on_british_hex() const;
    bool has_full_aps() const;
    int weather() const;
    int build_time() const;
    int cargo_size(bool evacuating) const;
    void take_heavy_losses();
    bool is_bought() const;
    bool is_new_or_reserve() const { return status_ == NEW || status_ == IN_RESERVE; }
    bool is_on_guard() const { return is_air() && used_; }
    bool is_prepared_paratroop() const { return type_ == PARATROOP && order_ == ORDER_PREPARED; }
    bool is_fortifying_engineer() const { return type_ == ENGINEER && order_ == ORDER_PREPARED; }
    void set_prepared(bool on) { order_ = on ? ORDER_PREPARED : 0; }
    void set_fort_countdown() { countdown_ = 2; }
    bool is_army_group() const { return type_ == ARMY_GROUP || type_ == LIMITED_AG; }
    bool is_ag_or_harbor() const { return is_army_group() || type_ == HARBOR; }
    bool is_german_afv() const;
    bool has_stand_and_die() const { return countdown_ == COUNTDOWN_STAND_AND_DIE; }
    void set_stand_and_die(int flag) { countdown_ = flag == 1 ? COUNTDOWN_STAND_AND_DIE : 0; }

    // --- tests of the unit list's rules (model/unit_list.cpp) ---------------
    bool can_act(int side, bool at_war_test) const;
    bool can_strike(int side) const;
    bool can_be_attacked_by(int side, bool used_test) const;
    bool is_adjacent_to(const unit& other) const;
    bool can_attack_adjacent(int x, int y, const unit& target) const;
    // Order 0; a HARBOR becomes BUILDABLE (unless it leaves the game);
    // logged; the countdown of ELIMINATED and NEW; the unit leaves the map
    // with full strength and no supply.
    void change_status(int status);

    // --- order and placement rules (model/unit_rules.cpp) -------------------
    bool can_guard() const;
    bool can_rebase(int nation) const;
    bool can_operational_move(int side) const;
    bool can_move_to_reserve() const;
    bool is_insertable(int hex_alliance, int partition, int distance_to_base, bool log) const;
    bool move_to_reserve();
    void send_around_cape();
    void place_on_map(int x, int y, int aps, bool morale_flag, bool log_flag);
    // The morale a unit placed with the morale flag starts with: 60 % of its
    // efficiency, truncated.
    int placement_morale() const { return efficiency_ * 6 / 10; }

    // --- the map counter (plain state) --------------------------------------
    const unit_counter& counter() const { return counter_; }
    bool has_counter() const { return counter_.made; }
    // Makes the counter of a land or air unit and shows it at its hex. The
    // unit stands where its record says and takes nothing: a counter is made
    // for a unit read from a game file, whose hexes' controllers and bases'
    // states are the file's (a unit's entry takes a hex when it moves there,
    // `place_at_hex`).
    void create_counter();
    // Shown only ON MAP; a unit of a computer-played nation is hidden while
    // "Computer Hidden" is on and no enemy land unit stands next to it.
    bool is_visible() const;
    // Shows or hides the counter by `is_visible` and redraws the minimap mark;
    // with `colour` its label takes the colours of the unit's state again.
    void refresh_counter(bool colour = false);
    void hide_counter();
    // For an ON MAP unit and a hex other than (0,0): stores the hex, shows or
    // hides the counter and lets the unit's nation take the hex.
    void place_at_hex(int x, int y);

    // --- the "UNITS" line ---------------------------------------------------
    // The record as one line, without its line end.
    std::string format() const;

    // Counts every change of a unit's type, nation, status or place (and of
    // the unit list): what is made from where the units stand holds while the
    // count stays the same.
    static std::uint64_t layout_changes() { return layout_changes_; }

private:
    friend class u_list;
    friend struct unit_line;  // the numbers of the "UNITS" line (model/unit_list.cpp)

    static inline std::uint64_t layout_changes_ = 0;
    static void moved() { ++layout_changes_; }

    std::string name_ = "NO INIT";
    int id_ = 0;
    unsigned char type_ = NOUNIT;
    unsigned char nation_ = 30;
    int efficiency_ = 0;
    int build_time_ = 0;
    int ap_max_ = 0;
    int cost_ = 0;
    int full_strength_ = 0;
    int strength_ = 1;
    int aps_ = 0;
    unsigned char status_ = NO_LOCATION;
    int x_ = 0;
    int y_ = 0;
    bool used_ = false;
    int morale_ = 1;
    int supply_ = 10;
    int countdown_ = 0;
    int order_ = ORDER_NONE;
    unit_counter counter_;
    unit* next_ = nullptr;

    void counter_changed();
};

// What the units need from the windows built on top of them; the start-up
// sets them, an empty member does nothing.
struct unit_links {
    hook<void()> load_counter_strips{"units.load_counter_strips"};  // before the counters are made
    hook<void()> load_unit_icons{"units.load_unit_icons"};          // after the counters are made
    hook<void()> free_unit_icons{"units.free_unit_icons"};          // when a game is closed
    // The unit's counter state, hex or label changed.
    hook<void(unit& u)> counter_changed{"units.counter_changed"};
    // The counter's label takes the colours of the unit's state again.
    hook<void(unit& u)> recolour_label{"units.recolour_label"};
    // The unit is about to be deleted: its counter controls go with it.
    hook<void(unit& u)> free_counter{"units.free_counter"};
    // The information panel's unit strips.
    hook<void()> refresh_unit_strips{"units.refresh_unit_strips"};
};
unit_links& links_of_units();
