// Pictures held by window designs: the about box, the navy window's sea
// chart, the politics window's map, the flag glyphs of the information panel's
// power buttons, the small research buttons' glyphs, the glyphs of picture
// buttons and the bombing targets of the bombing results window.
//
// The two maps are drawn from the scenario's map when it has one: hex (c, r)
// has its centre at ((c + 0.5 + 0.5 * (r odd)) * W / 51, (r + 0.5) * H / 46).
#include <QFont>

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/flags.h"
#include "art/nations.h"
#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

// ---- small maps from the scenario's grid ----------------------------------

struct SmallMap {
    // The size of the target picture in pixels; together with the grid size it fixes the scale.
    // The scenario is held by reference, so it must outlive the SmallMap.
    int w, h;
    const Scenario& s;
    double sx() const { return double(w) / kMapColumns; }
    double sy() const { return double(h) / kMapRows; }
    // Odd rows sit half a column to the right. With 51 columns, the last hex of an odd row has its
    // centre at 51 * sx = w, on the picture's right edge.
    QPointF centre(int c, int r) const { return QPointF((c + 0.5 + (r % 2 ? 0.5 : 0.0)) * sx(), (r + 0.5) * sy()); }
    // Takes column then row, while the terrain table is indexed row first. Clamping repeats the
    // edge hexes outside the grid, so a coast runs straight off the picture and the neighbour
    // searches below may pass indices such as -2. Codes 7 and 8 count as water.
    bool land(int c, int r) const {
        c = std::clamp(c, 0, kMapColumns - 1);
        r = std::clamp(r, 0, kMapRows - 1);
        const int t = s.terrain[size_t(r)][size_t(c)];
        return t != 7 && t != 8;
    }
    bool lake(int c, int r) const {
        c = std::clamp(c, 0, kMapColumns - 1);
        r = std::clamp(r, 0, kMapRows - 1);
        return s.terrain[size_t(r)][size_t(c)] == 7;
    }
    // The hex nearest a pixel.
    void hex_at(double x, double y, int& bc, int& br) const {
        // The row whose centre is at or just above y. For the 413 pixel high navy map sy is about
        // 8.98, so y = 100.5 gives floor(11.19 - 0.5) = 10, and rows 9 to 12 are searched.
        const int r0 = int(std::floor(y / sy() - 0.5));
        double best = 1e18;
        bc = br = 0;
        for (int r = r0 - 1; r <= r0 + 2; ++r) {
            // In C++ -1 % 2 is -1; adding 2 and taking the remainder again turns it into 1, so
            // rows above the grid keep the same half-column shift as other odd rows.
            const int c0 = int(std::floor(x / sx() - 0.5 - (((r % 2) + 2) % 2 ? 0.5 : 0.0)));
            for (int c = c0 - 1; c <= c0 + 2; ++c) {
                const QPointF q((c + 0.5 + (((r % 2) + 2) % 2 ? 0.5 : 0.0)) * sx(), (r + 0.5) * sy());
                // Vertical gaps weigh 1.3 times in the square, about 1.14 in length. On the navy
                // map the row spacing of 8.98 then counts as 10.2 against 12.3 between columns, a
                // ratio of 0.83, close to the 0.87 of regular hexes.
                const double d = (q.x() - x) * (q.x() - x) + (q.y() - y) * (q.y() - y) * 1.3;
                if (d < best) {
                    best = d;
                    // The distance is measured to the unclamped centre and the index is clamped
                    // only afterwards, so a pixel nearest to a hex outside the grid takes the edge
                    // hex instead. Callers can index the tables with the result directly.
                    bc = std::clamp(c, 0, kMapColumns - 1);
                    br = std::clamp(r, 0, kMapRows - 1);
                }
            }
        }
    }
    // A smooth land value (0 sea .. 1 land) for rounded coastlines.
    double land_value(double x, double y) const {
        // A weighted mean of land() over the surrounding hexes, with weights that fall off as a
        // bell curve. The search reaches at least two hexes in each direction, more than the
        // cut-off distance below, so no hex that counts is missed.
        const int r0 = int(std::floor(y / sy() - 0.5));
        double sum = 0, weight = 0;
        const double radius = 1.15;
        for (int r = r0 - 2; r <= r0 + 3; ++r) {
            const int rr = ((r % 2) + 2) % 2;
            const int c0 = int(std::floor(x / sx() - 0.5 - (rr ? 0.5 : 0.0)));
            for (int c = c0 - 2; c <= c0 + 3; ++c) {
                const QPointF q((c + 0.5 + (rr ? 0.5 : 0.0)) * sx(), (r + 0.5) * sy());
                // Distances are in hexes, not pixels, so the smoothing is the same at both map
                // sizes.
                const double dx = (q.x() - x) / sx(), dy = (q.y() - y) / sy();
                const double d2 = dx * dx + dy * dy;
                // The cut-off is 1.3225 * 2.5 = 3.31, about 1.8 hexes. The weight there has
                // dropped to about 0.0008, so hexes entering or leaving the sum cause no visible
                // step.
                if (d2 > radius * radius * 2.5) continue;
                // A hex one column away weighs exp(-1 / 0.463) = 0.12. At the centre of a one-hex
                // island the six neighbours add about 0.5 to its own weight of 1, giving a value
                // of about 0.67: above 0.5, so small islands survive the smoothing.
                const double wgt = std::exp(-d2 / (radius * radius * 0.35));
                sum += wgt * (land(c, r) ? 1.0 : 0.0);
                weight += wgt;
            }
        }
        return weight > 0 ? sum / weight : 0;
    }
};

