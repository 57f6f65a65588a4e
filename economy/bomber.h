// Strategic bombing: each side's bomber fleet (its bomber points, the kind
// of target and the nation it bombs, the price of a bomber point), the raid
// each fleet flies at the start of every turn with the interception by the
// target's planes on guard and the damage of the hits, and the automatic
// Axis target change. The "BOMBER" section. One instance: `bombers`; the
// bomber window (play/Bomber) shows and edits it, the results window
// (play/BombRes) shows a raid.
//
// Sides: 0 AXIS, 1 ALLIED.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/hooks.h"
#include "model/limits.h"

// Kinds of target.
enum bomb_target : int {
    BOMB_FACTORIES = 0,
    BOMB_HARBORS = 1,
    BOMB_OIL = 2,
};

struct bomber_fleet {
    int points = 0;
    unsigned char target_type = BOMB_FACTORIES;  // a byte
    unsigned char target_owner = 0;              // a nation id, a byte
    int price = 0;                               // PP of one bomber point; it never changes in play
};

// One raid as the results window shows it.
struct bomber_raid {
    static constexpr int interceptor_nations = 6;  // nations 0..5 are counted

    int side = 0;
    int target_owner = 0;
    int target_type = BOMB_FACTORIES;
    int attacks = 0;
    int cleared = 0;
    int turned_back = 0;
    int shot_down = 0;
    int hits = 0;
    std::array<int, interceptor_nations> interceptors{};
    std::string interceptor_names;  // each name followed by two blanks
    std::vector<std::string> damage_lines;

    int interceptor_total() const;
};

class bomber_state {
public:
    static constexpr int sides = 2;
    // The most bomber points a fleet holds (model/limits.h).
    static constexpr int point_limit = bomber_points_ceiling;
    // The longest damage list kept for the results window; the rest of the
    // hits still do their damage and are summed up in one last line.
    static constexpr int kept_damage_lines = 1000;

    // --- The fleets (side 0 or 1; others read 0 and change nothing) ---------
    const bomber_fleet& fleet(int side) const;
    int bomber_points(int side) const { return fleet(side).points; }
    int bomber_price(int side) const { return fleet(side).price; }
    int target_type(int side) const { return fleet(side).target_type; }
    int target_owner(int side) const { return fleet(side).target_owner; }
    void set_target_type(int side, int type);
    void set_target_owner(int side, int owner);
    // The points change by n, held within 0..point_limit.
    void add_bomber_points(int side, int n);
    // "Factories", "Harbors", "OIL Production"; "??" for other kinds.
    static std::string target_type_name(int type);
    // The side's bomber points times its ROCKETS level.
    int attack_count(int side) const;

    // The planes on guard against the current raid, by nation 0..5.
    const std::array<int, bomber_raid::interceptor_nations>& interceptor_counts() const { return interceptors_; }

    // --- The raid -------------------------------------------------------------------
    // The least d100 an attack needs to get through the interceptors:
    // 10 for each, at most 50.
    static int interception_threshold(int interceptors);
    // The hit chance against a kind of target: 15 for factories and
    // harbours, 50 for oil, times the defender's AA-Radar level percent.
    static int hit_chance(int type, int aa_radar_level);
    // One side's raid of the turn: nothing (no value) when the target's
    // owner is not at war. Otherwise the interceptors are gathered, the
    // attacks get through, are shot down or turn back, the hits do their
    // damage, the game log gets the hits and the results window shows the
    // raid; then the bombers shot down are lost, never below 0 points.
    std::optional<bomber_raid> strategic_bombing(int side);
    // The damage of a side's hits on its target; the result lines.
    std::vector<std::string> apply_bomb_damage(int side, int hits);

    // --- Targets ---------------------------------------------------------------------
    // The Axis target moves from a conquered Russia to Britain, or from a
    // conquered Britain to an Allied Russia, while Germany is played by a
    // person; the message window tells it. Other sides: nothing.
    void check_target_change(int side);
    // The bomber window's owner button: only the Axis while Russia is at war.
    static bool can_change_target_owner(int side);
    // Russia becomes the side's target when it is not and Russia is at war;
    // Russia as the target gives way to Britain.
    void change_target_owner(int side);

    // --- The game file -------------------------------------------------------------
    // "BOMBER": two lines, AXIS first, in columns of 2, 2, 2 and 3 (points,
    // target type, target owner, price). A file that cannot be opened changes nothing; a
    // missing keyword is reported and changes nothing. True when found.
    bool read_bomber(const std::string& file_name);
    void write_bomber(std::ostream& out) const;
    // The check before a load: both fleets' numbers within what the game
    // holds. A missing section or a line short of values is noted with what
    // the fleets keep.
    static void check_file(const std::string& file_name, file_findings& findings);
    static constexpr const char* keyword = "BOMBER";

private:
    bomber_fleet& fleet_ref(int side);
    // The attacks of a raid against its interceptors, then its hits.
    void fly(bomber_raid& raid) const;

    std::array<bomber_fleet, sides> fleets_{};
    std::array<int, bomber_raid::interceptor_nations> interceptors_{};
};

extern bomber_state bombers;

// What the bombing rules need from the windows above them; an empty member
// shows nothing (the game without windows).
struct bomber_windows {
    // TBombResultsForm: the raid's outcome, shown modally.
    hook<void(const bomber_raid& raid)> show_raid_results{"bomber.show_raid_results"};
};
bomber_windows& links_of_bomber();
