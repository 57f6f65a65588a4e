/*
 * Changes which nation controls or owns the hexes of the map and settles what hangs on it: forts,
 * bases, units and their drawing. Single captures go through `capture_hex`, while the two
 * transfers sweep the grid through `for_rect` and `for_units_at`. `calculate_hex_control` takes
 * the hexes that `can_change_control` lets through, runs `hex_control_distance` once for each side
 * and gives the hex to the nearer one, or to nobody on a tie. Controller and owner are separate
 * values: a capture sets the controller alone, and the control search walks by owner.
 * `hex_info_lines` only reads this state and turns it into text.
 */
#include "model/capture.h"

#include <algorithm>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/hexsearch.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/places.h"
#include "model/platform.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace {

// The one set of hooks that `links_of_capture` hands out by reference, so a hook put in there is
// the one `remove_fort` calls.
capture_links the_links;

// Every ON MAP land or air unit on the hex, not only the first: a stack
// must not stay behind on a hex handed to another nation.
template <typename F>
void for_units_at(int x, int y, F f) {
    for (unit& u : units)
        if (u.is_on_map() && !u.is_naval() && u.x() == x && u.y() == y) f(u);
}

void redraw_base(int x, int y) {
    if (base* b = bases.find_at_hex(x, y)) call_hook(links_of_bases().draw_base, *b);
}

// The rectangle's corners brought onto the grid.
template <typename F>
void for_rect(int x1, int y1, int x2, int y2, F f) {
    // Both ends are inclusive: columns 1 to 15 by rows 40 to 45 visit at most 15 x 6 = 90 hexes. A
    // rectangle wholly off the grid leaves the loops empty.
    for (int y = std::max(y1, 0); y <= std::min(y2, map_rows - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, map_columns - 1); ++x)
            if (is_map_hex(x, y)) f(x, y);
}

}  // namespace

capture_links& links_of_capture() { return the_links; }

void hex_map::remove_fort(int x, int y) {
    // The flag goes first, so that the redraw finds the hex already without its fort.
    set_fort(x, y, false);
    call_hook(the_links.redraw_hex, x, y);
    game_log.log_line(gamefile::format("FORT removed from %i %i\n", x, y));
}

void hex_map::capture_hex(int x, int y, int n) {
    if (!is_on_map(x, y)) return;
    const int c = controller(x, y);
    // Nothing changes when n holds the hex already or stands on the side of its holder, so a
    // nation does not take hexes from its allies.
    if (c == n || nations.is_on_side(n, nations.alliance(c))) return;
    // Set before the rest, so that the base test and the redraw below see the new holder.
    set_controller(x, y, n);
    if (has_fort(x, y)) remove_fort(x, y);
    base* b = bases.find_at_hex(x, y);
    if (b && base::is_captured(b)) b->set_supply_state(ISOLATED);
    const int code = nations.alliance(n);
    bool malta_told = false;
    // `code` is the alliance of the capturing nation, and any but ALLIED costs Malta its fort.
    // Only the text is prepared here; the modal window, which waits for the player, comes after
    // the controllers, the drawing and the log are done.
    if (hex_pos{x, y} == places::gibraltar && code != ALLIED && has_fort(places::malta.x, places::malta.y)) {
        remove_fort(places::malta.x, places::malta.y);
        message_window& m = messages();
        m.clear_lines();
        m.add_line("Malta can't maintain fort");
        m.add_line("after fall of Gibraltar.");
        malta_told = true;
    }
    // Taking either of these two places also gives n the land hexes of a whole rectangle. Only
    // their controllers are set; this step leaves owners, forts and units inside it alone.
    if (code == AXIS && hex_pos{x, y} == places::tunis) set_controller_rect(n, 1, 40, 15, 45);
    if (code == AXIS && hex_pos{x, y} == places::alexandria) set_controller_rect(n, 27, 44, 38, 45);
    if (b) call_hook(links_of_bases().draw_base, *b);
    process_messages();
    if (b) game_log.log_line(gamefile::format("%s now occupied by %s.\n", b->name().c_str(), nations.name(n).c_str()));
    if (malta_told) messages().show_modal();
}

void hex_map::set_controller_rect(int n, int x1, int y1, int x2, int y2) {
    for_rect(x1, y1, x2, y2, [&](int x, int y) {
        if (!is_sea(x, y)) set_controller(x, y, n);
    });
}

