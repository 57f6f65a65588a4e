/*
 * Builds the about box: a picture stretched over the whole client area, with a title and a version
 * line drawn on top of it.
 */
#include "play/about.h"

#include "model/general_data.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox() : ui::Form("AboutBox"), Picture(this), TitleLbl(this), VersionLbl(this) {
    set_caption("Varnholt");
    set_border_style(ui::BorderStyle::Dialog);
    set_client_size(275, 182);
    Picture.set_name("Picture");
    Picture.set_stretch(true);
    Picture.set_bounds(0, 0, 275, 182);
    Picture.load(general_data::bmp_path("about.bmp"));
    // Set again after loading, so the picture fills the 275 by 182 client area whatever size
    // load() leaves it.
    Picture.set_bounds(0, 0, 275, 182);
    ui::Font title;
    title.bold = true;
    title.height = 20;
    title.color = ui::clWhite;
    TitleLbl.set_name("TitleLbl");
    TitleLbl.set_font(title);
    // Transparent so that the picture shows behind the letters; both labels span the full width,
    // which centres their text in the window.
    TitleLbl.set_transparent(true);
    TitleLbl.set_alignment(ui::Alignment::Center);
    TitleLbl.set_caption("Varnholt");
    TitleLbl.set_bounds(0, 12, 275, 28);
    ui::Font small;
    small.bold = true;
    small.color = ui::clWhite;
    VersionLbl.set_name("VersionLbl");
    VersionLbl.set_font(small);
    VersionLbl.set_transparent(true);
    VersionLbl.set_alignment(ui::Alignment::Center);
    VersionLbl.set_caption("Version 1.01");
    VersionLbl.set_bounds(0, 44, 275, 16);
}
