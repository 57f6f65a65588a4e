// The turn and impulse sequence on a small game of its own: the phases in
// their order, the automatic saves, the calendar, the end of the game, the
// player's end-of-impulse questions, the chaining of computer impulses and
// the rules that live in the sequence.
#include "sequence/turns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/platform.h"
#include "model/politics_flags.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "tests/model/game_files.h"
#include "tests/model/map_fixture.h"
#include "tests/model/model_fixture.h"
#include "tests/model/unit_records.h"
#include "model/dice.h"
#include "model/program_files.h"

namespace {

using strings = std::vector<std::string>;

// The rule tables of the fixture: the weather stays DRY everywhere; the turn
// goes on after impulses 1 and 2 and ends after impulse 3; the Allies always
// win the initiative.
std::string game_text(const std::string& gdata) {
    std::string t = test_files::sections(gdata);
    t = t.substr(0, t.find("\r\nADATA"));
    t += "\r\nADATA\r\n"
         "  0  0  0   0 50 30  0 0 0 0 0 0 0 0\r\n"
         "  0  0  0   0 50  0 10 0 0 0 0 0 0 0\r\n";
    std::string full = test_files::sections(gdata);
    std::size_t from = full.find("\r\nORDATA");
    std::size_t to = full.find("\r\nACIRCLE");
    t += full.substr(from, to - from);
    for (const char* zone : {"ACIRCLE", "ARCTIC", "TEMPERATE", "MED"}) {
        t += std::string("\r\n") + zone + "\r\n";
        for (int die = 0; die < 6; ++die) t += "0 0 0 0 0 0  \r\n";
        t += "\r\n";
    }
    t += "\r\nIMPULSE\r\n";
    for (int row = 0; row < 3; ++row) t += "6 6 0 0 0 0 0 0 0 0  \r\n";
    t += "\r\n\r\nINITIATIVE\r\n";
    for (int date = 0; date < 6; ++date) t += "0 0 0 0 0 0 0 0  \r\n";
    return t + "\r\n";
}

// Side, date, year and impulse as "GDATA" holds them; every zone DRY.
std::string gdata(int side, int date, int year, int impulse) {
    return gamefile::format("%2i %i %i %2i 0 0 0 0 1 0 5 6 50", side, date, year, impulse);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

strings lines_of(const std::string& text) {
    strings out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The side, date, year and impulse a saved game holds.
std::vector<int> saved_calendar(const std::string& path) {
    strings lines = lines_of(read_text(path));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != "GDATA") continue;
        std::istringstream in(lines[i + 1]);
        std::vector<int> v(4);
        for (int& n : v) in >> n;
        return v;
    }
    return {};
}

// The lines of `expected` appear in `lines` in this order.
::testing::AssertionResult in_order(const strings& lines, const strings& expected) {
    std::size_t at = 0;
    for (const std::string& e : expected) {
        while (at < lines.size() && lines[at] != e) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing or out of order: " << e;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

strings operator+(strings a, const strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string with_side(const char* name, int side) { return std::string(name) + " " + std::to_string(side); }

// The impulse dialog at the end of impulse 1.., rolled by itself, and of the
// initiative (impulse 0), rolled by the player; the value the die is rolled against.
std::string impulse_die(int impulse, int value) {
    return gamefile::format("impulse_dialog %i against %i%s", impulse, value, impulse > 0 ? " automatic" : "");
}

// What the phases record, in the order the sequence calls them.
strings naval(int side) {
    strings out;
    for (const char* step : {"naval_combat_phase", "repair_ships", "ai_send_ships_for_repair",
                             "damage_ships_without_harbor", "reset_transports", "ai_move_computer_ships"})
        out.push_back(with_side(step, side));
    return out;
}

strings impulse_end(int side, int impulse) {
    strings out = {"finish_unit_action", "disable_amph_evac", with_side("check_surrenders", side),
                   with_side("escape_lost_ports", 1 - side)};
    if (impulse <= 2) out = out + naval(side);
    return out + strings{impulse_die(impulse, impulse <= 2 ? 6 : 0), "victory_level"};
}

strings impulse_start(int side, int impulse, bool computer = false) {
    strings out;
    if (impulse == 2) out.push_back("convoy_window 0");
    if (impulse % 2 == 1) out.push_back("draw_minimap");
    out = out + strings{"check_italy_entry",
                        "refresh_unit_strips",
                        with_side("reset_transports", side),
                        with_side("update_blitzkrieg", side),
                        "check_russian_winter",
                        "update_map_caption",
                        "update_panel"};
    if (computer) out = out + strings{with_side("computer_impulse", side), "focus_impulse_button"};
    return out + strings{"refresh_unit_strips", "update_research_buttons"};
}

strings production(int side) {
    strings out = {with_side("purchase_window", side), "update_title_and_purses", "update_map_caption"};
    for (const char* buy : {"ai_buy_engineers", "ai_buy_harbor", "ai_buy_army_groups", "ai_upgrade_units",
                            "ai_buy_bombers", "ai_change_bomber_target", "ai_buy_research", "ai_buy_units"})
        out.push_back(with_side(buy, side));
    return out + strings{"update_title_and_purses", "update_map_caption"};
}

strings turn_start() {
    strings out = {
        "check_russian_collapse", "side_turn_politics 0", "side_turn_politics 1", "set_first_russian_war_turn 0",
        "strategic_bombing 0",    "strategic_bombing 1",  "convoy_window 1"};
    for (int power = 0; power < 5; ++power) out.push_back(with_side("modified_production", power));
    for (int refresh = 0; refresh < 3; ++refresh) out = out + strings{"update_title_and_purses", "update_map_caption"};
    out = out + strings{"research_phase 0", "research_phase 1", "check_artificial_harbors"};
    out = out + production(0) + production(1);
    return out + strings{"ai_allocate_research 0", "ai_allocate_research 1", "free_idle_transports", impulse_die(0, 0)};
}

class TurnSequence : public ::testing::Test {
protected:
    void SetUp() override {
        close_game();
        options.reset();
        bases.clear();
        headless_message_window().reset();
        set_message_watch([this](const message_window& window, bool modal) {
            if (modal) answer(window);
        });
        rules_of_turn() = recording_rules();
        record_turn_windows(links_of_turns());
        links_of_game_road() = recording_windows();
        watch_the_platform();
        build_game(gdata(0, 5, 0, 1));
    }
    void TearDown() override {
        close_game();
        bases.clear();
        rules_of_turn() = game_turn_rules();
        test_files::restore_links();
        set_message_watch(nullptr);
        // No stand-in outlives the test that made it.
        links_of_turns() = {};
        links_of_game_road() = {};
        links_of_platform() = {};
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        options.set_debug_unit_supply(0);
        options.set_debug_dissolution(0);
        options.set_debug_russian_winter(0);
        options.set_partisans(0);
        headless_message_window().reset();
        ai_log.close();
    }

    // Germany and Italy against Britain and Russia, the USA neutral; a German
    // and a British corps on the map; the game log open.
    void build_game(const std::string& calendar, const model_test::test_map& map = {}) {
        close_game();
        // clang-format off
        for (auto [id, alliance] : {std::pair{RUSSIA, ALLIED}, {GERMANY, AXIS}, {BRITAIN, ALLIED}, {USA, NEUTRAL},
                                    {ITALY, AXIS}})
            model_test::add_nation(id, alliance);
        // clang-format on
        ASSERT_TRUE(hex_grid.read_map(dir.write("map.sce", map.text())));
        ASSERT_TRUE(game_data.read(dir.write("game.sce", game_text(calendar))));
        dice::seed(7);
        add_unit("G1", CORPS, GERMANY, ON_MAP, 20, 20);
        add_unit("B1", CORPS, BRITAIN, ON_MAP, 30, 20);
        messages().clear_lines();
        game_log.open_new(game_log_name);
        calls.clear();
        shown.clear();
        asked.clear();
    }
    static unit& add_unit(const std::string& name, int type, int nation, int status, int x, int y) {
        static int next_id = 1;
        model_test::unit_spec s = model_test::ready(status, x, y);
        s.ap = 0;
        return model_test::push_unit(name, next_id++, type, nation, s);
    }

    // Answers the message window: a question takes the next scripted answer,
    // a message is closed.
    void answer(const message_window& window) {
        const std::string last = window.line_count() > 0 ? window.line(window.line_count() - 1) : "";
        if (window.question_mode()) {
            // A question is its first line; lines that tell more may follow.
            asked.push_back(window.line_count() > 0 ? window.line(0) : "");
            if (answers.empty()) {
                ADD_FAILURE() << "unanswered question " << last;
                return;
            }
            headless_message_window().answers.push_back(answers.front());
            answers.pop_front();
            return;
        }
        shown.push_back(window.caption() + " | " + last);
        list_colours.push_back(headless_message_window().list_colour());
    }

    // The hourglass and the held input as the window system would show them.
    void watch_the_platform() {
        platform_links& p = links_of_platform();
        p.set_busy_cursor = [this](bool busy) {
            const bool was = hourglass;
            hourglass = busy;
            return was;
        };
        p.hold_input = [this](const std::function<void()>& work) {
            struct held {
                bool& flag;
                explicit held(bool& f) : flag(f) { flag = true; }
                ~held() { flag = false; }
            } hold(input_held);
            work();
        };
    }

    void record(const std::string& what) {
        calls.push_back(what);
        game_log.log_line(what + "\n");
    }
    std::function<void()> note(const char* name) {
        return [this, name] { record(name); };
    }
    std::function<void(int)> note_side(const char* name) {
        return [this, name](int v) { record(with_side(name, v)); };
    }

    // The windows the sequence reaches, but for the map picture's repaint;
    // the impulse dialog rolls the die as it would be rolled without it.
    void record_turn_windows(turn_links& p) {
#define NOTE(member) p.member = note(#member)
#define NOTE_SIDE(member) p.member = note_side(#member)
        NOTE(disable_amph_evac);
        NOTE(finish_unit_action);
        NOTE(focus_impulse_button);
        NOTE(update_title_and_purses);
        NOTE(update_research_buttons);
        NOTE_SIDE(purchase_window);
        NOTE_SIDE(convoy_window);
        p.impulse_dialog = [this](int impulse, int value, bool automatic) {
            EXPECT_EQ(automatic, impulse > 0);
            calls.push_back(impulse_die(impulse, value));
            return roll_impulse_die();
        };
    }
    turn_rules recording_rules() {
        turn_rules p;
        NOTE_SIDE(side_turn_politics);
        NOTE_SIDE(set_first_russian_war_turn);
        NOTE(check_italy_entry);
        NOTE_SIDE(update_blitzkrieg);
        NOTE(check_russian_winter);
        NOTE_SIDE(check_bomber_target_change);
        NOTE_SIDE(strategic_bombing);
        NOTE_SIDE(research_phase);
        NOTE_SIDE(escape_lost_ports);
        NOTE_SIDE(naval_combat_phase);
        NOTE_SIDE(repair_ships);
        NOTE_SIDE(damage_ships_without_harbor);
        NOTE_SIDE(reset_transports);
        NOTE(check_artificial_harbors);
        NOTE(free_idle_transports);
        NOTE_SIDE(ai_change_bomber_target);
        NOTE_SIDE(ai_send_ships_for_repair);
        NOTE_SIDE(ai_move_computer_ships);
        NOTE_SIDE(ai_buy_engineers);
        NOTE_SIDE(ai_buy_harbor);
        NOTE_SIDE(ai_buy_army_groups);
        NOTE_SIDE(ai_upgrade_units);
        NOTE_SIDE(ai_buy_bombers);
        NOTE_SIDE(ai_buy_research);
        NOTE_SIDE(ai_buy_units);
        NOTE_SIDE(ai_allocate_research);
#undef NOTE
#undef NOTE_SIDE
        p.check_surrenders = [this](int side) {
            record(with_side("check_surrenders", side));
            return surrenders;
        };
        p.check_russian_collapse = [this] {
            record("check_russian_collapse");
            return false;
        };
        p.victory_level = [this] {
            record("victory_level");
            if (victory_levels.empty()) return 5;
            int code = victory_levels.front();
            victory_levels.pop_front();
            return code;
        };
        p.spare_bulbs = [this](int research_side) { return bulbs[research_side]; };
        p.modified_production = [this](int power) {
            record(with_side("modified_production", power));
            return 0;
        };
        p.computer_impulse = [this](int side) {
            record(with_side("computer_impulse", side));
            frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
            EXPECT_TRUE(input_held);
            EXPECT_TRUE(hourglass);
            if (on_computer_impulse) on_computer_impulse();
        };
        return p;
    }
    game_road_links recording_windows() {
        game_road_links l;
        l.update_map_caption = note("update_map_caption");
        l.draw_minimap = note("draw_minimap");
        l.update_panel = note("update_panel");
        l.refresh_unit_strips = note("refresh_unit_strips");
        l.redraw_map = [this](bool) { record("redraw_map"); };
        l.disable_commands = note("disable_commands");
        return l;
    }

    std::string save(int impulse) const { return dir.file("save/Imp" + std::to_string(impulse) + ".vhx"); }
    strings game_log_lines() {
        game_log.close();
        strings out = lines_of(read_text(dir.file("runtime/templog.log")));
        game_log.open_append(game_log_name);
        return out;
    }
    // Calls recorded after the first `from`.
    strings calls_after(const std::string& from) const {
        auto it = std::find(calls.begin(), calls.end(), from);
        return it == calls.end() ? strings{} : strings(it + 1, calls.end());
    }

    test_files::ScratchDir dir;
    strings calls, shown, asked;
    std::vector<std::uint32_t> list_colours;
    std::deque<bool> answers;
    std::deque<int> victory_levels;
    std::map<int, int> bulbs;
    int surrenders = 0;
    std::vector<std::uintptr_t> frames;
    std::function<void()> on_computer_impulse;
    bool hourglass = false, input_held = false;
};

// ---------------------------------------------------------------------------
// The order of the phases.

TEST_F(TurnSequence, ThreeImpulsesAndATurnChangeRunEveryPhaseInItsOrder) {
    add_unit("G9", CORPS, GERMANY, IN_RESERVE, 0, 0);
    options.set_debug_unit_supply(1);

    // Axis, impulse 1: the reserve unit is asked about, the player goes on.
    answers = {true};
    impulse_command();
    EXPECT_EQ(asked, strings{"You have new LAND/AIR units to place."});
    EXPECT_EQ(calls, strings{"check_bomber_target_change 0"} + impulse_end(0, 1) + impulse_start(1, 2));
    EXPECT_EQ(game_data.side(), 1);
    EXPECT_EQ(game_data.impulse(), 2);

    // Allied, impulse 2.
    calls.clear();
    impulse_command();
    EXPECT_EQ(calls, impulse_end(1, 2) + impulse_start(0, 3));

    // Axis, impulse 3: no questions, no naval phase, the reserve unit is
    // eliminated, the die ends the turn and a new one starts.
    calls.clear();
    impulse_command();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(calls, impulse_end(0, 3) + turn_start() + impulse_start(1, 1));

    // Nov/Dec 1939 is followed by Jan/Feb 1940; the Allies won the initiative.
    EXPECT_EQ(game_data.date(), 0);
    EXPECT_EQ(game_data.year(), 1);
    EXPECT_EQ(game_data.impulse(), 1);
    EXPECT_EQ(game_data.side(), 1);

    // Each automatic save holds the impulse that was ending.
    EXPECT_EQ(saved_calendar(save(1)), (std::vector<int>{0, 5, 0, 1}));
    EXPECT_EQ(saved_calendar(save(2)), (std::vector<int>{1, 5, 0, 2}));
    EXPECT_EQ(saved_calendar(save(3)), (std::vector<int>{0, 5, 0, 3}));

    // The game log stamps every line with the calendar as it was: only the
    // side to move is refreshed, except in impulse 1, where the other side
    // goes first.
    const strings log = game_log_lines();
    EXPECT_TRUE(in_order(log, {
                                  "Nov/Dec 1939 Imp1:You have new LAND/AIR units to place.",
                                  "Nov/Dec 1939 Imp1:escape_lost_ports 1",
                                  "Nov/Dec 1939 Imp2:victory_level",
                                  "Nov/Dec 1939 Imp2:convoy_window 0",
                                  "Nov/Dec 1939 Imp2:Calc_supply for B1.",
                                  "Nov/Dec 1939 Imp3:Calc_supply for G1.",
                                  "Nov/Dec 1939 Imp3:check_surrenders 0",
                                  "Nov/Dec 1939 Imp3:G9 eliminated!",
                                  "Nov/Dec 1939 Imp3:escape_lost_ports 1",
                                  "Jan/Feb 1940 Imp0:victory_level",
                                  "Jan/Feb 1940 Imp0:side_turn_politics 0",
                                  "Jan/Feb 1940 Imp1:Calc_supply for G1.",
                                  "Jan/Feb 1940 Imp1:Calc_supply for B1.",
                                  "Jan/Feb 1940 Imp1:update_research_buttons",
                              }));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Nov/Dec 1939 Imp2:Calc_supply for G1."), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Nov/Dec 1939 Imp3:Calc_supply for B1."), 0);
    EXPECT_TRUE(in_order(shown, {"Eliminating units left in reserve. | G9 eliminated!"}));

    // The computer-opponent log was made anew at the start of the turn.
    ai_log.close();
    EXPECT_EQ(read_text(dir.file("runtime/ai_log.log")), "AXIS Turn.  Jan/Feb 1940  Impulse .0\r\n");
}

TEST_F(TurnSequence, TheJulAug1939TurnHasNoNavalPhaseNoProductionAndNoConvoysInImpulse2) {
    struct phase_case {
        int date, year, impulse;
        bool naval, convoys, production;
    };
    const phase_case cases[] = {
        {3, 0, 1, false, false, false}, {3, 0, 2, false, false, false}, {4, 0, 1, true, false, true},
        {4, 0, 2, true, true, true},    {3, 1, 2, true, true, true},    {4, 0, 3, false, false, true},
    };
    for (const phase_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << "/" << c.year << " impulse " << c.impulse);
        build_game(gdata(0, c.date, c.year, c.impulse));
        naval_phase();
        EXPECT_EQ(calls, c.naval ? naval(0) : strings{});
        calls.clear();
        start_of_impulse();
        strings expected = impulse_start(0, c.impulse);
        if (!c.convoys) std::erase(expected, "convoy_window 0");
        EXPECT_EQ(calls, expected);
        calls.clear();
        production_phase(ALLIED);
        EXPECT_EQ(calls, c.production ? production(1) : strings{});
    }
}

TEST_F(TurnSequence, AWeatherChangeRedrawsTheMapBeforeTheMinimap) {
    // MUD everywhere; the tables roll DRY.
    build_game(gamefile::format("%2i %i %i %2i 1 1 1 1 1 0 5 6 50", 0, 4, 1, 1));
    start_of_impulse();
    EXPECT_TRUE(in_order(calls, {"redraw_map", "draw_minimap", "check_italy_entry"}));
    EXPECT_EQ(general_data::zone_weather(2), 0);
    calls.clear();
    start_of_impulse();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "redraw_map"), 0);
}

