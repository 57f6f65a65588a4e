/*
 * Opens a game file for a section's reader and hands the lines of a list to the caller's function
 * one by one. The list reader needs the file open and the keyword line already passed, which is
 * where open_list_section leaves it when it answers true.
 */
#include "model/list_section.h"

#include "model/general_data.h"
#include "model/messages.h"

bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword) {
    if (!in.open(file_name)) {
        messages().add_line(gamefile::format("could not open %s", file_name.c_str()));
        return false;
    }
    return general_data::find_section(in, keyword);
}

bool open_or_report(gamefile::LineReader& in, const std::string& file_name) {
    if (in.open(file_name)) return true;
    messages().add_line(gamefile::format("could not open %s", file_name.c_str()));
    messages().show_if_not_empty();
    return false;
}

void read_checked_list(gamefile::LineReader& in, std::string_view, std::string_view closing,
                       const std::function<void(const std::string& line, std::vector<std::string>& problems)>& record,
                       const std::function<void(list_problems& problems)>& after) {
    // What a record's line says of the file the check before the load has
    // said already; the reader only applies its rules.
    std::vector<std::string> problems;
    in.read_list(closing, [&](const std::string& line) {
        // One vector serves the whole list, so it is emptied here to let each record start without
        // the problems of the line before.
        problems.clear();
        record(line, problems);
    });
    // Calling an empty std::function throws, so a list without a final step is let past here.
    if (after) {
        list_problems found;
        after(found);
    }
}
