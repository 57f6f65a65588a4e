/*
 * Drives the game from one impulse to the next. The player's command passes through the
 * end-of-impulse questions into a loop that saves, closes the impulse that was played, starts a
 * new turn when the last one is over, and opens the next impulse, in which a computer side makes
 * its moves at once. The steps share `game_data`: impulse 0 means the turn is over, and the
 * initiative roll sets it back to 1 before another impulse starts. Rules are called through one
 * table and windows through hooks, so the order of the calls here is the order of the game.
 */
#include "sequence/turns.h"

#include <algorithm>
#include <string>

#include "model/dice.h"
#include "model/bases.h"
#include "model/events.h"
#include "model/gamefile.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/unit_mods.h"
#include "model/unit_rules.h"
#include "model/upkeep.h"
#include "sequence/game_road.h"

namespace {

turn_links links;
bool sequence_running = false;

constexpr std::uint32_t game_over_colour = 0x503eda;
// The one `victory_level` result that keeps the game running; 0 to 4 are indexes into the closing
// texts of `game_over`.
constexpr int game_goes_on = 5;
// Research sides.
constexpr int russian_research = 0;
constexpr int axis_research = 1;
constexpr int allied_research = 2;

// The information panel's title and purses and the map window's caption.
void refresh_title_and_caption() {
    call_hook(links.update_title_and_purses);
    update_map_caption();
}

// A "Continue"/"Stop" question of the end-of-impulse checks, asked only when
// its condition holds; false when the player stopped.
bool go_on_after(bool condition, const char* question) { return !condition || confirm_continue(question) != 0; }

bool has_spare_bulbs(int research_side) { return rules_of_turn().spare_bulbs(research_side) > 0; }

}  // namespace

turn_rules& rules_of_turn() {
    // Built on the first call and kept for the whole run. Callers get a reference, so an entry
    // replaced through it stays replaced for every later phase.
    static turn_rules table = game_turn_rules();
    return table;
}
turn_links& links_of_turns() { return links; }

// ---------------------------------------------------------------------------
// The "Impulse" command.

void impulse_command() {
    if (end_of_impulse_checks()) end_impulse();
}

bool end_of_impulse_checks() {
    const int side = game_data.side();
    // True means "go on", so a computer side and impulses from 3 on pass without a question.
    if (is_computer_side(side) || game_data.impulse() > 2) return true;
    messages().set_caption("Performing End of Impulse checks.");
    // The checks stop at the first "Stop": what the player wants to see to
    // stands, whatever a later question would have been answered.
    if (units.count_side_new_reserve_domain(side, LAND_DOMAIN) > 0 ||
        units.count_side_new_reserve_domain(side, AIR_DOMAIN) > 0) {
        // Asked directly rather than through `go_on_after` because this question carries extra
        // lines. The notes are fetched only when land or air units wait.
        const std::vector<std::string> notes = links.placement_notes.call_or(std::vector<std::string>{});
        if (confirm_continue("You have new LAND/AIR units to place.", notes) == 0) return false;
    }
    if (!go_on_after(units.count_side_new_reserve_domain(side, NAVAL_DOMAIN) > 0, "You have new SHIPS to place."))
        return false;
    if (side == general_data::axis_side) {
        if (!go_on_after(has_spare_bulbs(axis_research), "You have unused Research bulbs.")) return false;
        if (!go_on_after(nations.can_upgrade(GERMANY), "You have enough $$ left to upgrade GERMAN units."))
            return false;
        if (!go_on_after(nations.can_upgrade(ITALY), "You have enough $$ left to upgrade ITALIAN units.")) return false;
        // Reached only after "Continue" to every Axis question that was asked; a "Stop" above
        // leaves the bomber target unchecked. The return keeps the Allied questions below from an
        // Axis player.
        rules_of_turn().check_bomber_target_change(AXIS);
        return true;
    }
    if (!go_on_after(has_spare_bulbs(allied_research), "You have unused Allied Research bulbs.")) return false;
    // Russia may be computer-played while its side still has a human player, so its bulbs are
    // asked about only when the player runs Russia.
    if (!go_on_after(!is_computer_nation(RUSSIA) && has_spare_bulbs(russian_research),
                     "You have unused Russian Research bulbs."))
        return false;
    struct upgrade_question {
        int power;
        const char* text;
    };
    static constexpr upgrade_question upgrades[] = {
        {RUSSIA, "You have enough $$ left to upgrade RUSSIAN units."},
        {BRITAIN, "You have enough $$ left to upgrade BRITISH units."},
        {USA, "You have enough $$ left to upgrade AMERICAN units."},
    };
    // The order of the table is the order of the questions. A computer-played nation is skipped
    // before its purse is looked at.
    for (const upgrade_question& q : upgrades)
        if (!go_on_after(!is_computer_nation(q.power) && nations.can_upgrade(q.power), q.text)) return false;
    return true;
}

