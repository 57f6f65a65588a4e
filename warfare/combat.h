// The combat: the six combat tables with their game-file sections, the odds
// and the result codes, the attack and defence values of a land combat with
// every modifier, and the rules that gather an attack group and fight it.
// The tables are one object for the whole run, `current_combat`; the units
// of a combat are a value (`attack_group`) its steps take, and its outcome a
// report (`combat_report`) they write and the results window shows.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/hooks.h"
#include "warfare/attack_group.h"
#include "warfare/combat_report.h"

class unit;

// Result codes of a combat.
enum combat_result_code : int {
    RESULT_ATTACKER_2 = 0,     // "Atk -2"
    RESULT_ATTACKER_1 = 1,     // "Atk -1"
    RESULT_BOTH_1 = 2,         // "Atk -1/Def -1"
    RESULT_ATTACKER_GONE = 3,  // "Atk Dissolved"
    RESULT_NO_CHANGE = 4,      // "No Change"; an air strike's "Def. Morale Loss"
    RESULT_DEFENDER_1 = 5,     // "Def -1"
    RESULT_RETREAT = 6,        // "Retreat"
    RESULT_DISSOLVED = 7,      // "Dissolved"
    RESULT_CHECK_FAILED = 8,   // "Chk Failed"
    RESULT_ELIMINATED = 9,     // "Eliminated"
    RESULT_NOT_FOUGHT = 10,    // no attacker could take part
};

// The name of a result code in the results window; "Not Found" for a code
// without one.
std::string combat_result_name(int code, bool strike);

// The odds of a land combat: its column 0..7 with the sums and the ratio it
// was read from.
struct combat_odds {
    int column = 0;
    float attack = 0, defence = 0, ratio = 0;
};

class combat {
public:
    static constexpr int slots = attack_group::most;
    static constexpr int odds_columns = 8;
    static constexpr int assault_rolls = 10;  // d10
    static constexpr int strike_rolls = 6;    // d6
    static constexpr int strike_values = 5;
    static constexpr int armour_classes = 3;

    // The tables hold their start values.
    combat() { reset_tables(); }

    // --- the tables and their sections ----------------------------------------
    // Every table as before any game file is read: zero, but for the Panzer
    // battle chances 11 12 13 / 22 23 24 / 33 34 35 and the anti-tank
    // barrier chances 1 22 33.
    void reset_tables();
    // The six sections in their order, each searched from the top. Every
    // game starts from the start values: a section the file lacks is
    // reported ("%s not found!") and its table keeps them, not the values of
    // the game played before.
    void read_tables(const std::string& file_name);
    void write_tables(std::ostream& out) const;
    // The check before a load: every value of the six tables within what the
    // game holds. A missing section and a row short of values are noted with
    // the start values the table keeps.
    static void check_file(const std::string& file_name, file_findings& findings);
    // The keywords of its sections, in the order of the file.
    static std::vector<std::string> keywords();
    bool read_panzerbattle(const std::string& file_name);
    bool read_atbarrier(const std::string& file_name);
    bool read_combatdata(const std::string& file_name);
    bool read_strikedata(const std::string& file_name);
    bool read_amoraledata(const std::string& file_name);
    bool read_smoraledata(const std::string& file_name);
    void write_panzerbattle(std::ostream& out) const;
    void write_atbarrier(std::ostream& out) const;
    void write_combatdata(std::ostream& out) const;
    void write_strikedata(std::ostream& out) const;
    void write_amoraledata(std::ostream& out) const;
    void write_smoraledata(std::ostream& out) const;

    // --- reading the tables (indexes brought into the tables) -------------------
    // COMBATDATA at the d10 roll (1..10) and the odds column (0..7).
    int combat_result(int roll, int column) const;
    // STRIKEDATA at row min(roll, 6) and column min(value, 5).
    int strike_result(int roll, int value) const;
    // AMORALEDATA / SMORALEDATA as a fraction: the element for the attacker
    // (striker), 100 minus it for the defender (target).
    float assault_morale_pct(int column, int roll, bool attacker) const;
    float strike_morale_pct(int column, int roll, bool striker) const;
    // Morale times that fraction, truncated toward zero.
    int morale_loss(int column, int roll, int morale, bool attacker, bool assault_table) const;
    // The chance of the Panzer battle modifier between two armour classes and
    // of the anti-tank barrier against a defender's class.
    int panzer_battle_chance(int attacker_class, int defender_class) const;
    int at_barrier_chance(int defender_class) const;

