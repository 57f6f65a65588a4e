/*
 * Turns unit codes into names, letters, ranks and ranges, keeps a unit's stored numbers within
 * limits, and computes combat values and map counter state from them. Type, status and role codes
 * outside their tables get a fixed answer instead of indexing past an array. Strength feeds the
 * combat and attack values; its British doubling asks the hex grid, so the result can change with
 * the map while the record stays the same. Counter methods settle the plain counter state first
 * and call the hook afterwards, so the listener reads finished values.
 */
#include "model/unit.h"

#include <algorithm>
#include <array>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/limits.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/game_options.h"

namespace {

unit_links the_links;

// Indexed by the type code, so the order must follow unit_type. A type added to the enum without a
// name here would leave a null pointer for unit_type_name to turn into a string.
constexpr std::array<const char*, UNIT_TYPE_COUNT> type_names = {
    "ARMY GROUP", "AFV",   "CORPS",  "ARMY",      "HARBOR",  "ENGINEER", "PARATROOP",
    "LIMITED AG", "PLANE", "ESCORT", "TRANSPORT", "CARRIER", "SUB",      "NOUNIT"};
constexpr std::array<const char*, UNIT_STATUS_COUNT> status_names = {
    "ON MAP", "BUILDABLE", "IN PRODUCTION", "IN RESERVE", "DISSOLVED",   "ELIMINATED", "SEA_TRANS",
    "EVAC",   "GONE",      "IN_PROD (DIS)", "NEW",        "RECRUITABLE", "NO_LOC"};
// One letter per status in enum order. Unlike the arrays around it, its length is not tied to
// UNIT_STATUS_COUNT, so a new status needs its letter added by hand.
constexpr const char* status_letters = "MBPRDESVGINTX";
// MAX_SHIP_ROLE has a name of its own, hence the + 1 here and the inclusive bound in
// fleet_role_name.
constexpr std::array<const char*, MAX_SHIP_ROLE + 1> role_names = {"1st FLEET",   "2nd FLEET", "TRANSPORTER",  "RAIDER",
                                                                   "SHIP MOVING", "ANY_ROLE",  "MAX_SHIP_ROLE"};

int at_least(int v, int floor) { return v < floor ? floor : v; }

}  // namespace

unit_links& links_of_units() { return the_links; }

// ---------------------------------------------------------------------------
// Tables.

std::string unit_type_name(int type) { return is_valid_unit_type(type) ? type_names[std::size_t(type)] : "??"; }

std::string unit_status_name(int status) {
    return is_valid_unit_status(status) ? status_names[std::size_t(status)] : "??";
}

char unit_status_letter(int status) { return is_valid_unit_status(status) ? status_letters[status] : '?'; }

std::string fleet_role_name(int role) {
    return role >= 0 && role <= MAX_SHIP_ROLE ? role_names[std::size_t(role)] : "??";
}

std::string sea_zone_name(int location) { return location_name(location); }

// The domains of the types, as the table of the types gives them.
static_assert(unit_type_domain(ARMY_GROUP) == LAND_DOMAIN && unit_type_domain(LIMITED_AG) == LAND_DOMAIN &&
              unit_type_domain(PLANE) == AIR_DOMAIN && unit_type_domain(ESCORT) == NAVAL_DOMAIN &&
              unit_type_domain(SUB) == NAVAL_DOMAIN && unit_type_domain(NOUNIT) == LAND_DOMAIN &&
              unit_type_domain(-1) == LAND_DOMAIN && unit_type_domain(UNIT_TYPE_COUNT) == LAND_DOMAIN);
bool is_valid_unit_status(int status) { return status >= 0 && status < UNIT_STATUS_COUNT; }
bool is_valid_unit_nation(int nation) { return (nation >= 0 && nation < NATION_COUNT) || nation == NO_NATION; }

bool is_transportable_type(int type) {
    switch (type) {
    case ARMY_GROUP:
    case AFV:
    case CORPS:
    case ARMY:
    case ENGINEER:
    case PARATROOP:
    case LIMITED_AG: return true;
    default: return false;
    }
}

int unit_attack_range(int type, bool flag) {
    if (type == PARATROOP) return 4;
    if (type == PLANE) return flag ? 4 : 7;
    return 1;
}

