// The unit counters on the map window: a 30 x 32 panel per land and air unit
// with its type picture in the nation's colours and a label with its combat
// value and action points. The unit record keeps what the counter shows
// (made, shown, the hex); these controls follow it, and the clicks on them
// select units and open the overrun menu.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/hooks.h"
#include "ui/controls.h"
#include "ui/graphics.h"

class unit;
class TMapForm;

constexpr ui::TColor counter_german_afv = 0x000000;
constexpr ui::TColor counter_harbor = 0x804818;
constexpr ui::TColor counter_none = 0x800080;
constexpr ui::TColor label_used = 0xC0C0C0;
constexpr ui::TColor label_used_on_silver = 0x808080;
constexpr ui::TColor highlight_own = 0xFFFFFF;
constexpr ui::TColor highlight_other = 0xC0C0C0;

// The three controls of one counter.
class counter_view {
public:
    static constexpr int width = 30;
    static constexpr int height = 32;
    counter_view(ui::Container* parent, ui::PopupMenu* popup);
    ui::Panel panel;
    ui::Image picture;  // 26 x 15 at (2, 1)
    ui::Label label;    // 26 x 13 at (1, 17)
};

// The counters of every unit and the six strips they take their pictures
// from; the map window holds one.
class unit_counters {
public:
    static constexpr int groups = 6;
    explicit unit_counters(TMapForm& map);
    ~unit_counters();

    // "unitRuss.bmp" .. "unitFran.bmp"; a strip that cannot be read leaves its
    // pictures in the counter colour.
    void load_strips();
    const ui::ImageList& strip(int group) const { return *strips_[std::size_t(group)]; }
    // Nations 0..5 their own group; any other the British group on the Allied
    // side, else the German one.
    static int group_of(int nation);

    // The unit's counter state or hex changed: its controls follow (made on
    // first use).
    void changed(unit& u);
    // The unit is being deleted.
    void free(unit& u);
    counter_view* view(const unit& u) const;
    int count() const { return int(views_.size()); }

private:
    void make_picture(const unit& u, counter_view& v) const;
    TMapForm& map_;
    std::array<std::unique_ptr<ui::ImageList>, groups> strips_;
    std::unordered_map<const unit*, std::unique_ptr<counter_view>> views_;
};

// What the counters need from windows built on top of them; an empty member
// does nothing.
struct unit_info {
    ui::TColor colour = 0xFFFFFF;  // the text colour of the list
    std::vector<std::string> lines;
};
struct counter_links {
    // The unit-options dialog: its move buttons reset; shown when it finds an
    // order for the unit; closed.
    hook<void()> reset_move_buttons{"counters.reset_move_buttons"};
    hook<void(unit& u)> show_unit_options{"counters.show_unit_options"};
    hook<void()> close_unit_options{"counters.close_unit_options"};
    // The information panel: the unit's lines; the unit's minimap mark drawn
    // (true) or erased at its hex.
    hook<void(const unit_info& info)> show_unit_info{"counters.show_unit_info"};
    hook<void(unit& u, bool draw)> minimap_mark{"counters.minimap_mark"};
    // The hex information of a hex.
    hook<void(int x, int y)> show_hex_info{"counters.show_hex_info"};
};
counter_links& links_of_counters();

// --- the counter of a unit ----------------------------------------------------
ui::TColor counter_colour(const unit& u);
// "%-2.0f %i" (combat value, APs), or "%2.0f *" for a plane on guard, a
// prepared paratroop or a fortifying engineer.
std::string counter_label_text(const unit& u);
// The label colour over a panel of the given colour.
ui::TColor counter_label_colour(const unit& u, ui::TColor panel);
// Sets the label text and, with the flag, its colour.
void refresh_label(unit& u, bool colour);
// The counter colour again, then the label with its colour.
void repaint_counter(unit& u);
// The label (with colour by the flag), then shown or hidden by visibility.
void refresh_counter(unit& u, bool colour);
// To the hex, then the counters of the units on its six neighbours refreshed
// with colour.
void move_to_hex(unit& u, int x, int y);
void move_and_stop(unit& u, int x, int y);
void highlight_counter(unit& u, ui::TColor colour);
// The unit's lines of the information panel.
unit_info unit_info_lines(const unit& u, bool detailed, bool stand_and_die);
void show_info(unit& u, bool detailed, bool stand_and_die);
void end_selection(unit& u);
// The map window's selected unit, if it has one, ends its selection.
void end_map_selection();
void cancel_selection(unit& u);

// The clicks on a counter (panel, picture or label).
void counter_click(unit& u);
void counter_right_press(unit& u);