void hex_map::transfer_nation_hexes(int a, int b, int zone, bool owner_too) {
    const int code = nations.alliance(b);
    for_rect(0, 0, map_columns - 1, map_rows - 1, [&](int x, int y) {
        // Zone 4 stands for the whole map, any other value for the hexes of that weather zone
        // alone.
        if (owner(x, y) != a || (zone != 4 && weather_zone(x, y) != zone)) return;
        // A hex already held by b's alliance keeps its controller, so an ally of b is not
        // displaced.
        if (nations.alliance(controller(x, y)) != code) set_controller(x, y, b);
        if (has_fort(x, y)) remove_fort(x, y);
        // The filter above matches on the owner. Without `owner_too` the hex still belongs to a,
        // and a later call for a finds it again.
        if (owner_too) set_owner(x, y, b);
        for_units_at(x, y, [&](unit& u) {
            // The alliance codes themselves must match here; `transfer_rectangle` compares sides
            // instead and sends units to NEW rather than ELIMINATED.
            if (u.alliance() != code) u.change_status(ELIMINATED);
        });
        redraw_base(x, y);
    });
}

// Unlike `transfer_nation_hexes`, takes each land hex of the rectangle whoever owned it, sets
// controller and owner together and leaves forts standing.
void hex_map::transfer_rectangle(int n, int x1, int y1, int x2, int y2) {
    const int code = nations.alliance(n);
    for_rect(x1, y1, x2, y2, [&](int x, int y) {
        // A sea hex's owner byte holds its sea zone, which no nation takes.
        if (is_sea(x, y)) return;
        set_controller(x, y, n);
        set_owner(x, y, n);
        // The nation's own units and those of its side keep their places; the
        // others (an enemy's, a neutral's) are placed again elsewhere.
        for_units_at(x, y, [&](unit& u) {
            if (u.nation() != n && alliance_side(u.alliance()) != alliance_side(code)) u.change_status(NEW);
        });
        redraw_base(x, y);
    });
}

// The control pass relies on the last two tests: its searches end on bases and units, so it does
// not alter a hex from which another search takes its nation.
bool hex_map::can_change_control(int x, int y) const {
    if (is_sea(x, y)) return false;
    const int a = nations.alliance(owner(x, y));
    if (a == NEUTRAL || a == AXIS_FRIENDLY || a == ALLIED_FRIENDLY) return false;
    if (has_fort(x, y)) return false;
    return !bases.find_at_hex(x, y) && !units.has_unit_at(x, y);
}

namespace {

// A control trace passes land hexes of nations at war; a fort only of its
// own side, a base or a unit only of its own side.
bool control_trace_passes(const hex_map& map, int x, int y, int code) {
    // A neighbour of an edge hex can lie beyond the grid, so this test stands before the map is
    // read at x, y.
    if (!map.is_on_map(x, y) || map.is_sea(x, y)) return false;
    const int owner = map.owner(x, y);
    if (!nations.is_at_war(owner)) return false;
    // The fort counts as the hex owner's, not its controller's.
    if (map.has_fort(x, y) && !nations.is_on_side(owner, code)) return false;
    if (const base* b = bases.find_at_hex(x, y); b && !base::is_controlled_by_side(b, code)) return false;
    if (const unit* u = units.find_at_hex(x, y); u && !same_side(u->alliance(), code)) return false;
    return true;
}

}  // namespace

// Spreads outward from x, y in order of cost until it takes a hex with a base or unit of the side
// `code`, and returns the cost of getting there. `nation` receives that hex's controller. When
// nothing is found within `hex_control_reach`, the result is `no_hex_control` and `nation` stays
// NO_NATION.
int hex_map::hex_control_distance(int x, int y, int code, int& nation) const {
    nation = NO_NATION;
    const bool log = debug_names_hex(options.debug_hexctrl_x(), options.debug_hexctrl_y(), x, y);
    HexNODE_list search(log, CONTROL_SEARCH);
    // The lines are made only for the traced hex's search.
    auto trace = [&](const char* line_format, auto... values) {
        if (log) search.write_log(gamefile::format(line_format, values...));
    };
    trace("trace_to_hexctrl_and_get_distance for %i/%i.\n", x, y);
    search.add_node(x, y, 0);
    int distance = no_hex_control;
    // `start` marks the first round: the starting hex was added without `control_trace_passes`, so
    // it is not asked for a base or unit.
    for (bool start = true;; start = false) {
        const hex_node* node = search.front();
        if (!node) {
            search.write_log("CTRL:Done-Null node found.\n");
            break;
        }
        // The list is in order of cost: the first base or unit taken from
        // it is the nearest. Only those of the side were let in.
        if (!start) {
            const base* b = bases.find_at_hex(node->x, node->y);
            const unit* u = units.find_at_hex(node->x, node->y);
            if (b || u) {
                trace("CTRL:%s found. Dist:%i\n", (b ? b->name() : u->name()).c_str(), node->dist);
                distance = node->dist;
                nation = controller(node->x, node->y);
                break;
            }
        }
        trace(start ? "HEXCTRL:Start-add neighbors for: %i %i \n" : "CTRL:add neighbors for: %i %i \n", node->x,
              node->y);
        for (int d = 0; d < 6; ++d) {
            const hex_pos n = neighbour(d, node->x, node->y);
            if (!control_trace_passes(*this, n.x, n.y, code) || search.contains(n.x, n.y)) continue;
            // A step costs what the terrain of the entered hex costs, and the start is free:
            // entering terrain of cost 1 and then of cost 2 gives 3. As the hex come from does not
            // matter to the step, the first node to reach a hex gives it its lowest cost, and
            // later ones can pass it over.
            const int cost = node->dist + terrain_move_cost(terrain(n.x, n.y));
            if (cost <= hex_control_reach) search.add_node(n.x, n.y, cost);
        }
        search.dump_queue();
        // `node` is the front entry itself, so it is taken off only after its neighbours are
        // added.
        search.pop_front();
    }
    // `trace` tests `log` too, but its arguments are worked out before the call; this test spares
    // the other searches the name.
    if (log) trace("CTRL:%s distance is:%i.\n", general_data::alliance_name(code, true).c_str(), distance);
    return distance;
}

