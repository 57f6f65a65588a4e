// The map window's layer bitmaps.
#include <cmath>

#include "art/hex.h"
#include "art/nations.h"
#include "art/paint.h"
#include "art/pictures.h"
#include "art/terrain.h"

namespace art {

namespace {

// Dashes along a side repeat every 8 rows, so the two hexes that share a side
// (their rows differ by 0 or 40) draw matching dashes.
bool dash_on(int y) { return (y % 8) < 5; }

QImage empty_tile() {
    QImage img(kTileW, kTileH, QImage::Format_RGB32);
    img.fill(kLime);
    return img;
}

// A pixel outside the tile is dropped, and not_lime keeps a drawn pixel from turning transparent
// by its colour.
void set(QImage& img, int x, int y, QColor c) {
    if (img.rect().contains(x, y)) img.setPixel(x, y, not_lime(c.rgb()));
}

// Walks the rows that the side covers and sets a short run of pixels in each. Sides 1 and 4 are
// the vertical ones and get two pixels, dark then light. A row crosses the other sides at a slant,
// where the same run would look thinner, so they get three: dark, dark, light.
QImage border_image(int d) {
    QImage img = empty_tile();
    const QColor dark(0x8C1C50), light(0xE07AA8);
    for (int y = side_first_row(d); y <= side_last_row(d); ++y) {
        // Rows 0 to 4 of each eight are drawn and 5 to 7 stay lime; rows 3 and 43 both leave 3, so
        // the neighbours agree.
        if (!dash_on(y)) continue;
        set(img, side_pixel(d, y, 0), y, dark);
        set(img, side_pixel(d, y, 1), y, (d == 1 || d == 4) ? light : dark);
        if (d != 1 && d != 4) set(img, side_pixel(d, y, 2), y, light);
    }
    return img;
}

// Sets one pixel on even rows only, which gives a dotted line. Rows that differ by 40 have the
// same parity, so the dots agree across a shared side.
QImage grid_image(int d) {
    QImage img = empty_tile();
    const QColor c(0x30382C);
    for (int y = side_first_row(d); y <= side_last_row(d); ++y)
        if (y % 2 == 0) set(img, side_pixel(d, y, 0), y, c);
    return img;
}

QImage coast_image(int d) {
    QImage img = empty_tile();
    const QColor line(0x2A4660), sand(0xD8C995), sand2(0xE6DBB2);
    const bool vertical = d == 1 || d == 4;
    for (int y = side_first_row(d); y <= side_last_row(d); ++y) {
        set(img, side_pixel(d, y, 0), y, line);
        if (!vertical) set(img, side_pixel(d, y, 1), y, line);
        set(img, side_pixel(d, y, vertical ? 1 : 2), y, sand);
        // A slanted side gets the outer sand on each row, a vertical one on odd rows only: there
        // row 10 ends after the first sand pixel and row 11 has one more, which roughens the
        // beach.
        if (!vertical || y % 2) set(img, side_pixel(d, y, vertical ? 2 : 3), y, sand2);
    }
    return img;
}

// The game draws river images 6 pixels right and 2 down of the hex's tile, so
// the river is drawn here at the hex side shifted back by that much; it lies on
// the side itself, half in each of the two hexes.
QImage river_image(int d) {
    QImage drawing = layer(kTileW, kTileH);
    {
        // The block ends the painter before to_lime reads the drawing; the other drawings below
        // are scoped the same way.
        Pen p(&drawing);
        const QPointF shift(-6, -2);
        QPointF a = hex_corner(d) + shift, b = hex_corner(d + 1) + shift;
        const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        // Both ends run 1.5 pixels past the corners, so that rivers on two sides that meet overlap
        // there instead of leaving a gap.
        a -= dir * 1.5;
        b += dir * 1.5;
        QPainterPath path;
        path.moveTo(a);
        // n is the side's direction turned by a quarter. The control points lie 1.2 to one side of
        // the line at 30% and 1.2 to the other at 70%, which bends the river into a shallow S that
        // strays about a third of a pixel and still ends on the line.
        const QPointF n(-dir.y(), dir.x());
        path.cubicTo(a + (b - a) * 0.3 + n * 1.2, a + (b - a) * 0.7 - n * 1.2, b);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x1F4E86), 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        // The narrower light stroke goes over the dark one and leaves (3.6 - 1.5) / 2 = 1.05
        // pixels of dark bank on each side.
        p.setPen(QPen(QColor(0x5C9EE0), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    // The matte is the bank's own colour, so half-covered edge pixels darken towards the bank and
    // do not pick up a foreign fringe. With 110 of 255, pixels less than about 43% covered become
    // lime.
    return to_lime(drawing, QColor(0x1F4E86), 110);
}

QImage fort_image() {
    QImage drawing = layer(40, 40);
    {
        Pen p(&drawing);
        // A star fort: a square with an arrow-head bastion at each corner,
        // centred on the hex's middle (the image is drawn at tile + (3, 10)).
        const QPointF c(17, 19.5);
        QPainterPath fort;
        const double r = 16.5, neck = 8.5, wing = 4.2;
        // Each pass draws one bastion, first the one pointing up, as y grows downwards, then
        // right, down and left. For i = 0 the tip is (17, 3), the wings are (9.02, 11) and (24.98,
        // 11), and the neck points are (13.64, 12.5) and (20.36, 12.5).
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2 - M_PI / 2;
            const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r;
            const QPointF axis(std::cos(a), std::sin(a)), side(-std::sin(a), std::cos(a));
            const QPointF left = c + axis * neck - side * wing * 1.9;
            const QPointF right = c + axis * neck + side * wing * 1.9;
            const QPointF curtain_l = c + axis * (neck - 1.5) - side * wing * 0.8;
            const QPointF curtain_r = c + axis * (neck - 1.5) + side * wing * 0.8;
            if (i == 0) fort.moveTo(curtain_l); else fort.lineTo(curtain_l);
            fort.lineTo(left);
            fort.lineTo(tip);
            fort.lineTo(right);
            fort.lineTo(curtain_r);
            // Draws the wall to the point where the next pass starts, (24, 16.14) after the first.
            // On the last pass this is the starting point again, so the outline is complete before
            // it is closed.
            const double a2 = a + M_PI / 2;
            const QPointF axis2(std::cos(a2), std::sin(a2)), side2(-std::sin(a2), std::cos(a2));
            fort.lineTo(c + axis2 * (neck - 1.5) - side2 * wing * 0.8);
        }
        fort.closeSubpath();
        // With no fill the inside stays lime, and the terrain shows through the fort.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x2E2620), 4.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(fort);
        p.setPen(QPen(QColor(0xB9A98C), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(fort);
    }
    return to_lime(drawing, QColor(0x2E2620), 120);
}

QImage city_mark(int nation) {
    QImage drawing = layer(27, 24);
    {
        Pen p(&drawing);
        // nation_style accepts a number outside 0 to 6, so this lookup cannot run off the table.
        const NationStyle& s = nation_style(nation);
        const QPointF c(12.5, 12.0);
        p.setPen(QPen(QColor(0x161616), 1.2));
        p.setBrush(s.colour);
        p.drawEllipse(c, 10.6, 10.6);
        p.setPen(QPen(shade(s.colour, 1.45), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8.8, 8.8);
        // A small skyline: the mark reads as a city with or without a star.
        const QColor ink = s.light_ink ? QColor(0xF4F1EA) : QColor(0x1A1A1A);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath town;
        town.moveTo(5.5, 18.0);
        town.lineTo(5.5, 14.0); town.lineTo(7.5, 14.0); town.lineTo(7.5, 11.5);
        town.lineTo(9.0, 10.0); town.lineTo(10.5, 11.5); town.lineTo(10.5, 13.0);
        town.lineTo(14.5, 13.0); town.lineTo(14.5, 8.0); town.lineTo(15.5, 6.0);
        town.lineTo(16.5, 8.0); town.lineTo(16.5, 12.0); town.lineTo(19.5, 12.0);
        town.lineTo(19.5, 18.0);
        town.closeSubpath();
        p.drawPath(town);
    }
    return to_lime(drawing, QColor(0x161616), 110);
}

QImage star_image(bool other) {
    QImage drawing = layer(8, 8);
    {
        Pen p(&drawing);
        p.setPen(QPen(QColor(0x2A1C00), 0.9));
        p.setBrush(other ? QColor(0xD83030) : QColor(0xF6C531));
        // The centre lies a little below the middle because a five-pointed star reaches 4.0 up but
        // only about 3.2 down: it spans roughly 0.3 to 7.5 of the 8 rows.
        p.drawPath(star_path(QPointF(4.0, 4.3), 4.0, 1.7));
    }
    return to_lime(drawing, QColor(0x2A1C00), 90);
}

QImage blank_map() {
    // Only the notches along the map's edge show the background: a dark sea
    // chart colour with a faint graticule frames the hexes.
    const int w = 2040, h = 1840;
    QImage img(w, h, QImage::Format_RGB32);
    const QColor base(0x22303E);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double n = smooth_noise(x, y, 23.0, 7);
            // The noise moves the brightness between 0.92 and just under 1.08; a value of 0.5
            // leaves the base colour as it is.
            line[x] = shade(base, 0.92 + 0.16 * n).rgb();
        }
    }
    Pen p(&img);
    p.setPen(QPen(QColor(0x34475A), 1));
    for (int x = 0; x < w; x += 160) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 160) p.drawLine(0, y, w, y);
    return img;
}

}  // namespace

void draw_map_layers(Output& out, const Scenario& scenario) {
    const std::array<Terrain, 11> kinds = terrain_kinds(scenario.terrain_names, scenario.has_terrain_names);
    // The index k picks both file and weather, so these two arrays must keep the same order.
    const char* files[3] = {"hexesclr.bmp", "hexesmud.bmp", "hexesnow.bmp"};
    const Weather weathers[3] = {Weather::Dry, Weather::Mud, Weather::Snow};
    for (int k = 0; k < 3; ++k) {
        std::vector<QImage> tiles;
        // A tile's place in the strip is its terrain code, so the tiles must be pushed in code
        // order.
        for (int code = 0; code < 11; ++code) {
            // Image 7 is inland water and the seas of odd codes, image 8 the
            // seas of even codes: the two shades of neighbouring sea areas.
            if (code == 7) tiles.push_back(terrain_tile(Terrain::Water, weathers[k], 0));
            else if (code == 8) tiles.push_back(terrain_tile(Terrain::Sea, weathers[k], 1));
            else tiles.push_back(terrain_tile(kinds[size_t(code)], weathers[k]));
        }
        out.add("bmp", files[k], strip(tiles), 11, true);
    }
    out.add("bmp", "fort.bmp", fort_image(), 1, true);
    std::vector<QImage> borders, coasts, grids, rivers;
    for (int d = 0; d < 6; ++d) {
        borders.push_back(border_image(d));
        coasts.push_back(coast_image(d));
    }
    // Three sides are enough for these: every inner side belongs to two hexes, as side d of one
    // and side d + 3 of the other.
    for (int d = 0; d < 3; ++d) {
        grids.push_back(grid_image(d));
        rivers.push_back(river_image(d));
    }
    // The count given to add must match the number of images pushed, as the strip itself does not
    // record where to cut.
    out.add("bmp", "borders.bmp", strip(borders), 6, true);
    out.add("bmp", "hexgrids.bmp", strip(grids), 3, true);
    out.add("bmp", "rivers.bmp", strip(rivers), 3, true);
    out.add("bmp", "coasts.bmp", strip(coasts), 6, true);
    std::vector<QImage> marks;
    for (int n = 0; n < 7; ++n) marks.push_back(city_mark(n));
    out.add("bmp", "capitals.bmp", strip(marks), 7, true);
    out.add("bmp", "stars.bmp", strip({star_image(false), star_image(true)}), 2, true);
    // This one fills its whole area and has no transparent colour, hence false.
    out.add("bmp", "blankmap.bmp", blank_map(), 1, false);

    std::string names;
    for (int code = 0; code < 11; ++code) {
        if (code) names += ", ";
        names += std::to_string(code) + " " + terrain_label(kinds[size_t(code)]);
    }
    out.notes.push_back(std::string("terrain pictures (") +
                        (scenario.has_terrain_names ? "from the scenario's TERRAIN names" : "default table") +
                        "): " + names);
}

}  // namespace art
