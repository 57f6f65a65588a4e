// Bases: the cities, ports and capitals of the map. Each is a `base` record
// in the one base list `bases`, read from and written to the "BASES" section.
// The list numbers the supply partitions at every impulse (the typing of a
// partition over the hexes is the supply net's, model/supply.h), applies the
// Malta interdiction and spreads control around the bases.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/hexmap.h"
#include "model/hooks.h"
#include "model/linked_iterator.h"
#include "model/load_limits.h"
#include "model/record_fields.h"

struct file_findings;

// Partition types, which are also the supply states of bases; the last
// three are states of the partition numbering only.
enum partition_type : int {
    HOME_SUPPLY = 0,
    LIMITED_SEA = 1,
    LIMITED_NOSEA = 2,
    ISO_HOME_SEA = 3,
    ISO_HOME_NOSEA = 4,
    ISO_NOHOME_SEA = 5,
    ISO_NOHOME_NOSEA = 6,
    ISOLATED = 7,
    NO_PARTITION = 8,
    INITIALIZED = 9,   // reset, not yet reached by a partition
    CALCULATING = 10,  // reached by the partition being built
    MAX_PARTITION = 11,
};

// The longest base name a record holds.
constexpr int base_name_limit = 15;
// The most bases a game holds: one a hex of the map.
constexpr int max_bases = map_columns * map_rows;
// Every impulse numbers the supply partitions: the four capitals 1..4, then
// one id a partition of the other bases.
constexpr int max_partition_id = 4 + max_bases;
// AI priorities that mark a base under no threat, and under an amphibious
// threat only.
constexpr int AI_NO_THREAT = -49;
constexpr int AI_AMPHIB_THREAT = -39;

class base {
public:
    base() = default;
    base(const base&) = delete;
    base& operator=(const base&) = delete;

    const std::string& name() const { return name_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int supply_value() const { return supply_value_; }
    void set_supply_value(int v) { supply_value_ = v; }
    // The base has a sea supply link this impulse.
    bool is_port() const { return port_; }
    void set_port(bool on) { port_ = on; }
    bool is_critical() const { return critical_; }
    void set_critical(bool on) { critical_ = on; }
    // Weight of the base when a partition counts its bases: 0, 1 or 2.
    int bmod() const { return bmod_; }
    void set_bmod(int v) { bmod_ = static_cast<signed char>(v); }
    // City value; above 0 the base counts as a city for production.
    int value() const { return value_; }
    int supply_state() const { return supply_state_; }
    void set_supply_state(int s) { supply_state_ = static_cast<unsigned char>(s); }
    int partition() const { return partition_; }
    void set_partition(int id) { partition_ = id; }
    // The computer opponent's defence priority and enemy count.
    int priority() const { return priority_; }
    // Held within its range (model/limits.h).
    void set_priority(int v);
    int enemy_count() const { return enemy_count_; }
    void set_enemy_count(int v) { enemy_count_ = v; }
    base* next() const { return next_; }

    // Owner and controller are those of the base's hex. Each answers false
    // (or 0) for no base.
    // The hex controller is on the side of the alliance code.
    static bool is_controlled_by_side(const base* b, int code);
    // The alliance codes of the hex owner and the hex controller differ.
    static bool is_captured(const base* b);
    // bmod, except that 2 counts as 1 while the base is captured.
    static int effective_bmod(const base* b);
    // Priority += n, after first turning -49 into 0 and -39 into 2.
    static void add_priority(base* b, int n);

    // The "BASES" line, without its line end.
    std::string format() const;
    // What the reader makes of a line holding nothing, as far as play leaves
    // it so (and so its save): NOINIT on 0,0, of no value, no weight in its
    // partition, not critical.
    bool is_of_start_values() const;

private:
    friend class b_list;
    friend struct base_line;  // the numbers of the "BASES" line (model/bases.cpp)

    std::string name_ = "NOINIT";
    int x_ = 0;
    int y_ = 0;
    int supply_value_ = 0;
    bool port_ = false;
    bool critical_ = false;
    signed char bmod_ = 0;
    int value_ = 0;
    unsigned char supply_state_ = NO_PARTITION;
    int partition_ = 0;
    int priority_ = 0;
    int enemy_count_ = 0;
    base* next_ = nullptr;
};

class b_list {
public:
    b_list() = default;
    ~b_list();
    b_list(const b_list&) = delete;
    b_list& operator=(const b_list&) = delete;

