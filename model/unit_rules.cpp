/*
 * Decides where units may stand, move, guard and be inserted, and carries out the moves to the
 * reserve, around the Cape and onto the map. The `unit` tests judge the moving unit and the
 * `u_list` tests judge the target hex, so a full answer often needs both. Supply partitions tie
 * them together: a unit going into reserve stores the partition it left, and `is_insertable` later
 * accepts it only there. The tests change no unit, and the moves repeat few of the checks, so a
 * caller has to ask the matching test first.
 */
#include "model/places.h"
#include "model/unit_rules.h"

#include <string>

#include "model/bases.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/politics_flags.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/game_options.h"

namespace {

bool russia_at_war() { return nations.is_at_war(RUSSIA); }

bool cut_off(int x, int y, int alliance) { return supply_net.is_cut_off(x, y, alliance); }

// The partition id of the base the hex traces to, -1 when none.
int traced_partition(int x, int y, int alliance) {
    // Preset to "no base", so a trace that finds nothing returns -1.
    int partition = -1, type = ISOLATED;
    supply_net.trace_to_base(x, y, alliance, partition, type);
    return partition;
}

// The partition id of the base on the hex, -1 when none.
int base_partition_at(hex_pos hex) {
    const base* b = bases.find_at_hex(hex.x, hex.y);
    return b ? b->partition() : -1;
}

void refresh_strips() { call_hook(links_of_units().refresh_unit_strips); }

// The power whose move allowances a unit uses.
int commanding_power(const unit& u) { return nations.major_power(u.nation()); }

// The name of a base the map's nearest-base search returned: that of the
// first base on its hex.
std::string base_name_of(const base* b) { return b ? base_name_at_hex(b->x(), b->y()) : std::string(); }

const char* truth(bool ok) { return ok ? "True" : "False"; }

// The upper bound is both handed to the path search and tested afterwards, so a changed reach
// applies to both. A low of 1 refuses a distance of 0, a move that goes nowhere.
bool walkpath_between(int x0, int y0, int x, int y, int low, int high) {
    int d = hex_grid.walkpath_distance(x0, y0, x, y, high, false);
    return d >= low && d <= high;
}

}  // namespace

bool russian_winter_has_begun() { return politics_flags.russian_winter; }

// True means the rule does not hold the unit back. It binds only Axis units on Russian-owned
// hexes, which pass once Russia is at war and the winter flag is set. The move tests ask it only
// while Russia is at war, so in peacetime it stops nobody there.
bool russian_front_rule(const unit& u) {
    if (!u.is_on_side(AXIS) || u.hex_owner() != RUSSIA) return true;
    return russia_at_war() && russian_winter_has_begun();
}

// Binds only Axis units in Africa, and only while the Berlin and Tobruk bases lie in one
// partition. Such a unit is then held in Africa until Russia is at war or the Allies have no
// African base left.
bool north_africa_rule(const unit& u) {
    if (u.alliance() != AXIS || !hex_grid.is_in_africa(u.x(), u.y())) return true;
    int a = base_partition_at(places::berlin);
    int b = base_partition_at(places::tobruk);
    // A missing base shares no partition with the other.
    if (a == -1 || b == -1 || a != b) return true;
    // Reached only when both bases exist and share a partition.
    return russia_at_war() || count_african_bases(ALLIED) == 0;
}

// The owner is that of the hex, not of the unit. On Russian ground a Russian unit always passes,
// another Allied unit never does, and the rest pass once the winter flag is set.
bool valid_new_unit_in_russia(int owner, const unit& u) {
    if (owner != RUSSIA) return true;
    if (u.nation() == RUSSIA) return true;
    if (u.is_on_side(ALLIED)) return false;
    return russian_winter_has_begun();
}

// ---------------------------------------------------------------------------
// Unit tests.

bool unit::can_guard() const {
    // Off the map a unit stands at (0,0), which is no hex to fly from.
    if (type_ != PLANE || status_ != ON_MAP) return false;
    int power = nations.major_power(nation_);
    // Italian planes are judged as German and American ones as British. An Italian plane can
    // therefore guard from German, French or Benelux hexes, but not from an Italian one.
    if (power == ITALY) power = GERMANY;
    if (power == USA) power = BRITAIN;
    int owner = hex_owner();
    switch (power) {
    case RUSSIA: return owner == RUSSIA;
    case GERMANY: return owner == GERMANY || owner == FRANCE || owner == BENELUX;
    // Britain goes by geography and not by owner, unlike the two cases above.
    case BRITAIN: return hex_grid.is_in_british_isles(x_, y_);
    default: return false;
    }
}

