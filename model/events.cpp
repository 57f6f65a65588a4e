/*
 * Runs scripted events against the game state: a record is marked fired, its chance is rolled, and
 * the resulting change goes out through the hooks in the_actions. The scan of triggers and the
 * firing by id both end in fire(), but only the scan looks at the fired mark and the trigger. The
 * meaning of a record's A and B numbers hangs on its trigger or action type, so the tests, the
 * description lines and the file check each switch on that type. The file check works on records
 * of its own and leaves the loaded list alone.
 */
#include "model/events.h"

#include <climits>
#include <map>
#include <tuple>
#include <utility>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/messages.h"
#include "model/section_check.h"

ev_list events;

namespace {

event_actions the_actions;

// The year comparison codes of "WAR (DATE)"; 3 and above mean any year.
constexpr int year_before = 0;
constexpr int year_equal = 1;
constexpr int year_after = 2;
constexpr int any_year = 3;

// Both years are indices, compared as numbers: with comparison 0 and year 3 the test holds while
// the game's year index is 0, 1 or 2. A negative code never holds.
bool year_matches(int comparison, int year) {
    int now = game_data.year();
    switch (comparison) {
    case year_before: return now < year;
    case year_equal: return now == year;
    case year_after: return now > year;
    default: return comparison >= any_year;
    }
}

// The nation controlling a hex read from the file; none off the map, so an
// off-map hex never satisfies a hex trigger.
bool hex_controller(int x, int y, int& controller) {
    // The controller is left unwritten here, so a caller must test the result before using it.
    if (!hex_grid.is_on_map(x, y)) return false;
    controller = hex_grid.controller(x, y);
    return true;
}

// A draw of 0..|b| with the sign of b (b 0 draws nothing).
int signed_random(int b) {
    if (b == 0) return 0;
    // INT_MIN has no positive counterpart and negating it would overflow, so INT_MAX stands in for
    // its size.
    int range = b < 0 ? (b == INT_MIN ? INT_MAX : -b) : b;
    int r = general_data::random(range);
    return b < 0 ? -r : r;
}

// Neither reads nor sets the fired mark; both callers set it beforehand. A failed roll returns
// before any hook is called.
void fire(const event& e) {
    if (!general_data::chance(e.chance)) return;
    std::string text = gamefile::format("%s Event Triggered(%i).", event_trigger_name(e.trigger_type).c_str(), e.id);
    switch (e.action_type) {
    case ACTION_GO_TO_WAR:
        call_hook(the_actions.nation_joins_war, e.action_nation, e.action_a, true, true, text);
        break;
    case ACTION_SURRENDER:
        // The owner flag is set by any action B other than 0, a negative one included.
        call_hook(the_actions.nation_surrenders, e.action_nation, e.action_a, e.action_b != 0, text);
        break;
    case ACTION_REACTS: {
        // Added in long long because the sum of two ints can pass the int range; the clamps below
        // must come before the narrowing to int. With A 10 and B -5 the change lies in 5..10.
        long long change = static_cast<long long>(e.action_a) + signed_random(e.action_b);
        if (change > INT_MAX) change = INT_MAX;
        if (change < INT_MIN) change = INT_MIN;
        call_hook(the_actions.add_politic_value, e.action_nation, int(change), text);
        break;
    }
    default: break;
    }
}

}  // namespace

// Gives out the same object fire() reads, so a hook installed through the reference counts from
// the next event fired.
event_actions& links_of_events() { return the_actions; }

// The names of types 4 and 5 differ only in their capitals: "HEX Ctrl" compares alliances, "Hex
// CTRL" the nation itself.
std::string event_trigger_name(int type) {
    static const char* const names[] = {"AT WAR",   "WAR (DATE)", "WAR (SIDE)", "HAS SURRENDERED",
                                        "HEX Ctrl", "Hex CTRL",   "DATE",       "NO_TRIGGER"};
    return type >= 0 && type <= 7 ? names[type] : "NOT DEFINED";
}

std::string event_action_name(int type) {
    static const char* const names[] = {"GO TO WAR", "WILL SURRENDER", "REACTS", "NO_FIRE"};
    return type >= 0 && type <= 3 ? names[type] : "NOT DEFINED";
}