// Sea and land with rounded coasts; `land_colour` gives each land pixel its
// colour from its hex, and borders between owners are drawn when asked.
QImage chart(const Scenario& s, int w, int h, QColor sea_deep, QColor sea_shallow, QColor coast_line,
             const std::function<QColor(int c, int r)>& land_colour, bool borders) {
    SmallMap m{w, h, s};
    QImage img(w, h, QImage::Format_RGB32);
    std::vector<double> value(size_t(w * h));
    std::vector<int> owner(size_t(w * h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to sample at the pixel's centre. Values and owners are stored
            // for the whole picture first, because the line pass below compares neighbouring
            // pixels.
            value[size_t(y * w + x)] = m.land_value(x + 0.5, y + 0.5);
            int c, r;
            m.hex_at(x + 0.5, y + 0.5, c, r);
            // Without owner data the whole map gets the same number, so the border test below
            // finds no change and draws nothing.
            owner[size_t(y * w + x)] = s.has_owner ? s.owner[size_t(r)][size_t(c)] : 30;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = value[size_t(y * w + x)];
            QColor c;
            // The smoothed value decides between land and sea, but the colour comes from the
            // nearest hex. Near a coast that hex may itself be sea, so land_colour must cope with
            // any hex of the grid.
            if (v >= 0.5) {
                int hc, hr;
                m.hex_at(x + 0.5, y + 0.5, hc, hr);
                c = land_colour(hc, hr);
                // Smoothing can lift the rim of a lake hex over 0.5; those pixels still get the
                // water colour, not the owner's.
                if (m.lake(hc, hr)) c = sea_shallow;
            } else {
                // The blend reaches its full amount at v = 0.45, just short of the coast at 0.5,
                // so the water right beside the shore has one even colour.
                c = mix(sea_deep, sea_shallow, std::clamp(v * 2.2, 0.0, 1.0));
            }
            img.setPixel(x, y, c.rgb());
        }
    // Coast and border lines where the classification changes.
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            const bool here = value[size_t(y * w + x)] >= 0.5;
            const bool left = value[size_t(y * w + x - 1)] >= 0.5, up = value[size_t((y - 1) * w + x)] >= 0.5;
            // The line is one pixel wide and lies on the right or lower side of the change,
            // whichever of land and sea is there. The continue keeps a border from being blended
            // over it.
            if (here != left || here != up) {
                img.setPixel(x, y, coast_line.rgb());
                continue;
            }
            // All three pixels must be land, so borders stop at the shore instead of crossing the
            // sea between two owners' waters.
            if (borders && here && left && up) {
                const int o = owner[size_t(y * w + x)];
                if (o != owner[size_t(y * w + x - 1)] || o != owner[size_t((y - 1) * w + x)])
                    img.setPixel(x, y, mix(QColor(img.pixel(x, y)), coast_line, 0.55).rgb());
            }
        }
    return img;
}

// Starts one step in, so no line lies on the left or top edge. The step must be above zero or the
// loops would not end.
void graticule(QImage& img, QColor c, int step) {
    Pen p(&img, false);
    p.setPen(QPen(c, 1, Qt::DotLine));
    for (int x = step; x < img.width(); x += step) p.drawLine(x, 0, x, img.height());
    for (int y = step; y < img.height(); y += step) p.drawLine(0, y, img.width(), y);
}

