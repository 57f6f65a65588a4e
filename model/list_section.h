// The opening steps the game-file sections share.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <functional>

#include "model/gamefile.h"

// Opens the file and searches the keyword from the top. A file that cannot be
// opened is noted in the message window ("could not open %s", not shown); a
// missing keyword is reported by the keyword search. True when the reader
// stands on the line after the keyword.
bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword);

// Reads a list section after its keyword line: `record` makes a record of a
// line, or none. The check before a load (model/file_check.h) says what the
// file holds that the readers read on from, once; the reader says nothing,
// and what `record` puts in `problems` and `after` finds is not shown.
// `after`, when given, runs once the whole list is read.
using list_problems = std::vector<std::pair<int, std::string>>;
void read_checked_list(gamefile::LineReader& in, std::string_view keyword, std::string_view closing,
                       const std::function<void(const std::string& line, std::vector<std::string>& problems)>& record,
                       const std::function<void(list_problems& problems)>& after = nullptr);

// Opens the file for a reader that searches its keyword itself. A file that
// cannot be opened is reported in the message window, which is shown ("could
// not open %s"). True when the file is open.
bool open_or_report(gamefile::LineReader& in, const std::string& file_name);
