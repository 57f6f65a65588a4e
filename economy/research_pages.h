// The technology pages: which development the technology window shows, the
// names of its picture and text in the program folder's "tech/", and the
// texts of its labels; browsing by development and by research area. The
// window (play/RShowDev) loads the files and shows the texts.
#pragma once

#include <string>

#include "model/techs.h"

class tech_page {
public:
    // The id that stands for no development.
    static constexpr int no_id = t_list::no_id;

    int owner() const { return owner_; }  // research side 0..2
    int area() const { return area_; }    // 1..9
    int id() const { return id_; }
    int mode() const { return mode_; }  // 1 a breakthrough, 0 a view
    void show(int owner, int area, int id, int mode);

    // "Tech", the first letter of the owner nation's name and the id, in the
    // program folder's "tech/"; the picture of id 999 is "blank.bmp".
    std::string file_base() const;
    std::string bitmap_path() const;
    std::string text_path() const;
    // The development shown; none when the list holds no such id.
    const tech* development() const;
    // Its name, "Not Applicable" for id 999.
    std::string name_text() const;
    std::string area_text() const;
    // "A %s technological breakthrough!" or "%s technology." with the owner's adjective.
    std::string caption() const;
    // "Requires:%s" for prerequisite 1 or 2; empty when it has none.
    std::string prerequisite_text(int which) const;
    // The description of its effect (area 9: of its combat skill), the first
    // or the second half; "N/A" and empty when the development is not there.
    std::string effect_text(bool first_half) const;

    // The development below / above in the area (the same id when none).
    void previous();
    void next();
    // The area below / above, wrapping through 1..9, at its lowest id.
    void previous_area();
    void next_area();

private:
    void to_area(int area);

    int owner_ = 1;
    int area_ = 1;
    int id_ = 0;
    int mode_ = 0;
};