TEST_F(TurnSequence, AnAutomaticSaveThatFailsIsReportedAndTheImpulseStillEnds) {
    std::filesystem::create_directories(save(1));
    impulse_command();
    // A folder stands where the save should go.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(),
              "MainForm->save_to_file | could not create " + save(1) + ": it names a folder, not a file");
    EXPECT_TRUE(std::filesystem::is_directory(save(1)));
    EXPECT_EQ(calls, strings{"check_bomber_target_change 0"} + impulse_end(0, 1) + impulse_start(1, 2));
    EXPECT_EQ(game_data.impulse(), 2);
}

TEST_F(TurnSequence, AnErrorInAPhaseLeavesTheImpulseCommandWorking) {
    rules_of_turn().escape_lost_ports = [](int) { throw std::runtime_error("phase failed"); };
    EXPECT_THROW(end_impulse(), std::runtime_error);
    EXPECT_FALSE(impulse_sequence_running());
    EXPECT_FALSE(input_held);
    rules_of_turn().escape_lost_ports = [](int) {};
    end_impulse();
    EXPECT_EQ(game_data.side(), 1);
}

TEST_F(TurnSequence, AComputerPlayedSideBuysWithoutThePurchaseWindow) {
    build_game(gdata(0, 4, 0, 1));
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    unit& bought = add_unit("B7", CORPS, BRITAIN, IN_PRODUCTION, 0, 0);
    bought.set_countdown(COUNTDOWN_BOUGHT);
    bought.set_build_time(3);
    production_phase(ALLIED);
    strings expected = production(1);
    expected.erase(expected.begin());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(bought.countdown(), 3);
}