    // --- odds and result codes --------------------------------------------------
    // 0.1 for an attack of 0, else 100 for a defence of 0, else the quotient.
    static float odds_ratio(float attack, float defence);
    // How many of the thresholds 0.5, 1, 2, 3, 4, 5 and 10 the ratio reaches.
    static int odds_column(float ratio);
    // "<1:2", "1:2", "1:1", "2:1" ... "10:1"; "??" outside 0..7.
    static std::string odds_label(int column);
    // The strength points a result costs the attacker or the defender.
    static int point_loss(int code, bool attacker);
    // AFV 1; ARMY GROUP and LIMITED AG 0; any other type 2.
    static int panzer_class(int type);

    // --- attack and defence values of a land combat ------------------------------
    // Functions of the group, the defender, the tables and the dice. Each
    // step is narrated into the report; the checks roll their dice in a
    // fixed order: MRLS, infiltration, the attackers one by one, the
    // defender, then the paratroops' disruption.
    // The odds of the group against the defender, each of its units counted
    // as one of `group.size()`.
    combat_odds compute_odds(const attack_group& group, unit& defender, bool overrun, combat_report& report) const;
    // One attacker's value with the river, anti-tank barrier and Panzer
    // battle modifiers; the group is asked for a prepared paratroop.
    float unit_attack_value(const attack_group& group, unit& attacker, unit& defender, int count, bool overrun,
                            combat_report& report) const;
    float total_attack(const attack_group& group, unit& defender, bool overrun, combat_report& report) const;
    // The defence before the MRLS, paratroop and infiltration cuts.
    float defence_value(const attack_group& group, unit& defender, combat_report& report) const;
    // The Panzer battle modifier of the first unit over the second (0 when
    // none); `type` picks the first unit's armour class.
    float panzer_battle(const unit& first, const unit& second, int type, combat_report& report) const;
    static float apply_panzer_modifier(float value, float modifier, const unit& u, combat_report& report);
    bool at_barrier(const unit& attacker, const unit& defender, combat_report& report) const;
    static bool river_ignored(const unit& defender, combat_report& report);
    static bool mrls_hit(combat_report& report);
    static bool infiltration(const attack_group& group, combat_report& report);
    // Kind 0 negates the terrain (25 %), 1 disrupts the defender (20 %), 2
    // disables a river (always); only with a prepared paratroop listed.
    static bool paratroop_effect(const attack_group& group, int kind, combat_report& report);
    // AFV when any listed attacker is one, else ARMY GROUP when any is an
    // army group or limited army group, else CORPS.
    static int group_armour_type(const attack_group& group);

    // --- land assault and overrun (warfare/assault.cpp) ---------------------------
    // Fights one assault against the defender (`attack`), or the overrun of
    // the defender by the attacker alone (`overrun_with`), and applies
    // everything that follows: the losses, the retreat, the results window,
    // the log line. The outcome is what the results window showed (empty
    // when nothing was fought).
    combat_report attack(unit* defender, bool by_computer) const;
    combat_report overrun_with(unit& attacker, unit* defender, bool by_computer) const;
    // The units that can attack the hex (planes only, or land units only),
    // asking the player for each as it goes when `confirm` is set: of the
    // side not to move with `other_side`, else of the side to move. At most
    // ten.
    static attack_group collect_attackers(bool planes_only, bool confirm, int x, int y, bool other_side,
                                          bool include_used);
    // Some unused unit of the side to move could attack the target (none:
    // no); asks nobody and changes nothing.
    static bool can_attack(const unit* target, bool planes_only);
    // The computer's overrun: the strongest of the candidates of a computer-
    // played nation, when it alone gets odds of 3:1 or better; null else.
    unit* pick_overrun_attacker(const attack_group& candidates, unit& defender, combat_report& report) const;
    // The computer's unit to move onto a hex just freed: the strongest of the
    // side that can reach it and does not stand on a base.
    static unit* pick_unit_to_occupy(int x, int y);
    // A paratroop joins only unused; unprepared from the next hex, prepared
    // in impulses 1 and 2.
    static bool paratroop_can_attack(const unit& u, int distance);
    // The action points an attack costs the unit: 1, and in an overrun of a
    // unit with 2 APs or more the exploitation loss.
    static int attack_ap_cost(unit& u, bool overrun, combat_report& report);
    static void spend_attack_aps(const attack_group& group, bool overrun, combat_report& report);
    static int exploitation_ap_loss(const unit& u, combat_report& report);

