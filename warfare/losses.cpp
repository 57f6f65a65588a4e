// The losses of a land combat: strength points with the Kampfgruppe skill,
// the dissolution of a unit at strength 0, the defender's retreat (or its
// end when it cannot retreat) and the capture of the hex it leaves.
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/skills.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/gamefile.h"
#include "warfare/combat.h"
#include "warfare/movement.h"

namespace {

// The computer's defender on a base holds on a coin flip when it is this
// efficient and its morale this low.
constexpr int hold_efficiency = 90;
// The morale test in ai_holds_base is strict: 2 qualifies and 3 does not, while an efficiency of
// exactly 90 does.
constexpr int hold_morale = 3;
// A retreat draws its direction until it finds an acceptable hex; one that
// drew this often takes the first acceptable one in direction order.
constexpr int retreat_draw_cap = 1000;

// A skill of the development that the nation owns, rolled: the d100 and the
// chance when it succeeds.
bool skill_succeeds(int development, int nation, int& roll, int& chance) {
    if (!techs.is_researched(development)) return false;
    const int kind = techs.effect_id(development);
    if (skills.owner(kind) != nation) return false;
    // The two outputs are written from here on. A nation without the skill leaves them as they
    // were and draws no die.
    chance = skills.chance(kind);
    roll = general_data::roll_d100();
    return roll <= chance;
}

}  // namespace

// The defender is settled first, including the capture of its hex if it dissolves. The attackers
// then take their own loss even when the defender is already gone, since the result of the first
// check is not used.
void combat::apply_losses(const attack_group& group, unit& defender, int result, combat_report& report) {
    apply_point_loss(defender, point_loss(result, false), report);
    check_dissolved(defender, false, capturing_nation(group), report);
    attacker_takes_loss(group, point_loss(result, true), report);
}

// One unit bears the whole loss; it is not shared out over the group. NO_NATION is enough as
// capturer because a dissolved attacker leaves no hex to capture.
void combat::attacker_takes_loss(const attack_group& group, int points, combat_report& report) {
    unit* taker = loss_taker(group);
    if (!taker) return;
    apply_point_loss(*taker, points, report);
    check_dissolved(*taker, true, NO_NATION, report);
}

// Picks the last unit in group order with a full strength above 0: of 40, 0 and 20 tenths it takes
// the third. Null when there is none, and then no attacker loses anything.
unit* combat::loss_taker(const attack_group& group) {
    unit* taker = nullptr;
    for (unit* a : group)
        if (a->full_strength_tenths() > 0) taker = a;
    return taker;
}

// A loss of 2 with the skill becomes 1, and add_strength gets -10, ten for one point. A loss of 1
// shrinks to 0 and is still reported. With no points to lose the function leaves before the skill
// die is rolled.
void combat::apply_point_loss(unit& u, int points, combat_report& report) {
    if (points <= 0) return;
    if (kampfgruppe(u, report)) {
        points = std::max(0, points - 1);
        report.add_line(gamefile::format("Kampf:%s 1 strength point loss ignored.", u.name().c_str()));
    }
    u.add_strength(-points * 10);
    report.add_line(gamefile::format("%s lost %i str point(s).", u.name().c_str(), points));
}

bool combat::kampfgruppe(const unit& u, combat_report& report) {
    int roll = 0, chance = 0;
    if (!skill_succeeds(kampfgruppe_development, u.nation(), roll, chance)) return false;
    report.mark_special(SPECIAL_KAMPFGRUPPE);
    report.add_line(gamefile::format("Kampf: Die:%i Val:%i", roll, chance));
    return true;
}