// A choice outside 1..6, 0 included, falls to CORPS.
int ai_buy_choice_type(int choice) {
    switch (choice) {
    case 1: return ARMY;
    case 2: return ENGINEER;
    case 3: return PARATROOP;
    case 4: return LIMITED_AG;
    case 5: return AFV;
    case 6: return ARMY_GROUP;
    default: return CORPS;
    }
}

// The type codes are not in rank order, so the order is spelled out: AFV is code 1 but rank 5.
// Planes, ships and NOUNIT share rank 9, above every land type named here.
int unit_type_rank(int type) {
    switch (type) {
    case CORPS: return 0;
    case ARMY: return 1;
    case ENGINEER: return 2;
    case PARATROOP: return 3;
    case LIMITED_AG: return 4;
    case AFV: return 5;
    case ARMY_GROUP: return 6;
    case HARBOR: return 7;
    default: return 9;
    }
}

bool unit_type_rank_not_above(int a, int b) {
    return (a == ARMY_GROUP && b == ARMY_GROUP) || unit_type_rank(a) <= unit_type_rank(b);
}

// Not the negation of unit_type_rank_not_above: for two equal types both answer true. PLANE
// against ESCORT, different types that share rank 9, is false here and true there.
bool unit_type_rank_above(int a, int b) { return a == b || unit_type_rank(a) > unit_type_rank(b); }

// ---------------------------------------------------------------------------
// Fields.

void unit::set_name(const std::string& name) {
    // The reader takes the name from the first 12 characters of the line, so a
    // longer name would run into the numbers of the record; a line end in a
    // name would split the line.
    name_ = name.substr(0, unit_name_limit);
    // Without the cast, a platform with signed char would see letters above 0x7F as negative and
    // blank them too.
    for (char& c : name_)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
}

// The check comes before the narrowing to a byte: 256 would otherwise wrap to 0 and become an
// ARMY_GROUP.
void unit::set_type(int type) {
    type_ = static_cast<unsigned char>(is_valid_unit_type(type) ? type : NOUNIT);
    moved();
}

void unit::set_nation(int nation) {
    nation_ = static_cast<unsigned char>(is_valid_unit_nation(nation) ? nation : NO_NATION);
    moved();
}

void unit::set_status(int status) {
    status_ = static_cast<unsigned char>(is_valid_unit_status(status) ? status : NO_LOCATION);
    moved();
}

void unit::add_efficiency(int d) { efficiency_ = held_sum(efficiency_, d, 0, efficiency_ceiling); }
// The floor is 1 where the neighbouring additions use 0, so a reduction cannot take a unit's last
// action point for good.
void unit::add_ap_max(int d) { ap_max_ = held_sum(ap_max_, d, 1, ap_max_ceiling); }
void unit::add_cost(int d) { cost_ = held_sum(cost_, d, 0, cost_ceiling); }
void unit::add_full_strength(int d) { full_strength_ = held_sum(full_strength_, d, 0, strength_ceiling_tenths); }
void unit::add_strength(int d) { strength_ = held_sum(strength_, d, 0, strength_ceiling_tenths); }
void unit::set_ap(int v) { aps_ = at_least(v, 0); }
// The upper bound is the general ceiling, not this unit's ap_max_, so an addition may lift the
// unit above its own maximum.
void unit::add_ap(int d) { aps_ = held_sum(aps_, d, 0, ap_max_ceiling); }
// A morale the rules compute (the refresh tends to an efficiency of up to
// 999, a placement starts at 60 % of it) is held at the top the "UNITS" line
// keeps, so that a save loads back with the morale play made.
void unit::set_morale(int v) { morale_ = std::min(at_least(v, 0), MORALE_LIMIT); }
// Ships keep their damage in this same field, where negative values have a meaning; set_damage
// therefore writes it without this floor.
void unit::set_supply(int v) { supply_ = at_least(v, 0); }
void unit::set_countdown(int v) { countdown_ = at_least(v, 0); }
void unit::add_countdown(int d) { countdown_ = at_least(countdown_ + d, 0); }

// ---------------------------------------------------------------------------
// Derived values.

double unit::strength() const {
    // A TRANSPORT's full strength is its cargo capacity, so it must not count as fighting
    // strength. For others, 45 tenths give 4.5 points, or 9.0 for a British home defender.
    if (type_ == TRANSPORT || strength_ < 1) return 0.0;
    double points = strength_ * 0.1;
    return is_british_home_defender() ? points * 2.0 : points;
}