// ---------------------------------------------------------------------------
// The end of the game.

TEST_F(TurnSequence, TheGameEndsInsideTheEndOfImpulseAndNothingRunsAfterIt) {
    const strings texts = {"The AXIS powers have won!", "The AXIS dictates the new world order!",
                           "Both sides agree to end hostilities.", "The ALLIED powers have won!",
                           "The ALLIED powers dictate peace terms."};
    for (int code = 0; code < 5; ++code) {
        SCOPED_TRACE(code);
        build_game(gdata(0, 4, 0, 1));
        list_colours.clear();
        victory_levels = {code};
        impulse_command();
        EXPECT_EQ(calls_after("victory_level"), strings{"disable_commands"});
        EXPECT_EQ(shown, strings{"The War is Over! | " + texts[std::size_t(code)]});
        EXPECT_EQ(list_colours, std::vector<std::uint32_t>{0x503eda});
        EXPECT_EQ(headless_message_window().list_colour(), std::uint32_t(0x804818));
        // The game is closed: no nations, no units, the log closed.
        EXPECT_EQ(first_nation(), nullptr);
        EXPECT_TRUE(units.is_empty());
        EXPECT_FALSE(game_log.is_open());
        EXPECT_TRUE(std::filesystem::exists(save(1)));
        EXPECT_FALSE(impulse_sequence_running());
    }
}

