// A naval battle in one open sea zone between the side that searched (the
// attacker) and the other side. Each side's ships and coastal air units in
// the zone and its open neighbours are gathered into battle groups, the rows
// of the side's order panel; each group carries an order. The battle starts
// at a time of day drawn at random and lasts one to three rounds: in a round
// every unit of every active group of the attacker fires once, then those of
// the defender; between rounds a human side changes its orders in its panel
// and the computer decides for its sides whether to flee.
//
// The battle is plain state and rules. The battle window and the order panels
// (play/navycomb, play/ShipJoin) show it and pass the player's clicks on;
// the rules reach them only through links_of_naval_battle(), so a battle is
// fought the same way with or without a screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/hooks.h"

class unit;

// Orders of a battle group.
enum naval_order : int {
    NAVAL_BATTLE = 0,    // the ship group fights
    NAVAL_JOIN = 1,      // fights, and becomes BATTLE at the next orders phase
    NAVAL_FLEE = 2,      // the group tries to leave the battle
    NAVAL_NO_ORDER = 3,  // the group is not in the battle
    NAVAL_ATTACK = 4,    // the Air Group attacks
    NAVAL_REFUEL = 5,    // the Air Group refuels this round
    NAVAL_LAND = 6,      // the Air Group has left the battle
    NAVAL_UNUSED = 7,
    NAVAL_MAX_ORDER = 8,
};
std::string naval_order_name(int order);
// BATTLE, JOIN and ATTACK: the group fires and its ships may be hit.
bool is_active_order(int order);

enum naval_time_of_day : int { NAVAL_MORNING = 0, NAVAL_NOON = 1, NAVAL_AFTERNOON = 2, NAVAL_NO_ROUND = 3 };
std::string time_of_day_name(int time);
enum naval_battle_type : int { AIR_TO_SEA = 0, SEA_TO_SEA = 1 };
std::string battle_type_name(int type);

// One battle group: a row of an order panel.
struct naval_group_row {
    int order = NAVAL_NO_ORDER;
    bool button_enabled = false;
    std::string button_caption = naval_order_name(NAVAL_NO_ORDER);
    int ships = 0;       // listed units not sunk
    int transports = 0;  // of those, the TRANSPORTs
    int carriers = 0;    // of those, the CARRIERs
    bool air = false;    // an Air Group (coastal air units)
    int role = 5;        // fleet role (0 for an Air Group); 5 in an empty row
    int zone = 30;       // open sea zone; 30 in an empty row
};

// One side's order panel: its battle groups with their orders.
class naval_join_panel {
public:
    static constexpr int max_rows = 12;
    static constexpr int max_units = 12;

    // Empties the rows, builds the groups of the side in the zone and its
    // open neighbours and gives them their first orders.
    void setup(int zone, int role, int side);
    int zone() const { return zone_; }
    int role() const { return role_; }
    int side() const { return side_; }
    int rows_used() const { return rows_used_; }
    const naval_group_row& row(int i) const { return rows_[std::size_t(i)]; }
    // "Join %s %s %s" (side, zone, role).
    std::string title() const;

    // The units of the row in list order, at most 12: the side's ships of its
    // zone and role, or its coastal air units next to the zone; the battle
    // group of raiders lists only its marked raiders.
    std::vector<unit*> units_of(int row) const;
    // A unit of the row fires and can be hit: an unmarked raider does not.
    bool takes_part(const unit& u, int row) const;
    // A ship row of the panel's role in the battle zone.
    bool is_battle_group(int row) const;

    // Stores the order and shows its name on the row's button.
    void set_order(int order, int row);
    void set_button_enabled(int row, bool on) { rows_[std::size_t(row)].button_enabled = on; }
    // The player's click on the row's button.
    void next_order(int row);
    // The counts of every row anew.
    void refresh_rows();
    // Between rounds: rows that lost their ships are closed, JOIN becomes
    // BATTLE, an Air Group refuels every second round.
    void start_orders_phase();
    // A human side closed its panel: the raiders of its raider groups in
    // BATTLE get the battle mark, those of groups in FLEE lose it.
    void close_panel();

private:
    void build_rows();
    void set_initial_orders();
    void add_row(int zone, int role, bool air);
    void fill_row(int row);

    int zone_ = 30;
    int role_ = 5;
    int side_ = 2;
    int rows_used_ = 0;
    std::array<naval_group_row, max_rows> rows_{};
};

class naval_battle {
public:
    // --- set-up and the round ------------------------------------------------------
    void setup(int zone, int attacker_role, int defender_role, int side, int chance, int invasion, int die);
    // One round and, when the battle goes on, the orders phase after it (the
    // "Battle" button).
    void fight_round();
    // The battle has ended: "Exit" is shown.
    bool is_over() const { return end_visible_; }

