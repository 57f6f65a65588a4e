/*
 * Builds the bomber window and keeps it in step with the shared bombing state in bombers.
 * show_side picks the side that the labels, the target buttons and BUY then work on, so it has to
 * run before a click is handled: until then the shown side is 2, which is neither side. The
 * commands change bombers first and then reread it, so the window keeps no copy of points or
 * targets. The icon rows are drawn for both sides, whichever is shown.
 */
#include "play/Bomber.h"

#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/BombRes.h"
#include "play/BuyBomb.h"
#include "play/form_parts.h"
#include "play/placing.h"
#include "sequence/turns.h"

TBomberForm* BomberForm = nullptr;

TBomberForm& bomber_window() { return *BomberForm; }

namespace {

constexpr int picture_left = 64;
constexpr int picture_width = 368;
constexpr int picture_height = 24;
constexpr int icon_top = 2;
// Half the icon width of 30, so that an icon is centred on its step.
constexpr int icon_offset = 15;

}  // namespace

using form_parts::bold_font;

int TBomberForm::interceptor_icon(int nation) {
    // Indexed by nation number, while the image strip has its own order: nation 0 gives picture 9
    // and nation 5 gives picture 10. The range test below keeps other numbers away from the table.
    static const int icons[bomber_raid::interceptor_nations] = {9, 8, 7, 11, 12, 10};
    return nation >= 0 && nation < bomber_raid::interceptor_nations ? icons[nation] : -1;
}

TBomberForm::TBomberForm()
    : ui::Form("BomberForm"), Label1(this), BcountLbl(this), ObjectiveLbl(this), TargetOwnerLbl(this), AxisLbl(this),
      AlliedLbl(this), AxisImage(this), AlliedImage(this), FactoryBtn(this), HarborsBtn(this), OilBtn(this),
      TargetOwnerBtn(this), BuyBtn(this), CloseBtn(this), BomberImageList(icon_width, icon_height, ui::clLime) {
    set_caption("Bomber Form");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(client_width, client_height);
    set_show_hints(true);

    fixed_label(Label1, "Label1", 8, 8, client_width - 16, 18, "Strategic Bomber Fleet.");
    Label1.set_alignment(ui::Alignment::Center);
    Label1.set_font(bold_font(14));
    fixed_label(BcountLbl, "BcountLbl", 12, 38, 220, 16);
    BcountLbl.set_font(bold_font());
    fixed_label(ObjectiveLbl, "ObjectiveLbl", 12, 60, 220, 16);
    fixed_label(TargetOwnerLbl, "TargetOwnerLbl", 12, 82, 220, 16);

    struct Target {
        ui::Button* button;
        const char* name;
        const char* caption;
        const char* hint;
        int left;
    };
    // The buttons are 60 wide and stand 66 apart. The last ends at 372 + 60 = 432, in line with
    // the right edge of the pictures (64 + 368) and of Close (368 + 64).
    const Target targets[] = {
        {&FactoryBtn, "FactoryBtn", "FACTORY", "Bomb the factories: units cost more to build.", 240},
        {&HarborsBtn, "HarborsBtn", "HARBORS", "Bomb the harbours: ships cost more to build.", 306},
        {&OilBtn, "OilBtn", "OIL", "Bomb the oil production: units lose action points.", 372},
    };
    for (const Target& t : targets) {
        place(*t.button, t.name, t.left, 34, 60, 25, t.caption);
        t.button->set_hint(t.hint);
    }
    place(TargetOwnerBtn, "TargetOwnerBtn", 240, 78, 92, 25, "RUSSIA");
    TargetOwnerBtn.set_hint("Bomb the other enemy power.");

    fixed_label(AxisLbl, "AxisLbl", 12, 120, 48, 16, "AXIS");
    AxisLbl.set_font(bold_font());
    place(AxisImage, "AxisImage", picture_left, 116, picture_width, picture_height);
    AxisImage.set_hint("One icon per Axis bomber attack");
    fixed_label(AlliedLbl, "AlliedLbl", 12, 152, 48, 16, "ALLIED");
    AlliedLbl.set_font(bold_font());
    place(AlliedImage, "AlliedImage", picture_left, 148, picture_width, picture_height);
    AlliedImage.set_hint("One icon per Allied bomber attack");
    // Both images need a full-size bitmap from the start, because draw_plane_icons paints into the
    // existing one and takes its spacing from that bitmap's width.
    for (ui::Image* picture : {&AxisImage, &AlliedImage})
        picture->set_picture(ui::Bitmap(picture_width, picture_height, sky));

    place(BuyBtn, "BuyBtn", 292, 190, 64, 25, "BUY");
    BuyBtn.set_hint("Buy bomber points.");
    place(CloseBtn, "CloseBtn", 368, 190, 64, 25, "Close");
    CloseBtn.set_hint("Close Form");
    set_cancel_button(&CloseBtn);

    FactoryBtn.on_click = [this] { FactoryBtnClick(); };
    HarborsBtn.on_click = [this] { HarborsBtnClick(); };
    OilBtn.on_click = [this] { OilBtnClick(); };
    TargetOwnerBtn.on_click = [this] { TargetOwnerBtnClick(); };
    BuyBtn.on_click = [this] { BuyBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };

    BomberImageList.load_strip(general_data::bmp_path("bombers.bmp"));
}