// --- The record ---------------------------------------------------------------------------

void event::parse(const std::string& line) { read_fields(line, fields(*this), line_form::separated); }

// The cast is needed because the field table, shared with parse(), binds to a record that can be
// written.
std::string event::line() const { return line_of_numbers(fields(const_cast<event&>(*this))); }

bool event::trigger_holds() const {
    int controller = 0;
    switch (trigger_type) {
    case TRIGGER_WAR_DATE: return nations.is_at_war(trigger_nation) && year_matches(trigger_a, trigger_b);
    case TRIGGER_WAR_SIDE: return nations.is_at_war(trigger_nation) && nations.alliance(trigger_nation) == trigger_a;
    case TRIGGER_SURRENDERED: return nations.alliance(trigger_nation) == CONQUERED;
    case TRIGGER_HEX_ALLIANCE:
        // Alliance codes are compared as they stand now, so a hex held by another nation of the
        // same alliance satisfies the trigger too. The map test must stay first, as it fills the
        // controller.
        return hex_controller(trigger_a, trigger_b, controller) &&
               nations.alliance(controller) == nations.alliance(trigger_nation);
    case TRIGGER_HEX_NATION: return hex_controller(trigger_a, trigger_b, controller) && controller == trigger_nation;
    default: return false;  // "AT WAR" and "DATE" fire only by id
    }
}

std::string event::if_line() const {
    std::string subject = nations.name(trigger_nation);
    std::string parameters = "n/a";
    switch (trigger_type) {
    case TRIGGER_AT_WAR:
    case TRIGGER_SURRENDERED: break;
    case TRIGGER_WAR_DATE: {
        static const char* const comparisons[] = {"LT ", "EQ ", "GT "};
        // The bounds keep the index inside the three comparison words. Code 3 leaves "n/a"
        // standing, and a code outside 0..3 gives an empty parameter.
        if (trigger_a >= year_before && trigger_a <= year_after)
            parameters = comparisons[trigger_a] + general_data::year_name(trigger_b);
        else if (trigger_a != any_year)
            parameters.clear();
        break;
    }
    case TRIGGER_WAR_SIDE: parameters = general_data::alliance_name(trigger_a, true); break;
    case TRIGGER_HEX_ALLIANCE:
        subject = general_data::alliance_name(nations.alliance(trigger_nation), true);
        parameters = gamefile::format("X:%i Y:%i", trigger_a, trigger_b);
        break;
    case TRIGGER_HEX_NATION: parameters = gamefile::format("X:%i Y:%i", trigger_a, trigger_b); break;
    case TRIGGER_DATE:
        // For "DATE" the nation field holds a date index and A the year index, so the subject is
        // replaced by the date's name.
        subject = general_data::date_name(trigger_nation);
        parameters = general_data::year_name(trigger_a);
        break;
    default: subject = "TTYPE NOT FOUND"; break;
    }
    return gamefile::format("%i IF %s %s %s (%i%%)", id, subject.c_str(), parameters.c_str(),
                            event_trigger_name(trigger_type).c_str(), chance);
}

std::string event::then_line() const {
    std::string subject = nations.name(action_nation);
    std::string parameters;
    switch (action_type) {
    case ACTION_GO_TO_WAR:
        parameters = gamefile::format("for the %s", general_data::alliance_name(action_a).c_str());
        break;
    case ACTION_SURRENDER:
        parameters = gamefile::format(" to %s", nations.name(action_a).c_str());
        if (action_b != 0) parameters += " mod HexOwner";
        break;
    case ACTION_REACTS: parameters = gamefile::format("%i + random %i pts.", action_a, action_b); break;
    default:
        subject = "FTYPE NOT FOUND";
        parameters = "n/a";
        break;
    }
    // The closing (T) or (F) is the fired mark at the time of the call, so a list just read shows
    // the marks that came with the file.
    return gamefile::format("%i THEN %s %s %s %s", id, subject.c_str(), event_action_name(action_type).c_str(),
                            parameters.c_str(), fired ? "  (T)" : "  (F)");
}

