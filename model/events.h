// The scripted political events: when a trigger holds (a nation at war in a
// given year, a nation surrendered, a hex held by some nation), a chance is
// rolled and on success a nation goes to war, surrenders or changes its
// attitude. The "EVENTS" section, the impulse check and firing by id.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "model/file_check.h"
#include "model/hooks.h"
#include "model/nations.h"
#include "model/record_fields.h"
#include "model/record_list.h"

enum event_trigger : int {
    TRIGGER_AT_WAR = 0,
    TRIGGER_WAR_DATE = 1,
    TRIGGER_WAR_SIDE = 2,
    TRIGGER_SURRENDERED = 3,
    TRIGGER_HEX_ALLIANCE = 4,  // the hex's controller has the nation's alliance code
    TRIGGER_HEX_NATION = 5,    // the hex's controller is the nation
    TRIGGER_DATE = 6,
    NO_TRIGGER = 7,
};

enum event_action : int {
    ACTION_GO_TO_WAR = 0,
    ACTION_SURRENDER = 1,
    ACTION_REACTS = 2,
    ACTION_NO_FIRE = 3,
};

// The event fired by id when Greece enters the war.
constexpr int greek_war_event = 7;

class event {
public:
    int id = 0;
    unsigned char trigger_type = NO_TRIGGER;
    int trigger_nation = 0;  // for "DATE": the date index
    int trigger_a = 0;
    int trigger_b = 0;
    unsigned char action_type = ACTION_NO_FIRE;
    int chance = 100;  // percent
    int action_nation = 0;
    int action_a = 0;
    int action_b = 0;
    bool fired = false;
    event* next = nullptr;

    // The numbers of an "EVENTS" line, in the order of the line: each one's
    // member, write width, read rule and range.
    // clang-format off
    static auto fields(event& e) {
        return std::to_array<field_slot>({
            // Two columns; an event fired by id must be the only one of it.
            {e.id, 2, {"id", 0, 99}},
            // A byte: a trigger past "NO_TRIGGER" never holds, as that one.
            field_slot(e.trigger_type, 2, {"trigger type", 0, 255}).as_code(),
            // A nation, or for "DATE" a date index (held beside the table).
            {e.trigger_nation, 2, {"trigger nation", 0, NO_NATION}},
            // A year comparison (above 2: any year), an alliance code, a year
            // index or a hex column; a hex off the map never holds. Two columns.
            field_slot(e.trigger_a, 2, {"trigger A", 0, 99}).as_code(),
            // A year index (held beside the table) or a hex row, two columns.
            {e.trigger_b, 2, {"trigger B", 0, 99}},
            // A byte: an action past "NO_FIRE" does nothing, as that one.
            field_slot(e.action_type, 2, {"action type", 0, 255}).as_code(),
            // In per cent: a d100 at most the chance.
            {e.chance, 3, {"chance", 0, 100}},
            {e.action_nation, 2, {"action nation", 0, NO_NATION}},
            // A side, a winner, or an attitude change: an attitude runs from
            // -100 to 100, so 200 takes it from one end to the other.
            {e.action_a, 3, {"action A", -200, 200}},
            // An owner flag, or the range of the random part of the change.
            {e.action_b, 3, {"action B", -200, 200}},
            {e.fired, 2, {"fired flag", 0, 1}},
        });
    }
    // clang-format on
    // Fills the record from one "EVENTS" line; a missing number keeps its value.
    void parse(const std::string& line);
    std::string line() const;
    // Whether the trigger holds at an impulse start.
    bool trigger_holds() const;
    // The two lines that describe the event ("IF ..." and "THEN ...").
    std::string if_line() const;
    std::string then_line() const;
};

// The politics operations the actions go through (economy/politics.h),
// installed at start-up; an action whose operation is not set does nothing.
struct event_actions {
    // The nation joins the war (nation, side, clear, show, caption).
    hook<void(int nation, int side, bool clear, bool show, const std::string& caption)> nation_joins_war{
        "events.nation_joins_war"};
    // The nation surrenders (nation, winner, owner flag, caption).
    hook<void(int nation, int winner, bool owner_flag, const std::string& caption)> nation_surrenders{
        "events.nation_surrenders"};
    // Political points for the nation (nation, points, caption).
    hook<void(int nation, int points, const std::string& caption)> add_politic_value{"events.add_politic_value"};
};
event_actions& links_of_events();

class ev_list : public record_list<event> {
public:
    static constexpr list_frame section{"EVENTS", "ENDEVENTS"};
    // The "EVENTS" section. A file that cannot be opened is noted in the
    // message window (not shown); a missing keyword is reported. The two
    // description lines of every event listed are added in every case.
    bool read(const std::string& file_name);
    void write(std::ostream& out) const;
    // The check before a load: every event's numbers within what the rules
    // count with, its nations nations. A missing or emptied section and
    // lines short of values are noted.
    static void check_file(const std::string& file_name, file_findings& findings);

    event* find_by_id(int id) const {
        return find_first([id](const event& e) { return e.id == id; });
    }

    // At every impulse start: each event in list order that has not fired and
    // whose trigger holds is marked fired, then rolls its chance.
    void check_triggers();
    // Marks the first event with the id fired and fires it, fired before or not.
    void fire_by_id(int id);
};

extern ev_list events;

void clear_events();

// "NOT DEFINED" above 7 and above 3.
std::string event_trigger_name(int type);
std::string event_action_name(int type);
