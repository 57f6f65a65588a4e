// Every picture the art program makes, and the drawing entry points.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "art/scenario.h"

namespace art {

struct Picture {
    std::string folder;  // "bmp" or "tech"
    std::string file;
    QImage image;        // opaque 32-bit pixels
    int count = 1;       // images in the strip, cut left to right
    bool lime = false;   // lime green is the transparent colour
};

struct TextFile {
    std::string folder, file, text;  // lines end with CR LF
};

struct Output {
    std::vector<Picture> pictures;
    std::vector<TextFile> texts;
    std::vector<std::string> notes;  // told to the user after drawing

    void add(const std::string& folder, const std::string& file, const QImage& image, int count, bool lime);
};

// The hex map window's layers: terrain in three weathers, forts, borders,
// grids, rivers, coasts, city marks, stars and the background picture.
void draw_map_layers(Output& out, const Scenario& scenario);
// The counter strips of the six nation groups and the unit icons.
void draw_units(Output& out);
// Ships of the naval battle window, damage and strength pips.
void draw_ships(Output& out);
// The die, combat pictures, convoy crates and flags, bombers and bulbs.
void draw_dialogs(Output& out);
// Technology pages (tech folder), one per development of the scenario.
void draw_tech_pages(Output& out, const Scenario& scenario);
// Pictures of window designs: about box, navy and politics maps, glyphs.
void draw_window_pictures(Output& out, const Scenario& scenario);

// A composed sample of the map (the layers drawn as the map window draws
// them), for the contact sheet.
QImage map_sample(const Output& out, const Scenario& scenario);
// All pictures side by side, small ones enlarged.
QImage contact_sheet(const Output& out, const Scenario& scenario);

}  // namespace art
