/*
 * Turns a template unit into editable text and edited text back into a record line. from_template
 * fills the boxes and leaves the status-dependent ones to set_status_fields, which can run again
 * when another status is picked. line_of parses the texts through leading_number into a new unit
 * and lets that unit format itself; append_line then puts the result at the end of a file.
 */
#include "model/unit_editor.h"

#include <cctype>

#include "model/gamefile.h"
#include "model/save_file.h"
#include "model/unit.h"

namespace unit_editor {

namespace {
std::string number(int v) { return std::to_string(v); }
}  // namespace

void set_status_fields(fields& f, const unit& u, int status) {
    f.status = status;
    // Cleared before the switch so that nothing from the previously chosen status lingers; morale
    // is not reset, and only ON_MAP rewrites it.
    f.x = f.y = f.turns_left = f.amphib_dest = f.carrier = "0";
    f.supply = "10";
    switch (status) {
        case ON_MAP:
            f.x = number(u.x());
            f.y = number(u.y());
            f.supply = number(u.supply());
            f.morale = number(u.morale());
            if (u.type() == TRANSPORT) f.amphib_dest = number(u.order_zone());
            break;
        // The x box doubles as the recruiting country here.
        case RECRUITABLE: f.x = number(u.recruit_country()); break;
        case IN_PRODUCTION:
        case IN_RESERVE:
        case ELIMINATED: f.turns_left = number(u.countdown()); break;
        case SEA_TRANS: f.carrier = number(u.order()); break;
        default: break;
    }
}

fields from_template(const unit& u) {
    fields f;
    f.name = u.name();
    f.type = u.type();
    f.nation = u.nation();
    f.id = number(u.id());
    f.strength = gamefile::format("%2.1f", u.full_strength());
    f.ap = number(u.ap_max());
    f.cost = number(u.cost());
    f.efficiency = number(u.efficiency());
    f.morale = number(u.morale());
    f.build_turns = number(u.base_build_time());
    set_status_fields(f, u, u.status());
    return f;
}

int leading_number(const std::string& text) {
    long v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Further digits are skipped once v has nine, so the result stays at most 999999999 and
        // fits an int.
        if (v < 100000000) v = v * 10 + (c - '0');
    }
    return int(v);
}

std::string line_of(const fields& f) {
    unit u;
    u.set_name(f.name);
    u.set_type(clamp_type(f.type));
    u.set_nation(clamp_nation(f.nation));
    u.set_status(clamp_status(f.status));
    u.set_id(leading_number(f.id));
    // Tenths from the whole digits: "4.0" gives 40.
    const int strength = 10 * leading_number(f.strength);
    u.set_full_strength_tenths(strength);
    u.set_strength_tenths(strength);
    u.set_ap_max(leading_number(f.ap));
    u.set_ap(leading_number(f.ap));
    u.set_cost(leading_number(f.cost));
    u.set_efficiency(leading_number(f.efficiency));
    u.set_morale(leading_number(f.morale));
    u.set_build_time(leading_number(f.build_turns));
    u.set_countdown(leading_number(f.turns_left));
    u.set_position(leading_number(f.x), leading_number(f.y));
    u.set_supply(leading_number(f.supply));
    u.set_used(false);
    u.set_order(leading_number(f.carrier));
    return u.format();
}

std::string append_line(const std::string& path, const std::string& line) {
    // The line end added here keeps the next appended record on its own line.
    return append_to_file(path, line + "\r\n");
}

}  // namespace unit_editor
