// autoplay SCENARIO --seed N [--max-impulses K] [--out DIR] [--keep-saves] [--check-saves]:
// the computer plays every nation of the scenario against itself through the
// game's own turn sequence, headless, until the game ends or K impulses have
// passed.
//
// The game runs without windows and without the window system (its rules'
// hooks installed, the messages in the headless message window): the turn
// sequence rolls the dice of the impulse end and of the initiative without
// its impulse dialog, and no pause waits. The dice start from the seed, also
// when a game file's general data reseeds them, so that the same seed plays
// the same game. DIR is the game's program
// folder for the run (default: the folder of the program): the automatic
// saves go to DIR/save/, the logs to DIR/runtime/, and a game that has not
// ended is saved last as DIR/save/autoplay.vhx. The automatic save of each
// impulse (DIR/save/Imp<n>.vhx) is overwritten a turn later; with
// --keep-saves a copy of every one is kept as DIR/save/kept/<k>-Imp<n>.vhx,
// k the count of impulses played, that one included (four digits, from 0001).
// With --check-saves every automatic save is loaded into a game started anew
// (the round-trip tool beside this program, its program folder DIR/check/)
// and saved again, and must come back byte for byte; the game stops at the
// first save that does not, with the field that differs (section, line,
// column, the value saved and the value after the load), and an ended game
// prints "checked: <n> saves reload unchanged".
//
// Standard output: one line per turn (date, side to move, units on the map
// per side), then "ended: <date> level <victory level> after <n> impulses".
// DIR/runtime/autoplay.log keeps what the war's milestones are read from, a
// line at the start of every impulse and after every surrender: the hexes
// each side and Germany control, and every nation's alliance
// ("<date>|hexes Germany N Axis N Allied N|Russia neutral,Germany axis,...|"),
// then the land strength on the map per side and the five powers' purses
// ("land Axis N Allied N|purse Russia N Germany N Britain N USA N Italy N").
// Exit 0 when the game ended or K impulses were played; otherwise 1 with a
// one-line reason on standard error; 2 for a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "ai/ai_loops.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/tools/headless.h"
#include "tests/tools/save_compare.h"
#include "model/dice.h"
#include "model/program_files.h"

#ifdef VARNHOLT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

namespace {

constexpr int game_goes_on = 5;

struct command_line {
    std::string scenario;
    std::uint32_t seed = 0;
    long max_impulses = -1;  // no limit
    std::string out;
    bool keep_saves = false;
    bool check_saves = false;
};

std::uint32_t the_seed = 0;
std::uint32_t fixed_seed() { return the_seed; }

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: autoplay SCENARIO --seed N [--max-impulses K] [--out DIR] [--keep-saves] [--check-saves]\n");
    std::exit(2);
}

[[noreturn]] void fail(const std::string& reason) {
    std::fprintf(stderr, "autoplay: %s\n", reason.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

// A whole number of at least 0 and at most `limit`, or the usage.
unsigned long number(const char* text, unsigned long limit) {
    char* end = nullptr;
    if (!text || !*text || *text == '-') usage();
    unsigned long n = std::strtoul(text, &end, 10);
    if (*end != '\0' || n > limit) usage();
    return n;
}

command_line parse(int argc, char** argv) {
    command_line c;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--seed") {
            c.seed = std::uint32_t(number(value, 0xFFFFFFFFul));
            seeded = true;
            ++i;
        } else if (a == "--max-impulses") {
            c.max_impulses = long(number(value, 1000000ul));
            ++i;
        } else if (a == "--out") {
            if (!value || !*value) usage();
            c.out = value;
            ++i;
        } else if (a == "--keep-saves") {
            c.keep_saves = true;
        } else if (a == "--check-saves") {
            c.check_saves = true;
        } else if (c.scenario.empty() && !a.empty() && a[0] != '-') {
            c.scenario = a;
        } else {
            usage();
        }
    }
    if (c.scenario.empty() || !seeded) usage();
    return c;
}

std::string date_now() {
    return general_data::date_name(game_data.date()) + " " + general_data::year_name(game_data.year());
}

int units_on_map(int side) {
    int n = 0;
    for (const unit& u : units)
        if (u.is_on_map() && u.is_on_side(side)) ++n;
    return n;
}

log_file turn_log;

const char* alliance_word(int code) {
    static const char* const words[] = {"axis", "allied", "neutral", "axis-friendly", "allied-friendly", "conquered"};
    return code >= 0 && code < MAX_ALLIANCE ? words[code] : "??";
}

