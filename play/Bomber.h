// The bomber window: one side's strategic bomber fleet with its points, its
// target and both sides' bombers drawn as icons, the buttons that choose the
// kind of target and (for the Axis) the enemy it bombs, and "BUY". It shows
// and edits the bombing state (economy/bomber.h), which lives as long as the
// program; the side it shows is its own. Its image list also serves the
// bombing results window.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/bomber.h"
#include "economy/bomber_purchase.h"
#include "ui/controls.h"
#include "ui/graphics.h"

class TBomberForm : public ui::Form {
public:
    static constexpr int client_width = 444;
    static constexpr int client_height = 226;
    // The pictures of the image list "bombers.bmp", by index.
    static constexpr int icon_width = 30, icon_height = 20;
    // The sky behind the icons of every picture of bombers.
    static constexpr ui::TColor sky = ui::rgb(164, 190, 216);
    static constexpr int bomb_icon = 2;
    static int bomber_icon(int side) { return side == 0 ? 1 : 0; }
    static int turned_back_icon(int side) { return side == 0 ? 4 : 3; }
    static int shot_down_icon(int side) { return side == 0 ? 6 : 5; }
    // The interceptor of nation 0..5 (Britain 7, Germany 8, Russia 9,
    // France 10, the USA 11, Italy 12); -1 for others.
    static int interceptor_icon(int nation);

    TBomberForm();
    ~TBomberForm() override;

    // --- The bombing state, which this window shows and edits --------------------
    int bomber_points(int side) const { return bombers.bomber_points(side); }
    int bomber_price(int side) const { return bombers.bomber_price(side); }
    int target_type(int side) const { return bombers.target_type(side); }
    int target_owner(int side) const { return bombers.target_owner(side); }
    void set_target_type(int side, int type) { bombers.set_target_type(side, type); }
    void set_target_owner(int side, int owner) { bombers.set_target_owner(side, owner); }
    void add_bomber_points(int side, int n) { bombers.add_bomber_points(side, n); }
    static std::string target_type_name(int type) { return bomber_state::target_type_name(type); }
    int attack_count(int side) const { return bombers.attack_count(side); }
    bool read_bomber(const std::string& file_name) { return bombers.read_bomber(file_name); }
    void write_bomber(std::ostream& out) const { bombers.write_bomber(out); }
    std::optional<bomber_raid> strategic_bombing(int side) { return bombers.strategic_bombing(side); }
    void check_target_change(int side) { bombers.check_target_change(side); }
    // The damage of the shown side's hits.
    std::vector<std::string> apply_bomb_damage(int hits) { return bombers.apply_bomb_damage(shown_side_, hits); }
    // The shown side could buy a bomber point now.
    bool can_buy() const { return bomber_point_buyable(shown_side_); }

    // --- The window's own state, read by no rule --------------------------------------
    // The side shown before any is chosen.
    static constexpr int no_side = 2;
    int shown_side() const { return shown_side_; }

    // --- The window -------------------------------------------------------------------
    // Fills the window for a side (0 AXIS, 1 ALLIED); the caller shows it.
    void show_side(int side);
    // The labels of the shown side's fleet and target.
    void show_labels();
    // Both sides' pictures: one bomber icon per attack.
    void draw_sides();
    // The icons in one row of the picture, which is cleared first: with
    // step = width / (n + 1), icon i (from 1) has its left edge at
    // i x step - 15, at top 2.
    void draw_plane_icons(ui::Image& picture, const std::vector<int>& icons) const;

    void FactoryBtnClick();
    void HarborsBtnClick();
    void OilBtnClick();
    void TargetOwnerBtnClick();
    void BuyBtnClick();
    void CloseBtnClick();

    ui::Label Label1, BcountLbl, ObjectiveLbl, TargetOwnerLbl, AxisLbl, AlliedLbl;
    ui::Image AxisImage, AlliedImage;
    ui::Button FactoryBtn, HarborsBtn, OilBtn, TargetOwnerBtn, BuyBtn, CloseBtn;
    ui::ImageList BomberImageList;

private:
    void choose_type(int type);

    int shown_side_ = no_side;
};

extern TBomberForm* BomberForm;

// The bomber window made at start-up.
TBomberForm& bomber_window();