TEST_F(TurnSequence, ComputerImpulsesFollowOneAnotherInALoopUntilTheGameEnds) {
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    victory_levels = {5, 5, 5, 5, 5, 5, 0};
    // A wholly computer-played side gets no question, whatever it has left.
    add_unit("G9", CORPS, GERMANY, NEW, 0, 0);
    impulse_command();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victory_level"), 7);
    ASSERT_EQ(frames.size(), 6u);
    // Every computer impulse ran at the same depth of the stack.
    for (std::uintptr_t f : frames) EXPECT_EQ(f, frames.front());
    EXPECT_EQ(shown.back(), "The War is Over! | The AXIS powers have won!");
    // Impulses 1, 2, 3 of the first turn and 1, 2, 3 of the next, then 1.
    for (int impulse = 1; impulse <= 3; ++impulse) EXPECT_TRUE(std::filesystem::exists(save(impulse)));
    EXPECT_FALSE(std::filesystem::exists(save(4)));
}

TEST_F(TurnSequence, AHumanSideStopsTheChainAndTheComputerLogGetsItsHeader) {
    build_game(gdata(1, 5, 0, 1));
    options.set_axis_computer(true);
    // The Allies end impulse 1; the computer's Axis impulse 2 runs and ends at
    // once; the Allies are to move in impulse 3.
    on_computer_impulse = [&] {
        ai_log.write("moves\n");
        // A press of "Impulse" that got through changes nothing.
        end_impulse();
    };
    impulse_command();
    EXPECT_EQ(calls, impulse_end(1, 1) + impulse_start(0, 2, true) + impulse_end(0, 2) + impulse_start(1, 3));
    EXPECT_EQ(game_data.side(), 1);
    EXPECT_EQ(game_data.impulse(), 3);
    EXPECT_FALSE(hourglass);
    EXPECT_FALSE(input_held);
    // The log was made anew for the computer's impulse and closed before the
    // impulse-end dialog.
    EXPECT_FALSE(ai_log.is_open());
    EXPECT_EQ(read_text(dir.file("runtime/ai_log.log")), "AXIS Turn.  Nov/Dec 1939  Impulse .2\r\nmoves\r\n");
}