// n is the nation that wants to move the plane, which may be another than the plane's own. The
// supply test uses the alliance of n.
bool unit::can_rebase(int n) const {
    return is_air() && is_on_map() && nations.can_cooperate(n, nation_) && has_full_aps() && !is_on_guard() &&
           weather() == general_data::weather_dry && !cut_off(x_, y_, nations.alliance(n));
}

bool unit::can_operational_move(int side) const {
    // The allowance belongs to the power commanding the unit's nation, so minors draw on the same
    // count as their major.
    if (!is_on_side(side) || general_data::operational_moves(commanding_power(*this)) < 1) return false;
    if (aps_ != ap_max_) return false;
    // Land units are stopped by the used flag; for air units the full AP test takes its place and
    // the flag is not looked at.
    if (is_air() ? !has_full_aps() : used_) return false;
    if (is_army_group() || is_prepared_paratroop() || !is_on_map()) return false;
    if (russia_at_war() && !russian_front_rule(*this)) return false;
    return !cut_off(x_, y_, alliance());
}

// One remaining AP is enough, where an operational move needs all of them, but supply must be at
// least 3 and morale at least 26.
bool unit::can_move_to_reserve() const {
    if (supply_ < 3 || morale_ < 26 || general_data::reserve_moves(commanding_power(*this)) < 1) return false;
    if (aps_ < 1 || used_ || is_prepared_paratroop() || !is_on_map()) return false;
    // These limits keep computer-played nations from stripping fronts they still need; a nation
    // not played by the computer skips the whole block.
    if (is_computer_nation(nation_)) {
        if ((nation_ == FINLAND || nation_ == RUMANIA) && !russia_at_war()) return false;
        if (nation_ == ITALY && !nations.is_at_war(ITALY)) return false;
        int owner = hex_owner();
        if (owner == BRITAIN || owner == NORWAY || owner == SWEDEN) return false;
        if (!north_africa_rule(*this)) return false;
        // A Rumanian unit on this one hex stays there even after Russia has entered the war.
        if (nation_ == RUMANIA && x_ == places::rumanian_front.x && y_ == places::rumanian_front.y) return false;
    }
    if (russia_at_war() && !russian_front_rule(*this)) return false;
    return !cut_off(x_, y_, alliance());
}

bool unit::is_insertable(int hex_alliance, int partition, int distance_to_base, bool log) const {
    // The lines are made only when the check is logged.
    auto trace = [&](const char* line_format, auto... values) {
        if (log) ai_log.write(gamefile::format(line_format, values...));
    };
    // The reach from the base: air units may appear up to 4 hexes away, the others only on the
    // base hex or next to it.
    const int max_range = is_air() ? 4 : 1;
    trace("Checking %s: is insertable. Max Range: %i.\n", name_.c_str(), max_range);
    // `ok` is a running result, and each trace prints it as it stands. A False in a later line can
    // therefore come from an earlier test.
    bool ok = is_new_or_reserve();

    ok = ok && !is_naval();
    trace("Checked naval. aok is %s.\n", truth(ok));

    ok = ok && same_side(alliance(), game_data.side());
    trace(ok ? "Checked alliance friend. aok is True.\n" : "Checked alliance. aok is False.\n");
    // Past this point the unit is NEW or in reserve, is no ship and belongs to the side to move,
    // so the else branch below deals only with reserves.
    if (!ok) return false;

    ok = hex_alliance == alliance();
    trace(ok ? "Checked hex ally. aok is True.\n" : "Checked hex alliance. aok is False.\n");
    if (status_ == NEW) {
        // A NEW unit needs a home-type partition in which the nation controlling its own nation
        // has at least one base.
        int type = partition_supply_state(partition);
        int behind = nations.controlling_nation(nation_);
        ok = ok && supply_data::is_home_type(type) && count_bases_in_partition(behind, partition) >= 1;
        trace("Checked NEW partition. aok is %s.\n", truth(ok));
    } else {
        // For a unit in reserve, `countdown_` holds the partition id stored by `move_to_reserve`.
        // A unit that left partition 3 can come back only in partition 3.
        ok = ok && countdown_ == partition;
        trace("Checked IN_RESERVE partition ID:%i. unit PID:%i aok is %s.\n", partition, countdown_, truth(ok));
    }
    // The check is given the unit's own nation as the hex owner, so it
    // passes every unit.
    ok = ok && valid_new_unit_in_russia(nation_, *this);
    // Arguments are evaluated before the lambda can look at `log`, so this test spares the name
    // lookup when nothing is logged.
    if (log)
        trace(ok ? "Checked valid_new_unit_in_russia. hex owner:%s aok is True.\n"
                 : "Checked valid_new_unit_in_russia.  hex owner:%s aok is False.\n",
              nations.name(nation_).c_str());
    ok = ok && distance_to_base <= max_range;
    trace(ok ? "Checked dist_to_base(%i) > max(%i). aok is True.\n"
             : "Checked dist_to_base(%i) > max:(%i). aok is False.\n",
          distance_to_base, max_range);
    return ok;
}