    // --- what the battle window shows -----------------------------------------------
    int zone() const { return zone_; }
    int attacker_role() const { return attacker_role_; }
    int defender_role() const { return defender_role_; }
    int attacker_side() const { return attacker_side_; }
    int defender_side() const { return defender_side_; }
    bool is_interception() const { return invasion_ != 0; }
    int time_of_day() const { return time_; }
    int battle_type() const { return type_; }
    int attacker_count() const { return attacker_count_; }
    int defender_count() const { return defender_count_; }
    int attacker_air() const { return attacker_air_; }
    bool computer_fleeing() const { return computer_fleeing_; }
    const std::string& title() const { return title_; }
    void set_title(const std::string& t) { title_ = t; }
    const std::string& zone_text() const { return zone_text_; }
    const std::string& roles_text() const { return roles_text_; }
    const std::string& time_text() const { return time_text_; }
    const std::vector<std::string>& results() const { return results_; }
    bool battle_button_enabled() const { return battle_enabled_; }
    bool end_button_enabled() const { return end_enabled_; }
    naval_join_panel& attacker_panel() { return panels_[0]; }
    naval_join_panel& defender_panel() { return panels_[1]; }
    const naval_join_panel& attacker_panel() const { return panels_[0]; }
    const naval_join_panel& defender_panel() const { return panels_[1]; }
    naval_join_panel& panel_of(int side) { return panels_[side == attacker_side_ ? 0 : 1]; }
    const naval_join_panel& panel_of(int side) const { return panels_[side == attacker_side_ ? 0 : 1]; }
    // The units drawn for the side: each unit of each group with an active
    // order (raiders of the battle zone only when marked), at most 12.
    std::vector<unit*> drawn_units(int side) const;

    // --- counts over a side's panel -------------------------------------------------
    // Ships of the rows with an active order (Air Groups with the flag).
    int active_ship_count(int side, bool with_air) const;
    // Ships of the rows neither fleeing nor landed (NO_ORDER rows count).
    int remaining_ship_count(int side, bool with_air) const;
    // Carriers of the active rows plus one per active Air Group.
    int air_strength(int side) const;
    int transport_count(int side) const;

    // --- the steps of a round, in their order ---------------------------------------
    void fire_side(int side);
    void fire_group(int side, int role, int zone, bool air);
    // A PLANE always; a CARRIER only Air to Sea; other ships only Sea to Sea.
    bool can_attack(const unit& u) const;
    static int whole_strength(const unit& u);
    // A ship of the other side's active groups drawn at random; null when
    // there is none.
    unit* pick_target(int side);
    // The k-th ship (from 1) over the side's active ship rows.
    unit* find_target(int side, int k) const;
    void hit_ship(unit& ship, int zone);
    // The units aboard the transport: dissolved when it sank, else heavy losses.
    void cargo_losses(const unit& transport, bool sunk);
    void next_time();
    void show_time();
    void check_end();
    void orders_phase();
    void computer_flee_decision(int side);
    void resolve_flee_orders(naval_join_panel& panel, bool computer, int side);
    // The first ship of the side in the battle zone is damaged.
    bool first_ship_damaged(int side) const;

    // --- the results list --------------------------------------------------------------
    // With to_log, the line also goes to the game log.
    void add_result(const std::string& text, bool to_log);
    // Recounts both sides and has the window draw the fleets again.
    void redraw();

private:
    void choose_battle_type();
    void resolve_flee(naval_join_panel& panel, int row, int side);
    void set_counts(bool remaining);

    int zone_ = 30;
    int attacker_role_ = 5;
    int defender_role_ = 5;
    int attacker_side_ = 2;
    int defender_side_ = 2;
    int invasion_ = 0;
    int time_ = NAVAL_NO_ROUND;
    int type_ = SEA_TO_SEA;
    int attacker_count_ = 0;
    int defender_count_ = 0;
    int attacker_air_ = 0;
    bool computer_fleeing_ = false;
    std::array<naval_join_panel, 2> panels_{};  // attacker's, defender's
    std::string title_, zone_text_, roles_text_, time_text_;
    std::vector<std::string> results_;
    bool battle_enabled_ = true;
    bool end_enabled_ = false;
    bool end_visible_ = false;
};

// The units aboard the transport: those whose order field holds its id and
// that are at sea (SEA_TRANS or EVAC).
std::vector<unit*> units_aboard(const unit& transport);

// Every naval unit sunk in the round (damage 15 or more) leaves the game:
// GONE, a TRANSPORT ELIMINATED. Land units, whose supply shares the field,
// are never touched.
void remove_sunk_ships();
// Damage taken in the round (below 0) becomes damage (above 0).
void settle_battle_damage();
// A flee succeeds on a d100 of 50 or less; the roll is logged.
bool flee_roll_succeeds(int die);

// What the battle needs of its windows. The start-up installs the windows'
// own; an empty member does nothing, but for the battle window: without it
// the battle is fought as if every "Battle" click came at once and every
// human order panel were closed unchanged (`fight_without_window`).
struct naval_battle_links {
    // Shows the battle window modally until the battle is over and closed.
    // Empty: the battle is fought at once, without a window.
    hook<void(naval_battle& battle)> show_battle{"naval.show_battle"};
    // Shows a human side's order panel modally until the player closes it.
    hook<void(naval_battle& battle, int side)> show_orders{"naval.show_orders"};
    // The battle changed (a line, a hit, the time, the buttons): the window
    // shows it anew.
    hook<void(naval_battle& battle)> battle_changed{"naval.battle_changed"};
};
naval_battle_links& links_of_naval_battle();

// The battle without a window: each round fought at once until it is over.
void fight_without_window(naval_battle& battle);