TEST_F(TurnSequence, SurrendersBringTheBomberTargetChecks) {
    surrenders = 1;
    end_impulse_phase();
    EXPECT_TRUE(in_order(calls, {"check_surrenders 0", "ai_change_bomber_target 0", "check_bomber_target_change 0",
                                 "escape_lost_ports 1"}));
}

// ---------------------------------------------------------------------------
// The end-of-impulse questions.

TEST_F(TurnSequence, AStopAnswerStopsTheImpulseWhateverTheLaterAnswers) {
    struct question_case {
        const char* what;
        int side, impulse;
        std::function<void()> set;
        std::deque<bool> answers;
        strings asked;
        bool goes_on;
    };
    // Each side has researched a development of each area the upgrades
    // need (7 and 8), so that every power may upgrade once.
    auto upgrades_possible = [] {
        for (int owner : {int(RUSSIA), int(GERMANY), int(BRITAIN)})
            for (int category : {7, 8}) model_test::add_tech(category, owner, true);
        nations.set_alliance(USA, ALLIED);
    };
    const std::string land = "You have new LAND/AIR units to place.";
    // clang-format off
    const question_case cases[] = {
        {"Stop on the first question", 0, 1, [] { add_unit("G9", PLANE, GERMANY, IN_RESERVE, 0, 0); }, {false, true},
         {land}, false},
        {"Continue on new units, Stop on ships", 0, 2,
         [] {
             add_unit("G9", CORPS, GERMANY, NEW, 0, 0);
             add_unit("G8", ESCORT, ITALY, NEW, 0, 0);
         },
         {true, false}, {land, "You have new SHIPS to place."}, false},
        {"Stop on the Allied bulbs, Continue would follow", 1, 1, [this] { bulbs = {{2, 3}, {0, 1}}; },
         {false, true}, {"You have unused Allied Research bulbs."}, false},
        {"Continue on the Allied bulbs, Stop on the Russian ones", 1, 1, [this] { bulbs = {{2, 3}, {0, 1}}; },
         {true, false}, {"You have unused Allied Research bulbs.", "You have unused Russian Research bulbs."}, false},
        {"Russia played by the computer is not asked about", 1, 2,
         [this] {
             bulbs = {{2, 3}, {0, 1}};
             options.set_russia_computer(true);
         },
         {true}, {"You have unused Allied Research bulbs."}, true},
        {"Allied upgrades in their order", 1, 1, upgrades_possible, {true, true, true},
         {"You have enough $$ left to upgrade RUSSIAN units.", "You have enough $$ left to upgrade BRITISH units.",
          "You have enough $$ left to upgrade AMERICAN units."},
         true},
        {"Stop on the British upgrade", 1, 1, upgrades_possible, {true, false, true},
         {"You have enough $$ left to upgrade RUSSIAN units.", "You have enough $$ left to upgrade BRITISH units."},
         false},
        {"Axis bulbs and upgrades", 0, 1,
         [this, upgrades_possible] {
             upgrades_possible();
             bulbs = {{1, 2}};
         },
         {true, true, true},
         {"You have unused Research bulbs.", "You have enough $$ left to upgrade GERMAN units.",
          "You have enough $$ left to upgrade ITALIAN units."},
         true},
        {"Impulse 3: nothing is asked", 0, 3, [] { add_unit("G9", CORPS, GERMANY, IN_RESERVE, 0, 0); }, {}, {}, true},
        {"A computer-played side is not asked", 0, 1,
         [] {
             add_unit("G9", CORPS, GERMANY, IN_RESERVE, 0, 0);
             options.set_axis_computer(true);
         },
         {}, {}, true},
    };
    // clang-format on
    for (const question_case& c : cases) {
        SCOPED_TRACE(c.what);
        build_game(gdata(c.side, 4, 0, c.impulse));
        options.set_russia_computer(false);
        options.set_axis_computer(false);
        bulbs.clear();
        c.set();
        answers = c.answers;
        EXPECT_EQ(end_of_impulse_checks(), c.goes_on);
        EXPECT_EQ(asked, c.asked);
        if (!c.asked.empty()) {
            EXPECT_EQ(messages().caption(), "Performing End of Impulse checks.");
        }
        const bool bomber_check = c.goes_on && c.side == 0 && c.impulse <= 2 && !options.axis_computer();
        EXPECT_EQ(calls, bomber_check ? strings{"check_bomber_target_change 0"} : strings{});
    }

    // A "Stop" leaves the impulse running with nothing changed.
    options.set_axis_computer(false);
    build_game(gdata(0, 4, 0, 1));
    add_unit("G9", CORPS, GERMANY, NEW, 0, 0);
    answers = {false};
    impulse_command();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(game_data.impulse(), 1);
    EXPECT_EQ(game_data.side(), 0);
    EXPECT_FALSE(std::filesystem::exists(save(1)));
}