bool impulse_sequence_running() { return sequence_running; }

bool end_one_impulse() {
    set_busy_cursor(false);
    // A save that cannot be written is reported by the save itself; the
    // impulse ends all the same.
    auto_save(game_data.impulse());
    // The selection ends before the phase below can move the game on to another side.
    finish_unit_action();
    // The game is already closed when this is true, so no new turn or impulse may start.
    if (end_impulse_phase()) return true;
    // `impulse_end_dialog` stored 0 if the die ended the turn. `start_of_turn` finishes with the
    // initiative roll, which sets the side and impulse 1, so `start_of_impulse` then reads a valid
    // impulse.
    if (game_data.impulse() == 0) start_of_turn();
    start_of_impulse();
    return false;
}

void end_impulse() {
    // The flag is already set when a second call arrives from inside the sequence; going on would
    // end an impulse in the middle of another.
    if (sequence_running) return;
    // Cleared however the sequence is left, also by an error a phase raised,
    // so that the next "Impulse" works again.
    struct running_mark {
        running_mark() { sequence_running = true; }
        ~running_mark() { sequence_running = false; }
    } running;
    // Only the dialogs the sequence opens take the player's input while it
    // runs: no second "Impulse", no load or close under the computer's moves.
    // What the player may still ask for (the game menu, Exit) waits for the
    // end of the impulse and is answered between two impulses. Impulses of
    // wholly computer-played sides follow one another here, in a loop, until
    // the player hands a side back or stops the game.
    with_input_held([] {
        bool game_ended = false;
        do {
            game_ended = end_one_impulse();
            // Asked before the loop looks at `game_data` again: a true answer means the game was
            // closed or another one started, and the side read then would not belong to this
            // sequence.
            if (links.answer_player.call_or(false)) return;
        } while (!game_ended && is_computer_side(game_data.side()));
    });
}

void finish_unit_action() { call_hook(links.finish_unit_action); }

// ---------------------------------------------------------------------------
// The end of an impulse.

bool end_impulse_phase() {
    // Read once, before `advance` moves the game on, so every step below means the side that has
    // just moved.
    const int side = game_data.side();
    call_hook(links.disable_amph_evac);
    // Only a surrender makes the bomber targets be chosen and checked again here.
    if (rules_of_turn().check_surrenders(side) > 0) {
        rules_of_turn().ai_change_bomber_target(side);
        rules_of_turn().check_bomber_target_change(side);
    }
    if (game_data.impulse() > 2) eliminate_reserve_units();
    // Handed the enemy of the side that moved, unlike the other rules in this function.
    rules_of_turn().escape_lost_ports(enemy_side(side));
    // Must come before the die: the naval phase depends on the number of the impulse just played,
    // which `impulse_end_dialog` replaces.
    naval_phase();
    impulse_end_dialog();
    game_data.advance();
    return check_game_over();
}

