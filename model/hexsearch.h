// The distance-ordered node list that every hex search uses.
#pragma once

#include <cstdio>
#include <deque>
#include <string>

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

    hex_node* add_node(int x, int y, int dist);
    hex_node* front() const { return current_; }
    hex_node* pop_front();
    bool contains(int x, int y) const;
    void dump_queue();
    // Writes the text unchanged to the trace file, when there is one.
    void write_log(const std::string& text);
    bool logging() const { return log_ != nullptr; }
    const std::string& file_name() const { return name_; }

private:
    std::FILE* log_ = nullptr;
    std::string name_;
    hex_node* first_ = nullptr;
    hex_node* current_ = nullptr;
    hex_node* last_closed_ = nullptr;  // the node before current, null when none is closed
    hex_node* tail_ = nullptr;         // the last node of the list
    std::deque<hex_node> nodes_;  // owns the nodes; a deque keeps them in place as it grows
    // The hexes of the grid that are in the list, closed or open.
    bool seen_[map_columns * map_rows] = {};
};

// The trace file name of a list kind.
const char* hex_list_file_name(int kind);
