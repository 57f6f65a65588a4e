// The distance-ordered node list that every hex search uses.
#pragma once

#include <cstdio>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/hexmap.h"

// The kinds of search list, each with its trace file in the runtime folder.
enum hex_list_kind : int {
    UNIT_SEARCH = 0,      // "Hexulist.txt": unit supply and WALKPATH
    BASE_SEARCH = 1,      // "Hexblist.txt": base partition flood
    TRACE_SEARCH = 2,     // "Hextlist.txt": trace to a base
    CONTROL_SEARCH = 3,   // "Hexclist.txt": hex-control trace
    COMPUTER_SEARCH = 4,  // "Hexalist.txt": computer-opponent unit trace
};

struct hex_node {
    int x = 0;
    int y = 0;
    int dist = 0;
    hex_node* next = nullptr;
};

// The nodes in one list: closed nodes first, then the open nodes in
// ascending order of dist. A node stays in the list until the list is
// destroyed, so `contains` tells whether the search has seen a hex.
class HexNODE_list {
public:
    HexNODE_list(bool log, int kind);
    ~HexNODE_list();
    HexNODE_list(const HexNODE_list&) = delete;
    HexNODE_list& operator=(const HexNODE_list&) = delete;

    // After the last open node whose dist is not greater; at the front of the
    // open part when there is none.
    hex_node* add_node(int x, int y, int dist);
    hex_node* front() const { return current_; }
    hex_node* pop_front();
    bool contains(int x, int y) const;
    // A hex of the grid by its cell index (x * map_rows + y).
    bool contains_cell(int cell) const { return seen_[cell]; }
    void dump_queue() {
        if (log_) write_queue();
    }
    // Writes the text unchanged to the trace file, when there is one.
    void write_log(const std::string& text);
    bool logging() const { return log_ != nullptr; }
    const std::string& file_name() const { return name_; }

private:
    // Nodes come from a block inside the list first, so that a short search
    // allocates nothing; longer ones take blocks of twice the size before.
    static constexpr std::size_t first_block_size = 128;

    std::FILE* log_ = nullptr;
    std::string name_;
    hex_node* first_ = nullptr;
    hex_node* current_ = nullptr;
    hex_node* last_closed_ = nullptr;  // the node before current, null when none is closed
    hex_node* tail_ = nullptr;         // the last node of the list
    hex_node* free_ = nullptr;         // the next unused node of the newest block
    hex_node* block_end_ = nullptr;
    std::size_t block_size_ = first_block_size;
    hex_node first_block_[first_block_size];
    std::vector<std::unique_ptr<hex_node[]>> blocks_;  // the blocks after the first; nodes never move
    // The hexes of the grid that are in the list, closed or open.
    bool seen_[map_columns * map_rows] = {};

    hex_node* new_node(int x, int y, int dist) {
        if (free_ == block_end_) next_block();
        hex_node* node = free_++;
        *node = hex_node{x, y, dist, nullptr};
        return node;
    }
    void next_block();
    hex_node* insert_node(int x, int y, int dist);
    void write_queue();
    void log_skipped(const hex_node& node);
};

// A breadth-first search adds every node behind all open ones: that case
// takes the short way, the rest (and every traced search) the ordered one.
inline hex_node* HexNODE_list::add_node(int x, int y, int dist) {
    if (log_ || !current_ || tail_->dist > dist || !on_grid(x, y)) return insert_node(x, y, dist);
    hex_node* node = new_node(x, y, dist);
    seen_[x * map_rows + y] = true;
    tail_->next = node;
    tail_ = node;
    return node;
}

inline hex_node* HexNODE_list::pop_front() {
    hex_node* closed = current_;
    if (!closed) return nullptr;
    if (log_) log_skipped(*closed);
    last_closed_ = closed;
    current_ = closed->next;
    return closed;
}

// Hex steps between two hexes of the grid (odd rows shifted right), through
// cube coordinates. The map has a shortest way of that many steps between
// any two of its hexes, never more than the rough distance: the WALKPATH
// distance of two hexes of the map at most the maximum + 1 steps apart.
constexpr int map_hex_steps(int x1, int y1, int x2, int y2) {
    const int dq = (x1 - (y1 - (y1 & 1)) / 2) - (x2 - (y2 - (y2 & 1)) / 2);
    const int dr = y1 - y2;
    const int sum = dq + dr;
    return ((dq < 0 ? -dq : dq) + (dr < 0 ? -dr : dr) + (sum < 0 ? -sum : sum)) / 2;
}

// The trace file name of a list kind.
const char* hex_list_file_name(int kind);

// Whether the debug settings name the unit or the hex whose search is traced.
// The debug dialog offers unit ids and hex coordinates from 1 on, so 0, the
// scenario's value, names none: a game that asks for no trace writes none.
constexpr bool debug_names_unit(int setting, int unit_id) { return setting >= 1 && unit_id == setting; }
constexpr bool debug_names_hex(int setting_x, int setting_y, int x, int y) {
    return setting_x >= 1 && setting_y >= 1 && x == setting_x && y == setting_y;
}
