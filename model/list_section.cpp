#include "model/list_section.h"

#include "model/general_data.h"
#include "play/Popup.h"

bool open_list_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword) {
    if (!in.open(file_name)) {
        popup().add_line(gamefile::format("could not open %s", file_name.c_str()));
        return false;
    }
    return general_data::find_section(in, keyword);
}

bool open_or_report(gamefile::LineReader& in, const std::string& file_name) {
    if (in.open(file_name)) return true;
    popup().add_line(gamefile::format("could not open %s", file_name.c_str()));
    popup().show_if_not_empty();
    return false;
}