// ---------------------------------------------------------------------------
// Moves.

bool unit::move_to_reserve() {
    // Traced first, while x and y still name the hex the unit leaves. On failure nothing has
    // changed and no reserve move is used.
    int partition = traced_partition(x_, y_, alliance());
    if (partition == -1) return false;
    // The field now carries a partition id and no longer a number of turns, so code that counts it
    // down must look at the status first.
    countdown_ = partition;
    set_status(IN_RESERVE);
    refresh_strips();
    general_data::use_reserve_move(commanding_power(*this));
    hide_counter();
    set_position(0, 0);
    return true;
}

// Here `countdown_` is a plain count of 1 under IN_PRODUCTION, not a partition id as in the
// reserve. The unit loses its hex, as off the map it stands at (0,0).
void unit::send_around_cape() {
    set_status(IN_PRODUCTION);
    countdown_ = 1;
    hide_counter();
    set_position(0, 0);
    refresh_strips();
}

// Checks nothing about the hex, so the caller must have chosen a valid one. APs, supply and the
// used flag are set afresh, while morale changes only with its flag.
void unit::place_on_map(int x, int y, int aps, bool morale_flag, bool log_flag) {
    set_status(ON_MAP);
    set_ap(aps);
    supply_ = supply_net.fixed_supply(0);
    if (morale_flag) set_morale(placement_morale());
    used_ = false;
    place_at_hex(x, y);
    // Comes last of the changes, so the counter shows the new hex and values.
    refresh_counter();

    int distance = 99;
    const base* b = hex_grid.nearest_friendly_base(x, y, 2, distance);
    std::string text =
        b ? gamefile::format("Placed %s near %s.\n", name_.c_str(), base_name_of(b).c_str())
          : gamefile::format("Placed %s in %s.\n", name_.c_str(), nations.name(hex_grid.owner(x, y)).c_str());
    // The flag governs the AI log alone; the game log gets the line every time.
    if (log_flag) ai_log.write(text);
    game_log.log_line(text);
}

void u_list::deploy_nation_units(int nation) {
    // A waiting land or air unit comes onto its own hex, as the game stands
    // one there; where one already stands (a file may keep several waiting
    // on one hex, and Vichy's made buildable stand where their records say)
    // it is made NEW, to be placed as the nation's other new units are.
    for (unit& u : *this) {
        if (u.nation() != nation || u.status() != BUILDABLE || u.x() <= 0) continue;
        // Each unit put on the map counts for the next test. Of two waiting on (12,8), the first
        // in the list takes the hex and the second becomes NEW. Ships skip the test, since their x
        // and y are no hex.
        if (!u.is_naval() && has_unit_at(u.x(), u.y()))
            u.change_status(NEW);
        else
            u.set_status(ON_MAP);
    }
    // Runs after all hexes are settled and also covers units that stood on the map before. They
    // get full APs and fresh supply but keep their morale.
    for (unit& u : *this)
        if (u.nation() == nation && u.is_on_map() && !u.is_naval())
            u.place_on_map(u.x(), u.y(), u.ap_max(), false, false);
}

int u_list::collect_interceptors(int raided_nation, std::array<int, 6>& counts, std::string& names) const {
    // Only the names are emptied; the counts are added to, so the caller must zero them
    // beforehand.
    names.clear();
    const int side = nations.alliance(raided_nation);
    const bool auto_defend = options.auto_defend_england_air() != 0;
    int total = 0;
    for (const unit& u : *this) {
        const int n = u.nation();
        if (!u.is_on_side(side)) continue;
        // Russia's air defence is kept apart from that of its allies: only Russian planes defend
        // Russia, and none of them defend Britain.
        if (raided_nation == RUSSIA && n != RUSSIA) continue;
        if (raided_nation == BRITAIN && n == RUSSIA) continue;
        if (!u.can_guard()) continue;
        // With the automatic defence option, British and American planes count without being on
        // guard, provided they pass `can_guard`.
        if (!u.is_on_guard() && !(auto_defend && (n == BRITAIN || n == USA))) continue;
        ++total;
        // A plane of a nation beyond the array still counts in the total and the names.
        if (n >= 0 && n < int(counts.size())) ++counts[std::size_t(n)];
        names += u.name() + "  ";
    }
    return total;
}