// ---------------------------------------------------------------------------
// The rules of the sequence.

std::string bases_section(const strings& lines) {
    std::string t = "BASES\r\n";
    for (const std::string& l : lines) t += l + "\r\n";
    return t + "ENDBASES\r\n";
}

TEST_F(TurnSequence, GermanDissolutionRollsAgainstTheLostCriticalCities) {
    model_test::test_map map;
    map.at(10, 10).controller = BRITAIN;
    map.at(12, 10).controller = BRITAIN;
    build_game(gdata(0, 4, 1, 0), map);
    // clang-format off
    ASSERT_TRUE(bases.read(dir.write("bases.sce", bases_section({"Berlin 10 10 0 0 1 0 0 8 0 0 0",
                                                                  "Hamburg 12 10 0 0 0 0 0 8 0 0 0",
                                                                  "Munich 14 10 0 0 1 0 0 8 0 0 0"}))));
    // clang-format on
    options.set_debug_dissolution(1);
    // One critical city lost: a chance of 30; a die of 29 dissolves.
    test_files::seed_for(general_data::roll_d100, 29);
    german_dissolution();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(messages().caption(), "German dissolution. 1 cities lost. Dissolution chance: 30 pct. Die:29");
    const strings lines = model_test::popup_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Berlin critical and lost.");
    EXPECT_EQ(lines[1].substr(0, 12), "G1 old E:100");

    // A die of 30 does not; the window shows the lost city all the same.
    shown.clear();
    test_files::seed_for(general_data::roll_d100, 30);
    german_dissolution();
    EXPECT_EQ(shown, strings{"German dissolution. 1 cities lost. Dissolution chance: 30 pct. Die:30 | "
                             "Berlin critical and lost."});

    // No critical city lost: nothing shown.
    shown.clear();
    bases.clear();
    german_dissolution();
    EXPECT_TRUE(shown.empty());
}

