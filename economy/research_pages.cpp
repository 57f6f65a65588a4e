/*
 * Turns one remembered development (owner, area, id and mode) into file paths and label texts, and
 * moves through the lists as the player browses. show() sets all four values at once; the browsing
 * steps then change only the id and the area, so owner and mode last until the next show(). Each
 * text is worked out from these values when asked for, so no label has to be refreshed here after
 * a step.
 */
#include "economy/research_pages.h"

#include "economy/research.h"
#include "model/effects.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"

namespace {

// The letter of the owner in the file names. The name comes from the game
// file, so only a plain letter or digit goes into a path; another gives '_'
// (no page has that name, and the window says it could not open it).
char owner_letter(int owner) {
    const std::string name = nations.name(owner);
    const unsigned char c = name.empty() ? '_' : static_cast<unsigned char>(name[0]);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return plain ? char(c) : '_';
}

}  // namespace

void tech_page::show(int owner, int area, int id, int mode) {
    owner_ = owner;
    area_ = area;
    id_ = id;
    mode_ = mode;
}

std::string tech_page::file_base() const { return "Tech" + std::string(1, owner_letter(owner_)) + std::to_string(id_); }

std::string tech_page::bitmap_path() const {
    return general_data::exe_dir() + "tech/" + (id_ == no_id ? std::string("blank.bmp") : file_base() + ".bmp");
}

std::string tech_page::text_path() const { return general_data::exe_dir() + "tech/" + file_base() + ".txt"; }

const tech* tech_page::development() const { return techs.find_by_id(id_); }

std::string tech_page::name_text() const { return id_ == no_id ? "Not Applicable" : development_name(id_); }

std::string tech_page::area_text() const { return research_state::tech_category_name(area_); }

std::string tech_page::caption() const {
    const std::string adjective = nations.adjective(owner_);
    return mode_ == research_state::announce_mode
               ? gamefile::format("A %s technological breakthrough!", adjective.c_str())
               : gamefile::format("%s technology.", adjective.c_str());
}

std::string tech_page::prerequisite_text(int which) const {
    const tech* d = development();
    if (!d) return {};
    const int id = which == 1 ? d->prereq1() : d->prereq2();
    // A prerequisite id of 0 means none, so development 0 can't be named as one.
    if (id == 0) return {};
    return "Requires:" + development_name(id);
}

std::string tech_page::effect_text(bool first_half) const {
    const tech* d = development();
    if (!d) return first_half ? "N/A" : "";
    // In the skills area the effect id is looked up among the combat skills, elsewhere among the
    // effects.
    if (area_ == research_state::skills_area) return skills.describe(d->effect_id(), first_half);
    return effects.describe(d->effect_id(), first_half);
}

void tech_page::previous() { id_ = techs.adjacent_id(area_, owner_, id_, false); }

void tech_page::next() { id_ = techs.adjacent_id(area_, owner_, id_, true); }

void tech_page::previous_area() {
    // The wrap includes area 9, unlike the research window's, which stops at 8: from 1 this goes
    // to 9.
    to_area(area_ <= research_state::first_area ? research_state::skills_area : area_ - 1);
}

void tech_page::next_area() {
    to_area(area_ >= research_state::skills_area ? research_state::first_area : area_ + 1);
}

void tech_page::to_area(int area) {
    area_ = area;
    // The id must follow the area, since an id from the old area would mismatch the new area's
    // label and effect lookup.
    id_ = techs.lowest_id(area_, owner_);
}