TBomberForm::~TBomberForm() {
    // Only the window that BomberForm points to clears it, so destroying another instance leaves
    // the pointer as it is.
    if (BomberForm == this) BomberForm = nullptr;
}

// --- Showing a side's fleet ---------------------------------------------------------------

void TBomberForm::show_side(int side) {
    // Stored first, because show_labels and can_buy read the side from here and not from the
    // argument.
    shown_side_ = side;
    // The pictures come with the game; a window made before the program
    // folder was known loads them now.
    if (BomberImageList.count() == 0) BomberImageList.load_strip(general_data::bmp_path("bombers.bmp"));
    const std::string who = general_data::alliance_name(side, true);
    set_caption(who + " bomber information.");
    Label1.set_caption(who + " Strategic Bomber Fleet.");
    show_labels();
    draw_sides();
    TargetOwnerBtn.show();
    TargetOwnerBtn.set_enabled(bomber_state::can_change_target_owner(side));
    // The button names the enemy a click would switch to, not the present one: with Russia as the
    // target it reads BRITAIN.
    TargetOwnerBtn.set_caption(bombers.target_owner(side) == RUSSIA ? "BRITAIN" : "RUSSIA");
    BuyBtn.set_enabled(can_buy());
}

void TBomberForm::show_labels() {
    const int side = shown_side_;
    BcountLbl.set_caption(gamefile::format("%2i Strategic Bomber Points", bombers.bomber_points(side)));
    ObjectiveLbl.set_caption("Objective: Bomb " + bomber_state::target_type_name(bombers.target_type(side)));
    TargetOwnerLbl.set_caption("Destroy: " + nations.name(bombers.target_owner(side)));
}

void TBomberForm::draw_sides() {
    for (int side : {0, 1}) {
        ui::Image& picture = side == 0 ? AxisImage : AlliedImage;
        // A negative count would become a huge vector size in the conversion below, so it is
        // raised to 0, which leaves an empty sky.
        const int attacks = std::max(0, bombers.attack_count(side));
        draw_plane_icons(picture, std::vector<int>(std::size_t(attacks), bomber_icon(side)));
    }
}

void TBomberForm::draw_plane_icons(ui::Image& picture, const std::vector<int>& icons) const {
    ui::Bitmap& b = picture.picture();
    b.fill(sky);
    // Dividing by n + 1 leaves room at both ends and works for an empty list too. Three icons in a
    // width of 368 give a step of 92 and left edges at 77, 169 and 261. Up to 11 icons stand clear
    // of each other (step 30, the icon width); with 12 the step is 28 and they overlap by 2.
    const int step = b.width() / (int(icons.size()) + 1);
    ui::Canvas c = picture.canvas();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // With more icons than pixels they all stand on one place: the same
        // icon drawn again there changes nothing.
        if (step == 0 && i > 0 && icons[i] == icons[i - 1]) continue;
        BomberImageList.draw(c, int(i + 1) * step - icon_offset, icon_top, icons[i]);
    }
    picture.invalidate();
}

// --- Commands ---------------------------------------------------------------------------

void TBomberForm::choose_type(int type) {
    bombers.set_target_type(shown_side_, type);
    show_labels();
}

void TBomberForm::FactoryBtnClick() { choose_type(BOMB_FACTORIES); }
void TBomberForm::HarborsBtnClick() { choose_type(BOMB_HARBORS); }
void TBomberForm::OilBtnClick() { choose_type(BOMB_OIL); }

void TBomberForm::TargetOwnerBtnClick() {
    bombers.change_target_owner(shown_side_);
    TargetOwnerBtn.set_caption(bombers.target_owner(shown_side_) == RUSSIA ? "BRITAIN" : "RUSSIA");
    show_labels();
}

void TBomberForm::BuyBtnClick() {
    TBuyBomberForm dialog(this);
    dialog.set_left(200);
    dialog.set_top(100);
    dialog.set_side(shown_side_);
    // Returns only when the dialog is closed. Several points may have been bought by then, so the
    // points label and BUY are refreshed once afterwards; the dialog has the icon rows redrawn
    // itself after each purchase.
    dialog.show_modal();
    show_labels();
    BuyBtn.set_enabled(can_buy());
}

void TBomberForm::CloseBtnClick() { close(); }