TEST_F(TurnSequence, RussianDissolutionWhenMoscowIsTaken) {
    model_test::test_map map;
    map.at(39, 9).owner = RUSSIA;
    build_game(gdata(1, 4, 2, 1), map);
    ASSERT_TRUE(bases.read(dir.write("bases.sce", bases_section({"Moscow 39 9 0 0 1 0 0 8 0 0 0"}))));
    add_unit("R1", CORPS, RUSSIA, ON_MAP, 40, 9);
    options.set_debug_dissolution(1);
    struct moscow_case {
        const char* what;
        int side;
        bool russia_computer;
        bool applies;
    };
    const moscow_case cases[] = {
        {"Allies to move", 1, false, true},
        {"Axis to move", 0, false, false},
        {"Russia played by the computer", 1, true, false},
    };
    for (const moscow_case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        game_data.set_side(c.side);
        options.set_russia_computer(c.russia_computer);
        russian_dissolution();
        EXPECT_EQ(shown.size(), c.applies ? 1u : 0u);
        if (c.applies) {
            EXPECT_EQ(shown[0].substr(0, 50), "Russian Dissolution - Moscow Axis Controlled! | R1");
        }
    }
    // Moscow held again.
    shown.clear();
    game_data.set_side(1);
    options.set_russia_computer(false);
    hex_grid.set_controller(39, 9, RUSSIA);
    russian_dissolution();
    EXPECT_TRUE(shown.empty());
}

TEST_F(TurnSequence, MaltaInterdictsOnARollBelow33) {
    model_test::test_map map;
    map.at(18, 38).controller = BRITAIN;
    build_game(gdata(0, 4, 1, 1), map);
    struct malta_case {
        const char* what;
        int side, die;
        bool italy_at_war;
        bool applies;
    };
    const malta_case cases[] = {
        {"a roll of 32", 0, 32, true, true},
        {"a roll of 33", 0, 33, true, false},
        {"Allies to move", 1, 1, true, false},
        {"Italy at peace", 0, 1, false, false},
    };
    for (const malta_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_data.set_side(c.side);
        nations.set_alliance(ITALY, c.italy_at_war ? AXIS : NEUTRAL);
        messages().set_caption("before");
        test_files::seed_for(general_data::roll_d100, c.die);
        malta_check();
        EXPECT_EQ(messages().caption(), c.applies ? "Malta interdiction." : "before");
    }
    // Malta in Axis hands.
    nations.set_alliance(ITALY, AXIS);
    game_data.set_side(0);
    hex_grid.set_controller(18, 38, ITALY);
    messages().set_caption("before");
    test_files::seed_for(general_data::roll_d100, 1);
    malta_check();
    EXPECT_EQ(messages().caption(), "before");
}

// The whole start of an Axis impulse: the partitions are numbered first and
// the Malta check then cuts the Axis coast of the central Mediterranean off
// the sea; the other way round, the numbering would wipe the cut out.
TEST_F(TurnSequence, MaltaCutsOffTheAxisCoastAfterThePartitionsOfTheImpulseStart) {
    // Italy's North-African coast on the Mediterranean (sea zone 4 below row
    // 38), Malta British; every base starts with no partition.
    model_test::test_map map;
    for (int x = 8; x <= 32; ++x) map.sea(x, 39, 4);
    map.at(18, 38).controller = BRITAIN;
    for (int x : {12, 14}) map.at(x, 38).controller = ITALY;
    // Sep/Oct 1940, the Axis to move in impulse 2: no weather roll, so the
    // Malta check rolls the first die of the impulse.
    build_game(gdata(0, 4, 1, 2), map);
    // clang-format off
    ASSERT_TRUE(bases.read(dir.write("bases.sce", bases_section({"Tobruk 12 38 0 0 0 1 0 8 0 0 0",
                                                                  "Derna 14 38 0 0 0 1 0 8 0 0 0",
                                                                  "Bardia 30 38 0 0 0 1 0 8 0 0 0"}))));
    // clang-format on
    struct roll_case {
        int die;
        int coast_state;  // of Tobruk and Derna; Bardia lies east of the reach of Malta
    };
    const roll_case cases[] = {{1, ISO_HOME_NOSEA}, {32, ISO_HOME_NOSEA}, {33, HOME_SUPPLY}};
    for (const roll_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a roll of " << c.die);
        game_data.set_side(0);
        game_data.set_impulse(2);
        shown.clear();
        test_files::seed_for(general_data::roll_d100, c.die);
        start_of_impulse();
        EXPECT_EQ(bases.find_at_hex(12, 38)->supply_state(), c.coast_state);
        EXPECT_EQ(bases.find_at_hex(14, 38)->supply_state(), c.coast_state);
        EXPECT_EQ(bases.find_at_hex(30, 38)->supply_state(), HOME_SUPPLY);
        const bool interdicted = std::any_of(shown.begin(), shown.end(), [](const std::string& s) {
            return s.rfind("Malta interdiction. | Malta interdicts ", 0) == 0;
        });
        EXPECT_EQ(interdicted, c.coast_state != HOME_SUPPLY);
    }
}