    // --- losses, retreat and capture (warfare/losses.cpp) -------------------------
    // `capturer` is the nation that takes the hexes a defender leaves
    // (`capturing_nation`, or an invader's own).
    static void apply_losses(const attack_group& group, unit& defender, int result, combat_report& report);
    // One unit's loss of strength points, of which the Kampfgruppe skill may
    // save one.
    static void apply_point_loss(unit& u, int points, combat_report& report);
    // A unit whose strength is 0 is dissolved; a defender's hex is taken.
    static bool check_dissolved(unit& u, bool is_attacker, int capturer, combat_report& report);
    static void attacker_takes_loss(const attack_group& group, int points, combat_report& report);
    // The last listed attacker with a full strength above 0.
    static unit* loss_taker(const attack_group& group);
    // The retreat on result 6: 6 (retreated or held), 7 (no retreat hex:
    // dissolved), 8 (efficiency check failed: dissolved) or 9 (either, cut
    // off from supply: eliminated).
    static int retreat_defender(unit& defender, int capturer, bool skip_holds, bool log_for_computer,
                                combat_report& report);
    // The capturer takes the hex, or its owner when that is at war on the
    // capturer's side.
    static void capture_after_combat(int x, int y, int capturer);
    // The nation that takes a hex after a combat of the group, of the side
    // to move.
    static int capturing_nation(const attack_group& group);
    static int try_retreat(unit& u, int capturer, bool skip_holds, bool log_for_computer, combat_report& report);
    static bool efficiency_check(const unit& u);
    static bool ai_holds_base(const unit& u, combat_report& report);
    static bool retreat_hex_ok(int x, int y, int alliance);
    static bool has_retreat_hex(const unit& u, bool zoc_free_only);
    static void do_retreat(unit& u, int capturer);
    static bool kampfgruppe(const unit& u, combat_report& report);
    static bool mobile_defence(const unit& u, combat_report& report);

    // --- air strikes, interception and bombardment (warfare/air_strike.cpp) ------
    // The best own plane within seven hexes strikes the target, after the
    // other side's best plane within four hexes may have intercepted it.
    // The outcome when a plane struck; none when no plane could.
    std::optional<combat_report> air_strike(unit* target, bool by_computer) const;
    // The side's unused warships in the sea zone next to the target bombard
    // it: morale only. The outcome when some ship bombarded.
    std::optional<combat_report> bombard(unit* target, bool by_computer) const;
    // The strike value, truncated, of the best own plane able to strike the
    // target; 0 when none.
    static int best_strike_value(const unit& target);
    // The side to move's unused ESCORTs and CARRIERs in the sea zone next to
    // the hex; with `mark` the first four are marked used.
    static int count_bombard_ships(int x, int y, bool mark);
    // The listed plane with the highest strike value above 1.0 (a later one
    // only when strictly higher); null when none.
    static unit* best_striker(const attack_group& planes);
    // Strength points times morale times 0.01, at least 1.0.
    static float strike_value(const unit& plane);
    // Weather (a third), fort (-2) or cover (-1), at least 1; narrated.
    static float modify_strike_value(float value, const unit& target, bool use_weather, combat_report& report);
    // One strike on the small table: the morale losses of both, the
    // attacker's strength loss; the result code.
    int strike(unit& attacker, unit& target, combat_report& report) const;
    void intercept(unit& striker, unit& target, bool by_computer, combat_report& report) const;
    void bombard_resolve(unit& target, int ships, combat_report& report) const;
    // The unit's morale loss on the strike table, never below 1.
    void strike_morale_loss(unit& u, int column, int roll, bool striker) const;

