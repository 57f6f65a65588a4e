// Surrenders, collapse and victory: the surrender check with the France
// test, a surrender with its followers, Vichy, Poland's division, Norway's
// coast, the Russian collapse and winter, and the victory level.
#include "economy/politics.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/unit_list.h"
#include "model/upkeep.h"

namespace {

// At this value press_enabled refuses the nation, so a fallen nation cannot be pressed.
constexpr int conquered_break_value = 100;
constexpr int all_zones = 4;
constexpr int computer_germany_installs_below = 76;
constexpr hex_pos vichy_critical_bases[] = {places::marseille, places::tunis, places::beirut};

// Two corners of a block of map hexes; a single hex repeats its corner, as in 30, 9, 30, 9.
struct hex_rect {
    int x1, y1, x2, y2;
};
constexpr hex_rect poland_to_russia[] = {{29, 9, 29, 10}, {30, 9, 30, 9}, {27, 11, 29, 19}};
constexpr hex_rect poland_to_germany[] = {{21, 11, 26, 18}};
constexpr hex_rect norway_to_germany[] = {{15, 7, 16, 8}, {14, 9, 15, 9}, {15, 10, 16, 10}};
constexpr hex_rect vichy_rects[] = {{9, 23, 12, 23}, {10, 24, 13, 24}, {9, 25, 12, 25}, {10, 26, 13, 26}};

// The points a captured city adds at each collapse check, not once for the whole game. With all
// five captured a check adds 11.
struct collapse_city {
    const char* name;
    hex_pos hex;
    int points;
};
// clang-format off
constexpr collapse_city collapse_cities[] = {
    {"Leningrad",  places::leningrad,  1},
    {"Sevestapol", places::sevastopol, 1},
    {"Baku",       places::baku,       2},
    {"Gorki",      places::gorki,      3},
    {"Saratov",    places::saratov,    4},
};
// clang-format on

void refresh_window() { call_hook(links_of_politics().refresh_window); }

// The array size is deduced, so a rectangle can be added to a table without keeping a count.
template <std::size_t N>
void transfer(int n, const hex_rect (&rects)[N]) {
    for (const hex_rect& r : rects) hex_grid.transfer_rectangle(n, r.x1, r.y1, r.x2, r.y2);
}

// A nation that takes part in politics and that the game holds.
bool known_nation(int n) { return n >= 0 && n <= politic_state::last_nation && nations.find_by_id(n); }

bool captured_at(hex_pos h) { return base::is_captured(bases.find_at_hex(h.x, h.y)); }

// Goes by the owner of the hex, not its controller: a captured city still belongs to its nation
// here and so can be counted as lost.
int count_captured_critical(int n) {
    int lost = 0;
    for (const base& b : bases)
        if (hex_grid.owner(b.x(), b.y()) == n && b.is_critical() && base::is_captured(&b)) ++lost;
    return lost;
}

int dates_of(int date, int year) { return year * general_data::dates + date; }

// Units with any other status are left alone, which lets France's units off the map wait for the
// Vichy decision.
void remove_units_on_map(int n) {
    for (unit& u : units)
        if (u.nation() == n && u.status() == ON_MAP) u.change_status(GONE);
}

}  // namespace

// Stops at the first critical base still held. A nation that owns no critical base gives false, so
// it cannot surrender merely because there is nothing to lose.
bool politic_state::all_critical_lost(int n) {
    int owned = 0;
    for (const base& b : bases) {
        if (hex_grid.owner(b.x(), b.y()) != n || !b.is_critical()) continue;
        ++owned;
        if (!base::is_captured(&b)) return false;
    }
    return owned > 0;
}

// ---------------------------------------------------------------------------
// The surrender check.

int politic_state::check_surrenders(int side) {
    // Here side is the one that may win: its own nations are skipped, and its leader takes what
    // falls. Alliances change during the loop, so a nation that fell along with an earlier one is
    // no longer at war when its turn comes and is not handled twice.
    set_last_side(side);
    const int winner = alliance_leader(side);
    int count = 0;
    for (const nation* record = nations.first(); record; record = record->next) {
        const int n = record->id;
        if (!nations.is_at_war(n) || nations.is_on_side(n, side)) continue;
        // The France test words its own caption, for France alone.
        std::string caption = "All critical cities lost.";
        // Russia is left out because check_russian_collapse decides its fall. France can also give
        // up before all its critical cities are lost, through its own test.
        bool surrender = n != RUSSIA && all_critical_lost(n);
        if (!surrender && n == FRANCE) surrender = france_test(caption);
        if (!surrender) continue;
        nation_surrenders(n, winner, false, caption);
        ++count;
    }
    return count;
}

