/*
 * Shows the outcome of a bombing raid in a modal window. show_bomb_results builds the form, fills
 * it from the raid and waits until it is closed. The constructor lays out fixed controls with
 * blank pictures, and fill then puts in the texts and has the bomber window draw the icon rows, so
 * both windows share the same icons.
 */
#include "play/BombRes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/Bomber.h"
#include "play/form_parts.h"
#include "play/placing.h"

namespace {

// Row n starts at 108 + 30 * n, and a picture 24 high leaves a gap of 6 to the next row. Labels
// end at x 100, just left of the pictures.
constexpr int row_top = 108;
constexpr int row_step = 30;
constexpr int picture_left = 104;
constexpr int picture_width = 344;
constexpr int picture_height = 24;

// n copies of an icon.
std::vector<int> icons(int n, int icon) { return std::vector<int>(std::size_t(std::max(0, n)), icon); }

}  // namespace

using form_parts::bold_font;

TBombResultsForm::TBombResultsForm(ui::Form* owner)
    : ui::Form("BombResultsForm", owner), TitleLbl(this), HitCountLbl(this), HitsLbl(this), ClearedLbl(this),
      RetreatLbl(this), ShotLbl(this), InterceptorLbl(this), BombLbl(this), FactoryImage(this), HarborImage(this),
      OilImage(this), ClearedImage(this), RetreatImage(this), ShotImage(this), InterceptorImage(this),
      BombImage(this), ResultsListBox(this), CloseBtn(this) {
    set_caption("Bombing Results");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(client_width, client_height);
    // Needed for the interceptor names, which fill gives to the picture only as a hint.
    set_show_hints(true);

    fixed_label(TitleLbl, "TitleLbl", 8, 8, client_width - 16, 20);
    TitleLbl.set_alignment(ui::Alignment::Center);
    TitleLbl.set_font(bold_font(14));

    // The three target pictures lie on the same spot; they start hidden and fill shows the one
    // that matches the raid.
    struct Target {
        ui::Image* image;
        const char* name;
        const char* file;
    };
    // clang-format off
    for (const Target& t : {Target{&FactoryImage, "FactoryImage", "factory.bmp"},
                            Target{&HarborImage, "HarborImage", "harbor.bmp"},
                            Target{&OilImage, "OilImage", "oil.bmp"}}) {
        t.image->set_name(t.name);
        t.image->set_bounds(12, 36, target_width, target_height);
        t.image->set_stretch(true);
        // If the bitmap can't be loaded, a plain sky picture of the same size takes its place, so
        // the window still opens.
        if (!t.image->load(general_data::bmp_path(t.file)))
            t.image->set_picture(ui::Bitmap(target_width, target_height, TBomberForm::sky));
        t.image->hide();
    }
    // clang-format on
    fixed_label(HitCountLbl, "HitCountLbl", 120, 36, 120, 30);
    HitCountLbl.set_font(bold_font(24));
    fixed_label(HitsLbl, "HitsLbl", 120, 74, 328, 18);
    HitsLbl.set_font(bold_font());

    // Ties a label to its picture so that both are placed from the same top and can't drift apart.
    struct Row {
        ui::Label* label;
        ui::Image* image;
        const char* label_name;
        const char* image_name;
        const char* caption;
    };
    // The order here is the order on the screen. The list box below is placed for five rows, so
    // another row means changing that factor too.
    const Row rows[] = {
        {&ClearedLbl, &ClearedImage, "ClearedLbl", "ClearedImage", "Through"},
        {&RetreatLbl, &RetreatImage, "RetreatLbl", "RetreatImage", "Turned back"},
        {&ShotLbl, &ShotImage, "ShotLbl", "ShotImage", "Shot down"},
        {&InterceptorLbl, &InterceptorImage, "InterceptorLbl", "InterceptorImage", "Interceptors"},
        {&BombLbl, &BombImage, "BombLbl", "BombImage", "Hits"},
    };
    int top = row_top;
    for (const Row& r : rows) {
        // The offset of 4 centres a label 16 high beside a picture 24 high.
        fixed_label(*r.label, r.label_name, 12, top + 4, 88, 16, r.caption);
        r.image->set_name(r.image_name);
        r.image->set_bounds(picture_left, top, picture_width, picture_height);
        r.image->set_picture(ui::Bitmap(picture_width, picture_height, TBomberForm::sky));
        top += row_step;
    }

    ResultsListBox.set_name("ResultsListBox");
    // Starts below the last row: 108 + 5 * 30 + 4 = 262.
    ResultsListBox.set_bounds(12, row_top + 5 * row_step + 4, client_width - 24, 118);
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(client_width - 87, client_height - 34, 75, 25);
    // One button is both default and cancel, since the window only reports and has nothing to
    // decide.
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
}

// Sets each control afresh from the raid, so nothing of an earlier fill is left. The raid is only
// read.
void TBombResultsForm::fill(const bomber_raid& raid) {
    const std::string adjective = nations.adjective(raid.target_owner);
    const std::string type = bomber_state::target_type_name(raid.target_type);
    TitleLbl.set_caption(general_data::alliance_name(raid.side, true) + " Strategic Bomber Attacks");
    HitCountLbl.set_caption(std::to_string(raid.hits));
    HitsLbl.set_caption(gamefile::format("Bomb Hits on %s  %s", adjective.c_str(), type.c_str()));
    // All three are set on each call, so at most one picture shows, and none if the type matches
    // none of them.
    FactoryImage.set_visible(raid.target_type == BOMB_FACTORIES);
    HarborImage.set_visible(raid.target_type == BOMB_HARBORS);
    OilImage.set_visible(raid.target_type == BOMB_OIL);

    TBomberForm& bomber = bomber_window();
    bomber.draw_plane_icons(ClearedImage, icons(raid.cleared, TBomberForm::bomber_icon(raid.side)));
    bomber.draw_plane_icons(RetreatImage, icons(raid.turned_back, TBomberForm::turned_back_icon(raid.side)));
    bomber.draw_plane_icons(ShotImage, icons(raid.shot_down, TBomberForm::shot_down_icon(raid.side)));
    // Joins the nations into one row in index order: counts of 2, 0 and 1 give two icons of nation
    // 0 followed by one of nation 2.
    std::vector<int> interceptors;
    for (int n = 0; n < bomber_raid::interceptor_nations; ++n) {
        const std::vector<int> of_nation = icons(raid.interceptors[std::size_t(n)], TBomberForm::interceptor_icon(n));
        interceptors.insert(interceptors.end(), of_nation.begin(), of_nation.end());
    }
    bomber.draw_plane_icons(InterceptorImage, interceptors);
    InterceptorImage.set_hint(raid.interceptor_names);
    // Draws one bomb for each hit, the same number that HitCountLbl shows.
    bomber.draw_plane_icons(BombImage, icons(raid.hits, TBomberForm::bomb_icon));

    // Emptied first because add appends to the lines already there.
    ResultsListBox.clear();
    for (const std::string& line : raid.damage_lines) ResultsListBox.add(line);
}

void TBombResultsForm::CloseBtnClick() { close(); }

// The form is a local object, so it lasts just until show_modal returns, and it has to be filled
// before that call.
void show_bomb_results(const bomber_raid& raid) {
    TBombResultsForm form(BomberForm);
    form.set_top(50);
    form.set_left(150);
    form.fill(raid);
    form.show_modal();
}