void naval_phase() {
    const int impulse = game_data.impulse();
    // Ships act only at the end of impulses 1 and 2, and not at all in the July-August 1939 turn.
    if (game_data.is_jul_aug_1939() || (impulse != 1 && impulse != 2)) return;
    const int side = game_data.side();
    rules_of_turn().naval_combat_phase(side);
    rules_of_turn().repair_ships(side);
    rules_of_turn().ai_send_ships_for_repair(side);
    rules_of_turn().damage_ships_without_harbor(side);
    rules_of_turn().reset_transports(side);
    rules_of_turn().ai_move_computer_ships(side);
}

namespace {

// The impulse dialog, or the die without a window.
int rolled_face(int impulse, int value, bool automatic) {
    // The hook is tested first instead of passing the roll as a fallback value, since an argument
    // would be rolled even with a dialog installed and would use up random numbers.
    return links.impulse_dialog ? links.impulse_dialog(impulse, value, automatic) : roll_impulse_die();
}

}  // namespace

// The remainder 0 to 5 is moved up by one: 14 leaves 2 and shows 3.
int impulse_die_face() { return int(dice::random_wide() % 6 + 1); }

int roll_impulse_die() {
    int face = 0;
    // Each frame overwrites the last, so four draws are discarded, yet they still advance the
    // random numbers.
    for (int frame = 0; frame < impulse_die_frames; ++frame) face = impulse_die_face();
    return face;
}

// With a table value of 4 in impulse 1, a face of 4 gives impulse 2 and a face of 5 gives 0, the
// end of the turn. A value of 6 or more cannot end the turn, and impulse 0 stays 0.
int impulse_after_roll(int impulse, int value, int face) { return impulse > 0 && face <= value ? impulse + 1 : 0; }

// A tie goes to the Axis: at value 3, faces 1 to 3 win and 4 to 6 lose.
bool axis_wins_initiative(int value, int face) { return face <= value; }

void impulse_end_dialog() {
    ai_log.close();
    process_messages();
    const int impulse = game_data.impulse(), value = game_data.impulse_value();
    const int next = impulse_after_roll(impulse, value, rolled_face(impulse, value, true));
    // Waiting messages are handled while the old impulse number still stands; the new one is
    // stored only afterwards.
    process_messages();
    game_data.set_impulse(next);
}

bool check_game_over() {
    const int code = rules_of_turn().victory_level();
    if (code == game_goes_on) return false;
    game_over(code);
    return true;
}

void game_over(int code) {
    // clang-format off
    static const char* const texts[] = {
        "The AXIS powers have won!",
        "The AXIS dictates the new world order!",
        "Both sides agree to end hostilities.",
        "The ALLIED powers have won!",
        "The ALLIED powers dictate peace terms.",
    };
    // clang-format on
    message_window& window = messages();
    window.set_list_colour(game_over_colour);
    window.set_caption("The War is Over!");
    // A code outside 0 to 4 shows an empty text instead of reading past the table.
    show_message(code >= 0 && code < 5 ? texts[code] : "");
    close_game();
    // The message window is used again after the game closes, so its usual colour is put back.
    window.set_list_colour(standard_list_colour);
}

// ---------------------------------------------------------------------------
// The start of a turn.

void write_ai_turn_header() {
    // Opening anew starts the log over. At the start of a turn the header shows impulse 0, because
    // the initiative has not been rolled yet.
    ai_log.open_new(ai_log_name);
    ai_log.write(gamefile::format("%s Turn.  %s %s  Impulse .%i\n",
                                  general_data::alliance_name(game_data.side(), true).c_str(),
                                  general_data::date_name(game_data.date()).c_str(),
                                  general_data::year_name(game_data.year()).c_str(), game_data.impulse()));
}

