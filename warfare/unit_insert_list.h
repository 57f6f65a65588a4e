// The lists of the unit placement dialog: which units it offers for a hex,
// so that the player, who picks in the dialog, and the computer, which picks
// by rule without showing it, choose from the same units. Built here are the
// lists of new and reserve units to place, of units leaving the ships (an
// invasion, the landing of evacuated units) and of the transports a unit can
// board.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/hooks.h"

class unit;

// What the list is set up for.
struct insert_request {
    // The status of the units listed: 10 NEW (new and reserve units), 7 EVAC,
    // 6 SEA_TRANS; 0 (ON MAP) for the transports of transport mode.
    int list_mode = 12;
    bool transport_mode = false;
    int sea_zone = 30;
    // The supply partition of the nearest friendly base (new units).
    int partition = 0;
    // Units that are to leave a ship (forced off in transport mode).
    bool unloading = false;
    bool air_allowed = false;
    bool ships_allowed = false;
    // From the target hex to the nearest friendly base (new units).
    int distance_to_base = 0;
    // The alliance code whose units are listed.
    int side = 2;
    // The computer's pick: an unloading list then leaves out the harbours.
    bool computer_only = false;
    // The nation controlling the target hex, 30 none.
    int nation = 30;
    bool target_is_city = false;
};

class unit_insert_list {
public:
    static constexpr int max_units = 100;

    // Stores the request and builds the list; the chosen unit is none.
    void setup(const insert_request& request);
    // The space the unit to be carried takes (transport mode).
    void set_cargo(int size) { cargo_ = size; }
    int cargo() const { return cargo_; }
    const insert_request& request() const { return request_; }

    const std::vector<unit*>& listed() const { return listed_; }
    bool is_empty() const { return listed_.empty(); }
    bool is_listed(const unit* u) const;
    // "%-s TRANSPORT AVAIL." / "%-s UNITS UNLOADING" / "%-s UNITS AVAILABLE"
    // with the side's name, or "NO units" when nothing is listed.
    std::string title() const;
    // The unit's line of the list: name, then PLACING for a unit bought this
    // turn, its cargo and capacity for a transport, else its cost; its nation.
    std::string line(const unit& u) const;
    // A listed unit may be taken: no ship unless ships are allowed; in
    // transport mode only a transport with room for the cargo.
    bool can_take(const unit* u) const;

    unit* chosen_unit() const { return chosen_; }
    // The player's choice; a unit that cannot be taken chooses none.
    void choose(unit* u) { chosen_ = can_take(u) ? u : nullptr; }
    // The computer's picks, each clearing the choice first.
    // The first listed transport with room for the cargo.
    void pick_first_with_room();
    // On a hex of the side's own alliance the unit with the highest full
    // strength, on any other the one with the lowest below 999 tenths; the
    // earlier of equals.
    void pick_by_full_strength();
    // The last listed unit of the type (NOUNIT: any type); with computer only
    // among units whose major power is computer-played.
    void pick_by_type(int type);
    // As pick_by_type among the power's units; with computer only nothing
    // when the power is not computer-played.
    void pick_by_type_for_power(int type, int power);
    // With `enabled`: among the units of computer-played nations whose combat
    // value rounded is at most `max`, the first, replaced by the first CORPS
    // met later when the first is no CORPS. Without: the first listed unit.
    void pick_by_strength(bool enabled, int max);
    // As pick_by_strength among the units of the power, which must be
    // computer-played.
    void pick_by_strength_for_power(bool enabled, int max, int power);
    // The last listed unit when it is an air unit.
    void pick_last_plane();

private:
    void pick_by_strength_among(bool enabled, int max, const std::function<bool(const unit&)>& counts);
    void add(unit& u);
    void add_new_units();

    insert_request request_;
    int cargo_ = 0;
    std::vector<unit*> listed_;
    unit* chosen_ = nullptr;
};

// The dialog built on top of the rules.
struct unit_insert_links {
    // The unit placement dialog shows the list to the player (modally, at
    // Left 140, Top 50); the unit the player took, null when the dialog was
    // closed without one.
    hook<unit*(unit_insert_list& list)> choose_unit{"insert.choose_unit"};
};
unit_insert_links& links_of_unit_insert();

// The player picks from the list in the dialog; none without a dialog.
unit* player_choice(unit_insert_list& list);
