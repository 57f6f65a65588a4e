/*
 * Fights a sea battle between two sides in up to three rounds, with or without a window. Each side
 * has a panel of rows, one for each group of ships or coastal aircraft in the battle zone and the
 * zones open to it; a row's order decides whether the group fires, can be hit and is counted. In a
 * round both sides fire, sunk ships are removed, the counts and the time move on, and new orders
 * are given, with the battle's end tested before and after the orders. Fresh damage is stored as a
 * negative number until the round is settled. Row counts are copies and must be refreshed after
 * losses or changed raider marks before anything relies on them.
 */
#include "warfare/naval_battle.h"

#include <array>
#include <cmath>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "warfare/naval_search.h"

namespace {

naval_battle_links the_hooks;

// Indexed by the order code, so the sequence must follow the order constants. The same texts serve
// as button captions.
constexpr std::array<const char*, NAVAL_MAX_ORDER + 1> order_names = {
    "BATTLE", "JOIN", "FLEE", "NO_ORDER", "ATTACK", "RE-FUEL", "LAND", "NO_ORDER", "MAX_ORDER"};
// Indexed by the time of day. Reaching NO_ROUND, after Afternoon, ends the battle.
constexpr std::array<const char*, 5> time_names = {"Morning", "Noon", "Afternoon", "NO_ROUND", "MAXROUND"};
constexpr std::array<const char*, 3> type_names = {"Air to Sea", "Sea to Sea", "Max Battle"};

constexpr int last_open_zone = BLACK_SEA;
// The role loop in build_rows includes this value, just as its zone loop includes last_open_zone.
constexpr int last_group_role = RAIDER;
constexpr int pause_ms = 1000;
constexpr int flee_chance = 50;
// A battle lasts three rounds at the most; the window-less loop stops after
// one more.
constexpr int round_cap = 4;

bool has_coastal_air(int side, int zone) {
    for (const unit& u : units)
        if (is_coastal_air_unit(u, side, zone)) return true;
    return false;
}

void battle_changed(naval_battle& b) { call_hook(the_hooks.battle_changed, b); }

}  // namespace

std::string naval_order_name(int order) {
    return order >= 0 && order <= NAVAL_MAX_ORDER ? order_names[std::size_t(order)] : "??";
}

// This test decides who fires, who can be hit, what is counted and what is drawn. RE-FUEL is not
// active, so an air group sits out the round after its attack.
bool is_active_order(int order) { return order == NAVAL_BATTLE || order == NAVAL_JOIN || order == NAVAL_ATTACK; }

std::string time_of_day_name(int time) {
    return time >= 0 && time < int(time_names.size()) ? time_names[std::size_t(time)] : "??";
}

std::string battle_type_name(int type) {
    return type >= 0 && type < int(type_names.size()) ? type_names[std::size_t(type)] : "??";
}

naval_battle_links& links_of_naval_battle() { return the_hooks; }

// ---------------------------------------------------------------------------
// The order panel of a side.

void naval_join_panel::setup(int zone, int role, int side) {
    // The rows must exist before the first orders are set, as set_initial_orders searches them.
    // Clearing them first keeps nothing from an earlier battle.
    zone_ = zone;
    role_ = role;
    side_ = side;
    rows_used_ = 0;
    rows_.fill(naval_group_row{});
    build_rows();
    set_initial_orders();
}

std::string naval_join_panel::title() const {
    return gamefile::format("Join %s %s %s", general_data::alliance_name(side_, true).c_str(),
                            sea_zone_name(zone_).c_str(), fleet_role_name(role_).c_str());
}

// Rows run by zone and, within a zone, by role, with the air row right after the first fleet. Once
// max_rows is reached, further groups are left out without notice.
void naval_join_panel::build_rows() {
    for (int z = BALTIC_SEA; z <= last_open_zone; ++z) {
        if (!is_same_or_open_adjacent_zone(z, zone_)) continue;
        for (int r = FIRST_FLEET; r <= last_group_role; ++r) {
            if (rows_used_ < max_rows && find_ship(z, side_, r)) add_row(z, r, false);
            // An air row carries the role FIRST_FLEET too, so role and zone alone do not identify
            // a row; the air flag has to be compared as well.
            if (r == FIRST_FLEET && rows_used_ < max_rows && has_coastal_air(side_, z)) add_row(z, FIRST_FLEET, true);
        }
    }
}