    // --- amphibious invasion (warfare/amphibious.cpp) ---------------------------------
    // A unit of the side to move carried to the sea zone next to the hex
    // lands on it, the player's pick from the placement dialog or the
    // computer's by rule. True when one landed.
    static bool amphibious_invasion(int x, int y, bool by_computer);
    // The computer lands the side's first harbour at sea on the hex.
    static bool land_harbor_unit(int x, int y);
    // The first transport of the side to move in the zone with room for the
    // cargo; null when none.
    static unit* find_transport_with_room(int cargo_size, int zone);
    // The landing of one unit: contested ones roll against the invasion
    // chance and may be cancelled by the player. True when it succeeded.
    static bool invade_hex(unit& u, int x, int y, bool by_computer);
    static int invasion_chance(const unit& u, int x, int y);
    // The landed unit's state; a defender on the hex retreats, and what it
    // leaves goes to the invader's nation.
    static void land_invader(unit& u, bool heavy_losses, int x, int y);
    static void show_message(const std::string& text);
    static bool ask_invade(const std::string& text);

private:
    // The group that fought and its result; an empty group fought nothing.
    struct fought {
        attack_group group;
        int result = RESULT_NOT_FOUGHT;
    };
    combat_report fight(unit& defender, unit* overrun_attacker, bool by_computer) const;
    // The assault's group (every unit that joins) or the overrun's (the
    // attacker alone), their action points spent and the die rolled.
    fought assault(unit& defender, combat_report& report) const;
    fought overrun(unit& attacker, unit& defender, combat_report& report) const;
    int resolve(const attack_group& group, unit& defender, bool overrun, combat_report& report) const;
    // The outcome in assault mode: the defender's name, the values, the die
    // and the result, with the lone attacker's name as the title.
    static void show_results(const attack_group& group, const unit& defender, const combat_odds& odds, int roll,
                             int result, combat_report& report);
    static bool confirm_attacker(unit& u);
    static void set_attackers_used(const attack_group& group, unit& defender);
    void attackers_morale_loss(const attack_group& group, int column, int roll) const;
    static void show_first_attacker(const attack_group& group);
    static void show_attacker(unit& u);
    static void finish_display(const attack_group& group, unit& defender);
    static void log_outcome(const std::string& line, bool log_for_computer);

    friend struct combat_tables;  // the cells of the six tables (warfare/combat.cpp)
    template <typename T, std::size_t R, std::size_t C>
    using table = std::array<std::array<T, C>, R>;

    table<int, armour_classes, armour_classes> panzer_battle_{};
    table<int, 1, armour_classes> at_barrier_{};
    table<signed char, assault_rolls + 1, odds_columns> combat_data_{};      // row 0 unused
    table<signed char, strike_rolls + 1, strike_values + 1> strike_data_{};  // row 0 and column 0 unused
    table<int, assault_rolls + 1, odds_columns> assault_morale_{};
    table<int, strike_rolls + 1, strike_values + 1> strike_morale_{};
};

extern combat current_combat;

// What the main window's attack buttons ask of the combat, in one table so
// that a test can put stand-ins in their place; the game's own table asks
// the combat's rules, which gather no group for it and change nothing.
struct attack_rules {
    // Some unit of the side to move can assault the unit (land units only,
    // without asking); false without a unit.
    rule<bool(const unit* target)> can_assault{"attacks.can_assault"};
    // The best strike value of a plane able to strike the unit.
    rule<int(const unit& target)> best_strike_value{"attacks.best_strike_value"};
    // The ships able to bombard the unit (without marking them).
    rule<int(const unit& target)> count_bombard_ships{"attacks.count_bombard_ships"};
};
// The game's own rules.
attack_rules game_attack_rules();
// The rules the attack buttons call now.
attack_rules& rules_of_attack();
