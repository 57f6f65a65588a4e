// The opening steps the game-file sections share.
#pragma once

#include <string>
#include <string_view>

#include "model/gamefile.h"

// Opens the file and searches the keyword from the top. A file that cannot be
// opened is noted in the message window ("could not open %s", not shown); a
// missing keyword is reported by the keyword search. True when the reader
// stands on the line after the keyword.
bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword);

// Opens the file for a reader that searches its keyword itself. A file that
// cannot be opened is reported in the message window, which is shown ("could
// not open %s"). True when the file is open.
bool open_or_report(gamefile::LineReader& in, const std::string& file_name);
