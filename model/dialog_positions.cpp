/*
 * Keeps the dialogs' positions in one table for the run of the program, indexed by the value of
 * `dialog_place`.
 */
#include "model/dialog_positions.h"

#include <array>
#include <cstddef>

namespace {

// In the order of `dialog_place`, so the two must change together.
std::array<int, 14> positions = {20, 20, 20, 30, 10, 10, 10, 10, 300, 300, 50, 200, 482, 501};

}  // namespace

int dialog_position(dialog_place place) { return positions[std::size_t(place)]; }

void set_dialog_position(dialog_place place, int v) { positions[std::size_t(place)] = v; }
