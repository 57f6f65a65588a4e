// The nations: one record per nation with its names, alliance, money,
// upgrade level and political values, the "NATIONS" section, and every query
// the rules make on nations, alliances and sides.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "model/file_check.h"
#include "model/record_list.h"

// Nation ids.
enum nation_id : int {
    RUSSIA = 0,
    GERMANY = 1,
    BRITAIN = 2,
    USA = 3,
    ITALY = 4,
    FRANCE = 5,
    POLAND = 6,
    FINLAND = 7,
    GREECE = 8,
    RUMANIA = 9,
    BENELUX = 10,
    NORWAY = 11,
    PERSIA = 12,
    SPAIN = 13,
    SWEDEN = 14,
    BULGARIA = 15,
    SWITZERLAND = 16,
    HUNGARY = 17,
    TURKEY = 18,
    YUGOSLAVIA = 19,
    IRELAND = 20,
    VICHY = 21,
    BALTIC_STATES = 22,
    NATION_COUNT = 23,
    NO_NATION = 30,
};

// A nation's id, or none (30): what a nation field of the game file holds.
constexpr bool is_nation_or_none(int n) { return (n >= 0 && n < NATION_COUNT) || n == NO_NATION; }
// What the check says of another value of such a field.
inline constexpr const char* no_nation_words = "no nation (0..22 or 30)";
static_assert(NATION_COUNT == 23 && NO_NATION == 30, "the words name the ids");

// Alliance codes. Codes 0 and 3 are on the Axis side (side 0), 1 and 4 on the
// Allied side (side 1); only 0 and 1 are at war.
enum alliance_code : int {
    AXIS = 0,
    ALLIED = 1,
    NEUTRAL = 2,
    AXIS_FRIENDLY = 3,
    ALLIED_FRIENDLY = 4,
    CONQUERED = 5,
    MAX_ALLIANCE = 6,
};

// The longest adjective or name a record holds.
constexpr int nation_name_limit = 14;

class nation {
public:
    std::string adjective = "NO INIT";
    std::string name = "NO INIT";
    unsigned char id = NO_NATION;
    unsigned char alliance = AXIS;
    int colour = 15;  // 0x00BBGGRR
    int purse = 0;
    int upgrade_level = 0;
    int upgrade_cost = 0;
    int break_value = 0;
    int politic_value = 0;
    int attitude = 0;  // -100 toward the Axis .. +100 toward the Allies
    bool balkan_pact = false;
    int counter_colour_index = 1;
    int text_colour_index = 15;
    nation* next = nullptr;
};

// The nation records, new ones at the head (`first`, `push`, `clear` as
// every list of records).
class n_list : public record_list<nation> {
public:
    static constexpr list_frame section{"NATIONS", "ENDNATIONS"};
    // The "NATIONS" section. A missing keyword gives false silently; a file
    // that cannot be opened is reported in the message window.
    bool read(const std::string& file_name);
    // The check before a load: every record's numbers within what the game
    // holds, each nation's id its own, and at least one nation; a line short
    // of values is noted.
    static void check_file(const std::string& file_name, file_findings& findings);
    // The alliance code of each nation id in the file's "NATIONS" section, as
    // the loaded list would answer it.
    static std::map<int, int> alliances_in_file(const std::string& file_name);
    void write(std::ostream& out) const;

    // The first nation of the id in list order (null when none): the
    // rules ask this for every unit, so the answers are kept by id until the
    // list changes.
    nation* find_by_id(int n) const {
        if (n >= 0 && n < ids) {
            if (made_at_ != changes()) index_ids();
            nation* p = by_id_[std::size_t(n)];
            if (p && p->id == n) return p;
        }
        return find_first([n](const nation& p) { return p.id == n; });
    }

    // Queries by id; an id held by no record answers the fixed fallback.
    std::string adjective(int n) const;
    std::string name(int n) const;
    int alliance(int n) const;
    void set_alliance(int n, int code);
    int purse(int n) const;
    void add_purse(int n, int d);
    int upgrade_level(int n) const;
    void add_upgrade_level(int n, int d);
    int upgrade_cost(int n) const;
    int break_value(int n) const;
    void set_break_value(int n, int v);
    int politic_value(int n) const;
    int attitude(int n) const;
    void add_attitude(int n, int d);
    void set_attitude(int n, int v);
    bool is_balkan_pact_member(int n) const;
    void set_balkan_pact_member(int n, bool flag);
    int colour(int n) const;
    int counter_colour(int n) const;
    int text_colour(int n) const;
    bool is_at_war(int n) const;
    bool is_on_side(int n, int code) const;
    bool is_aligned(int n) const;

    // Derived nations.
    int major_power(int n) const;
    int controlling_nation(int n) const;
    int tech_owner(int n) const;
    bool can_cooperate(int a, int b) const;

    bool can_upgrade(int n) const;
    // The "Improve Allied Units" balance command.
    void improve_allied_neutral_units();

private:
    static constexpr int ids = 32;
    mutable std::array<nation*, ids> by_id_{};
    mutable std::uint64_t made_at_ = ~std::uint64_t(0);
    void index_ids() const;
};

extern n_list nations;

nation* first_nation();
void clear_nations();

// Free functions on alliance codes and ids.
int alliance_side(int code);
// The side an alliance code fights, the one flip of a side: 1 (the Allies)
// for AXIS and AXIS_FRIENDLY, 0 (the Axis) for ALLIED and ALLIED_FRIENDLY,
// 2 (none) for any other.
int enemy_side(int code);
bool same_side(int a, int b);
bool same_alliance(int a, int b);
int alliance_leader(int code);
bool is_independent_major(int n);
bool is_leading_power(int n);
bool nation_leans_to_side(int n, int side);

// Computer control through the game menu's check boxes.
bool is_computer_nation(int n);
bool is_human_side(int side);
bool is_computer_side(int side);
