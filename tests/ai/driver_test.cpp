// The computer's impulse and naval phase as the turn sequence runs them: the
// rules each phase hands the powers to are recorded in the computer-opponent
// log between the phases' own lines, so that one trace shows which rules ran,
// for which powers, in what order, after which log lines.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "ai/ai_player.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/model_fixture.h"
#include "tests/model/unit_records.h"

namespace {

using strings = std::vector<std::string>;

// A recorded call.
void note(const std::string& call) { ai_log.write("> " + call + "\n"); }

std::string args(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += " " + std::to_string(v);
    return out;
}

// What the moves, overruns and strikes report and do: each of the first
// `moves` calls of the movement rule reports a move and spends an AP of the
// marker unit (or, with `moves_change_nothing`, only reports it); the same
// for the overrun and strike passes.
struct stub_results {
    int moves = 0;
    int overruns = 0;
    int strikes = 0;
    bool moves_change_nothing = false;
    // The moves change units but are counted as none (the fallback walks).
    bool moves_uncounted = false;
    int norway_state = 0;
    bool first_assault_pass_assaults = false;
};

class ComputerImpulse : public model_test::ModelTest {
protected:
    void SetUp() override {
        units.clear();
        clear_nations();
        struct power {
            int id;
            const char* name;
            const char* adjective;
            int alliance;
        };
        for (const power& p : {power{RUSSIA, "Russia", "Russian", ALLIED}, power{GERMANY, "Germany", "German", AXIS},
                               power{BRITAIN, "Britain", "British", ALLIED}, power{USA, "USA", "American", NEUTRAL},
                               power{ITALY, "Italy", "Italian", AXIS}, power{FRANCE, "France", "French", ALLIED}}) {
            nation& n = model_test::add_nation(p.id, p.alliance);
            n.name = p.name;
            n.adjective = p.adjective;
        }
        marker = &model_test::push_unit("NO INIT", 1, NOUNIT, GERMANY, {.status = ON_MAP, .ap_max = 99, .ap = 99});
        boxes(false, false, false);
        calendar(general_data::axis_side, 1);
        unit_links links;
        links.refresh_unit_strips = [] { note("refresh_unit_strips"); };
        links_of_units() = std::move(links);
        rules_of_ai_phase() = recording_rules();
        ai_log.open_new(ai_log_name);
    }
    void TearDown() override {
        ai_log.close();
        rules_of_ai_phase() = game_ai_phase_rules();
        test_files::restore_links();
        units.clear();
        clear_nations();
        boxes(false, false, false);
        calendar(general_data::axis_side, 0);
        messages().set_caption("Information");
    }

    static void boxes(bool axis, bool allied, bool russia) {
        options.set_axis_computer(axis);
        options.set_allied_computer(allied);
        options.set_russia_computer(russia);
    }
    static void calendar(int side, int impulse) {
        game_data.set_side(side);
        game_data.set_impulse(impulse);
    }
    static void alliance(int nation, int code) { nations.set_alliance(nation, code); }

    // A unit changed by a pass that made progress.
    void spend_ap() { marker->set_ap(marker->aps() == 1 ? 99 : marker->aps() - 1); }