// --- The list -------------------------------------------------------------------------------

void clear_events() { events.clear(); }

bool ev_list::read(const std::string& file_name) {
    message_window& window = messages();
    window.set_caption("Loading Events.");
    bool found = read_records(file_name, section);
    for (const event* e = head_; e; e = e->next) {
        window.add_line(e->if_line());
        window.add_line(e->then_line());
    }
    return found;
}

void ev_list::write(std::ostream& out) const { write_records(out, section); }

namespace {

// What an event's numbers mean by its trigger and action, beyond the
// ranges of the line: a fault, or empty.
std::string event_fault(const event& e) {
    // Called only once the ranges of the line have held, which is why dates and years are tested
    // against their upper end alone.
    const int trigger = e.trigger_type, subject = e.trigger_nation, a = e.trigger_a, b = e.trigger_b,
              action = e.action_type, nation = e.action_nation, action_a = e.action_a;
    auto no_nation = [](const char* what, int n) {
        return gamefile::format("%s %i is no nation (0..%i or %i)", what, n, NATION_COUNT - 1, NO_NATION);
    };
    auto outside = [](const char* what, int n, int high) {
        return gamefile::format("%s %i is outside 0..%i", what, n, high);
    };
    if (trigger == TRIGGER_DATE) {
        if (subject >= general_data::dates) return outside("trigger date", subject, general_data::dates - 1);
        if (a >= general_data::years) return outside("trigger year", a, general_data::years - 1);
    } else if (trigger < NO_TRIGGER && !is_nation_or_none(subject)) {
        return no_nation("trigger nation", subject);
    }
    if (trigger == TRIGGER_WAR_DATE && b >= general_data::years)
        return outside("trigger year", b, general_data::years - 1);
    if (action < ACTION_NO_FIRE && !is_nation_or_none(nation)) return no_nation("action nation", nation);
    // The range of action A reaches from -200 to 200 to suit attitude changes, so a winner of 150
    // gets past it and has to be caught here.
    if (action == ACTION_SURRENDER && !is_nation_or_none(action_a)) return no_nation("winner", action_a);
    return {};
}

}  // namespace

void ev_list::check_file(const std::string& file_name, file_findings& findings) {
    const char* without = "the game has no scripted events.";
    // A record of an empty line, whose start values make no event.
    event start;
    // Comparing written lines tests all the fields at once for a record that still holds only
    // start values.
    const std::string start_line = start.line();
    std::map<int, int> line_of_id;
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        // Read into a record of the start values, as the reader reads it.
        event fresh;
        const auto table = event::fields(fresh);
        const auto [read, v] = checked_record(ranges, line, text, table);
        store_fields(table, v);
        // An empty line is a record of the start values.
        const line_values held{read, text.empty() ? 0 : int(v.size())};
        if (!ranges.ok()) return held;
        if (const std::string fault = event_fault(fresh); !fault.empty()) {
            ranges.fault(line, fault);
            return held;
        }
        // An event fired by its id must be the only one of it, or which one
        // fires would hang on the list's order; the records of empty lines
        // are no events.
        if (fresh.line() == start_line) return held;
        if (auto [before, first] = line_of_id.try_emplace(fresh.id, line); !first)
            ranges.fault(0,
                         gamefile::format("lines %i and %i both hold the event id %i", before->second, line, fresh.id));
        return held;
    };
    check_list_section(file_name, section.keyword, section.closing, {without, without}, findings, record);
}

// Triggers are tested as the walk reaches them, so a change made by one event can satisfy a later
// one in the same pass, while an earlier one has to wait for the next call.
void ev_list::check_triggers() {
    for (event* e = head_; e; e = e->next) {
        if (e->fired || !e->trigger_holds()) continue;
        // Used up before the roll: an event whose roll fails never fires later.
        e->fired = true;
        fire(*e);
    }
}

// The trigger is not tested, which is how "AT WAR" and "DATE" events come to fire. An unknown id
// does nothing.
void ev_list::fire_by_id(int id) {
    event* e = find_by_id(id);
    if (!e) return;
    // Keeps a later check_triggers() from firing the same event again.
    e->fired = true;
    fire(*e);
}