TEST_F(TurnSequence, RussianPartisansStrikeWhenOpenCitiesTimesTheYearBeatTheDie) {
    // Three Russian cities held by Germany with nobody in them, in 1944
    // (factor 3): a value of 9 against a die of 0..10.
    model_test::test_map map;
    for (int x = 26; x <= 45; ++x) map.at(x, 12).owner = RUSSIA;
    build_game(gdata(0, 4, 5, 1), map);
    // clang-format off
    ASSERT_TRUE(bases.read(dir.write("bases.sce", bases_section({"Kiev 30 12 0 0 0 0 0 8 0 0 0",
                                                                  "Minsk 32 12 0 0 0 0 0 8 0 0 0",
                                                                  "Orel 34 12 0 0 0 0 0 8 0 0 0",
                                                                  "Tula 36 12 0 0 0 0 0 8 0 0 0"}))));
    // clang-format on
    add_unit("R2", CORPS, RUSSIA, ON_MAP, 36, 12);
    unit& deep = add_unit("G5", CORPS, GERMANY, ON_MAP, 44, 12);
    bool& winter = politics_flags.russian_winter;
    winter = true;
    options.set_partisans(1);
    options.set_debug_russian_winter(1);

    test_files::seed_for([] { return general_data::random(10); }, 9);
    russian_partisans();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(deep.supply(), 10);

    test_files::seed_for([] { return general_data::random(10); }, 8);
    russian_partisans();
    EXPECT_LT(deep.supply(), 10);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, shown[0].find(" | ")), "Partisan effects. Die:8 open cities:3 val:9 year:1944");

    // The plain title without the debug option; nothing before the winter,
    // without the handicap or on an Allied impulse.
    options.set_debug_russian_winter(0);
    test_files::seed_for([] { return general_data::random(10); }, 0);
    russian_partisans();
    EXPECT_EQ(messages().caption(), "Russain Partisan effects:");
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { winter = false; }, [] { options.set_partisans(0); }, [] { game_data.set_side(1); }}) {
        winter = true;
        options.set_partisans(1);
        game_data.set_side(0);
        change();
        messages().set_caption("before");
        test_files::seed_for([] { return general_data::random(10); }, 0);
        russian_partisans();
        EXPECT_EQ(messages().caption(), "before");
    }
}

}  // namespace

namespace {

// The scenario beside the program plays through its first turn.
TEST(TurnSequenceOnTheScenario, PolandPlaysItsFirstTurn) {
    test_files::ScratchDir dir;
    std::filesystem::copy_file(VARNHOLT_SOURCE_DIR "/data/Poland.sce", dir.file("Poland.sce"));
    // Every question answered "Continue", as a player who plays on.
    set_message_watch([](const message_window& window, bool modal) {
        if (modal && window.question_mode()) headless_message_window().answers.push_back(true);
    });
    ASSERT_TRUE(start_game(dir.file("Poland.sce")));
    const int date = game_data.date();
    int presses = 0;
    while (presses < 12 && game_data.date() == date) {
        impulse_command();
        ++presses;
    }
    // A side the scenario gives the computer moves without a press.
    EXPECT_EQ(general_data::next_date(date), game_data.date());
    EXPECT_GE(presses, 2);
    EXPECT_TRUE(game_data.impulse() == 1 || game_data.impulse() == 2);
    EXPECT_FALSE(is_computer_side(game_data.side()));
    for (const unit& u : units) {
        if (u.is_on_map() && !u.is_naval()) {
            EXPECT_LE(u.aps(), u.ap_max()) << u.name();
        }
    }
    // The scenario's debug settings name no unit and no hex: no search
    // writes its trace.
    for (const char* trace : {"Hexulist.txt", "Hexblist.txt", "Hextlist.txt", "Hexclist.txt", "Hexalist.txt"})
        EXPECT_FALSE(std::filesystem::exists(program_files::runtime_path(trace))) << trace;
    set_message_watch(nullptr);
    close_game();
    options.set_axis_computer(false);
    options.set_allied_computer(false);
    options.set_russia_computer(false);
}

}  // namespace

namespace {

// The game's own table hands the turn start's flag to the politics: the start
// of a turn (flag 0) ends Russia's first war turn, and only a set flag begins it.
TEST(GameTurnRules, TheTurnStartEndsRussiasFirstWarTurn) {
    const bool kept = politics_flags.first_russian_war_turn;
    turn_rules r = game_turn_rules();
    for (const bool before : {false, true}) {
        for (const int flag : {0, 1, 2}) {
            politics_flags.first_russian_war_turn = before;
            r.set_first_russian_war_turn(flag);
            EXPECT_EQ(flag != 0, politics_flags.first_russian_war_turn) << "before " << before << ", flag " << flag;
        }
    }
    politics_flags.first_russian_war_turn = kept;
}

}  // namespace

namespace {

// The impulse die: a face up to the impulse value brings one more impulse
// (none after an impulse 0), and up to the initiative value the Axis wins it.
TEST(ImpulseDie, AFaceUpToTheValueGoesOn) {
    struct die_case {
        int impulse, value, face, next;
    };
    for (const die_case& c : {die_case{1, 3, 3, 2}, {1, 3, 4, 0}, {2, 3, 1, 3}, {2, 1, 2, 0}, {0, 6, 1, 0}}) {
        EXPECT_EQ(impulse_after_roll(c.impulse, c.value, c.face), c.next)
            << "impulse " << c.impulse << ", value " << c.value << ", face " << c.face;
    }
    EXPECT_TRUE(axis_wins_initiative(3, 3));
    EXPECT_TRUE(axis_wins_initiative(3, 1));
    EXPECT_FALSE(axis_wins_initiative(3, 4));
}

}  // namespace
