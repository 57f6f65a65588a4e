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

void read_checked_list(gamefile::LineReader& in, std::string_view keyword, std::string_view closing,
                       const std::function<void(const std::string& line, std::vector<std::string>& problems)>& record) {
    std::vector<std::string> problems;
    if (!in.read_list(closing, [&](const std::string& line) { record(line, problems); }))
        problems.push_back(gamefile::format("%s: the list ends without its closing line %s; the file may be cut short.",
                                            std::string(keyword).c_str(), std::string(closing).c_str()));
    if (problems.empty()) return;
    for (const std::string& p : problems) messages().add_line(p);
    messages().show_if_not_empty();
}

void read_closed_list(gamefile::LineReader& in, std::string_view keyword, std::string_view closing,
                      const std::function<void(const std::string& line)>& record) {
    read_checked_list(in, keyword, closing, [&](const std::string& line, std::vector<std::string>&) { record(line); });
}