void naval_join_panel::add_row(int zone, int role, bool air) {
    naval_group_row& r = rows_[std::size_t(rows_used_)];
    r.zone = zone;
    r.role = role;
    r.air = air;
    r.button_enabled = true;
    // Raised before the row is filled, because units_of returns nothing for a row at or beyond
    // rows_used_. The caller has to make sure that a row is free.
    ++rows_used_;
    fill_row(rows_used_ - 1);
}

void naval_join_panel::set_initial_orders() {
    // The other roles bring in one ship group and, at most, one air group. As air rows have the
    // role FIRST_FLEET, coastal aircraft start with ATTACK there just when the first fleet fights.
    // Groups not chosen keep the order of an empty row.
    if (role_ == ANY_ROLE) {
        // An interception: every group of the battle zone is in it.
        for (int i = 0; i < rows_used_; ++i)
            if (rows_[std::size_t(i)].zone == zone_)
                set_order(rows_[std::size_t(i)].air ? NAVAL_ATTACK : NAVAL_BATTLE, i);
        return;
    }
    for (int i = 0; i < rows_used_; ++i)
        if (is_battle_group(i)) {
            set_order(NAVAL_BATTLE, i);
            break;
        }
    for (int i = 0; i < rows_used_; ++i) {
        const naval_group_row& r = rows_[std::size_t(i)];
        if (r.air && r.role == role_ && r.zone == zone_) {
            set_order(NAVAL_ATTACK, i);
            break;
        }
    }
}

bool naval_join_panel::is_battle_group(int row) const {
    const naval_group_row& r = rows_[std::size_t(row)];
    return !r.air && r.role == role_ && r.zone == zone_;
}

// Raiders that are the battle group are reduced to the ships carrying a battle mark. Sunk ships
// are not filtered out here, so the list can be longer than the row's ship count. It stops at
// max_units, and a row out of range gives an empty list.
std::vector<unit*> naval_join_panel::units_of(int row) const {
    std::vector<unit*> out;
    if (row < 0 || row >= rows_used_) return out;
    const naval_group_row& r = rows_[std::size_t(row)];
    const bool marked_only = !r.air && r.role == RAIDER && is_battle_group(row);
    for (unit& u : units) {
        const bool in_group = r.air ? is_coastal_air_unit(u, side_, r.zone) : ship_matches(u, side_, r.zone, r.role);
        if (!in_group || (marked_only && !has_battle_mark(u))) continue;
        out.push_back(&u);
        if (int(out.size()) == max_units) break;
    }
    return out;
}

// Raider ships need a battle mark to fire or be hit; ships of other roles and aircraft do not.
// This also covers raiders from neighbouring zones, which units_of lists without looking at the
// mark.
bool naval_join_panel::takes_part(const unit& u, int row) const {
    const naval_group_row& r = rows_[std::size_t(row)];
    return r.air || r.role != RAIDER || has_battle_mark(u);
}

// Transports and carriers are counted among the ships as well: five units, one of them sunk and
// two of the others transports, give 4 ships and 2 transports. In an air row the ships are
// aircraft units.
void naval_join_panel::fill_row(int row) {
    naval_group_row& r = rows_[std::size_t(row)];
    r.ships = r.transports = r.carriers = 0;
    for (const unit* u : units_of(row)) {
        if (u->is_sunk()) continue;
        ++r.ships;
        if (u->type() == TRANSPORT) ++r.transports;
        if (u->type() == CARRIER) ++r.carriers;
    }
}

void naval_join_panel::refresh_rows() {
    for (int i = 0; i < rows_used_; ++i) fill_row(i);
}

// Order and caption change together here. The button's enabled state is left to the caller, and
// resolve_flee_orders depends on it.
void naval_join_panel::set_order(int order, int row) {
    naval_group_row& r = rows_[std::size_t(row)];
    r.order = order;
    r.button_caption = naval_order_name(order);
}

