/*
 * Shows the convoy window as a modal dialog. The constructor lays out the fixed controls, setup
 * fills in the route names and creates the row pictures to fit their panels, and FormPaint draws
 * the crates, the flags and the legend into those pictures. What is drawn comes from convoy_view,
 * looked up by convoy number at each paint, so the form keeps no game data of its own. Until setup
 * has run there are no row pictures, and FormPaint draws nothing.
 */
#include "play/ConForm.h"

#include "model/convoy_view.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/supply.h"
#include "ui/application.h"

namespace {
// Row r begins at 30 + 28 * r, so the six rows begin at 30 to 170. The legend and the Close button
// sit where a seventh row would be, at 198 plus a few pixels.
constexpr int row_top = 30, row_step = 28;
}

TConvoyForm::TConvoyForm(ui::Form* owner)
    : ui::Form("ConvoyForm", owner), HeaderLbl(this), Panel13(this), LegendPicture(&Panel13), LegendLbl(this),
      CloseBtn(this), CrateImageList(20, 20, ui::clLime), FlagImageList(35, 18, ui::clLime) {
    set_caption("Convoys");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_client_size(464, 247);
    CrateImageList.load_strip(general_data::bmp_path("crates.bmp"));
    FlagImageList.load_strip(general_data::bmp_path("convflag.bmp"));
    ui::Font bold;
    bold.bold = true;
    HeaderLbl.set_name("HeaderLbl");
    HeaderLbl.set_font(bold);
    HeaderLbl.set_caption(" Convoy           Pool            Status");
    HeaderLbl.set_bounds(9, 8, 300, 16);
    for (int r = 0; r < 6; ++r) {
        const int top = row_top + r * row_step;
        Labels[std::size_t(r)] = std::make_unique<ui::Label>(this);
        ui::Label& l = *Labels[std::size_t(r)];
        l.set_name("Label" + std::to_string(r + 1));
        l.set_font(bold);
        l.set_bounds(9, top + 2, 144, 20);
        PoolPanels[std::size_t(r)] = std::make_unique<ui::Panel>(this);
        ui::Panel& pool = *PoolPanels[std::size_t(r)];
        // The pool panel of row r is Panel r + 7 and its status panel Panel r + 1. Together they
        // use the names 1 to 12, which leaves Panel13 for the legend.
        pool.set_name("Panel" + std::to_string(r + 7));
        pool.set_bounds(156, top, 39, 20);
        pool.set_bevel_outer(ui::Bevel::Lowered);
        StatusPanels[std::size_t(r)] = std::make_unique<ui::Panel>(this);
        ui::Panel& status = *StatusPanels[std::size_t(r)];
        status.set_name("Panel" + std::to_string(r + 1));
        status.set_bounds(199, top, 237, 20);
        status.set_bevel_outer(ui::Bevel::Lowered);
        status.set_caption("");
    }
    Panel13.set_name("Panel13");
    Panel13.set_bounds(199, row_top + 6 * row_step + 4, 25, 25);
    Panel13.set_bevel_outer(ui::Bevel::Lowered);
    LegendLbl.set_name("LegendLbl");
    LegendLbl.set_font(bold);
    LegendLbl.set_caption(" = 1 PP");
    LegendLbl.set_bounds(228, row_top + 6 * row_step + 9, 60, 16);
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(361, row_top + 6 * row_step + 4, 75, 25);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);
    // setup has already painted once by the time the window shows. Painting again does no harm,
    // since FormPaint replaces whole pictures.
    on_show = [this] { FormPaint(); };
}

// Needs the panels' bounds from the constructor, because the pictures take their sizes from them.
// The mode has no effect. A second call replaces the pictures, and the unique_ptrs free the old
// ones.
void TConvoyForm::setup(int /*mode*/) {
    for (int r = 0; r < 6; ++r) {
        // row_convoy turns a screen row into a convoy number. FormPaint uses the same table, which
        // keeps a row's name, flag and crates on one route.
        const int c = convoy_view::row_convoy[r];
        Labels[std::size_t(r)]->set_caption(gamefile::format(" %-12s", supply_net.convoy_name(c).c_str()));
        ui::Panel& status = *StatusPanels[std::size_t(r)];
        StatusPictures[std::size_t(r)] = std::make_unique<ui::Image>(&status);
        // Two pixels less than the panel each way leave room for its bevel: a status panel of 237
        // by 20 holds a picture of 235 by 18.
        StatusPictures[std::size_t(r)]->set_bounds(0, 0, status.width() - 2, status.height() - 2);
        ui::Panel& pool = *PoolPanels[std::size_t(r)];
        PoolPictures[std::size_t(r)] = std::make_unique<ui::Image>(&pool);
        PoolPictures[std::size_t(r)]->set_bounds(1, 0, pool.width() - 2, pool.height() - 2);
    }
    LegendPicture.set_bounds(0, 0, Panel13.width() - 2, Panel13.height() - 2);
    FormPaint();
}

void TConvoyForm::FormPaint() {
    for (int r = 0; r < 6; ++r) {
        // The status picture stands for the pool picture too, as setup creates both in the same
        // pass. Returning here skips the legend as well.
        if (!StatusPictures[std::size_t(r)]) return;
        const int c = convoy_view::row_convoy[r];
        ui::Image& status = *StatusPictures[std::size_t(r)];
        // Painting starts from a fresh bitmap in the form's grey, so crates from an earlier paint
        // cannot linger when a route now has fewer.
        ui::Bitmap crates(status.width(), status.height(), ui::clBtnFace);
        ui::Canvas cc = crates.canvas();
        const std::vector<int> images = convoy_view::crates(c);
        for (std::size_t k = 0; k < images.size(); ++k)
            CrateImageList.draw(cc, convoy_view::crate_x(int(k), CrateImageList.width()), 0, images[k]);
        status.set_picture(crates);
        ui::Image& pool = *PoolPictures[std::size_t(r)];
        ui::Bitmap flag(pool.width(), pool.height(), ui::clBtnFace);
        ui::Canvas fc = flag.canvas();
        // The pool picture is 39 - 2 = 37 pixels wide, so a flag of 35 drawn from x = 2 ends
        // exactly at its right edge.
        FlagImageList.draw(fc, 2, 1, convoy_view::flag(c));
        pool.set_picture(flag);
    }
    ui::Bitmap legend(LegendPicture.width(), LegendPicture.height(), ui::clBtnFace);
    ui::Canvas lc = legend.canvas();
    CrateImageList.draw(lc, 2, 0, convoy_view::delivered);
    LegendPicture.set_picture(legend);
}

void TConvoyForm::CloseBtnClick() { close(); }

// The form lives on the stack for as long as show_modal runs. setup has to come before show_modal,
// so that the paint on showing finds its pictures.
void show_convoy_window(ui::Form* owner, int mode) {
    TConvoyForm form(owner);
    form.set_top(100);
    form.set_left(180);
    form.setup(mode);
    form.show_modal();
}