    // --- the list -------------------------------------------------------------
    base* first() const { return head_; }
    bool is_empty() const { return head_ == nullptr; }
    // Deletes every base.
    void clear();

    // Walks in list order: `for (base& b : bases)`.
    using iterator = linked_iterator<base>;
    iterator begin() const { return iterator(head_); }
    iterator end() const { return iterator(); }

    // --- the "BASES" section ---------------------------------------------------
    static constexpr list_frame section{"BASES", "ENDBASES"};
    // Each line makes a base at the end of the list (so the list holds the
    // lines in their order, as the game saved held its bases) and placed on
    // the map: its hex becomes a city hex. A line
    // whose hex is off the map makes no base (the check says so). A missing
    // keyword gives false silently; a file that cannot be opened is reported.
    bool read(const std::string& file_name);
    // Writes the bases in list order.
    void write(std::ostream& out) const;
    // The check before a load: every record's numbers within what the game
    // holds, and no more bases than the map has hexes. A missing or empty
    // section is noted, and so are a base off the map or on a sea hex (the
    // reader makes it a city hex), a short line and two bases on one hex.
    static void check_file(const std::string& file_name, file_findings& findings);
    // The bases the reader makes of the file (those on the map), with their
    // lines, as the check reads them.
    static std::vector<base_record> bases_in_file(const std::string& file_name);
    // Asks the map window to draw every base, in list order.
    void draw_on_map() const;

    // --- queries ----------------------------------------------------------------
    // The first base in list order on the hex, or null.
    base* find_at_hex(int x, int y) const;
    void set_critical_at(int x, int y, bool flag);
    // Bases with value above 0 whose hex controller is nation n.
    int count_cities(int n) const;
    // Bases with value above 0 whose hex controller has the alliance code and
    // is not Russia, the USA or Italy.
    int count_alliance_cities(int code) const;
    // Every base owned by nation n: bmod 2 becomes 1, no longer critical.
    void mark_nation_conquered(int n);
    // Bases owned by nation n that are captured (and critical, when
    // critical_only); each adds a line to the message window.
    int count_lost_bases(int n, bool critical_only) const;
    // The k-th (from 1) critical, uncaptured base owned by n; for the USA
    // Britain's bases count too. Null when there are fewer, or k is below 1.
    base* nth_critical_base(int n, int k) const;
    // Russian-owned bases that are captured with no ON MAP unit on their hex.
    int count_open_russian_cities() const;

    // --- impulse work -------------------------------------------------------------
    // Resets every base, seeds the four capitals with ids 1..4 and numbers
    // every other partition from 5 in list order.
    void compute_supply_partitions();
    // The Axis coastal bases of the central Mediterranean lose their sea
    // supply.
    void apply_malta_interdiction();
    // Every base of a nation at war takes the free hexes around it.
    void project_control();

    // Builds one partition from the base with the id; the next free id.
    int do_1_partition(base* b, int id);

private:
    base* head_ = nullptr;
    // The first base in list order on each hex.
    base* at_[map_columns][map_rows] = {};

    void push(base* b);
    // Puts the base at `at`, the end of the list, and moves the end past it.
    void append(base**& at, base* b);
    static bool parse_record(const std::string& line, base& b, std::vector<std::string>& problems);
    // The check, which answers the bases made.
    static std::vector<base_record> checked_bases(const std::string& file_name, file_findings& findings);
    void reset_base_supply();
    void set_partition_bases(int type, int id);
};

extern b_list bases;

base* first_base();
// Empties the base list: part of closing a game.
void clear_bases();
// The name of the base on the hex, or an empty text.
std::string base_name_at_hex(int x, int y);
// Bases owned by nation n with partition id p.
int count_bases_in_partition(int n, int p);
// The type of the supply partition with id p: the least supply state its
// bases hold (a base captured since the numbering, or cut off by Malta, holds
// a later one); 6 (ISO_NOHOME_NOSEA) when no base has the id.
int partition_supply_state(int p);
// Bases in the Africa region whose hex controller has the alliance code.
int count_african_bases(int code);

// What the bases need from the map window, which is built on top of them.
// Reading a base makes its hex a city hex in the model first; then the
// window draws it. An empty member draws nothing.
struct base_links {
    // `TMapForm::place_base`: draws a base just read.
    hook<void(base& b)> place_base{"bases.place_base"};
    // `TMapForm::draw_base`: draws a base during a full redraw.
    hook<void(base& b)> draw_base{"bases.draw_base"};
};
base_links& links_of_bases();