// Steps to the next order the player may choose. A ship group goes from BATTLE past JOIN to FLEE
// and then back to BATTLE; an air group goes from ATTACK past RE-FUEL to LAND and back to ATTACK.
// A ship group without an order wraps round to BATTLE.
void naval_join_panel::next_order(int row) {
    if (row < 0 || row >= rows_used_) return;
    naval_group_row& r = rows_[std::size_t(row)];
    if (!r.button_enabled) return;
    if (r.order == NAVAL_REFUEL) {
        r.button_enabled = false;
        return;
    }
    // Ship groups step through BATTLE, JOIN, FLEE; Air Groups through ATTACK,
    // RE-FUEL, LAND; a player never chooses JOIN or RE-FUEL, and a group not
    // in the battle is brought in, not sent to flee.
    const int from = r.order;
    // Compares with the order the click started from, not with the one passed on the way.
    auto forbidden = [from](int to) {
        return (from == NAVAL_NO_ORDER && to == NAVAL_FLEE) || (from == NAVAL_BATTLE && to == NAVAL_JOIN) ||
               (from == NAVAL_ATTACK && to == NAVAL_REFUEL);
    };
    int to = from;
    for (int step = 0; step < NAVAL_MAX_ORDER; ++step) {
        ++to;
        if (!r.air && to > NAVAL_FLEE) to = NAVAL_BATTLE;
        if (r.air && to > NAVAL_LAND) to = NAVAL_ATTACK;
        if (!forbidden(to)) break;
    }
    set_order(to, row);
}

// Carries the orders of the last round into the next. An air group that attacked must refuel and
// cannot be changed; a round later it attacks again. Groups that joined now fight. The ship counts
// must have been refreshed after the firing, as a row without ships loses its button here.
void naval_join_panel::start_orders_phase() {
    for (int i = 0; i < rows_used_; ++i) {
        naval_group_row& r = rows_[std::size_t(i)];
        if (r.ships < 1) {
            r.button_enabled = false;
            if (r.order != NAVAL_NO_ORDER) r.button_caption = "Sunk!";
        }
        switch (r.order) {
        case NAVAL_JOIN: set_order(NAVAL_BATTLE, i); break;
        // A disabled button marks a group that fled in an earlier round. Flee orders given later
        // in this phase leave it enabled, and that is how resolve_flee_orders tells them apart.
        case NAVAL_FLEE: r.button_enabled = false; break;
        case NAVAL_ATTACK:
            set_order(NAVAL_REFUEL, i);
            r.button_enabled = false;
            break;
        case NAVAL_REFUEL:
            set_order(NAVAL_ATTACK, i);
            r.button_enabled = true;
            break;
        case NAVAL_LAND: r.button_enabled = false; break;
        default: break;
        }
    }
}

// Turns the raiders' orders into battle marks, which units_of and takes_part read. Marks are set
// first and cleared in a second pass, so a fleeing group ends without them.
void naval_join_panel::close_panel() {
    for (const naval_group_row& r : rows_)
        if (!r.air && r.role == RAIDER && r.order == NAVAL_BATTLE) mark_raider_group(side_, r.zone, true);
    for (const naval_group_row& r : rows_)
        if (!r.air && r.role == RAIDER && r.order == NAVAL_FLEE) mark_raider_group(side_, r.zone, false);
}

// ---------------------------------------------------------------------------
// The battle.

void naval_battle::setup(int zone, int attacker_role, int defender_role, int side, int chance, int invasion, int die) {
    // The sequence matters: the panels need the zone and sides, the counts and the air strength
    // need the panels' orders, and the battle type needs the air strength. The first line of the
    // results is written last, once the time is known.
    zone_ = zone;
    attacker_role_ = attacker_role;
    defender_role_ = defender_role;
    attacker_side_ = side;
    defender_side_ = enemy_side(side);
    invasion_ = invasion;
    panels_[0].setup(zone, attacker_role, attacker_side_);
    panels_[1].setup(zone, defender_role, defender_side_);
    set_counts(false);
    // The starting time fixes the longest possible length: a battle that begins at Noon has two
    // rounds, one that begins in the Afternoon has one.
    time_ = general_data::random(2);
    zone_text_ =
        gamefile::format(invasion ? "%s: %s invading. (Intercept chance:%i die:%i)."
                                  : "%s: %s is searching. (Intercept chance:%i die:%i).",
                         sea_zone_name(zone).c_str(), general_data::alliance_name(side, true).c_str(), chance, die);
    roles_text_ =
        gamefile::format("%s vs %s", fleet_role_name(attacker_role).c_str(), fleet_role_name(defender_role).c_str());
    attacker_air_ = air_strength(attacker_side_);
    choose_battle_type();
    battle_enabled_ = true;
    end_enabled_ = false;
    end_visible_ = false;
    show_time();
}