// The comparison with 0 is exact, so a unit with any strength left stays. A dissolved defender
// hands its hex to the capturer; a dissolved attacker changes no hex.
bool combat::check_dissolved(unit& u, bool is_attacker, int capturer, combat_report& report) {
    if (u.strength() != 0.0) return false;
    // Read before the status changes, so that the capture below works on the hex where the unit
    // fought.
    const int x = u.x(), y = u.y();
    u.change_status(DISSOLVED);
    report.add_line(gamefile::format("%s strength is 0.0.  Dissolved.", u.name().c_str()));
    if (is_attacker) {
        report.append_caption(", AD-0 Str");
        report.mark_result(RESULT_ATTACKER_GONE);
    } else {
        capture_after_combat(x, y, capturer);
        report.append_caption(", DD-0 Str");
        report.mark_result(RESULT_CHECK_FAILED);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The retreat.

int combat::retreat_defender(unit& defender, int capturer, bool skip_holds, bool log_for_computer,
                             combat_report& report) {
    // Mobile defence leaves the unit in its hex but answers RESULT_RETREAT all the same, so that
    // result does not prove that the unit moved. With skip_holds neither this nor the computer's
    // hold on a base is tried.
    if (!skip_holds && mobile_defence(defender, report)) return RESULT_RETREAT;
    const int outcome = try_retreat(defender, capturer, skip_holds, log_for_computer, report);
    // The two outcomes that continue below mean that the unit is still on its hex and must be
    // removed.
    if (outcome != RESULT_DISSOLVED && outcome != RESULT_CHECK_FAILED) return outcome;
    const int x = defender.x(), y = defender.y();
    // Asked before the capture changes who controls the hex, so isolation is judged on the map as
    // it was during the fight.
    const bool cut_off = supply_net.is_cut_off(x, y, defender.alliance());
    const char* name = defender.name().c_str();
    capture_after_combat(x, y, capturer);
    defender.change_status(cut_off ? ELIMINATED : DISSOLVED);
    std::string line;
    if (outcome == RESULT_DISSOLVED) {
        report.append_caption(cut_off ? ", DE-Isolated" : ", DD-No Retreat");
        report.mark_result(cut_off ? RESULT_ELIMINATED : RESULT_DISSOLVED);
        line = gamefile::format(cut_off ? "%s Eliminated! Isolated, No retreat!" : "%s Dissolved! No retreat!", name);
    } else {
        report.append_caption(cut_off ? ",Eff chk fail, isolated" : ", DD-Eff chk fail");
        report.mark_result(cut_off ? RESULT_ELIMINATED : RESULT_CHECK_FAILED);
        line = gamefile::format(cut_off ? "%s is Eliminated! (failed efficiency checks, and isolated)"
                                        : "%s is Dissolved due to efficiency check failure.",
                                name);
    }
    report.add_line(line);
    log_outcome(line + "\n", log_for_computer);
    // A cut-off unit is reported as eliminated whichever way it failed, matching the status and
    // the marked result.
    return cut_off ? RESULT_ELIMINATED : outcome;
}

bool combat::mobile_defence(const unit& u, combat_report& report) {
    int roll = 0, chance = 0;
    if (!u.is_land() || u.nation() != GERMANY) return false;
    if (!skill_succeeds(mobile_defence_development, GERMANY, roll, chance)) return false;
    report.mark_special(SPECIAL_MOBILE_DEFENCE);
    report.add_line(gamefile::format("Mobil D Die:%i Val:%i", roll, chance));
    report.add_line("Retreat Ignored.");
    return true;
}

// The efficiency check comes first, so even a computer unit on a base can be lost to a bad roll
// before its hold is considered. The search then accepts hexes inside enemy zones of control;
// do_retreat is the one that prefers free hexes.
int combat::try_retreat(unit& u, int capturer, bool skip_holds, bool log_for_computer, combat_report& report) {
    if (!efficiency_check(u)) return RESULT_CHECK_FAILED;
    if (!skip_holds && ai_holds_base(u, report)) return RESULT_RETREAT;
    if (!has_retreat_hex(u, false)) return RESULT_DISSOLVED;
    do_retreat(u, capturer);
    log_outcome(gamefile::format("%s retreats!\n", u.name().c_str()), log_for_computer);
    return RESULT_RETREAT;
}

// With efficiency 80 a roll of 80 passes and 81 fails.
bool combat::efficiency_check(const unit& u) { return general_data::roll_d100() <= u.efficiency(); }

// A computer unit in a city holds unless one of two weak states applies, and then a coin decides.
// The first state settles the matter alone: efficiency 95, morale 2 and no supply lead to one coin
// flip, not two.
bool combat::ai_holds_base(const unit& u, combat_report& report) {
    if (!is_computer_nation(u.nation()) || hex_grid.terrain(u.x(), u.y()) != TERRAIN_CITY) return false;
    report.add_line("AI on base: retreat ignored.");
    if (u.efficiency() >= hold_efficiency && u.morale() < hold_morale) {
        if (general_data::coin_flip()) return true;
        report.add_line("AI on base: Must Retreat-High Eff/Low Morale.");
        return false;
    }
    if (u.supply() == 0) {
        if (general_data::coin_flip()) return true;
        report.add_line("AI on base: Must Retreat-Out of supply!");
        return false;
    }
    return true;
}

// The map test stands first so that the other lookups get coordinates on the map. The hex must
// also be empty and controlled by the unit's own alliance.
bool combat::retreat_hex_ok(int x, int y, int alliance) {
    return hex_grid.is_on_map(x, y) && hex_grid.coast_type(x, y) != 1 && !units.has_unit_at(x, y) &&
           hex_grid.controller_alliance(x, y) == alliance;
}

// An air unit has no retreat hex, so in try_retreat it ends as dissolved. A zoc_state of 2 is read
// as free of enemy zones of control.
bool combat::has_retreat_hex(const unit& u, bool zoc_free_only) {
    if (u.is_air()) return false;
    const int alliance = u.alliance();
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, u.x(), u.y());
        if (!retreat_hex_ok(n.x, n.y, alliance)) continue;
        if (!zoc_free_only || hex_grid.zoc_state(n.x, n.y, alliance) == 2) return true;
    }
    return false;
}