void start_of_turn() {
    write_ai_turn_header();
    if (rules_of_turn().check_russian_collapse()) {
        rules_of_turn().ai_change_bomber_target(AXIS);
        rules_of_turn().check_bomber_target_change(AXIS);
    }
    german_dissolution();
    rules_of_turn().side_turn_politics(AXIS);
    rules_of_turn().side_turn_politics(ALLIED);
    rules_of_turn().set_first_russian_war_turn(0);
    rules_of_turn().strategic_bombing(AXIS);
    rules_of_turn().strategic_bombing(ALLIED);
    supply_net.apply_convoy_raiding();
    convoy_dialog(1);
    // Income follows bombing, convoy raiding and the convoy window, so whatever they change in
    // production counts this turn, and it precedes `production_phase`, where the purses are spent.
    add_turn_income();
    refresh_title_and_caption();
    reorganize_side(AXIS);
    refresh_title_and_caption();
    reorganize_side(ALLIED);
    refresh_title_and_caption();
    rules_of_turn().research_phase(AXIS);
    rules_of_turn().research_phase(ALLIED);
    complete_forts();
    count_down_eliminated(AXIS);
    count_down_eliminated(ALLIED);
    clear_stand_and_die();
    rules_of_turn().check_artificial_harbors();
    production_phase(AXIS);
    production_phase(ALLIED);
    rules_of_turn().ai_allocate_research(AXIS);
    rules_of_turn().ai_allocate_research(ALLIED);
    make_dissolved_buildable();
    count_down_production(AXIS);
    count_down_production(ALLIED);
    rules_of_turn().free_idle_transports();
    game_data.clear_turn_flags();
    // Must stay last: it replaces impulse 0 and picks the side that `start_of_impulse` will read.
    initiative_dialog();
}

void add_turn_income() {
    for (int power = 0; power < general_data::powers; ++power)
        nations.add_purse(power, rules_of_turn().modified_production(power));
}

void production_phase(int side) {
    // In July-August 1939 nobody buys, neither through the window nor by the computer, and
    // `start_production` is not called.
    if (game_data.is_jul_aug_1939()) return;
    production_dialog(side);
    const turn_rules& r = rules_of_turn();
    // Pointers into the live table, so replaced rules are the ones called. The order matters where
    // purchases share a purse: engineers come first and ordinary units last.
    for (const auto* purchase : {&r.ai_buy_engineers, &r.ai_buy_harbor, &r.ai_buy_army_groups, &r.ai_upgrade_units,
                                 &r.ai_buy_bombers, &r.ai_change_bomber_target, &r.ai_buy_research, &r.ai_buy_units})
        (*purchase)(side);
    refresh_title_and_caption();
    start_production();
}

void production_dialog(int side) {
    if (!is_computer_side(side)) call_hook(links.purchase_window, side);
    refresh_title_and_caption();
}

void convoy_dialog(int mode) { call_hook(links.convoy_window, mode); }

void initiative_dialog() {
    const int value = general_data::initiative_value(game_data.date(), game_data.year());
    // Impulse 0 tells the dialog that this roll is for the initiative, and false that the die does
    // not roll by itself.
    const bool axis_first = axis_wins_initiative(value, rolled_face(0, value, false));
    game_data.set_side(axis_first ? general_data::axis_side : general_data::allied_side);
    game_data.set_impulse(1);
}

void german_dissolution() {
    message_window& window = messages();
    window.clear_lines();
    // Each lost critical base adds its line.
    const int lost = bases.count_lost_bases(GERMANY, true);
    // The chance grows with each lost city: 3 cities at 10 percent each make 30, so a die of 29
    // strikes and a die of 30 does not.
    const int chance = lost * game_data.dissolution_chance(general_data::axis_side);
    // Rolled before the test for lost cities, so a random number is used every turn even when
    // nothing is lost.
    const int die = general_data::roll_d100();
    if (lost < 1) return;
    window.set_caption(
        gamefile::format("German dissolution. %i cities lost. Dissolution chance: %i pct. Die:%i", lost, chance, die));
    if (die < chance) unit_efficiency_loss(GERMANY, options.debug_dissolution() != 0);
    window.show_if_not_empty();
}

// ---------------------------------------------------------------------------
// The start of an impulse.