// An attacker with one air group or carrier gets an air battle with 80%, with two or more 90%.
// Without any, or with ANY_ROLE, it stays a sea battle and no die is rolled. The type then decides
// in can_attack whether carriers or the other ships may fire.
void naval_battle::choose_battle_type() {
    type_ = SEA_TO_SEA;
    const int p = attacker_air_ > 1 ? 90 : 80;
    if (attacker_air_ > 0 && attacker_role_ != ANY_ROLE && general_data::chance(p)) type_ = AIR_TO_SEA;
}

// The remaining count also includes groups that could still come in, such as those without an
// order or refuelling; the active count takes just those fighting now. After the firing the first
// one is used, after the orders the second.
void naval_battle::set_counts(bool remaining) {
    attacker_count_ = remaining ? remaining_ship_count(attacker_side_, true) : active_ship_count(attacker_side_, true);
    defender_count_ = remaining ? remaining_ship_count(defender_side_, true) : active_ship_count(defender_side_, true);
}

void naval_battle::fight_round() {
    // The round switches the button off at once, because the messages handled during the firing
    // could otherwise start a second round inside this one.
    if (!battle_enabled_ || is_over()) return;
    battle_enabled_ = false;
    battle_changed(*this);
    // Both sides fire before any ship is removed, so the attackers' hits do not take ships out of
    // the rows before the defenders' turn.
    fire_side(attacker_side_);
    fire_side(defender_side_);
    // Sunk ships go first, while the round's fresh damage is still negative and cannot be mistaken
    // for the sunk value.
    remove_sunk_ships();
    settle_battle_damage();
    panels_[0].refresh_rows();
    panels_[1].refresh_rows();
    // Counts and time must both be up to date before check_end, which reads them.
    set_counts(true);
    next_time();
    check_end();
    if (!is_over()) {
        // check_end has just enabled the button; it goes off again so that no round starts while
        // orders are being given.
        battle_enabled_ = false;
        orders_phase();
        // Groups may have fled or joined, so the end is tested a second time, now on the active
        // groups.
        set_counts(false);
        check_end();
        if (!is_over()) battle_enabled_ = true;
    }
    battle_changed(*this);
}

void naval_battle::fire_side(int side) {
    const naval_join_panel& panel = panel_of(side);
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (is_active_order(r.order)) fire_group(side, r.role, r.zone, r.air);
    }
}

// A shot hits when the die is at or below the whole strength: strength 3.7 counts as 3, so a 3
// hits and a 4 misses. Units that may not fire in this type of battle, or have less than one whole
// point, report this and roll nothing.
void naval_battle::fire_group(int side, int role, int zone, bool air) {
    const naval_join_panel& panel = panel_of(side);
    int row = -1;
    for (int i = 0; i < panel.rows_used() && row < 0; ++i)
        if (panel.row(i).role == role && panel.row(i).zone == zone && panel.row(i).air == air) row = i;
    // No row has this role, zone and kind: nobody fires.
    if (row < 0) return;
    const int other = side == attacker_side_ ? defender_side_ : attacker_side_;
    for (unit* shooter : panel.units_of(row)) {
        if (!panel.takes_part(*shooter, row)) continue;
        const unit& u = *shooter;
        if (!can_attack(u)) {
            add_result(gamefile::format("%s can *not* attack.", u.name().c_str()), false);
            continue;
        }
        const int s = whole_strength(u);
        if (s < 1) {
            add_result(gamefile::format("%s has Zero strength.", u.name().c_str()), false);
            continue;
        }
        const int die = general_data::random(5) + 1;
        // Chosen before the die is judged, so that a miss can name its target too; the random draw
        // is used up either way.
        unit* target = pick_target(other);
        if (die > s) {
            add_result(target ? gamefile::format("%s misses(%i) the %s", u.name().c_str(), die, target->name().c_str())
                              : std::string("Missed - No targets left."),
                       false);
            continue;
        }
        if (!target) {
            add_result("Hit! No targets left.", false);
        } else {
            add_result(gamefile::format("%s scores a hit(%i) on the %s", u.name().c_str(), die, target->name().c_str()),
                       true);
            hit_ship(*target, zone_);
            redraw();
        }
        // Misses have already gone on to the next unit, so just hits cause the pause.
        process_messages();
        sleep_ms(pause_ms);
    }
}

