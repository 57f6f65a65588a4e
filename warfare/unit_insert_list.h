// The lists of the unit placement dialog: which units it offers for a hex,
// so that the player, who picks in the dialog, and the computer, which picks
// by rule without showing it, choose from the same units. Built here are the
// lists of units leaving the ships (an invasion, the landing of evacuated
// units) and of the transports a unit can board.
#pragma once

#include <string>
#include <vector>

#include "model/hooks.h"

class unit;

// What the list is set up for.
struct insert_request {
    // The status of the units listed: 7 EVAC, 6 SEA_TRANS; 0 (ON MAP) for
    // the transports of transport mode.
    int list_mode = 12;
    bool transport_mode = false;
    int sea_zone = 30;
    // Units that are to leave a ship (forced off in transport mode).
    bool unloading = false;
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
    // "%-s TRANSPORT AVAIL." / "%-s UNITS UNLOADING" with the side's name, or
    // "NO units" when nothing is listed.
    std::string title() const;
    // A listed unit may be taken; in transport mode only a transport with
    // room for the cargo.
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

private:
    void add(unit& u);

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
void set_unit_insert_links(unit_insert_links links);
const unit_insert_links& links_of_unit_insert();

// The player picks from the list in the dialog; none without a dialog.
unit* player_choice(unit_insert_list& list);