void compass(QImage& img, QPointF c, double r, QColor ink) {
    Pen p(&img);
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        QPainterPath needle;
        // Angles run clockwise from the top: y grows downwards, hence the minus before the cosine.
        // The tip reaches past the circle, to 1.15 times the radius.
        needle.moveTo(c + QPointF(std::sin(a), -std::cos(a)) * r * 1.15);
        // The single side corner, about 29 degrees clockwise of the tip, makes each needle a half
        // blade, which gives the rose its pinwheel look.
        needle.lineTo(c + QPointF(std::sin(a + 0.5), -std::cos(a + 0.5)) * r * 0.22);
        needle.lineTo(c);
        needle.closeSubpath();
        p.setBrush(i == 0 ? ink : mix(ink, Qt::white, 0.5));
        p.drawPath(needle);
    }
    QFont f("DejaVu Sans");
    // Truncated to whole pixels: radius 12 gives 7. Qt refuses a size of 0, so the radius must be
    // at least 1.67.
    f.setPixelSize(int(r * 0.6));
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    // The letter's box ends 1.3 radii above the centre, clear of the needle's tip at 1.15.
    p.drawText(QRectF(c.x() - r, c.y() - r * 2.1, 2 * r, r * 0.8), Qt::AlignCenter, "N");
}

QImage navy_map(const Scenario& s) {
    const int w = 628, h = 413;
    QImage img;
    if (s.has_terrain) {
        img = chart(s, w, h, QColor(0x2B5A8A), QColor(0x5E8EBE), QColor(0x1C2A36),
                    [](int, int) { return QColor(0xC9BE98); }, false);
    } else {
        // chart() reads the terrain table, so without one the sea is a plain noise texture.
        img = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, shade(QColor(0x2B5A8A), 0.92 + 0.16 * smooth_noise(x, y, 40, 3)).rgb());
    }
    // The first vertical line is at x = 60 and the lowest horizontal one at y = 360. The compass
    // at (24, 387) lies between them and the corner, so no grid line runs through it.
    graticule(img, QColor(0x7FA6CC), 60);
    // Bottom left, on the open Atlantic: the window's convoy buttons cover
    // the bottom right corner.
    compass(img, QPointF(24, h - 26), 12, QColor(0xF0E8D0));
    return img;
}

QColor pastel(unsigned bgr) {
    // The colour is stored with red in the lowest byte, the reverse of the literals in this code:
    // 0x2040C0 means red C0, green 40, blue 20.
    const QColor c(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    return mix(c, QColor(0xF4EEDC), 0.55);
}

QImage politics_map(const Scenario& s) {
    const int w = 587, h = 398;
    QImage img;
    if (s.has_terrain) {
        img = chart(s, w, h, QColor(0x8FB4CE), QColor(0xB8D2E2), QColor(0x4A5662),
                    [&s](int c, int r) {
                        const int owner = s.has_owner ? s.owner[size_t(r)][size_t(c)] : 30;
                        if (const Nation* n = s.nation(owner)) return pastel(n->colour);
                        return QColor(0xE8E0C8);
                    },
                    true);
    } else {
        img = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, shade(QColor(0xE8E0C8), 0.95 + 0.08 * smooth_noise(x, y, 30, 4)).rgb());
    }
    compass(img, QPointF(w - 30, h - 30), 12, QColor(0x4A5662));
    return img;
}

// ---- the about box ----------------------------------------------------------