// Rolls for France only when more critical cities are lost than at the last check, so a standing
// loss is not rolled for again and again.
bool politic_state::france_test(std::string& caption) {
    const int lost = count_captured_critical(FRANCE);
    bool surrender = false;
    if (lost > v_.french_cities_lost && bases.find_at_hex(places::paris.x, places::paris.y)) {
        int chance = 0;
        // Later lines override earlier ones: Paris alone gives 50, two cities 66 with or without
        // Paris, three or more 100. A single lost city other than Paris leaves the chance at 0.
        if (captured_at(places::paris)) chance = 50;
        if (lost == 2) chance = 66;
        if (lost >= 3) chance = 100;
        const int roll = general_data::roll_d100();
        if (roll <= chance) {
            surrender = true;
            caption = gamefile::format("France surrenders!  Cities Lost:%i Chance:%i Die:%i", lost, chance, roll);
            game_log.log_line(caption + "\n");
        } else {
            message_window& w = messages();
            w.set_caption(gamefile::format("Cities Lost:%i Chance:%i Die:%i", lost, chance, roll));
            show_message("France continues fighting!");
        }
    }
    // Stored even when the count has gone down, so a city retaken and lost again brings a new
    // roll.
    v_.french_cities_lost = lost;
    return surrender;
}

// ---------------------------------------------------------------------------
// A surrender.

void politic_state::nation_surrenders(int n, int winner, bool owner_flag, const std::string& caption) {
    // Nations and winners read from a game file are only those the game holds.
    if (!known_nation(n) || !known_nation(winner)) return;
    const int code = nations.alliance(n);
    // A nation already conquered, or on the winner's side, has nothing to surrender, so a repeated
    // call does no harm.
    if (code == CONQUERED || code == nations.alliance(winner)) return;
    // Benelux on the Allied side falls before France and without a message; the Blitzkrieg ends
    // with the campaign.
    if (n == FRANCE) {
        v_.blitzkrieg = false;
        if (nations.alliance(BENELUX) == ALLIED) nation_falls(BENELUX, winner, caption, false, true);
    }
    // The nation falls first, as the steps below build on it: the Vichy question, Poland's
    // division and Norway's coast all hand out hexes after the general transfer to the winner.
    nation_falls(n, winner, caption, owner_flag, false);
    if (n == FRANCE) {
        vichy_question();
        // What has not escaped to Britain leaves the game with France.
        units.remove_nation_units(FRANCE);
    }
    if (n == POLAND) divide_poland();
    // Only followers still controlled by the fallen power go down with it; one controlled by
    // another nation fights on or stays as it is.
    if (n == BRITAIN || n == GERMANY)
        for (int follower : {USA, SWITZERLAND, IRELAND})
            if (nations.controlling_nation(follower) == n) follower_falls(follower, winner, caption, false);
    if (n == RUSSIA) follower_falls(BALTIC_STATES, winner, caption, true);
    if (n == NORWAY) {
        v_.norway_state = NORWAY_CAMPAIGN_OVER;
        transfer(GERMANY, norway_to_germany);
    }
    call_hook(links_of_politics().redraw_borders);
}

// A follower that has already fallen, or stands with the winner, has nothing
// to surrender: it falls neither twice nor to its own side.
void politic_state::follower_falls(int n, int winner, const std::string& caption, bool quiet) {
    const int code = nations.alliance(n);
    if (!nations.find_by_id(n) || code == CONQUERED || code == nations.alliance(winner)) return;
    nation_falls(n, winner, caption, false, quiet);
}