// Morale acts as a percentage: 4.5 points at morale 80 give 3.6. Morale may reach 150, so the
// result can exceed the strength.
double unit::combat_value() const { return strength() * morale_ * 0.01; }

// The overrun test comes last, so its factor also replaces that of a lone attacker: 4.5 points at
// morale 80 give 4.5 × 0.77 × 0.8 = 2.772.
double unit::attack_value(int attackers, bool overrun) const {
    double factor = 0.85;
    if (attackers == 1) factor = 0.7;
    if (overrun) factor = 0.77;
    return strength() * factor * morale_ * 0.01;
}

bool unit::is_on_side(int alliance) const { return nations.is_on_side(nation_, alliance); }
int unit::alliance() const { return nations.alliance(nation_); }
int unit::hex_owner() const { return hex_grid.owner(x_, y_); }

bool unit::is_on_british_home_hex() const { return hex_grid.is_in_british_isles(x_, y_) && hex_owner() == BRITAIN; }

bool unit::is_british_home_defender() const { return nation_ == BRITAIN && is_land() && is_on_british_home_hex(); }

bool unit::is_allied_on_british_hex() const { return alliance() == ALLIED && hex_owner() == BRITAIN; }

// In mud exactly 2 APs count as full, whatever the unit's maximum is.
bool unit::has_full_aps() const {
    if (weather() == general_data::weather_mud) return aps_ == 2;
    return aps_ == ap_max_;
}

int unit::weather() const { return hex_grid.weather_at_hex(x_, y_); }

int unit::build_time() const { return status_ == DISSOLVED || status_ == IN_PROD_DIS ? 1 : build_time_; }

// Goes by full strength, so losses do not make a unit smaller to carry. From 500 tenths (50
// points) it takes 20, below that 10; evacuating halves these to 10 and 5.
int unit::cargo_size(bool evacuating) const {
    int size = full_strength_ >= 500 ? 20 : 10;
    return evacuating ? size / 2 : size;
}

// Leaves one strength point (10 tenths) and a tenth of the efficiency as morale, truncated:
// efficiency 85 gives morale 8.
void unit::take_heavy_losses() {
    aps_ = 0;
    morale_ = efficiency_ / 10;
    strength_ = 10;
}

bool unit::is_bought() const {
    return (status_ == IN_PRODUCTION || status_ == IN_PROD_DIS) && countdown_ == COUNTDOWN_BOUGHT;
}

bool unit::is_german_afv() const { return nation_ == GERMANY && type_ == AFV; }

// ---------------------------------------------------------------------------
// The map counter.

void unit::counter_changed() { call_hook(the_links.counter_changed, *this); }

// The counter is marked as made before the status is tested, so a unit still off the map has one
// that refresh_counter can show later.
void unit::create_counter() {
    if (is_naval()) return;
    counter_.made = true;
    if (status_ != ON_MAP || (x_ == 0 && y_ == 0)) return;
    counter_.shown = is_visible();
    counter_changed();
}

bool unit::is_visible() const {
    if (status_ != ON_MAP) return false;
    if (is_computer_nation(nation_) && options.computer_hidden() && hex_grid.zoc_state(x_, y_, alliance()) == 2)
        return false;
    return true;
}

void unit::refresh_counter(bool colour) {
    if (!counter_.made) return;
    if (colour) call_hook(the_links.recolour_label, *this);
    counter_.shown = is_visible();
    // The mark follows the status alone, so a unit on the map keeps it even while is_visible hides
    // its counter.
    counter_.minimap_mark = status_ == ON_MAP;
    counter_changed();
}

void unit::hide_counter() {
    if (!counter_.made) return;
    counter_.shown = false;
    counter_.minimap_mark = false;
    counter_changed();
}

// The status must already be ON_MAP, otherwise the call changes nothing. The position is stored
// before is_visible runs, because that test looks at the surroundings of the stored hex. A unit
// without a counter still takes the hex.
void unit::place_at_hex(int x, int y) {
    if (status_ != ON_MAP || (x == 0 && y == 0)) return;
    set_position(x, y);
    if (counter_.made) {
        counter_.shown = is_visible();
        counter_changed();
    }
    hex_grid.capture_hex(x, y, nation_);
    process_messages();
}