QImage about_picture() {
    const int w = 275, h = 182;
    QImage img(w, h, QImage::Format_RGB32);
    // Dusk over a hex map: the title and version are written over the sky.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = double(y) / h;
            // The power holds the dark blue longer: halfway down the mix is 0.33, and at the
            // horizon, y = 104, about 0.41.
            QColor sky = mix(QColor(0x1A2440), QColor(0x9A5A3A), std::pow(t, 1.6));
            img.setPixel(x, y, shade(sky, 0.96 + 0.08 * smooth_noise(x, y, 18, 9)).rgb());
        }
    Pen p(&img);
    // Hex field in perspective on the lower half, on dark ground so the
    // seams between the hexes read as the grid.
    const double horizon = 104;
    QLinearGradient ground(0, horizon, 0, h);
    ground.setColorAt(0, QColor(0x3A3428));
    ground.setColorAt(1, QColor(0x1E2216));
    p.fillRect(QRectF(0, horizon, w, h - horizon), ground);
    // The glow spans 26 pixels above the horizon and 4 below. It is painted after the ground, so
    // it also tints the ground's far edge.
    QLinearGradient glow(0, horizon - 26, 0, horizon + 4);
    glow.setColorAt(0, QColor(255, 170, 90, 0));
    glow.setColorAt(1, QColor(255, 170, 90, 90));
    p.fillRect(QRectF(0, horizon - 26, w, 30), glow);
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 9; ++row) {
        // The power squeezes the far rows together: row 0 is about 2 pixels high, while row 7 runs
        // from about 166 to the bottom edge at 182.
        const double y0 = horizon + std::pow(row / 8.0, 1.7) * (h - horizon);
        const double y1 = horizon + std::pow((row + 1) / 8.0, 1.7) * (h - horizon);
        const double scale = 0.35 + 0.9 * row / 8.0;
        const double size = 22 * scale;
        for (int k = -8; k <= 8; ++k) {
            // The step of 1.7 sizes equals a hex's full width, 0.85 to either side, so neighbours
            // in a row meet at their points. Odd rows shift by half a step.
            const double cx = w / 2 + (k + (row % 2) * 0.5) * size * 1.7;
            QPainterPath hex;
            hex.moveTo(cx - size * 0.85, (y0 + y1) / 2);
            hex.lineTo(cx - size * 0.42, y0);
            hex.lineTo(cx + size * 0.42, y0);
            hex.lineTo(cx + size * 0.85, (y0 + y1) / 2);
            hex.lineTo(cx + size * 0.42, y1);
            hex.lineTo(cx - size * 0.42, y1);
            hex.closeSubpath();
            const double n = hash01(k + 20, row, 17);
            QColor fill = n < 0.55 ? QColor(0x5E7A44) : n < 0.8 ? QColor(0x8A8A50) : QColor(0x3E6A9A);
            // Far rows are darker: the factor grows from 0.55 at the horizon to 0.99 in row 7.
            fill = shade(fill, 0.55 + 0.5 * row / 8.0);
            p.setPen(QPen(shade(fill, 0.6), 0.8));
            p.setBrush(fill);
            p.drawPath(hex);
        }
    }
    // A front line and an arrow of attack.
    p.setPen(QPen(QColor(0xE8D8A0), 2.2, Qt::DashLine));
    p.drawLine(QPointF(20, 150), QPointF(255, 128));
    QPainterPath arrow;
    arrow.moveTo(70, 176); arrow.cubicTo(100, 150, 130, 140, 170, 120);
    p.setPen(QPen(QColor(0xC8282A), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arrow);
    QPainterPath head;
    // The base of the head has its middle at (168, 120), so it covers the round end of the shaft
    // at (170, 120).
    head.moveTo(182, 114); head.lineTo(164, 112); head.lineTo(172, 128); head.closeSubpath();
    // No outline from here on; the stars below rely on this too.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8282A));
    p.drawPath(head);
    // A few stars in the sky.
    for (int i = 0; i < 26; ++i) {
        const double x = hash01(i, 1, 5) * w, y = hash01(i, 2, 5) * 70;
        p.setBrush(QColor(255, 250, 230, 80 + int(120 * hash01(i, 3, 5))));
        p.drawEllipse(QPointF(x, y), 0.7, 0.7);
    }
    // Painting must end before the image is handed back. The other pictures get this from an inner
    // block that closes before the image is used.
    p.end();
    return img;
}

// ---- glyphs -------------------------------------------------------------------