void politic_state::nation_falls(int n, int winner, const std::string& caption, bool owner_flag, bool quiet) {
    // The old alliance is kept because the next steps overwrite it, and the recruiting at the end
    // still needs to know where the nation stood.
    const int was = nations.alliance(n);
    const int winner_code = nations.alliance(winner);
    nations.set_alliance(n, CONQUERED);
    // The attitude is set to the winner's side, and that side also gains the nation's politic
    // value in political points. If the winner is on neither side, the attitude becomes 0.
    nations.set_attitude(n, side_attitude(winner_code));
    nations.set_break_value(n, conquered_break_value);
    add_political_points(alliance_side(winner_code), nations.politic_value(n));
    refresh_window();
    if (!quiet) {
        message_window& w = messages();
        w.set_caption(caption);
        w.clear_lines();
        if (nations.is_at_war(winner))
            w.add_line(gamefile::format("%s surrenders to the %s", nations.name(n).c_str(),
                                        general_data::alliance_name(winner_code).c_str()));
        else
            w.add_line(gamefile::format("%s surrenders to %s", nations.name(n).c_str(), nations.name(winner).c_str()));
        w.show_modal();
    }
    bases.mark_nation_conquered(n);
    // France's units off the map wait for the Vichy question: refused, they
    // disperse (some escape to Britain); installed, they leave as the others.
    if (n == FRANCE)
        remove_units_on_map(FRANCE);
    else
        units.remove_nation_units(n);
    // Called before the transfer, while the hexes are still the fallen nation's.
    call_hook(links_of_politics().redraw_nation_hexes, n);
    hex_grid.transfer_nation_hexes(n, winner, all_zones, owner_flag);
    if (options.liberation_politics()) start_recruiting(n, enemy_side(was));
    activate_recruits(n, was);
}

// Overrides part of the transfer made in nation_falls: the listed rectangles go to Russia and
// Germany whoever the winner was.
void politic_state::divide_poland() {
    transfer(RUSSIA, poland_to_russia);
    transfer(GERMANY, poland_to_germany);
    message_window& w = messages();
    w.set_caption("Poland is divided.");
    w.clear_lines();
    w.add_line("West Poland becomes German territory.");
    w.add_line("East Poland, Muldavia, and the Baltic");
    w.add_line("States become Russian territory. ");
    w.show_modal();
    // Asked only now because can_invade_norway requires Poland to be conquered, which nation_falls
    // has already set.
    if (can_invade_norway(GERMANY)) v_.norway_state = NORWAY_INVASION_POSSIBLE;
}

void politic_state::vichy_question() {
    // A Vichy that is already installed is not asked for again. A computer Germany uses the linked
    // decision or else accepts on a roll of 75 or less; a player answers the question.
    if (v_.vichy_installed) return;
    message_window& w = messages();
    bool install = false;
    if (is_computer_nation(GERMANY)) {
        const politics_links& l = links_of_politics();
        install =
            l.ai_accepts_vichy ? l.ai_accepts_vichy() : general_data::roll_d100() < computer_germany_installs_below;
        if (install) {
            w.set_caption("Vichy Governement installed.");
            show_message("The AXIS install Vichy Governement.");
        }
    } else {
        w.set_caption("Asking Vichy install.");
        w.clear_lines();
        w.set_question_buttons("Install", "No");
        w.show_question_buttons(true);
        w.add_line("Install Vichy?");
        w.show_modal();
        install = w.answer() != 0;
    }
    if (install) {
        call_hook(links_of_politics().scroll_to_hex, places::marseille.x, places::marseille.y);
        // Vichy starts as a neutral nation with France's Mediterranean zone, and the rectangles
        // then add their hexes to it.
        v_.vichy_installed = true;
        nations.set_alliance(VICHY, NEUTRAL);
        hex_grid.transfer_nation_hexes(FRANCE, VICHY, general_data::zone_mediterranean, true);
        transfer(VICHY, vichy_rects);
        // Critical bases are what all_critical_lost counts, so marking these gives Vichy cities
        // whose loss can make it surrender.
        for (hex_pos h : vichy_critical_bases) bases.set_critical_at(h.x, h.y, true);
        if (options.allow_vichy_units()) make_vichy_units_buildable();
    } else {
        // The flag makes the dispersal happen once, even if the question is refused again. Vichy
        // is then marked conquered, which keeps it from entering the war later.
        if (!v_.french_forces_dispersed) {
            v_.french_forces_dispersed = true;
            remove_french_units();
        }
        nations.set_alliance(VICHY, CONQUERED);
        nations.set_break_value(VICHY, conquered_break_value);
    }
    refresh_window();
    w.clear_lines();
}