void start_of_impulse() {
    const int side = game_data.side();
    const int impulse = game_data.impulse();
    const game_road_links& windows = links_of_game_road();
    game_data.clear_impulse_flags();
    // The second convoy window of a turn; the first, with mode 1, opens in `start_of_turn`.
    if (impulse == 2 && !game_data.is_jul_aug_1939()) convoy_dialog(0);
    // Weather may change only in odd impulses. The minimap is then drawn even if the weather
    // stayed the same, while the full map is redrawn only on a change.
    if (general_data::is_odd(impulse)) {
        if (game_data.update_weather()) redraw_map(true);
        call_hook(windows.draw_minimap);
    }
    events.check_triggers();
    rules_of_turn().check_italy_entry();
    bases.compute_supply_partitions();
    malta_check();
    call_hook(windows.refresh_unit_strips);
    // The first impulse of a turn refreshes both sides, the enemy first; later impulses refresh
    // only the side to move.
    if (impulse == 1) refresh_friendly_units(enemy_side(side));
    refresh_friendly_units(side);
    russian_partisans();
    russian_dissolution();
    reset_for_impulse();
    rules_of_turn().reset_transports(side);
    rules_of_turn().update_blitzkrieg(side);
    rules_of_turn().check_russian_winter();
    // The new impulse starts on a fresh map: the marks of the last one's
    // views (Hex Control) go with the repaint.
    call_hook(links.repaint_map_picture);
    update_map_caption();
    call_hook(windows.update_panel);
    bases.project_control();
    // A computer side plays its whole impulse inside this call, so the refreshes after it show the
    // result of its moves.
    ai_impulse();
    call_hook(windows.refresh_unit_strips);
    call_hook(links.update_research_buttons);
}

void ai_impulse() {
    const int side = game_data.side();
    if (is_human_side(side)) return;
    set_busy_cursor(true);
    // In impulse 1 the log opened by `start_of_turn` is still in use; opening it anew would wipe
    // what the start of the turn wrote.
    if (game_data.impulse() > 1) write_ai_turn_header();
    rules_of_turn().computer_impulse(side);
    set_busy_cursor(false);
    call_hook(links.focus_impulse_button);
}

void malta_check() {
    if (game_data.side() != general_data::axis_side || !nations.is_at_war(ITALY) ||
        hex_grid.controller_alliance(places::malta.x, places::malta.y) != ALLIED)
        return;
    // Rolled only in an Axis impulse with Italy at war and Malta in Allied hands; a die of 32 or
    // less applies the interdiction.
    if (general_data::roll_d100() < 33) bases.apply_malta_interdiction();
}

void russian_partisans() {
    if (!options.partisans() || game_data.side() != general_data::axis_side || !nations.is_at_war(RUSSIA) ||
        !russian_winter_has_begun())
        return;
    const int open_cities = bases.count_open_russian_cities();
    // The factor stays 1 up to year 3 of the game's count and then grows by one a year: year 4
    // gives 2, year 5 gives 3.
    const int year_factor = std::max(1, game_data.year() - 2);
    const int value = open_cities * year_factor;
    const int die = general_data::random(game_data.partisan_range(general_data::allied_side));
    // The die must be below the value. Five open cities in year 4 make 10, so 9 brings the
    // partisans out and 10 does not.
    if (value <= die) return;
    messages().set_caption(options.debug_russian_winter()
                               ? gamefile::format("Partisan effects. Die:%i open cities:%i val:%i year:%s", die,
                                                  open_cities, value, general_data::year_name(game_data.year()).c_str())
                               : std::string("Russain Partisan effects:"));
    apply_partisan_effects();
}

void russian_dissolution() {
    const hex_pos moscow = capital_hex(RUSSIA);
    // Applies in every impulse of Russia's own side while Moscow is captured and a player runs
    // Russia. Unlike the German case, no die is rolled here.
    if (!base::is_captured(bases.find_at_hex(moscow.x, moscow.y)) || is_computer_nation(RUSSIA) ||
        nations.alliance(RUSSIA) != game_data.side())
        return;
    message_window& window = messages();
    // Clears old lines first, so that the window opens only for lines added by this loss.
    window.clear_lines();
    window.set_caption("Russian Dissolution - Moscow Axis Controlled!");
    unit_efficiency_loss(RUSSIA, options.debug_dissolution() != 0);
    window.show_if_not_empty();
}
