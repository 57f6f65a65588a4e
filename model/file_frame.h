// The frame of a whole game file, checked before any section's numbers: the
// keywords and the lists of every owner of sections, where each list ends,
// the grids' rows and the sections every game holds. It stands above the
// owners' checks, which stand on model/file_check.h.
#pragma once

#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/record_fields.h"

// The game's list sections.
const std::vector<list_frame>& game_lists();

// The frame of the whole file, before any section's numbers: NUL bytes, the
// two sections every game holds ("GDATA" and "NATIONS"; a file cut short
// before them is said to be), a list that runs into another section without
// its closing line (a misspelt one named), a list line longer than a line
// may be, a grid cut short by the end of the file. `keywords` are every
// keyword of the game. The file is taken to be open.
void check_file_frame(const std::string& path, const std::vector<std::string>& keywords, file_findings& findings);