QImage glyph(int which) {
    QImage img = layer(16, 16);
    {
        Pen p(&img);
        auto arrow = [&p](double y, bool up, QColor c) {
            QPainterPath a;
            // The tip lies 4 pixels from y in the arrow's direction and the base 1.5 behind it: y
            // = 8 pointing up gives a tip at 4 and a base at 9.5.
            const double d = up ? -1 : 1;
            a.moveTo(8, y + d * 4);
            a.lineTo(13, y - d * 1.5);
            a.lineTo(3, y - d * 1.5);
            a.closeSubpath();
            p.setPen(QPen(shade(c, 0.5), 0.8));
            p.setBrush(c);
            p.drawPath(a);
        };
        const QColor blue(0x2A5AB0);
        // The case numbers are the positions in glyphs.bmp, so reordering them changes which
        // picture stands at which place in the strip.
        switch (which) {
            case 0:  // OK / yes
                p.setPen(QPen(QColor(0x1E8A2E), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
                break;
            case 1:  // cancel / no
                p.setPen(QPen(QColor(0xC82020), 2.6, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(4, 4), QPointF(12, 12));
                p.drawLine(QPointF(12, 4), QPointF(4, 12));
                break;
            case 2:  // close: a door with an arrow out
                p.setPen(QPen(QColor(0x4A3A2A), 1.0));
                p.setBrush(QColor(0xB07A4A));
                p.drawRect(QRectF(2.5, 1.5, 7, 13));
                p.setBrush(QColor(0xE8C060));
                p.drawEllipse(QPointF(8, 8), 0.8, 0.8);
                p.setPen(QPen(QColor(0x1E8A2E), 1.8));
                p.drawLine(QPointF(10, 8), QPointF(14.5, 8));
                p.drawLine(QPointF(12.5, 6), QPointF(14.5, 8));
                p.drawLine(QPointF(12.5, 10), QPointF(14.5, 8));
                break;
            case 3:  // page up
                // The first arrow's base and the second one's tip both lie at 6.5, so the two
                // touch without overlapping. Page down does the same at 9.5.
                arrow(5, true, blue);
                arrow(10.5, true, blue);
                break;
            case 4:  // up
                arrow(8, true, blue);
                break;
            case 5:  // down
                arrow(8, false, blue);
                break;
            case 6:  // page down
                arrow(5.5, false, blue);
                arrow(11, false, blue);
                break;
            case 7:  // information
                p.setPen(QPen(QColor(0x1A3A7A), 1.0));
                p.setBrush(QColor(0x3A6AD0));
                p.drawEllipse(QPointF(8, 8), 7, 7);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
                p.drawRect(QRectF(7, 6.8, 2, 6));
                break;
            case 8:  // move: an arrow to the right
                p.setPen(QPen(shade(blue, 0.5), 0.8));
                p.setBrush(blue);
                p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(9, 3), QPointF(14.5, 8),
                                         QPointF(9, 13), QPointF(9, 10), QPointF(2, 10)}));
                break;
            default:  // messages: a sheet with lines
                p.setPen(QPen(QColor(0x4A4A4A), 1.0));
                p.setBrush(QColor(0xF6F2E2));
                p.drawRect(QRectF(3.5, 1.5, 9, 13));
                p.setPen(QPen(QColor(0x6A6A6A), 1.0));
                for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5, 4.5 + i * 2.6), QPointF(11, 4.5 + i * 2.6));
                break;
        }
    }
    return to_lime(img, QColor(0xC0C0C0), 110);
}

QImage research_glyph(int nation) {
    // A small bulb in front of the power's colour.
    QImage img = layer(16, 16);
    {
        Pen p(&img);
        p.setPen(QPen(QColor(0x202020), 0.8));
        p.setBrush(nation_style(nation).colour);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        // The bright spot is centred up and left of the bulb's own centre at (8, 6.5), which makes
        // it look round.
        QRadialGradient g(QPointF(7, 5.5), 6);
        g.setColorAt(0, QColor(0xFFFFF0));
        g.setColorAt(0.6, QColor(0xFFE650));
        g.setColorAt(1, QColor(0xD89818));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 6.5), 4.2, 4.4);
        p.setBrush(QColor(0xC8A860));
        // Starts at 10.5, slightly above the bulb's lower end at 10.9, and is drawn later so that
        // it hides the join.
        p.drawRect(QRectF(6, 10.5, 4, 3));
    }
    return to_lime(img, QColor(0xC0C0C0), 110);
}

// ---- bombing targets (96 x 64) -----------------------------------------------