// Planes fire in both types. Carriers fire just in an air battle, and the remaining ships just in
// a sea battle.
bool naval_battle::can_attack(const unit& u) const {
    if (u.type() == PLANE) return true;
    if (u.type() == CARRIER) return type_ == AIR_TO_SEA;
    return type_ == SEA_TO_SEA;
}

int naval_battle::whole_strength(const unit& u) { return int(std::floor(u.strength())); }

// Air groups are left out, so aircraft cannot be hit. The ships of the active groups are numbered
// from 1 through all rows, and the number drawn is looked up by find_target, which must skip the
// same rows as the count does.
unit* naval_battle::pick_target(int side) {
    const int n = active_ship_count(side, false);
    if (n <= 0) return nullptr;
    const int k = general_data::random(n - 1) + 1;
    return find_target(side, k);
}

unit* naval_battle::find_target(int side, int k) const {
    const naval_join_panel& panel = panel_of(side);
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (r.air || !is_active_order(r.order)) continue;
        // With rows of 3 and 2 ships, number 4 passes the first row, becomes 1 and finds the first
        // ship of the second.
        if (k > r.ships) {
            k -= r.ships;
            continue;
        }
        // The group's units as they stood when the round began: a ship sunk
        // earlier in this round still holds its place.
        int seen = 0;
        for (unit* u : panel.units_of(i))
            if (panel.takes_part(*u, i) && ++seen == k) return u;
        // The row holds fewer ships taking part than its count says: no target, and the shot is
        // reported as having none.
        return nullptr;
    }
    return nullptr;
}

// The first hit damages a ship and the second sinks it, even within one round, because any damage
// other than 0 counts, negative or positive. A ship that is already sunk just absorbs the hit. For
// a transport the units aboard share the fate: losses with the first hit, dissolution with the
// second.
void naval_battle::hit_ship(unit& ship, int zone) {
    if (ship.damage() >= SHIP_SUNK_DAMAGE) {
        add_result(gamefile::format("%s already sunk.", ship.name().c_str()), false);
        return;
    }
    if (ship.damage() != 0) {
        ship.set_damage(SHIP_SUNK_DAMAGE);
        add_result(gamefile::format("%s is sunk.", ship.name().c_str()), true);
        game_log.log_line(
            gamefile::format("%s is sunk in the %s.\n", ship.name().c_str(), sea_zone_name(zone).c_str()));
        if (ship.type() == TRANSPORT) cargo_losses(ship, true);
        return;
    }
    // Stored as a negative number to mark it as taken in this round; settle_battle_damage turns it
    // positive afterwards.
    ship.set_damage(-(general_data::random(6) + 1));
    add_result(gamefile::format("%s is damaged.", ship.name().c_str()), true);
    ship.add_strength(-1);
    if (ship.type() == TRANSPORT) cargo_losses(ship, false);
}

std::vector<unit*> units_aboard(const unit& transport) {
    std::vector<unit*> out;
    // The order field holds a carried unit's transport; it holds other things
    // for units on the map and for ships, which are not aboard.
    for (unit& u : units)
        if (u.order() == transport.id() && (u.status() == SEA_TRANS || u.status() == EVAC)) out.push_back(&u);
    // A list of its own, so the caller can change the status of the units while going through it.
    return out;
}

void naval_battle::cargo_losses(const unit& transport, bool sunk) {
    for (unit* carried : units_aboard(transport)) {
        unit& u = *carried;
        if (sunk) {
            add_result(gamefile::format("%s is dissolved.", u.name().c_str()), true);
            u.change_status(DISSOLVED);
        } else {
            add_result(gamefile::format("%s takes losses.", u.name().c_str()), true);
            u.take_heavy_losses();
        }
    }
}

void naval_battle::show_time() {
    time_text_ = gamefile::format("It is %s.", time_of_day_name(time_).c_str());
    add_result(gamefile::format("------- It is %s. --------", time_of_day_name(time_).c_str()), false);
}

// Moves the clock on and announces it. Past the Afternoon it just writes the closing line; the
// buttons are switched by check_end, which has to follow.
void naval_battle::next_time() {
    ++time_;
    if (time_ < NAVAL_NO_ROUND) {
        show_time();
        return;
    }
    time_text_ = "The battle is over.";
    add_result("------- The battle is over. -------", false);
}