// ---------------------------------------------------------------------------
// Hex tests.

bool u_list::is_free_friendly_hex(int x, int y, int alliance, bool empty_test) const {
    // The map bounds are tested first, so the later queries get a real hex.
    if (!hex_grid.is_on_map(x, y) || hex_grid.is_sea(x, y)) return false;
    if (hex_grid.zoc_state(x, y, alliance) != 2) return false;
    const int controller = hex_grid.controller_alliance(x, y);
    if (!same_side(controller, alliance)) return false;
    if (empty_test && has_unit_at(x, y)) return false;
    // Supply is traced for the controller's alliance code, which may differ from the caller's
    // while being on the same side.
    return !cut_off(x, y, controller);
}

// Judged for the side to move. Its own units block the hex, enemy units do not, and neutral coasts
// and those of its own friendly minors are no target... an Axis landing is refused on an
// ALLIED_FRIENDLY hex and an Allied one on an AXIS_FRIENDLY hex.
bool u_list::is_amphib_landing_hex(int x, int y) const {
    if (hex_grid.coast_type(x, y) != 2) return false;
    const int side = game_data.side();
    if (has_side_unit_at(x, y, side)) return false;
    const int controller = hex_grid.controller_alliance(x, y);
    if (controller == NEUTRAL) return false;
    if (side == AXIS && controller == ALLIED_FRIENDLY) return false;
    if (side == ALLIED && controller == AXIS_FRIENDLY) return false;
    return true;
}

// The controlling nation itself must be at war, so the coast of a friendly nation still at peace
// is refused. Supply and enemy zones are not looked at.
bool u_list::is_free_friendly_coast_hex(int x, int y, int alliance) const {
    if (has_unit_at(x, y) || hex_grid.coast_type(x, y) != 2) return false;
    const int controller = hex_grid.controller(x, y);
    return nations.is_at_war(controller) && nations.is_on_side(controller, alliance);
}

bool u_list::can_rebase_to(int x0, int y0, int x, int y, int alliance) const {
    // Stricter than the friendly test before it: the controller must have exactly this alliance
    // code, not merely be on the same side.
    return is_free_friendly_hex(x, y, alliance, true) && hex_grid.controller_alliance(x, y) == alliance &&
           walkpath_between(x0, y0, x, y, 1, 4);
}

bool u_list::can_operational_move_to(int x0, int y0, int x, int y, int alliance) const {
    if (hex_grid.is_sea(x, y) || !same_side(hex_grid.controller_alliance(x, y), alliance)) return false;
    if (has_unit_at(x, y) || !walkpath_between(x0, y0, x, y, 1, 10)) return false;
    if (hex_grid.zoc_state(x, y, alliance) != 2) return false;
    if (russia_at_war() && !russian_winter_has_begun() &&
        (hex_grid.owner(x0, y0) == RUSSIA || hex_grid.owner(x, y) == RUSSIA))
        return false;
    // Both ends must trace to the same partition. The -1 is refused by itself, since two hexes
    // without a base would otherwise compare equal.
    const int from = traced_partition(x0, y0, alliance);
    return from != -1 && from == traced_partition(x, y, alliance);
}

bool u_list::is_placement_hex(int x, int y, int x0, int y0, int nation, bool empty_test) const {
    if (hex_grid.is_sea(x, y)) return false;
    // Only the base hex itself and the hexes one step from it pass.
    if (hex_grid.walkpath_distance(x0, y0, x, y, 2, false) > 1) return false;
    if (empty_test && has_unit_at(x, y)) return false;
    const int owner = hex_grid.owner(x, y);
    // A nation at war may use ground whose owner is at war or conquered; a nation at peace is
    // confined to its own.
    if (nations.is_at_war(nation)) return nations.is_at_war(owner) || nations.alliance(owner) == CONQUERED;
    return owner == nation;
}

bool u_list::has_insertable_unit(int hex_alliance, int partition, int distance, int status) const {
    for (const unit& u : *this) {
        if (u.status() != status) continue;
        if (u.is_insertable(hex_alliance, partition, distance, false)) return true;
        // Each unit of the status that fails before the first fit is logged here in one line, as
        // `is_insertable` is called with its own log off.
        ai_log.write(gamefile::format("NEW/RES:%s is %s, but not a valid unit.\n", u.name().c_str(),
                                      unit_status_name(u.status()).c_str()));
    }
    return false;
}
