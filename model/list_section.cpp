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

void load_notes::add(int line, const std::string& text) {
    if (++count_ > shown_at_most) return;
    if (line > 0)
        lines_.push_back(gamefile::format("Information: %s line %i: %s", section_.c_str(), line, text.c_str()));
    else
        lines_.push_back(gamefile::format("Information: %s: %s", section_.c_str(), text.c_str()));
}

void load_notes::note_cut_line(const gamefile::LineReader& in, int limit) {
    if (in.last_was_cut())
        add(in.line_number(),
            gamefile::format("the line is longer than %i characters; the rest is read as the next lines", limit));
}

bool load_notes::post() {
    if (count_ == 0) return false;
    message_window& window = messages();
    for (const std::string& line : lines_) window.add_line(line);
    if (count_ > shown_at_most)
        window.add_line(
            gamefile::format("Information: %s: %i more notes like these.", section_.c_str(), count_ - shown_at_most));
    window.set_caption("Load Game");
    return true;
}

void load_notes::show() {
    if (post()) messages().show_modal();
}

void read_checked_list(gamefile::LineReader& in, std::string_view, std::string_view closing,
                       const std::function<void(const std::string& line, std::vector<std::string>& problems)>& record,
                       const std::function<void(list_problems& problems)>& after) {
    // What a record's line says of the file the check before the load has
    // said already; the reader only applies its rules.
    std::vector<std::string> problems;
    in.read_list(closing, [&](const std::string& line) {
        problems.clear();
        record(line, problems);
    });
    if (after) {
        list_problems found;
        after(found);
    }
}
