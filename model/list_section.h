// The opening steps the list sections of developments, effects, skills and
// events share.
#pragma once

#include <string>
#include <string_view>

#include "model/gamefile.h"

// Opens the file and searches the keyword from the top. A file that cannot be
// opened is noted in the message window ("could not open %s", not shown); a
// missing keyword is reported by the keyword search. True when the reader
// stands on the line after the keyword.
bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword);