// Works on the stored counts, so set_counts must have run. The battle ends when the time is up or
// one side has nothing left. It runs up to twice in a round, each time with the counts of that
// moment.
void naval_battle::check_end() {
    const bool goes_on = time_ < NAVAL_NO_ROUND && attacker_count_ > 0 && defender_count_ > 0;
    if (attacker_count_ < 1) add_result("All attackers lost or fled!", false);
    if (defender_count_ < 1) add_result("All defenders lost or fled!", false);
    if (goes_on) {
        battle_enabled_ = true;
        end_enabled_ = false;
    } else {
        end_enabled_ = true;
        battle_enabled_ = false;
        end_visible_ = true;
    }
    battle_changed(*this);
}

// Old orders are carried over for both sides first, then the computer decides, and the player
// gives orders after that. A player's flee can therefore take into account that the computer is
// fleeing as well, whichever side is the attacker.
void naval_battle::orders_phase() {
    sleep_ms(pause_ms);
    panels_[0].start_orders_phase();
    panels_[1].start_orders_phase();
    computer_flee_decision(attacker_side_);
    computer_flee_decision(defender_side_);
    for (int side : {attacker_side_, defender_side_}) {
        naval_join_panel& panel = panel_of(side);
        const bool computer = is_computer_nation(alliance_leader(side));
        if (!computer) {
            // The rows are brought up to date before they are shown, so that the player chooses on
            // current counts.
            panel.refresh_rows();
            call_hook(the_hooks.show_orders, *this, side);
            panel.close_panel();
            // Closing marked the raiders its groups bring in, or took the
            // marks of those fleeing: the counts follow the marks.
            panel.refresh_rows();
        }
        resolve_flee_orders(panel, computer, side);
    }
    redraw();
}

// Looks just at the first matching ship in list order. computer_flee_decision uses it when the
// side is down to a count of one.
bool naval_battle::first_ship_damaged(int side) const {
    for (const unit& u : units)
        if (ship_matches(u, side, zone_, ANY_ROLE)) return u.damage() != 0;
    return false;
}

void naval_battle::computer_flee_decision(int side) {
    if (!is_computer_nation(alliance_leader(side))) return;
    const int own = side == attacker_side_ ? attacker_count_ : defender_count_;
    const int enemy = side == attacker_side_ ? defender_count_ : attacker_count_;
    // Four reasons to flee: a last damaged ship, an enemy at least twice as numerous (2 against 4
    // flees, 3 against 5 does not), an air battle without aircraft or carriers, or nothing left
    // but transports.
    const bool flee = (own == 1 && first_ship_damaged(side)) || 2 * own <= enemy ||
                      (type_ == AIR_TO_SEA && air_strength(side) <= 0) || transport_count(side) == own;
    if (!flee) return;
    // Set with the decision, before any die is rolled, and read when the player's flee orders are
    // resolved.
    computer_fleeing_ = true;
    naval_join_panel& panel = panel_of(side);
    // Just active groups turn away; a refuelling air group keeps its order.
    for (int i = 0; i < panel.rows_used(); ++i)
        if (is_active_order(panel.row(i).order)) panel.set_order(NAVAL_FLEE, i);
}

void naval_battle::resolve_flee_orders(naval_join_panel& panel, bool computer, int side) {
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        // An enabled button: the flee was ordered in this phase.
        if (r.order != NAVAL_FLEE || !r.button_enabled) continue;
        // When both sides want to leave, the player's group gets away without a roll and its order
        // stays FLEE.
        if (!computer && computer_fleeing_) {
            add_result("AI fleeing is TRUE", false);
            add_result(gamefile::format("Both Sides Flee for %s.", sea_zone_name(r.zone).c_str()), true);
            continue;
        }
        resolve_flee(panel, i, side);
    }
}

// A success keeps the order FLEE and disables the button, so that the group is not rolled for
// again. A failure puts it back to BATTLE, and it fights in the next round.
void naval_battle::resolve_flee(naval_join_panel& panel, int row, int side) {
    const int zone = panel.row(row).zone;
    if (flee_roll_succeeds(general_data::roll_d100())) {
        add_result(gamefile::format("Flee success for %s in %s.", general_data::alliance_name(side, true).c_str(),
                                    sea_zone_name(zone).c_str()),
                   true);
        panel.set_button_enabled(row, false);
        return;
    }
    panel.set_order(NAVAL_BATTLE, row);
    add_result(gamefile::format("Flee failed for %s in %s.", general_data::alliance_name(side, true).c_str(),
                                sea_zone_name(zone).c_str()),
               true);
}