// ---------------------------------------------------------------------------
// Russia.

bool politic_state::check_russian_collapse() {
    // Counts Russia's collapse over repeated checks and returns true only when Russia falls in
    // this one.
    if (nations.alliance(RUSSIA) == CONQUERED) return false;
    message_window& w = messages();
    if (!all_critical_lost(RUSSIA)) {
        // Holding a single critical city is enough to wipe out all the points gathered so far; the
        // message appears only if there were any.
        if (v_.russian_collapse_value >= 1) {
            reset_collapse_points();
            w.set_caption("Russian Collapse Reset.");
            show_message("Russian collapse points reset to 0.");
        }
        return false;
    }
    w.set_caption("Moscow, Leningrad and Stalingrad are lost.");
    w.clear_lines();
    w.add_line("Tracking Russian collapse:");
    if (v_.russian_collapse_value > 0)
        w.add_line(gamefile::format("Previous Russian collapse value:%i", v_.russian_collapse_value));
    // The points add up from check to check. With Baku and Gorki captured each check adds 5, so a
    // threshold of 12 is reached at the third, with 15.
    int points = 0;
    for (const collapse_city& city : collapse_cities) {
        if (captured_at(city.hex)) {
            w.add_line(gamefile::format("%12s overrun +%i pt(s).", city.name, city.points));
            points += city.points;
        } else {
            w.add_line(gamefile::format("%12s ok +0 pt(s).", city.name));
        }
    }
    add_collapse_points(points);
    if (v_.russian_collapse_value >= v_.collapse_threshold) {
        // Russia on the Allied side falls to the Axis, on the Axis side to the
        // Allies; a Russia on neither side to the Axis.
        int winner = nations.alliance(GERMANY) == AXIS ? GERMANY : ITALY;
        if (alliance_side(nations.alliance(RUSSIA)) == 0) winner = nations.alliance(BRITAIN) == ALLIED ? BRITAIN : USA;
        nation_surrenders(RUSSIA, winner, false,
                          gamefile::format("%i Russian collapse points reached. Val:%i", v_.collapse_threshold,
                                           v_.russian_collapse_value));
        // Reads the alliance again rather than assuming success, since nation_surrenders returns
        // without effect when the winner is not in the game or stands on Russia's side.
        return nations.alliance(RUSSIA) == CONQUERED;
    }
    w.add_line(gamefile::format("Russian collapse value is now: %i", v_.russian_collapse_value));
    w.show_modal();
    return false;
}

void politic_state::check_russian_winter() {
    // Happens once a game, at the first arctic snow with Russia at war. The flag is set before the
    // effects and is saved with the politics, so a loaded game does not repeat it.
    if (!nations.is_at_war(RUSSIA) || politics_flags.russian_winter ||
        general_data::zone_weather(general_data::zone_arctic) != general_data::weather_snow)
        return;
    politics_flags.russian_winter = true;
    message_window& w = messages();
    w.set_caption("Russian Winter");
    show_message("Russian Winter Begins");
    russian_winter();
}

// ---------------------------------------------------------------------------
// The victory level.

int politic_state::victory_level() const {
    // Works in two layers: the end date gives a graded result, and the conquests tested afterwards
    // can replace it or end the game early.
    int level = GAME_GOES_ON;
    auto conquered = [](int n) { return nations.alliance(n) == CONQUERED; };
    const bool axis_intact = !conquered(GERMANY) && !conquered(ITALY);
    const bool allied_loss = conquered(BRITAIN) || conquered(RUSSIA);
    // The end date is a date: a later year has passed it, whatever its period.
    if (dates_of(game_data.date(), game_data.year()) >= dates_of(game_data.end_date(), game_data.end_year())) {
        if (axis_intact && allied_loss)
            level = AXIS_DICTATES;
        else if (axis_intact != allied_loss)
            level = AGREED_END;
        else
            level = ALLIES_DICTATE;
    }
    // These hold at any date. Germany is tested last, so its conquest counts as an Allied win even
    // if Britain and Russia have fallen too.
    if (conquered(BRITAIN) && conquered(RUSSIA)) level = AXIS_HAS_WON;
    if (conquered(GERMANY)) level = ALLIES_HAVE_WON;
    return level;
}