// If one neighbour is free of enemy zones of control, just such hexes are accepted; otherwise any
// hex that passes retreat_hex_ok will do. Drawing at random avoids a fixed preference for low
// directions, but a draw may repeat a failed direction, hence the cap and the ordered search after
// it.
void combat::do_retreat(unit& u, int capturer) {
    const int alliance = u.alliance();
    // Kept because the unit's own position is the new hex by the time the old one is captured.
    const int from_x = u.x(), from_y = u.y();
    const bool free_known = has_retreat_hex(u, true);
    auto acceptable = [&](const hex_pos& n) {
        return retreat_hex_ok(n.x, n.y, alliance) && (!free_known || hex_grid.zoc_state(n.x, n.y, alliance) == 2);
    };
    hex_pos to{from_x, from_y};
    bool found = false;
    for (int draw = 0; draw < retreat_draw_cap && !found; ++draw) {
        to = hex_grid.neighbour(general_data::random(5), from_x, from_y);
        found = acceptable(to);
    }
    if (!found) {
        game_log.log_line(
            gamefile::format("Retreat of %s drew no hex in %i draws.\n", u.name().c_str(), retreat_draw_cap));
        for (int d = 0; d < 6 && !found; ++d) {
            to = hex_grid.neighbour(d, from_x, from_y);
            found = acceptable(to);
        }
    }
    // Nothing acceptable: the unit stays (the caller has made sure there is
    // a hex, so this only guards the loop).
    if (!found) return;
    move_unit_to_hex(u, to.x, to.y);
    capture_after_combat(from_x, from_y, capturer);
    process_messages();
}

// ---------------------------------------------------------------------------
// Capture.

int combat::capturing_nation(const attack_group& group) {
    // A mixed group captures for the leading nation: American and Russian units together take a
    // hex for BRITAIN, Italian and German ones for GERMANY.
    if (game_data.side() == ALLIED) {
        if (group.all_of_nation(USA)) return USA;
        if (group.all_of_nation(RUSSIA)) return RUSSIA;
        return BRITAIN;
    }
    return group.all_of_nation(ITALY) ? ITALY : GERMANY;
}

// A hex whose owner is at war on the capturer's side goes back to that owner: if BRITAIN takes a
// hex owned by a fighting RUSSIA on its side, RUSSIA gets it. Otherwise the capturer keeps it.
void combat::capture_after_combat(int x, int y, int capturer) {
    int n = capturer;
    const int code = nations.alliance(n);
    const int owner = hex_grid.owner(x, y);
    if (nations.is_at_war(owner) && nations.is_on_side(owner, code)) n = owner;
    // A hex already controlled by the capturer's side keeps its controller.
    if (!nations.is_on_side(hex_grid.controller(x, y), code)) hex_grid.capture_hex(x, y, n);
}

void combat::log_outcome(const std::string& line, bool log_for_computer) {
    game_log.log_line(line);
    if (log_for_computer) ai_log.write(line);
}