// ---------------------------------------------------------------------------
// Counts.

int naval_battle::active_ship_count(int side, bool with_air) const {
    // With aircraft it measures what a side has in the fight; without them it gives the number of
    // ships that can be hit, which pick_target draws from.
    const naval_join_panel& panel = panel_of(side);
    int n = 0;
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (is_active_order(r.order) && (with_air || !r.air)) n += r.ships;
    }
    return n;
}

// Leaves out just the groups that flee or land, so a group without an order still keeps its side
// in the battle.
int naval_battle::remaining_ship_count(int side, bool with_air) const {
    const naval_join_panel& panel = panel_of(side);
    int n = 0;
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (r.order != NAVAL_FLEE && r.order != NAVAL_LAND && (with_air || !r.air)) n += r.ships;
    }
    return n;
}

// An air row counts as 1 however many aircraft it has, while a ship row counts its carriers: an
// air group of three and a fleet with two carriers give 3.
int naval_battle::air_strength(int side) const {
    const naval_join_panel& panel = panel_of(side);
    int n = 0;
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (is_active_order(r.order)) n += r.air ? 1 : r.carriers;
    }
    return n;
}

// Compared with the side's whole count, this tells whether transports are all that is left.
int naval_battle::transport_count(int side) const {
    const naval_join_panel& panel = panel_of(side);
    int n = 0;
    for (int i = 0; i < panel.rows_used(); ++i)
        if (is_active_order(panel.row(i).order)) n += panel.row(i).transports;
    return n;
}

// Raiders in the battle zone need their mark to be drawn. The limit of max_units holds for the
// side as a whole, on top of the limit within a row.
std::vector<unit*> naval_battle::drawn_units(int side) const {
    std::vector<unit*> out;
    const naval_join_panel& panel = panel_of(side);
    for (int i = 0; i < panel.rows_used(); ++i) {
        const naval_group_row& r = panel.row(i);
        if (!is_active_order(r.order)) continue;
        for (unit* u : panel.units_of(i)) {
            if (!r.air && r.role == RAIDER && r.zone == zone_ && !has_battle_mark(*u)) continue;
            if (int(out.size()) == naval_join_panel::max_units) return out;
            out.push_back(u);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The results list and the window.

void naval_battle::add_result(const std::string& text, bool to_log) {
    // The list gets all texts, the game log just those with to_log set. The window is told after
    // each line, so the list grows visibly during a round.
    results_.push_back(text);
    if (to_log) game_log.log_line(text + " \n");
    battle_changed(*this);
}

void naval_battle::redraw() {
    set_counts(false);
    battle_changed(*this);
}

// ---------------------------------------------------------------------------
// After each round.

void remove_sunk_ships() {
    // Goes through the ships of the whole game, not just those of this battle. A sunk transport
    // becomes ELIMINATED, other ships GONE.
    for (unit& u : units)
        if (u.is_naval() && u.damage() >= SHIP_SUNK_DAMAGE) u.change_status(u.type() == TRANSPORT ? ELIMINATED : GONE);
}

void settle_battle_damage() {
    // Damage of -3 becomes 3. A second call changes nothing, as no negative damage is left.
    for (unit& u : units)
        if (u.is_naval() && u.damage() < 0) u.set_damage(-u.damage());
}

// A die of 50 succeeds and 51 fails. The roll is written to the game log whatever its outcome.
bool flee_roll_succeeds(int die) {
    game_log.log_line(gamefile::format("Flee chance:%i  Die:%i \n", flee_chance, die));
    return die <= flee_chance;
}

// ---------------------------------------------------------------------------
// Without a window.

void fight_without_window(naval_battle& battle) {
    // Needs a battle that has been set up. The limit also ends the loop when fight_round returns
    // without doing anything because its button is disabled, which would otherwise repeat without
    // end.
    for (int round = 0; !battle.is_over(); ++round) {
        if (round == round_cap) {
            game_log.log_line(gamefile::format("Naval battle stopped after %i rounds.\n", round));
            return;
        }
        battle.fight_round();
    }
}