QImage target(int kind) {
    QImage img(96, 64, QImage::Format_RGB32);
    {
        Pen p(&img);
        QLinearGradient sky(0, 0, 0, 64);
        sky.setColorAt(0, QColor(0x7A9ABE));
        sky.setColorAt(1, QColor(0xD8C8A8));
        p.fillRect(img.rect(), sky);
        const QColor dark(0x3A3A40), mid(0x6A6A70), line(0x1E1E22);
        if (kind == 0) {  // factories: saw-tooth roofs and chimneys
            p.fillRect(QRectF(0, 50, 96, 14), QColor(0x6A6048));
            p.setPen(QPen(line, 1.0));
            p.setBrush(mid);
            p.drawRect(QRectF(6, 30, 70, 22));
            // Five teeth of 14 pixels fill the 70 pixel wall exactly; each has an upright left
            // side and slopes down to the right.
            for (int i = 0; i < 5; ++i)
                p.drawPolygon(QPolygonF({QPointF(6 + i * 14, 30), QPointF(6 + i * 14, 20), QPointF(20 + i * 14, 30)}));
            p.setBrush(dark);
            p.drawRect(QRectF(78, 10, 7, 42));
            p.drawRect(QRectF(64, 16, 5, 14));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 5; ++i) {
                // Each puff is further left, higher, larger, paler and thinner than the one
                // before: opacity falls from 200 to 80.
                p.setBrush(QColor(80 + i * 20, 80 + i * 20, 86 + i * 20, 200 - i * 30));
                p.drawEllipse(QPointF(82 - i * 5, 7 - i * 1.5), 3 + i, 2.5 + i * 0.6);
            }
            p.setBrush(QColor(0xF0D070));
            for (int i = 0; i < 6; ++i) p.drawRect(QRectF(10 + i * 11, 40, 5, 4));
        } else if (kind == 1) {  // harbours: quay, crane and a ship
            p.fillRect(QRectF(0, 44, 96, 20), QColor(0x2E5A86));
            // Overlaps the water by two pixels and is painted after it, so no sky shows between
            // them.
            p.fillRect(QRectF(0, 38, 44, 8), QColor(0x8A8478));
            p.setPen(QPen(line, 1.2));
            p.drawLine(QPointF(20, 38), QPointF(20, 8));
            p.drawLine(QPointF(20, 8), QPointF(52, 14));
            p.drawLine(QPointF(20, 14), QPointF(12, 20));
            p.drawLine(QPointF(48, 14), QPointF(48, 30));
            p.setBrush(mid);
            QPainterPath ship;
            ship.moveTo(40, 44); ship.lineTo(92, 44); ship.lineTo(86, 54); ship.lineTo(46, 54); ship.closeSubpath();
            p.drawPath(ship);
            p.drawRect(QRectF(70, 34, 12, 10));
            p.setBrush(dark);
            p.drawRect(QRectF(74, 28, 4, 6));
        } else {  // oil: storage tanks and a derrick
            p.fillRect(QRectF(0, 50, 96, 14), QColor(0x7A6A4A));
            p.setPen(QPen(line, 1.0));
            p.setBrush(QColor(0xB8B4A8));
            for (int i = 0; i < 3; ++i) {
                p.drawRect(QRectF(6 + i * 22, 32, 18, 20));
                // The lid is centred on the tank's top edge and drawn over it, turning the flat
                // rectangle into a cylinder.
                p.drawEllipse(QRectF(6 + i * 22, 28, 18, 8));
            }
            p.setPen(QPen(line, 1.4));
            p.drawLine(QPointF(76, 52), QPointF(83, 8));
            p.drawLine(QPointF(92, 52), QPointF(85, 8));
            for (int i = 0; i < 4; ++i) p.drawLine(QPointF(78 + i * 0.9, 44 - i * 10), QPointF(90 - i * 0.9, 44 - i * 10));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF08020));
            p.drawEllipse(QPointF(84, 6), 3, 4);
        }
    }
    return img;
}

}  // namespace

void draw_window_pictures(Output& out, const Scenario& scenario) {
    out.add("bmp", "about.bmp", about_picture(), 1, false);
    out.add("bmp", "navymap.bmp", navy_map(scenario), 1, false);
    out.add("bmp", "politicsmap.bmp", politics_map(scenario), 1, false);
    if (!scenario.has_terrain)
        out.notes.push_back("the scenario has no HEXTERRAIN section: navy and politics maps drawn plain");
    std::vector<QImage> flags;
    // The research strip below uses the same numbers 0 to 4, so a power has the same place in both
    // strips.
    for (int n = 0; n < 5; ++n) flags.push_back(to_lime(flag_picture(n, 24, 16, true), QColor(0xC0C0C0), 110));
    out.add("bmp", "powerflags.bmp", strip(flags), 5, true);
    std::vector<QImage> research;
    for (int n = 0; n < 5; ++n) research.push_back(research_glyph(n));
    out.add("bmp", "researchbtn.bmp", strip(research), 5, true);
    std::vector<QImage> glyphs;
    for (int i = 0; i < 10; ++i) glyphs.push_back(glyph(i));
    // The count passed here must match the number of pictures joined in the strip, so a new glyph
    // means changing both the loop and this number.
    out.add("bmp", "glyphs.bmp", strip(glyphs), 10, true);
    out.add("bmp", "factory.bmp", target(0), 1, false);
    out.add("bmp", "harbor.bmp", target(1), 1, false);
    out.add("bmp", "oil.bmp", target(2), 1, false);
}

}  // namespace art