void hex_map::calculate_hex_control() {
    message_window& m = messages();
    m.set_caption("Calculating hex control.");
    m.clear_lines();
    m.add_line("Working... Please wait.");
    m.show();
    busy_cursor hourglass;
    const int axis = nations.alliance(GERMANY);
    const int allied = nations.alliance(BRITAIN);
    for (int y = 0; y < map_rows; ++y) {
        for (int x = 0; x < map_columns; ++x) {
            if (!is_map_hex(x, y) || !can_change_control(x, y)) continue;
            int axis_nation = NO_NATION, allied_nation = NO_NATION;
            const int axis_distance = hex_control_distance(x, y, axis, axis_nation);
            const int allied_distance = hex_control_distance(x, y, allied, allied_nation);
            // Both sides must reach the hex. One that a single side reaches keeps its controller,
            // whoever that is.
            if (axis_distance == no_hex_control || allied_distance == no_hex_control) continue;
            const int code = controller_alliance(x, y);
            // Axis 3 against Allied 5 gives the hex to the nation found by the Axis search, unless
            // an Axis nation holds it already. 4 against 4 takes it from everyone, and the hex
            // information then calls it contested.
            if (axis_distance < allied_distance) {
                if (code != AXIS) set_controller(x, y, axis_nation);
            } else if (allied_distance < axis_distance) {
                if (code != ALLIED) set_controller(x, y, allied_nation);
            } else {
                set_controller(x, y, NO_NATION);
            }
        }
        // Once a row, so that the window stays alive during the long pass.
        process_messages();
    }
}

hex_info hex_info_lines(int x, int y) {
    hex_info info;
    const hex_map& map = hex_grid;
    if (!map.is_on_map(x, y)) return info;
    const int controller = map.controller(x, y);
    info.colour = std::uint32_t(nations.colour(controller));
    std::string base_text;
    if (const base* b = bases.find_at_hex(x, y)) {
        if (options.show_base_partition_type())
            info.lines.push_back(gamefile::format("%s ID:%i", partition_type_name(b->supply_state()).c_str(),
                                                  b->partition()));
        // Kept aside, not added as a line: the partition and priority lines come first, and this
        // text ends the coordinate line after them.
        base_text = b->name();
        if (b->is_port()) base_text += "*   ";
        if (options.debug_supply_messages()) base_text += gamefile::format("  %i", b->supply_value());
        if (options.debug_base_threat()) {
            if (b->priority() == AI_NO_THREAT)
                info.lines.push_back("pri: NO THREAT.");
            else if (b->priority() == AI_AMPHIB_THREAT)
                info.lines.push_back("pri: AMPHIB THREAT.");
            else
                info.lines.push_back(gamefile::format("pri: %i.", b->priority()));
        }
    }
    info.lines.push_back(gamefile::format("%i / %i   %s", x, y, base_text.c_str()));
    const bool water = map.is_water(x, y);
    const std::string weather = water ? "" : general_data::weather_name(map.weather_at_hex(x, y));
    info.lines.push_back(
        gamefile::format("%s %s ", map.terrain_name(map.terrain(x, y)).c_str(), weather.c_str()));
    // An owner value that belongs to no nation gives no line.
    if (nations.find_by_id(map.owner(x, y))) info.lines.push_back(nations.name(map.owner(x, y)));
    if (!water)
        info.lines.push_back(controller == NO_NATION ? std::string("Contested!")
                                                     : gamefile::format("occupied by %s", nations.name(controller).c_str()));
    return info;
}