    ai_phase_rules recording_rules() {
        ai_phase_rules r;
        auto by_id = [](const char* name) { return [name](int id) { note(name + args({id})); }; };
        r.place_nation_ships = by_id("place_nation_ships");
        r.place_new_units = [] { note("place_new_units"); };
        r.set_base_priorities = by_id("set_base_priorities");
        r.swap_defenders = by_id("swap_defenders");
        r.take_open_bases = by_id("take_open_bases");
        r.ai_politics_for_nation = by_id("ai_politics_for_nation");
        r.unguard_axis_planes = [] { note("unguard_axis_planes"); };
        r.ai_reserve_moves = by_id("ai_reserve_moves");
        r.ai_operational_moves = by_id("ai_operational_moves");
        r.ai_build_fort = by_id("ai_build_fort");
        r.ai_rebase_threatened_planes = by_id("ai_rebase_threatened_planes");
        r.ai_overrun_enemy_planes = by_id("ai_overrun_enemy_planes");
        r.ai_strike_targets = [this](int power) {
            note("ai_strike_targets" + args({power}));
            if (stubs.strikes < 1) return 0;
            --stubs.strikes;
            spend_ap();
            return 1;
        };
        r.ai_rebase_unmoved_planes = [](int power, bool want) { note("ai_rebase_unmoved_planes" + args({power, want})); };
        r.plan_invasion = by_id("plan_invasion");
        r.assault_pass = [this](bool bases_only, bool surrounded) {
            note("assault_pass" + args({bases_only, surrounded}));
            return std::exchange(stubs.first_assault_pass_assaults, false);
        };
        r.overrun_pass = [this] {
            note("overrun_pass");
            if (stubs.overruns < 1) return false;
            --stubs.overruns;
            spend_ap();
            return true;
        };
        r.ai_move_units_by_type = [this](int power, bool assault_only, bool by_type) {
            note("ai_move_units_by_type" + args({power, assault_only, by_type}));
            if (stubs.moves < 1) return 0;
            --stubs.moves;
            if (!stubs.moves_change_nothing) spend_ap();
            return stubs.moves_uncounted ? 0 : 1;
        };
        r.ai_hide_transports = by_id("ai_hide_transports");
        r.move_damaged_ships = by_id("move_damaged_ships");
        r.ai_move_fleet = [](int nation, int zone, const std::string& label) {
            note("ai_move_fleet" + args({nation, zone}) + " " + label);
        };
        r.redeploy_computer_ships = by_id("redeploy_computer_ships");
        r.norway_state = [this] { return stubs.norway_state; };
        return r;
    }

    // The log's lines so far; the log goes on.
    strings trace() {
        ai_log.close();
        strings lines = test_files::text_lines(dir.read("runtime/ai_log.log"));
        ai_log.open_append(ai_log_name);
        return lines;
    }

    // The lines that begin with one of the prefixes.
    strings only(const strings& lines, const strings& prefixes) {
        strings kept;
        for (const std::string& line : lines)
            for (const std::string& p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    kept.push_back(line);
                    break;
                }
        return kept;
    }

    int count(const strings& lines, const std::string& line) { return int(std::count(lines.begin(), lines.end(), line)); }