void log_state() {
    int germany = 0, axis = 0, allied = 0;
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x) {
            if (!is_map_hex(x, y) || hex_grid.is_water(x, y)) continue;
            if (hex_grid.controller(x, y) == GERMANY) ++germany;
            const int side = hex_grid.controller_alliance(x, y);
            if (side == AXIS) ++axis;
            if (side == ALLIED) ++allied;
        }
    std::string line =
        gamefile::format("%s|hexes Germany %i Axis %i Allied %i|", date_now().c_str(), germany, axis, allied);
    for (int n = 0; n < NATION_COUNT; ++n) {
        if (!nations.find_by_id(n)) continue;
        line += gamefile::format("%s%s %s", n ? "," : "", nations.name(n).c_str(), alliance_word(nations.alliance(n)));
    }
    double land[2] = {0, 0};
    for (const unit& u : units)
        if (u.is_on_map() && u.is_land())
            for (int side : {general_data::axis_side, general_data::allied_side})
                if (u.is_on_side(side)) land[side] += u.strength();
    line += gamefile::format("|land Axis %.0f Allied %.0f|purse", land[general_data::axis_side],
                             land[general_data::allied_side]);
    for (int n : {RUSSIA, GERMANY, BRITAIN, USA, ITALY})
        line += gamefile::format(" %s %i", nations.name(n).c_str(), nations.purse(n));
    turn_log.write(line + "\n");
}

// A copy of the automatic save just written, named by the impulses played.
void keep_save(int impulse, long played) {
    const std::string save = save_folder() + gamefile::format("Imp%i.vhx", impulse);
    const std::string kept = save_folder() + "kept/";
    std::error_code error;
    std::filesystem::create_directories(kept, error);
    std::filesystem::copy_file(save, kept + gamefile::format("%04li-Imp%i.vhx", played, impulse),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) fail("could not keep " + save + ": " + error.message());
}

// The automatic save just written, loaded into a game started anew and
// saved, must come back as it was.
void check_save(int impulse, long played) {
    std::error_code error;
    const std::string tool = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string() +
                             "/gamefile-roundtrip";
    if (error) fail("could not find the round-trip tool: " + error.message());
    const std::string folder = general_data::exe_dir() + "check";
    std::filesystem::create_directories(folder, error);
    const std::string save = save_folder() + gamefile::format("Imp%i.vhx", impulse);
    const std::string found = save_compare::check_save(tool, folder, save, all_section_keywords());
    if (!found.empty())
        fail(gamefile::format("the save of impulse %li (Imp%i.vhx) does not load back unchanged: %s", played, impulse,
                              found.c_str()));
}

void print_turn() {
    std::printf("%s: %s to move, units on the map AXIS %i ALLIED %i\n", date_now().c_str(),
                general_data::alliance_name(game_data.side(), true).c_str(), units_on_map(general_data::axis_side),
                units_on_map(general_data::allied_side));
    std::fflush(stdout);
}

int play(const command_line& c) {
    if (!c.out.empty()) program_files::set_exe_dir(c.out + (c.out.back() == '/' ? "" : "/"));
    the_seed = c.seed;
    dice::set_clock_seed(fixed_seed);
    std::string reason;
    if (!check_game_file(c.scenario, reason)) fail(reason);
    if (!start_game(c.scenario)) fail(headless::last_message());
    dice::seed(c.seed);
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);

    // The result code the sequence's game-over test gets from the politics.
    static int level = game_goes_on;
    rule<int()>& victory = rules_of_turn().victory_level;
    victory = [politics = victory.function()] { return level = politics(); };

    turn_log.open_new("autoplay.log");
    // A surrender is logged in the impulse it happens in, before the calendar
    // moves on.
    rule<int(int)>& surrenders = rules_of_turn().check_surrenders;
    surrenders = [politics = surrenders.function()](int side) {
        const int count = politics(side);
        if (count > 0) log_state();
        return count;
    };

    print_turn();
    long impulses = 0;
    bool ended = false;
    while (!ended && (c.max_impulses < 0 || impulses < c.max_impulses)) {
        const int date = game_data.date(), year = game_data.year();
        log_state();
        // A wholly computer-played side is asked nothing at the end of its
        // impulse; the checks run as the "Impulse" button runs them.
        if (!end_of_impulse_checks()) fail("the end-of-impulse checks stopped the impulse");
        const int impulse = game_data.impulse();
        ended = end_one_impulse();
        ++impulses;
        if (c.keep_saves) keep_save(impulse, impulses);
        if (c.check_saves) check_save(impulse, impulses);
        // What the headless message window keeps of each showing is not
        // needed here.
        headless_message_window().shown.clear();
        if (tripped_loop_caps() > 0) fail(last_tripped_loop());
        if (ended) break;
        if (game_data.year() >= general_data::years)
            fail("the calendar ran past Nov/Dec 1946 without an end of the game");
        if (game_data.date() != date || game_data.year() != year) print_turn();
    }
    if (!ended && !save_to_file(save_folder() + "autoplay.vhx")) fail(headless::last_message());
    std::printf("ended: %s level %i after %li impulses\n", date_now().c_str(), level, impulses);
    if (c.check_saves) std::printf("checked: %li saves reload unchanged\n", impulses);
    std::fflush(stdout);
    turn_log.close();
    close_game();
    ai_log.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const command_line c = parse(argc, argv);
    headless::start(false);
    try {
        return play(c);
    } catch (const std::exception& e) {
        fail(std::string("exception: ") + e.what());
    } catch (...) {
        fail("an unknown exception");
    }
}