    unit* marker = nullptr;
    stub_results stubs;
};

// An Axis impulse 1 with Germany and Italy computer-played and at war, and
// Russia at war: every phase in its order, each rule given the powers its
// wrapper hands it; the Axis has a new ship to place.
TEST_F(ComputerImpulse, RunsEveryPhaseInOrderAfterItsLogLine) {
    boxes(true, false, false);
    model_test::push_unit("NO INIT", 2, ESCORT, GERMANY, {.status = NEW});
    computer_player.impulse_phases(general_data::axis_side);
    const strings expected = {
        "SHIP:Placing AXIS naval units.",
        "> place_nation_ships 1",
        "> place_nation_ships 4",
        "> refresh_unit_strips",
        "> ai_hide_transports 1",
        "> ai_hide_transports 4",
        "Setting b-priority.",
        "> set_base_priorities 0",
        "Doing Politics.",
        "> ai_politics_for_nation 1",
        "> ai_politics_for_nation 4",
        "> unguard_axis_planes",
        "> ai_reserve_moves 1",
        "> ai_operational_moves 1",
        "> ai_reserve_moves 4",
        "> ai_operational_moves 4",
        "Swapping defenders.",
        "Switching Units.",
        "> swap_defenders 0",
        "Taking open bases.",
        "Taking empty ALLIES bases.",
        "> take_open_bases 1",
        "Taking empty AXIS bases.",
        "> take_open_bases 0",
        "Rebasing threatened planes.",
        "Rebasing threatened German planes.",
        "> ai_rebase_threatened_planes 1",
        "Rebasing threatened Italian planes.",
        "> ai_rebase_threatened_planes 4",
        "Overrun enemy planes.",
        "> ai_overrun_enemy_planes 1",
        "> ai_overrun_enemy_planes 4",
        "Moving Engineer units.",
        "> ai_build_fort 1",
        "> ai_build_fort 4",
        "Attempt amhpib assaults.",
        "> plan_invasion 1",
        "> plan_invasion 4",
        "Assaulting surrounded units.",
        "> assault_pass 1 1",
        "> assault_pass 0 1",
        "Moving units by TYPE for assaults only.",
        "> ai_move_units_by_type 1 1 1",
        "> ai_move_units_by_type 4 1 1",
        "Moving units for assaults(2).",
        "> ai_move_units_by_type 1 1 0",
        "> ai_move_units_by_type 4 1 0",
        "Assaulting.",
        "> assault_pass 1 1",
        "> assault_pass 0 1",
        "> assault_pass 1 0",
        "> assault_pass 0 0",
        "Moving units2.",
        "> ai_move_units_by_type 1 0 0",
        "> ai_move_units_by_type 4 0 0",
        "Assaulting2.",
        "> assault_pass 1 1",
        "> assault_pass 0 1",
        "> assault_pass 1 0",
        "> assault_pass 0 0",
        "Rebasing unused planes.",
        "Striking w/unused German planes.",
        "> ai_strike_targets 1",
        "Rebasing unmoved German planes.",
        "> ai_rebase_unmoved_planes 1 1",
        "Striking w/unused Italian planes.",
        "> ai_strike_targets 4",
        "Rebasing unmoved Italian planes.",
        "> ai_rebase_unmoved_planes 4 1",
        "Moving unitsX.",
        "> ai_move_units_by_type 1 0 0",
        "> ai_move_units_by_type 4 0 0",
        "Doing OverrunsX.",
        "> overrun_pass",
        "Setting b-priority2.",
        "> set_base_priorities 0",
        "> place_new_units",
    };
    EXPECT_EQ(trace(), expected);
}

// Which powers each wrapper hands on, by the computer-player boxes, the side
// to move, the impulse and who is at war: the moves (steps 10, 11 and 13,
// then the repeat loop), the strikes, the threatened planes and the plane
// overruns of the powers at war, and what only impulses 1 and 2 run.
TEST_F(ComputerImpulse, HandsEachRuleThePowersItsFilterLetsThrough) {
    struct Case {
        const char* what;
        bool axis_box, allied_box, russia_box;
        int side, impulse;
        int russia, usa, italy;  // alliance codes
        strings expected;
    };
    const int A = general_data::axis_side, L = general_data::allied_side;
    // clang-format off
    const Case cases[] = {
        {"Axis impulse 1, Russia at war", true, false, false, A, 1, ALLIED, NEUTRAL, AXIS,
         {"> unguard_axis_planes", "> ai_reserve_moves 1", "> ai_reserve_moves 4", "> ai_rebase_threatened_planes 1", "> ai_rebase_threatened_planes 4", "> ai_overrun_enemy_planes 1", "> ai_overrun_enemy_planes 4", "> plan_invasion 1",
          "> plan_invasion 4", "> ai_move_units_by_type 1 1 1", "> ai_move_units_by_type 4 1 1",
          "> ai_move_units_by_type 1 1 0", "> ai_move_units_by_type 4 1 0", "> ai_move_units_by_type 1 0 0",
          "> ai_move_units_by_type 4 0 0", "> ai_strike_targets 1", "> ai_strike_targets 4",
          "> ai_move_units_by_type 1 0 0", "> ai_move_units_by_type 4 0 0", "Setting b-priority2.",
          "> place_new_units"}},
        {"Axis impulse 3: no reserves, invasions or placement", true, false, false, A, 3, ALLIED, NEUTRAL, AXIS,
         {"> unguard_axis_planes", "> ai_rebase_threatened_planes 1", "> ai_rebase_threatened_planes 4", "> ai_overrun_enemy_planes 1", "> ai_overrun_enemy_planes 4", "> ai_move_units_by_type 1 1 1", "> ai_move_units_by_type 4 1 1",
          "> ai_move_units_by_type 1 1 0", "> ai_move_units_by_type 4 1 0", "> ai_move_units_by_type 1 0 0",
          "> ai_move_units_by_type 4 0 0", "> ai_strike_targets 1", "> ai_strike_targets 4",
          "> ai_move_units_by_type 1 0 0", "> ai_move_units_by_type 4 0 0"}},
        {"Axis impulse 2, Russia neutral: planes stay on guard; Italy friendly moves without assaults", true, false,
         false, A, 2, NEUTRAL, NEUTRAL, AXIS_FRIENDLY,
         {"> ai_reserve_moves 1", "> ai_reserve_moves 4", "> ai_rebase_threatened_planes 1", "> ai_overrun_enemy_planes 1", "> plan_invasion 1", "> plan_invasion 4",
          "> ai_move_units_by_type 1 1 1", "> ai_move_units_by_type 4 0 1", "> ai_move_units_by_type 1 1 0",
          "> ai_move_units_by_type 4 0 0", "> ai_move_units_by_type 1 0 0", "> ai_move_units_by_type 4 0 0",
          "> ai_strike_targets 1", "> ai_move_units_by_type 1 0 0", "Setting b-priority2.", "> place_new_units"}},
        {"Axis impulse 1, Italy neutral: not on the side", true, false, false, A, 1, ALLIED, NEUTRAL, NEUTRAL,
         {"> unguard_axis_planes", "> ai_reserve_moves 1", "> ai_rebase_threatened_planes 1", "> ai_overrun_enemy_planes 1", "> plan_invasion 1", "> ai_move_units_by_type 1 1 1",
          "> ai_move_units_by_type 1 1 0", "> ai_move_units_by_type 1 0 0", "> ai_strike_targets 1",
          "> ai_move_units_by_type 1 0 0", "Setting b-priority2.", "> place_new_units"}},
        {"Allied impulse 2, only Russia computer-played", false, false, true, L, 2, ALLIED, NEUTRAL, AXIS,
         {"> ai_reserve_moves 0", "> ai_rebase_threatened_planes 0", "> ai_overrun_enemy_planes 0", "> plan_invasion 0", "> ai_move_units_by_type 0 1 1",
          "> ai_move_units_by_type 0 1 0", "> ai_move_units_by_type 0 0 0", "> ai_strike_targets 0",
          "> ai_move_units_by_type 0 0 0", "Setting b-priority2.", "> place_new_units"}},
        {"Allied impulse 3, the USA friendly: it moves without assaults, not in the repeat loop, no strikes", false,
         true, false, L, 3, ALLIED, ALLIED_FRIENDLY, AXIS,
         {"> ai_rebase_threatened_planes 2", "> ai_overrun_enemy_planes 2", "> ai_move_units_by_type 2 1 1", "> ai_move_units_by_type 3 0 1", "> ai_move_units_by_type 2 1 0",
          "> ai_move_units_by_type 3 0 0", "> ai_move_units_by_type 2 0 0", "> ai_move_units_by_type 3 0 0",
          "> ai_strike_targets 2", "> ai_move_units_by_type 2 0 0"}},
        {"Allied impulse 1, Russia's box on but Russia neutral", false, true, true, L, 1, NEUTRAL, NEUTRAL, AXIS,
         {"> ai_reserve_moves 2", "> ai_rebase_threatened_planes 2", "> ai_overrun_enemy_planes 2", "> plan_invasion 2", "> ai_move_units_by_type 2 1 1",
          "> ai_move_units_by_type 2 1 0", "> ai_move_units_by_type 2 0 0", "> ai_strike_targets 2",
          "> ai_move_units_by_type 2 0 0", "Setting b-priority2.", "> place_new_units"}},
        {"Allied side wholly human-played", true, false, false, L, 1, ALLIED, NEUTRAL, AXIS, {}},
        {"Axis side wholly human-played", false, true, true, A, 1, ALLIED, NEUTRAL, AXIS, {}},
    };
    // clang-format on
    const strings kept = {"> unguard_axis_planes",  "> ai_reserve_moves", "> ai_rebase_threatened_planes",
                          "> ai_overrun_enemy_planes", "> plan_invasion",
                          "> ai_move_units_by_type", "> ai_strike_targets", "Setting b-priority2.",
                          "> place_new_units"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai_log.open_new(ai_log_name);
        boxes(c.axis_box, c.allied_box, c.russia_box);
        calendar(c.side, c.impulse);
        alliance(RUSSIA, c.russia);
        alliance(USA, c.usa);
        alliance(ITALY, c.italy);
        computer_player.impulse_phases(c.side);
        const strings lines = trace();
        EXPECT_EQ(only(lines, kept), c.expected);
        // A human side writes no line at all; any other all fifteen phases.
        EXPECT_EQ(count(lines, "Setting b-priority."), c.expected.empty() ? 0 : 1);
        EXPECT_EQ(count(lines, "Rebasing unused planes."), c.expected.empty() ? 0 : 1);
    }
}

// Ships are placed for the powers whose side has a new or reserve ship;
// without one each computer power gets its line.
TEST_F(ComputerImpulse, PlaceShipsNamesThePowersWithoutShips) {
    boxes(true, false, false);
    computer_player.place_ships(general_data::axis_side);
    EXPECT_EQ(messages().caption(), "Placing AI Ships.");
    EXPECT_EQ(trace(), (strings{"SHIP:Placing AXIS naval units.", "SHIP:No Naval units available for Germany.",
                                "SHIP:No Naval units available for Italy."}));
}

// The movement, assault, overrun, swap, open-base, engineer, reserve and
// plane wrappers return at once for a wholly human side, with no line.
TEST_F(ComputerImpulse, WrappersOfAHumanSideDoNothing) {
    boxes(false, true, true);
    ai_player& ai = computer_player;
    const int A = general_data::axis_side;
    EXPECT_FALSE(ai.move_units(A, false, false, false));
    EXPECT_FALSE(ai.assault(false));
    EXPECT_FALSE(ai.do_overruns());
    ai.swap_defenders(A);
    ai.take_empty_bases(A);
    ai.move_engineers(A);
    ai.reserve_and_ops_moves(A);
    ai.rebase_threatened_planes(A);
    ai.overrun_enemy_planes(A);
    ai.strike_and_rebase_planes(A);
    EXPECT_EQ(trace(), strings{});
}

// Every assault pass runs, also after one that assaulted; the result says
// whether any did.
TEST_F(ComputerImpulse, AssaultRunsAllItsPassesAndReportsAny) {
    boxes(true, false, false);
    EXPECT_FALSE(computer_player.assault(true));
    stubs.first_assault_pass_assaults = true;
    EXPECT_TRUE(computer_player.assault(false));
    EXPECT_EQ(trace(), (strings{"> assault_pass 1 1", "> assault_pass 0 1", "> assault_pass 1 1",
                                "> assault_pass 0 1", "> assault_pass 1 0", "> assault_pass 0 0"}));
}

// The repeat loop of moves and overruns: passes that move a unit n times end
// after n + 1 passes; a pass that reports a move but changes no unit's APs,
// hex or status counts as none, and so does one that changes units without
// reporting a move; overruns keep the loop going as moves do.
TEST_F(ComputerImpulse, RepeatLoopEndsAfterThePassesThatChangedUnits) {
    struct Case {
        const char* what;
        int moves, overruns;
        bool moves_change_nothing;
        int passes;
        bool moves_uncounted = false;
    };
    // clang-format off
    for (const Case& c : {Case{"no move", 0, 0, false, 1}, Case{"one move", 1, 0, false, 2},
                          Case{"three moves", 3, 0, false, 4}, Case{"two overruns", 0, 2, false, 2},
                          Case{"moves that change nothing", 5, 0, true, 1},
                          Case{"walks that count as no move", 3, 0, false, 1, true}}) {
        SCOPED_TRACE(c.what);
        ai_log.open_new(ai_log_name);
        boxes(true, false, false);
        alliance(ITALY, NEUTRAL);
        calendar(general_data::axis_side, 3);
        // The moves of steps 10, 11 and 13 come before the loop: no move for them.
        ai_phase_rules r = recording_rules();
        int calls = 0;
        auto record = r.ai_move_units_by_type;
        r.ai_move_units_by_type = [&, record](int power, bool assault_only, bool by_type) {
            return ++calls > 3 ? record(power, assault_only, by_type) : (note("early move"), 0);
        };
        rules_of_ai_phase() = r;
        stubs = {};
        stubs.moves = c.moves;
        stubs.overruns = c.overruns;
        stubs.moves_change_nothing = c.moves_change_nothing;
        stubs.moves_uncounted = c.moves_uncounted;
        const int caps = tripped_loop_caps();
        computer_player.impulse_phases(general_data::axis_side);
        const strings lines = trace();
        EXPECT_EQ(count(lines, "Moving unitsX."), c.passes);
        EXPECT_EQ(count(lines, "Doing OverrunsX."), c.passes);
        EXPECT_EQ(tripped_loop_caps(), caps);
    }
    // clang-format on
}

// A pass makes progress when it says so and some unit's APs, hex or status
// changed, or the list of units did: a unit added, or the units gone.
TEST_F(ComputerImpulse, APassProgressesWhenItSaysSoAndTheUnitsChanged) {
    struct Case {
        const char* what;
        bool reported;
        std::function<void()> change;
        bool progress;
    };
    const Case cases[] = {
        {"nothing changed", true, [] {}, false},
        {"APs spent", true, [this] { marker->set_ap(98); }, true},
        {"APs spent, not reported", false, [this] { marker->set_ap(97); }, false},
        {"moved", true, [this] { marker->set_position(3, 4); }, true},
        {"a unit added", true, [] { units.push(new unit); }, true},
        {"the units gone", true, [] { units.clear(); }, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pass_made_progress([&] {
                      c.change();
                      return c.reported;
                  }),
                  c.progress)
            << c.what;
}

// Passes that keep changing units stop at the cap, with the log line, and
// the count of tripped caps grows.
TEST_F(ComputerImpulse, RepeatLoopThatAlwaysProgressesTripsTheCap) {
    boxes(true, false, false);
    alliance(ITALY, NEUTRAL);
    calendar(general_data::axis_side, 3);
    ai_phase_rules r = recording_rules();
    r.ai_move_units_by_type = [this](int, bool, bool) {
        spend_ap();
        return 1;
    };
    rules_of_ai_phase() = r;
    const int caps = tripped_loop_caps();
    computer_player.impulse_phases(general_data::axis_side);
    const strings lines = trace();
    EXPECT_EQ(count(lines, "Moving unitsX."), ai_pass_cap);
    const std::string cap_line = "LOOP:Moving unitsX stopped after 100 passes that all changed units.";
    EXPECT_EQ(count(lines, cap_line), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), cap_line);  // impulse 3: nothing follows the loop
    EXPECT_EQ(tripped_loop_caps(), caps + 1);
    EXPECT_EQ(last_tripped_loop(), cap_line);
}

// Moves that each spend an AP of the side's land units, and strikes that
// each spend one of its planes', go on past the driver's hundred passes
// while those APs last, and end by themselves with no guard stopped: the
// land units hold 119 APs (the marker's 99 and an army's 20), the planes 297
// (three at 99, the most a file gives), each loop guarded by its own.
TEST_F(ComputerImpulse, MovesAndStrikesGoOnWhileTheirUnitsHaveAPsAndEndByThemselves) {
    boxes(true, false, false);
    alliance(ITALY, NEUTRAL);
    calendar(general_data::axis_side, 3);
    model_test::push_unit("Army", 2, ARMY, GERMANY, {.status = ON_MAP, .ap_max = 99, .ap = 20});
    for (int id : {3, 4, 5})
        model_test::push_unit("Plane", id, PLANE, GERMANY, {.status = ON_MAP, .ap_max = 99, .ap = 99});
    // One AP of the first unit of the kind that has one left.
    auto spend_one = [](bool plane) {
        for (unit& u : units)
            if ((u.type() == PLANE) == plane && u.aps() > 0) {
                u.set_ap(u.aps() - 1);
                return 1;
            }
        return 0;
    };
    ai_phase_rules r = recording_rules();
    r.ai_move_units_by_type = [spend_one](int, bool, bool) { return spend_one(false); };
    r.ai_strike_targets = [spend_one](int) { return spend_one(true); };
    rules_of_ai_phase() = r;
    const int caps = tripped_loop_caps();
    computer_player.impulse_phases(general_data::axis_side);
    EXPECT_EQ(tripped_loop_caps(), caps) << last_tripped_loop();
    const strings lines = trace();
    EXPECT_GT(count(lines, "Moving unitsX."), ai_pass_cap);
    EXPECT_GT(count(lines, "Striking w/unused German planes."), ai_pass_cap);
    for (const unit& u : units) EXPECT_EQ(u.aps(), 0) << u.name();
}

// The overrun passes and the strikes repeat while they change units, and a
// pass that reports success without changing any ends them.
TEST_F(ComputerImpulse, OverrunAndStrikeLoopsEndWithTheirProgress) {
    boxes(true, false, false);
    alliance(ITALY, NEUTRAL);
    stubs.overruns = 2;
    EXPECT_TRUE(computer_player.do_overruns());
    EXPECT_FALSE(computer_player.do_overruns());
    stubs.strikes = 2;
    computer_player.strike_and_rebase_planes(general_data::axis_side);
    EXPECT_EQ(trace(), (strings{"> overrun_pass", "> overrun_pass", "> overrun_pass", "> overrun_pass",
                                "Striking w/unused German planes.", "> ai_strike_targets 1",
                                "Striking w/unused German planes.", "> ai_strike_targets 1",
                                "Striking w/unused German planes.", "> ai_strike_targets 1",
                                "Rebasing unmoved German planes.", "> ai_rebase_unmoved_planes 1 1"}));

    ai_phase_rules r = recording_rules();
    r.overrun_pass = [] {
        note("overrun_pass");
        return true;  // reports an overrun, changes nothing
    };
    rules_of_ai_phase() = r;
    ai_log.open_new(ai_log_name);
    EXPECT_FALSE(computer_player.do_overruns());
    EXPECT_EQ(trace(), strings{"> overrun_pass"});
}

// A strike pass that strikes nothing ends the strikes, also when it changed
// units (a plane spent on a strike that failed).
TEST_F(ComputerImpulse, AStrikePassWithoutAStrikeEndsTheStrikes) {
    boxes(true, false, false);
    alliance(ITALY, NEUTRAL);
    ai_phase_rules r = recording_rules();
    r.ai_strike_targets = [this](int power) {
        note("ai_strike_targets" + args({power}));
        spend_ap();
        return 0;
    };
    rules_of_ai_phase() = r;
    ai_log.open_new(ai_log_name);
    computer_player.strike_and_rebase_planes(general_data::axis_side);
    EXPECT_EQ(trace(), (strings{"Striking w/unused German planes.", "> ai_strike_targets 1",
                                "Rebasing unmoved German planes.", "> ai_rebase_unmoved_planes 1 1"}));
}

// The naval phase: damaged ships of every computer nation 0..5 on the side
// (France too) go to port; the ships move under their own caption, Germany's
// into the North Sea while its Norway invasion is under way.
TEST_F(ComputerImpulse, NavalPhaseMovesTheComputersShips) {
    boxes(false, true, false);
    alliance(USA, ALLIED_FRIENDLY);
    computer_player.send_ships_for_repair(general_data::allied_side);
    computer_player.move_computer_ships(general_data::allied_side);
    EXPECT_EQ(messages().caption(), "Moving computer ships.");
    boxes(true, false, false);
    computer_player.move_computer_ships(general_data::axis_side);
    stubs.norway_state = 2;
    computer_player.move_computer_ships(general_data::axis_side);
    EXPECT_EQ(trace(), (strings{"> move_damaged_ships 2", "> move_damaged_ships 3", "> move_damaged_ships 5",
                                "> redeploy_computer_ships 2", "> redeploy_computer_ships 3",
                                "> redeploy_computer_ships 1", "> redeploy_computer_ships 4",
                                "> ai_move_fleet 1 1 NORWAY SUPPLY", "> redeploy_computer_ships 4"}));
}

// A nation is the computer's on a side when it is on the side (friendly
// codes count) and its side's box is on; Russia follows only its own box.
TEST_F(ComputerImpulse, NationIsAiOnItsSideWhenItsBoxIsOn) {
    struct Case {
        int nation, alliance;
        bool axis_box, allied_box, russia_box;
        int side;
        bool is_ai;
    };
    const int A = general_data::axis_side, L = general_data::allied_side;
    // clang-format off
    for (const Case& c : {Case{GERMANY, AXIS, true, false, false, A, true},
                          Case{GERMANY, AXIS, false, true, true, A, false},
                          Case{GERMANY, AXIS, true, true, true, L, false},
                          Case{USA, ALLIED_FRIENDLY, false, true, false, L, true},
                          Case{ITALY, AXIS_FRIENDLY, true, false, false, A, true},
                          Case{USA, NEUTRAL, true, true, true, L, false},
                          Case{RUSSIA, ALLIED, false, true, false, L, false},
                          Case{RUSSIA, ALLIED, false, false, true, L, true},
                          Case{RUSSIA, AXIS_FRIENDLY, false, false, true, A, true},
                          Case{RUSSIA, NEUTRAL, true, true, true, L, false}}) {
        alliance(c.nation, c.alliance);
        boxes(c.axis_box, c.allied_box, c.russia_box);
        EXPECT_EQ(ai_player::nation_is_ai(c.nation, c.side), c.is_ai)
            << "nation " << c.nation << " code " << c.alliance << " side " << c.side;
    }
    // clang-format on
}

}  // namespace
