/*
 * Paints the hex tiles of the map for each terrain and weather, and decides which terrain a
 * scenario's code shows. terrain_kinds turns the scenario's names into terrains, code by code,
 * with a default for names it cannot use. terrain_tile hands a canvas to one painter, which lays
 * the ground over all of it and then adds details, and mask_hex finally cuts out the hex. Random
 * details come from fixed seeds, so a tile looks the same on each run and its main features stay
 * in place when the weather changes.
 */
#include "art/terrain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include "art/hex.h"
#include "art/paint.h"

namespace art {

namespace {

// Code -> picture when the scenario names nothing: the rules fix 0, 6, 7, 8;
// 4, 5 and 10 are the covered terrains where air strikes find no open target
// (4 the forest-like one); 3 lends its defence to every fort.
constexpr std::array<Terrain, 11> kDefaultKinds = {
    Terrain::City,     Terrain::Plains, Terrain::Hills, Terrain::Mountains, Terrain::Forest, Terrain::Marsh,
    Terrain::Resource, Terrain::Water,  Terrain::Sea,   Terrain::Desert,    Terrain::Rough};

// Finds the word anywhere in the text, also inside a longer word, and compares capitals exactly.
// The caller has to pass upper-case text, and short words need care: ORE is also found in FOREST.
bool has(const std::string& upper, const char* word) { return upper.find(word) != std::string::npos; }

// Ground: a base colour broken by soft blotches of a lighter and a darker tone
// and a fine grain, so large areas of one terrain do not look flat.
struct Ground {
    // blotch tells how far the ground may move from base towards light or dark, from 0 for not at
    // all to 1 for completely. grain is the largest change in brightness of a single pixel: 0.04
    // gives factors from 0.96 to 1.04.
    QColor base, light, dark;
    double blotch = 0.5, grain = 0.04;
};

// Returns a reference to one of its arguments. With temporaries, as the painters pass, it is valid
// only until the end of that statement, so use it directly inside the paint_ground call and do not
// keep it.
const Ground& by_weather(Weather w, const Ground& dry, const Ground& mud, const Ground& snow) {
    return w == Weather::Dry ? dry : w == Weather::Mud ? mud : snow;
}

// Overwrites each pixel of the image, so it has to come before any detail. The additions of 7 and
// 99 to the seed separate the coarse noise, the fine noise and the grain, which would otherwise
// repeat one another's pattern.
void paint_ground(QImage& img, const Ground& g, int seed) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Two noises are added, one with a scale of 7 px and one with 3 px. Their weights sum
            // to 1, so n keeps the range of a single noise and 0.5 stays the middle between the
            // light and the dark side. At n = 0.75 and blotch 0.5 the colour goes a quarter of the
            // way to light.
            const double n = smooth_noise(x, y, 7.0, seed) * 0.65 + smooth_noise(x, y, 3.0, seed + 7) * 0.35;
            QColor c = g.base;
            if (n > 0.5)
                c = mix(c, g.light, (n - 0.5) * 2 * g.blotch);
            else
                c = mix(c, g.dark, (0.5 - n) * 2 * g.blotch);
            const double f = 1.0 + (hash01(x, y, seed + 99) - 0.5) * 2 * g.grain;
            img.setPixelColor(x, y, shade(c, f));
        }
}

// Points spread over the hex on a jittered lattice (the same for every weather).
std::vector<QPointF> scatter(int seed, double spacing, double jitter, double inset) {
    // Rows are 0.87 of the spacing apart and odd rows are moved by half a spacing, which makes
    // nearly equal triangles. For the forest's 7.6 that is about 6.6 px between rows, with odd
    // rows starting at x = 5.8. The points come out row by row from top to bottom, and painters
    // rely on this for overlaps.
    std::vector<QPointF> pts;
    Dice dice{std::uint32_t(seed)};
    int row = 0;
    for (double y = 3.0; y < 58; y += spacing * 0.87, ++row) {
        const double off = (row % 2) ? spacing / 2 : 0;
        for (double x = 2.0 + off; x < 40; x += spacing) {
            const QPointF p(x + dice.range(-jitter, jitter), y + dice.range(-jitter, jitter));
            const int px = int(std::lround(p.x())), py = int(std::lround(p.y()));
            bool ok = true;
            // Tests the point and eight neighbours at the inset distance, and one of them outside
            // the hex rejects the point. With an inset of 3 a tree or boulder of about that radius
            // is therefore not cut by the hex edge.
            for (int dy = -1; dy <= 1 && ok; ++dy)
                for (int dx = -1; dx <= 1 && ok; ++dx) {
                    const int ix = px + int(dx * inset), iy = py + int(dy * inset);
                    ok = in_hex(ix, iy);
                }
            if (ok) pts.push_back(p);
        }
    }
    return pts;
}

// Leaves lime outside the hex and makes the hex itself fully opaque.
QImage mask_hex(const QImage& drawing) {
    // Writes each pixel of the result, so the new image needs no fill. Whatever a painter put
    // outside the hex is replaced here, which is why waves, streets and peaks may run over the
    // edge without a check of their own. The drawing must be at least kTileW x kTileH.
    QImage out(kTileW, kTileH, QImage::Format_RGB32);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            out.setPixel(x, y, in_hex(x, y) ? not_lime(drawing.pixel(x, y)) : kLime);
    return out;
}

// Switches the pen off and leaves it off, so lines drawn after a blob need a new pen.
void blob(Pen& p, QPointF c, double r, QColor fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

// ---- the terrains -------------------------------------------------------

void grass_tufts(QImage& img, int seed, QColor c, int count) {
    // count is the number of tries, not of tufts: a try is dropped if its foot or a point 2 px to
    // either side is outside the hex. Each try takes two numbers from the dice before the test, so
    // a smaller count with the same seed gives the first tufts of the larger one. The plains use
    // this: mud keeps 8 of the 12 dry tries and snow 6.
    Pen p(&img);
    Dice d{std::uint32_t(seed)};
    p.setPen(QPen(c, 0.8));
    for (int i = 0; i < count; ++i) {
        const double x = d.range(4, 36), y = d.range(6, 54);
        if (!in_hex(int(x), int(y)) || !in_hex(int(x) + 2, int(y)) || !in_hex(int(x) - 2, int(y))) continue;
        p.drawLine(QPointF(x, y), QPointF(x - 1.0, y - 2.2));
        p.drawLine(QPointF(x + 0.5, y), QPointF(x + 0.7, y - 2.6));
        p.drawLine(QPointF(x + 1.0, y), QPointF(x + 2.0, y - 2.0));
    }
}

// Rain water standing in hollows: a dark rim round a sky-grey reflection.
void puddles(QImage& img, int seed, int count, QColor rim) {
    // As with the tufts, count is the number of tries. All four numbers are drawn before the test,
    // so a rejected puddle does not disturb the later ones. The test looks at the left and right
    // ends only, as puddles are much wider than high.
    Pen p(&img);
    Dice d{std::uint32_t(seed)};
    for (int i = 0; i < count; ++i) {
        const QPointF c(d.range(7, 33), d.range(8, 52));
        const double rx = d.range(2.2, 3.6), ry = d.range(1.0, 1.5);
        if (!in_hex(int(c.x() - rx - 1), int(c.y())) || !in_hex(int(c.x() + rx + 1), int(c.y()))) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        // The three ellipses are stacked from large to small: the rim, the grey water and a small
        // highlight to the left. Another order would hide the smaller ones.
        p.drawEllipse(c, rx + 0.6, ry + 0.5);
        p.setBrush(QColor(0x8E9AA6));
        p.drawEllipse(c + QPointF(0.2, 0.1), rx - 0.4, ry - 0.3);
        p.setBrush(QColor(0xB4C0CA));
        p.drawEllipse(c + QPointF(-rx * 0.35, -0.2), rx * 0.3, ry * 0.3);
    }
}

// The ground seed is 11 in all three weathers, so light and dark patches stay where they are and
// only their colours change. Puddles come before the tufts, which lets grass stand in front of the
// water.
void draw_plains(QImage& img, Weather w) {
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xA2C26E), QColor(0xB9D284), QColor(0x8CAE5C), 0.55, 0.035}, 11);
            grass_tufts(img, 12, QColor(0x6F9448), 12);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x86704A), QColor(0x9A845C), QColor(0x6C583A), 0.6, 0.045}, 11);
            puddles(img, 13, 7, QColor(0x584630));
            grass_tufts(img, 12, QColor(0x5E5A32), 8);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xEEF2F6), QColor(0xFBFCFE), QColor(0xD3DCE7), 0.6, 0.015}, 11);
            grass_tufts(img, 12, QColor(0x9C9A82), 6);
            break;
    }
}

void draw_steppe(QImage& img, Weather w) {
    QColor stroke;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xCBC47E), QColor(0xDAD394), QColor(0xB5AC66), 0.5, 0.035}, 21);
            stroke = QColor(0x9F9650);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x927A4C), QColor(0xA48C5C), QColor(0x78623C), 0.55, 0.045}, 21);
            puddles(img, 23, 5, QColor(0x5C4A32));
            stroke = QColor(0x6E6238);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xEEF0EC), QColor(0xFAFBFA), QColor(0xD8DCD8), 0.55, 0.015}, 21);
            stroke = QColor(0xB8AE78);
            break;
    }
    // The switch has finished with its own painters by now: paint_ground and puddles must not run
    // while this one is open. The stroke colour is set in each case and used only from here on.
    Pen p(&img);
    Dice d(22);
    p.setPen(QPen(stroke, 0.9));
    for (int i = 0; i < 16; ++i) {
        const double x = d.range(3, 35), y = d.range(5, 55);
        // The second point is 5 px to the right because that is the longest stroke, so an accepted
        // stroke ends inside the hex. The test does not depend on the weather, and so the strokes
        // lie in the same places in all three.
        if (!in_hex(int(x), int(y)) || !in_hex(int(x) + 5, int(y))) continue;
        p.drawLine(QPointF(x, y), QPointF(x + d.range(3, 5), y - d.range(-0.4, 0.4)));
    }
}

// c is the middle of the crown, not the foot of the trunk. A conifer is a triangle from 4.4 above
// to 2.6 below c, times size, and returns early; a broadleaf tree is a stack of discs with radius
// 3.5 times size. Both are lit from the left.
void draw_tree(Pen& p, QPointF c, Weather w, bool conifer, double size) {
    if (conifer) {
        const QColor body = w == Weather::Snow ? QColor(0x2F5238) : w == Weather::Mud ? QColor(0x34492C)
                                                                                        : QColor(0x2F5A2C);
        QPainterPath tri;
        tri.moveTo(c + QPointF(0, -4.4 * size));
        tri.lineTo(c + QPointF(3.0 * size, 2.6 * size));
        tri.lineTo(c + QPointF(-3.0 * size, 2.6 * size));
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The half-transparent shadow is the same triangle moved down and to the right, so it must
        // be painted before the body that covers most of it.
        p.drawPath(tri.translated(0.8, 0.8));
        p.setBrush(body);
        p.drawPath(tri);
        if (w == Weather::Snow) {
            QPainterPath cap;
            cap.moveTo(c + QPointF(0, -4.4 * size));
            cap.lineTo(c + QPointF(1.4 * size, -1.2 * size));
            cap.lineTo(c + QPointF(-2.4 * size, 1.6 * size));
            cap.closeSubpath();
            p.setBrush(QColor(0xF4F8FC));
            p.drawPath(cap);
        } else {
            p.setBrush(shade(body, 1.35));
            QPainterPath lit;
            lit.moveTo(c + QPointF(0, -4.4 * size));
            lit.lineTo(c + QPointF(-3.0 * size, 2.6 * size));
            lit.lineTo(c + QPointF(-1.2 * size, 2.6 * size));
            lit.closeSubpath();
            p.drawPath(lit);
        }
        p.setBrush(QColor(0x4A3A28));
        // The trunk starts at the scaled foot of the crown, but its own width and height are
        // fixed, so small trees do not lose it.
        p.drawRect(QRectF(c.x() - 0.5, c.y() + 2.6 * size, 1.0, 1.2));
        return;
    }
    QColor body, light, dark;
    switch (w) {
        case Weather::Dry: body = QColor(0x3F6E31); light = QColor(0x6FA052); dark = QColor(0x2A4E22); break;
        case Weather::Mud: body = QColor(0x5A5A2C); light = QColor(0x7E7436); dark = QColor(0x3A3C20); break;
        case Weather::Snow: body = QColor(0x8A8478); light = QColor(0xE8ECF0); dark = QColor(0x5E5850); break;
    }
    const double r = 3.5 * size;
    // From back to front: a shadow to the lower right, a dark disc, a body 0.6 smaller that leaves
    // a dark rim, and a small light to the upper left. The shifts of body and light make the rim
    // wider on the shaded side.
    blob(p, c + QPointF(0.9, 0.9), r, QColor(0, 0, 0, 70));
    blob(p, c, r, dark);
    blob(p, c + QPointF(-0.3, -0.3), r - 0.6, body);
    blob(p, c + QPointF(-1.1, -1.2), r * 0.45, light);
}

void draw_forest(QImage& img, Weather w) {
    paint_ground(img,
                 by_weather(w, {QColor(0x5C8A45), QColor(0x6C9A52), QColor(0x4A7538), 0.5, 0.04},
                            {QColor(0x58603A), QColor(0x686E44), QColor(0x474E2E), 0.5, 0.04},
                            {QColor(0xE6ECF2), QColor(0xF6F9FC), QColor(0xCAD5E0), 0.5, 0.015}),
                 31);
    Pen p(&img);
    Dice d(32);
    // The points come from top to bottom, so a lower tree stands in front of the one above it.
    // They have their own seed, which keeps the trees in the same places in each weather.
    for (const QPointF& c : scatter(33, 7.6, 1.3, 3.0)) {
        // In snow the left side decides alone and no number is drawn, so all trees are conifers.
        // The dice then run differently from the other weathers, which affects sizes but not
        // positions.
        const bool conifer = w == Weather::Snow || d.unit() < 0.3;
        draw_tree(p, c, w, conifer, w == Weather::Snow ? d.range(1.05, 1.25) : d.range(0.9, 1.1));
    }
}

// base is the middle of the foot. The curve does not reach its control points: the crest is at
// three quarters of height, so a hill with width 12 and height 6.6 rises about 5 px.
void draw_hill(Pen& p, QPointF base, double width, double height, QColor light, QColor dark, QColor line) {
    QPainterPath hill;
    hill.moveTo(base + QPointF(-width / 2, 0));
    hill.cubicTo(base + QPointF(-width / 3, -height), base + QPointF(width / 3, -height),
                 base + QPointF(width / 2, 0));
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPath(hill);
    QPainterPath lit;
    lit.moveTo(base + QPointF(-width / 2, 0));
    // The lit side follows the left flank and ends at 0.72 of the height, just under the crest at
    // 0.75, so the light does not spill over the outline drawn later.
    lit.cubicTo(base + QPointF(-width / 3, -height), base + QPointF(-width / 12, -height),
                base + QPointF(0.5, -height * 0.72));
    lit.lineTo(base + QPointF(-width / 8, 0));
    lit.closeSubpath();
    p.setBrush(light);
    p.drawPath(lit);
    QPainterPath ridge;
    // The curve is repeated as an open path, so the line follows the crest only and the foot runs
    // into the ground without an edge.
    ridge.moveTo(base + QPointF(-width / 2, 0));
    ridge.cubicTo(base + QPointF(-width / 3, -height), base + QPointF(width / 3, -height),
                  base + QPointF(width / 2, 0));
    p.setPen(QPen(line, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ridge);
}

void draw_hills(QImage& img, Weather w) {
    QColor light, dark, line;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xB4AD70), QColor(0xC4BE84), QColor(0x9F985E), 0.5, 0.035}, 41);
            light = QColor(0xCDC78E); dark = QColor(0x958D56); line = QColor(0x6B6238);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x7E6844), QColor(0x907A54), QColor(0x685434), 0.5, 0.045}, 41);
            puddles(img, 43, 4, QColor(0x4E3E2A));
            light = QColor(0x9A845A); dark = QColor(0x5E4C32); line = QColor(0x3E3222);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xEDF1F5), QColor(0xFAFCFD), QColor(0xD5DDE6), 0.5, 0.015}, 41);
            light = QColor(0xFFFFFF); dark = QColor(0xC3CEDA); line = QColor(0x8593A4);
            break;
    }
    Pen p(&img);
    const QPointF hills[] = {{20, 11}, {9, 24}, {30, 24}, {19, 34}, {7, 42}, {32, 43}, {20, 53}};
    const double widths[] = {11, 12, 12, 13, 10, 10, 10};
    // Positions and widths belong together by index and the loop runs over exactly seven, so an
    // added hill needs an entry in both lists and a new limit. The list goes down the tile so that
    // lower hills cover the feet of higher ones.
    for (int i = 0; i < 7; ++i) draw_hill(p, hills[i], widths[i], widths[i] * 0.55, light, dark, line);
}

// Broken, rocky ground: boulders with a lit top and a shadow, crags and scrub.
void draw_rough(QImage& img, Weather w) {
    QColor rock, lit, dark, scrub;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xA8A07C), QColor(0xB8B08C), QColor(0x928A68), 0.6, 0.05}, 45);
            rock = QColor(0x8C8878); lit = QColor(0xC4C0B0); dark = QColor(0x4E4A40); scrub = QColor(0x6A7A44);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x7C6C4C), QColor(0x8C7C5A), QColor(0x665840), 0.6, 0.05}, 45);
            puddles(img, 46, 3, QColor(0x4E4030));
            rock = QColor(0x6E6A5E); lit = QColor(0x9C988A); dark = QColor(0x34302A); scrub = QColor(0x4E5430);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xEAEEF3), QColor(0xF8FAFC), QColor(0xD0D9E3), 0.5, 0.015}, 45);
            rock = QColor(0x7A7C80); lit = QColor(0xF6F8FA); dark = QColor(0x3E4248); scrub = QColor(0x6E7060);
            break;
    }
    Pen p(&img);
    Dice d(47);
    // Boulders have their own positions, with more jitter than the trees, so the rows are harder
    // to see. Their height is 0.6 to 0.8 of their width, which makes them look as if they lie on
    // the ground.
    for (const QPointF& c : scatter(48, 9.6, 2.2, 3.0)) {
        const double rx = d.range(1.6, 3.8), ry = rx * d.range(0.6, 0.8);
        QPainterPath stone;
        for (int k = 0; k < 6; ++k) {
            // The corners are 60 degrees apart and each moves by at most 0.35 radians, about 20
            // degrees. Two neighbours can come closer but not change places, so the outline does
            // not cross itself; a jitter above 30 degrees would allow that.
            const double a = k * M_PI / 3 + d.range(-0.35, 0.35);
            const QPointF q = c + QPointF(std::cos(a) * rx, std::sin(a) * ry);
            if (k == 0) stone.moveTo(q); else stone.lineTo(q);
        }
        stone.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPath(stone.translated(0.9, 0.8));
        p.setPen(QPen(dark, 0.7));
        p.setBrush(rock);
        p.drawPath(stone);
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawEllipse(c + QPointF(-rx * 0.3, -ry * 0.35), rx * 0.45, ry * 0.35);
    }
    // Crags: short jagged dark lines, and a few bushes.
    p.setBrush(Qt::NoBrush);
    // Fixed places and no hex test: each crag is 5.6 px wide, and any part beyond the edge would
    // be removed by the mask.
    for (const QPointF& c : {QPointF(13, 21), QPointF(27, 37), QPointF(16, 47), QPointF(29, 13)}) {
        p.setPen(QPen(dark, 0.9));
        p.drawPolyline(QPolygonF({c, c + QPointF(2, -1.6), c + QPointF(3.6, 0.4), c + QPointF(5.6, -1.2)}));
    }
    for (int i = 0; i < 6; ++i) {
        const QPointF c(d.range(6, 34), d.range(8, 52));
        if (in_hex(int(c.x()), int(c.y()))) blob(p, c, 1.2, scrub);
    }
}

// top is the summit, half is half the width of the foot, and height is measured downwards because
// y grows that way. The mountain consists of a lit left face and a dark right face that share the
// line from the summit to mid.
void draw_peak(Pen& p, QPointF top, double half, double height, Weather w, bool cap) {
    QColor lit, shadow, line, snow(0xF7FAFD);
    switch (w) {
        case Weather::Dry: lit = QColor(0xCBBFA2); shadow = QColor(0x796A50); line = QColor(0x54473A); break;
        case Weather::Mud: lit = QColor(0x9A8466); shadow = QColor(0x54452F); line = QColor(0x382C20); break;
        case Weather::Snow: lit = QColor(0xFFFFFF); shadow = QColor(0xA9B6C6); line = QColor(0x5E6C80); break;
    }
    const QPointF left = top + QPointF(-half, height), right = top + QPointF(half, height);
    // The faces meet a little to the right of the centre, at 0.15 of half. The lit face thus takes
    // 57.5 percent of the foot, which turns the mountain slightly towards the light.
    const QPointF mid = top + QPointF(half * 0.15, height);
    QPainterPath a, b;
    a.moveTo(top); a.lineTo(left); a.lineTo(mid); a.closeSubpath();
    b.moveTo(top); b.lineTo(mid); b.lineTo(right); b.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    p.drawPath(a);
    p.setBrush(shadow);
    p.drawPath(b);
    if (cap) {
        // The cap's outer corners lie exactly on the flanks, 0.32 of the way down. For half 9 and
        // height 15 they are 2.88 px to either side and 4.8 px below the summit. The two points
        // between them, at 0.75 and 1.05 of that depth, give the ragged lower edge.
        const double t = 0.32;
        QPainterPath c;
        c.moveTo(top);
        c.lineTo(top + QPointF(-half * t, height * t));
        c.lineTo(top + QPointF(-half * t * 0.3, height * t * 0.75));
        c.lineTo(top + QPointF(half * t * 0.2, height * t * 1.05));
        c.lineTo(top + QPointF(half * t, height * t));
        c.closeSubpath();
        p.setBrush(w == Weather::Snow ? QColor(0xFFFFFF) : snow);
        p.drawPath(c);
    }
    QPainterPath outline;
    // Goes from foot to foot over the summit and is left open, so there is no line along the
    // ground.
    outline.moveTo(left); outline.lineTo(top); outline.lineTo(right);
    p.setPen(QPen(line, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

void draw_mountains(QImage& img, Weather w) {
    paint_ground(img,
                 by_weather(w, {QColor(0xA69878), QColor(0xB6A988), QColor(0x8F8264), 0.5, 0.04},
                            {QColor(0x6E5C42), QColor(0x7E6C50), QColor(0x5A4A34), 0.5, 0.045},
                            {QColor(0xE9EEF4), QColor(0xF8FAFC), QColor(0xCBD5E1), 0.5, 0.015}),
                 51);
    Pen p(&img);
    // The peaks are listed from the top of the tile downwards, so nearer ones cover those behind.
    // The first entry has a special part: in mud the cap is given by comparing with its address,
    // so it has to remain the highest peak.
    struct Peak { QPointF top; double half, height; bool cap; };
    // clang-format off
    const Peak peaks[] = {
        {{20, 2.5}, 9, 15, true}, {{9, 16}, 7, 12, true},   {{31, 16}, 7, 12, true},
        {{20, 24}, 9, 14, true},  {{8, 33}, 6.5, 11, false}, {{32, 33}, 6.5, 11, false},
        {{20, 40}, 7.5, 12, true}, {{12, 45}, 5.5, 8, false}, {{28, 45}, 5.5, 8, false},
    };
    // clang-format on
    // Snow covers every peak; in the wet season only the highest keeps a cap.
    for (const Peak& k : peaks)
        draw_peak(p, k.top, k.half, k.height, w,
                  w == Weather::Snow || (k.cap && (w == Weather::Dry || &k == &peaks[0])));
}

void draw_marsh(QImage& img, Weather w) {
    QColor pool, rim, reed, glint;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0x8EA46C), QColor(0x9EB27A), QColor(0x7A9260), 0.5, 0.035}, 61);
            pool = QColor(0x6A979B); rim = QColor(0x50777A); reed = QColor(0x48652F); glint = QColor(0x9CC4C6);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x7A7648), QColor(0x8A8454), QColor(0x66623C), 0.5, 0.04}, 61);
            pool = QColor(0x5B6F68); rim = QColor(0x434F48); reed = QColor(0x4A4828); glint = QColor(0x8A9C98);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xECF0F4), QColor(0xF9FBFC), QColor(0xD4DCE5), 0.5, 0.015}, 61);
            pool = QColor(0xBCD3E3); rim = QColor(0x8FAFC6); reed = QColor(0x7C7656); glint = QColor(0xF4F9FC);
            break;
    }
    Pen p(&img);
    const QPointF pools[] = {{14, 12}, {27, 19}, {10, 30}, {24, 35}, {15, 46}, {31, 44}, {21, 53}, {33, 28}};
    // Seeded apart from the ground. Each pool takes two numbers in list order, so all weathers
    // show pools of the same size, and inserting one in the middle of the list changes those after
    // it.
    Dice d(62);
    for (const QPointF& c : pools) {
        const double rx = d.range(3.0, 4.6), ry = d.range(1.3, 1.9);
        p.setPen(QPen(rim, 0.8));
        p.setBrush(pool);
        p.drawEllipse(c, rx, ry);
        p.setPen(QPen(glint, 0.7));
        // The glint lies left of the centre and a little above it, from 0.45 of the radius on the
        // left to 0.1 on the right, so it stays inside the smallest pool too.
        p.drawLine(c + QPointF(-rx * 0.45, -0.3), c + QPointF(rx * 0.1, -0.3));
    }
    const QPointF reeds[] = {{7, 22}, {20, 8}, {32, 12}, {18, 27}, {5, 38}, {34, 37}, {26, 47}, {9, 50}, {24, 26}};
    for (const QPointF& c : reeds) {
        // A tuft of reeds: thin stems leaning apart, brown heads on two.
        for (int k = -1; k <= 1; ++k) {
            // k is -1, 0 and 1 for the left, middle and right stem. The right one starts 1.1 px
            // from the middle, leans out by another 0.9 and is 3.7 px high, while the middle one
            // stands straight at 4.6.
            const QPointF b = c + QPointF(k * 1.1, 0);
            const QPointF top = b + QPointF(k * 0.9, -4.6 + std::abs(k) * 0.9);
            // Set again for each stem, because the head of the stem before has left a thicker,
            // darker pen behind.
            p.setPen(QPen(reed, 0.7));
            p.drawLine(b, top);
            if (k != 0) {
                p.setPen(QPen(shade(reed, 0.55), 1.1, Qt::SolidLine, Qt::RoundCap));
                // The head covers the upper 30 percent of the stem by going back from its tip
                // towards its foot, so it follows the stem's lean.
                p.drawLine(top, top + (b - top) * 0.3);
            }
        }
    }
}

void draw_desert(QImage& img, Weather w) {
    QColor crest, shadow, dot;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xE3CD8D), QColor(0xEED9A0), QColor(0xD4BC7A), 0.5, 0.03}, 71);
            crest = QColor(0xF6E7B6); shadow = QColor(0xC2A564); dot = QColor(0xB09050);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0xB49866), QColor(0xC4A874), QColor(0x9C8254), 0.5, 0.04}, 71);
            puddles(img, 73, 4, QColor(0x7A6440));
            crest = QColor(0xCCB482); shadow = QColor(0x8A7046); dot = QColor(0x6E5A3A);
            break;
        case Weather::Snow: {
            // The blotch of 0.95 is much stronger than elsewhere: the ground goes almost
            // completely to its sandy dark tone in places, so the desert still shows through the
            // snow. The braces around this case are needed because it declares a variable inside
            // the switch.
            Ground g{QColor(0xF0EEE6), QColor(0xFAFBFB), QColor(0xD9CDA4), 0.95, 0.02};
            paint_ground(img, g, 71);
            crest = QColor(0xFFFFFF); shadow = QColor(0xBCAE88); dot = QColor(0xA8996E);
            break;
        }
    }
    Pen p(&img);
    const QPointF dunes[] = {{15, 10}, {28, 20}, {11, 27}, {24, 33}, {8, 42}, {31, 42}, {19, 50}};
    for (const QPointF& c : dunes) {
        QPainterPath arc;
        // One curve serves twice. The wide shadow is drawn first, 1.2 px lower, and the thin crest
        // over it, so a dark band remains under each dune.
        arc.moveTo(c + QPointF(-6, 1.5));
        arc.quadTo(c + QPointF(-1, -3.0), c + QPointF(5, 0.5));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(shadow, 1.4));
        p.drawPath(arc.translated(0, 1.2));
        p.setPen(QPen(crest, 1.0));
        p.drawPath(arc);
    }
    Dice d(72);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(d.range(3, 37), d.range(4, 56));
        if (in_hex(int(c.x()), int(c.y()))) blob(p, c, 0.55, dot);
    }
}

void draw_city(QImage& img, Weather w) {
    QColor road, roof1, roof2, wall, shadow;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xC9C0AA), QColor(0xD5CCB8), QColor(0xB8AE96), 0.4, 0.03}, 81);
            road = QColor(0xE6DFCE); roof1 = QColor(0xB0583E); roof2 = QColor(0x8E8A84);
            wall = QColor(0xD8CDB6); shadow = QColor(0x6E665A);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x8C8270), QColor(0x9A907C), QColor(0x7A7060), 0.45, 0.035}, 81);
            road = QColor(0x6E604A); roof1 = QColor(0x8E4A36); roof2 = QColor(0x6E6A66);
            wall = QColor(0xB6AC98); shadow = QColor(0x4E473E);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xE8ECF0), QColor(0xF6F8FA), QColor(0xD4DAE2), 0.4, 0.015}, 81);
            road = QColor(0xB8B4AC); roof1 = QColor(0xF6F8FA); roof2 = QColor(0xFFFFFF);
            wall = QColor(0x9E948A); shadow = QColor(0x6E6A68);
            break;
    }
    Pen p(&img, false);
    // A few streets, then blocks of houses between them.
    p.setPen(QPen(road, 2));
    // The streets run across the whole tile and the mask trims them. The numbers 29 and 20 of the
    // straight ones are repeated in the test that keeps houses off them, so they have to change
    // together.
    p.drawLine(0, 29, 40, 29);
    p.drawLine(20, 0, 20, 60);
    p.drawLine(4, 48, 36, 10);
    Dice d(82);
    // Lots are 6 px apart, and odd rows are moved by 3 px: y = 2 starts at x = 1, y = 8 at x = 4.
    // A house of at most 4 px and its shadow of one more take up to 5 px, so a gap remains between
    // neighbours.
    for (int y = 2; y < 58; y += 6)
        for (int x = 1 + (y / 6 % 2) * 3; x < 39; x += 6) {
            const int bw = 3 + d.below(2), bh = 3 + d.below(2);
            // Two opposite corners stand for the whole house. The sizes are drawn before this
            // test, so a lot outside the hex still uses its two numbers.
            if (!in_hex(x, y) || !in_hex(x + bw, y + bh)) continue;
            // Skips a house whose middle is within 1 px of a straight street: at y = 26 and height
            // 4 the middle is 28, one away from 29. The slanting street is not tested, so houses
            // may stand on it.
            if (std::abs(y + bh / 2 - 29) < 2 || std::abs(x + bw / 2 - 20) < 2) continue;
            const QColor roof = d.unit() < 0.6 ? roof1 : roof2;
            p.fillRect(x + 1, y + 1, bw, bh, shadow);
            // In snow the block is first filled with the wall colour and the white roof then
            // leaves its lowest row free, because a white house on white ground would have no
            // shape. In the other weathers the roof fills the block and gets a lighter top row.
            p.fillRect(x, y, bw, bh, w == Weather::Snow ? wall : roof);
            if (w == Weather::Snow)
                p.fillRect(x, y, bw, bh - 1, roof);
            else
                p.fillRect(x, y, bw, 1, shade(roof, 1.25));
        }
}

void draw_resource(QImage& img, Weather w) {
    QColor heap, lump, tower;
    switch (w) {
        case Weather::Dry:
            paint_ground(img, {QColor(0xC0A65E), QColor(0xCDB56E), QColor(0xA98F4C), 0.5, 0.04}, 91);
            heap = QColor(0x4E463C); lump = QColor(0x2A2622); tower = QColor(0x3A3430);
            break;
        case Weather::Mud:
            paint_ground(img, {QColor(0x967E48), QColor(0xA48C54), QColor(0x80693A), 0.5, 0.04}, 91);
            heap = QColor(0x3E382F); lump = QColor(0x221E1A); tower = QColor(0x2E2824);
            break;
        case Weather::Snow:
            paint_ground(img, {QColor(0xE4E2DA), QColor(0xF4F4F2), QColor(0xCCC8BC), 0.5, 0.02}, 91);
            heap = QColor(0x5A544C); lump = QColor(0x2E2A26); tower = QColor(0x3A3430);
            break;
    }
    Pen p(&img);
    // Spoil heaps around the edge (they show beside a unit's counter) ...
    const QPointF heaps[] = {{7, 25}, {33, 25}, {9, 43}, {31, 43}, {20, 52}, {20, 8}};
    for (const QPointF& c : heaps) {
        QPainterPath mound;
        mound.moveTo(c + QPointF(-4.5, 2));
        // The curve goes only half of the way to its control point: the top is 1.25 above c and
        // the foot 2 below it, so a heap is 3.25 px high and 9 px wide.
        mound.quadTo(c + QPointF(0, -4.5), c + QPointF(4.5, 2));
        mound.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(heap);
        p.drawPath(mound);
        p.setBrush(w == Weather::Snow ? QColor(0xF4F6F8) : shade(heap, 1.5));
        p.drawEllipse(c + QPointF(-1.2, -0.6), 1.3, 0.7);
        p.setBrush(lump);
        p.drawEllipse(c + QPointF(1.6, 0.8), 0.9, 0.7);
    }
    // ... and a pit-head tower with its wheel in the middle.
    const QPointF base(20, 37);
    // All parts of the tower are measured from base at its foot, so moving that one point moves
    // the whole pit-head. The legs lean in and end at 16 above it, where the wheel's centre is at
    // 16.5.
    p.setPen(QPen(tower, 1.4));
    p.drawLine(base + QPointF(-6, 0), base + QPointF(-1, -16));
    p.drawLine(base + QPointF(6, 0), base + QPointF(1, -16));
    p.setPen(QPen(tower, 0.9));
    p.drawLine(base + QPointF(-4.5, -5), base + QPointF(3.5, -10));
    p.drawLine(base + QPointF(4.5, -5), base + QPointF(-3.5, -10));
    p.drawLine(base + QPointF(-5.3, -3), base + QPointF(5.3, -3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tower, 1.2));
    p.drawEllipse(base + QPointF(0, -16.5), 3.0, 3.0);
    p.drawPoint(base + QPointF(0, -16.5));
    // Painted after the legs so that the slab covers their ends. fillRect takes its own colour and
    // needs neither the pen nor the brush set above.
    p.fillRect(QRectF(base.x() - 8, base.y() - 1, 16, 2.5), tower);
    p.fillRect(QRectF(base.x() + 4, base.y() - 6, 4, 5), QColor(0x8A3A2A));
}

// which selects one of two shades, and any value other than 0 takes the second colour. Inland
// water passes 0, so it has the same tile as sea of shade 0.
void draw_water(QImage& img, Weather w, int which) {
    QColor base;
    switch (w) {
        case Weather::Dry: base = which ? QColor(0x4D83BC) : QColor(0x3A6CA6); break;
        case Weather::Mud: base = which ? QColor(0x4D7497) : QColor(0x3D6387); break;
        case Weather::Snow: base = which ? QColor(0x6A86A2) : QColor(0x587490); break;
    }
    // The two tones come from the base colour, 8 percent lighter and darker, with very little
    // grain, so water stays calmer than land. The seed moves with which, giving the second shade
    // other patches and not just another colour.
    paint_ground(img, {base, shade(base, 1.08), shade(base, 0.92), 0.55, 0.012}, 101 + which);
    Pen p(&img);
    const QColor wave = shade(base, 1.22);
    const QPointF waves[] = {{12, 11}, {27, 17}, {9, 28}, {24, 31}, {15, 44}, {31, 42}, {21, 53}, {34, 29}};
    for (size_t i = 0; i < 8; ++i) {
        // The second shade has its waves 2 px further right and 1.5 px lower, so the two kinds of
        // sea hex next to each other do not repeat one pattern.
        const QPointF c = waves[i] + QPointF(which ? 2.0 : 0.0, which ? 1.5 : 0.0);
        QPainterPath wv;
        wv.moveTo(c + QPointF(-3, 0.5));
        wv.quadTo(c + QPointF(-1.5, -1.3), c + QPointF(0, 0.2));
        wv.quadTo(c + QPointF(1.5, 1.4), c + QPointF(3, -0.3));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(wave, 0.8));
        p.drawPath(wv);
    }
    if (w == Weather::Snow) {
        Dice d{std::uint32_t(103 + which)};
        p.setPen(QPen(QColor(0xB4C8DA), 0.6));
        p.setBrush(QColor(0xE2EBF3));
        for (int i = 0; i < 4; ++i) {
            const QPointF c(d.range(8, 32), d.range(8, 52));
            QPainterPath floe;
            for (int k = 0; k < 5; ++k) {
                // Five corners 72 degrees apart, each moved by at most 0.3 radians or about 17
                // degrees, so they stay in order around the floe. The factor 1.3 on x alone makes
                // the floes flat.
                const double a = k * 2 * M_PI / 5 + d.range(-0.3, 0.3);
                const double r = d.range(1.4, 2.6);
                const QPointF q = c + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r);
                if (k == 0) floe.moveTo(q); else floe.lineTo(q);
            }
            floe.closeSubpath();
            p.drawPath(floe);
        }
    }
}

}  // namespace

// The first group with a match wins, so the order of the tests is part of the result. "Rocky
// Mountains" are mountains because those are tested before ROCK, and "Wooded Hills" are hills
// because those come before WOOD. A name with none of the words gives the fallback.
Terrain terrain_from_name(const std::string& name, Terrain fallback) {
    std::string u;
    // The cast is needed because std::toupper is undefined for negative values, which a signed
    // char holds for letters outside ASCII.
    for (char c : name) u += char(std::toupper(static_cast<unsigned char>(c)));
    if (has(u, "CITY") || has(u, "URBAN") || has(u, "TOWN")) return Terrain::City;
    if (has(u, "MARSH") || has(u, "SWAMP") || has(u, "BOG") || has(u, "FEN") || has(u, "WETLAND"))
        return Terrain::Marsh;
    if (has(u, "MOUNT") || has(u, "ALP") || has(u, "MTN") || has(u, "PEAK")) return Terrain::Mountains;
    if (has(u, "ROUGH") || has(u, "BROKEN") || has(u, "ROCK") || has(u, "KARST")) return Terrain::Rough;
    if (has(u, "HILL") || has(u, "HIGHLAND") || has(u, "UPLAND")) return Terrain::Hills;
    if (has(u, "FOREST") || has(u, "WOOD") || has(u, "TAIGA") || has(u, "JUNGLE")) return Terrain::Forest;
    if (has(u, "DESERT") || has(u, "SAND") || has(u, "DUNE") || has(u, "ARID")) return Terrain::Desert;
    if (has(u, "STEPPE") || has(u, "PRAIRIE")) return Terrain::Steppe;
    if (has(u, "CLEAR") || has(u, "PLAIN") || has(u, "OPEN") || has(u, "FIELD") || has(u, "FARM") ||
        has(u, "GRASS"))
        return Terrain::Plains;
    // Must stay below the forest test: FOREST contains ORE and would otherwise become a resource
    // hex.
    if (has(u, "RESOURCE") || has(u, "OIL") || has(u, "MINE") || has(u, "ORE") || has(u, "INDUSTR"))
        return Terrain::Resource;
    // Sea is tested before water, so "Inland Sea" is sea although INLAND belongs to the next
    // group.
    if (has(u, "SEA") || has(u, "OCEAN")) return Terrain::Sea;
    if (has(u, "WATER") || has(u, "LAKE") || has(u, "INLAND")) return Terrain::Water;
    return fallback;
}

// Starts from the defaults and replaces only what a usable name changes. Steppe is not among the
// defaults, so it appears on the map only if the scenario names it.
std::array<Terrain, 11> terrain_kinds(const std::array<std::string, 11>& names, bool have_names) {
    std::array<Terrain, 11> kinds = kDefaultKinds;
    if (!have_names) return kinds;
    for (size_t code = 0; code < kinds.size(); ++code) {
        if (code == 0 || code == 6 || code == 7 || code == 8) continue;  // fixed by the rules
        // The code's own default is passed as the fallback, so an unknown name leaves the code as
        // it was. A name that leads to a forbidden kind is reset in the same way: code 9 called
        // "Sea" stays desert.
        Terrain t = terrain_from_name(names[code], kDefaultKinds[code]);
        // A land code never shows as water, a city or a resource hex.
        if (t == Terrain::Water || t == Terrain::Sea || t == Terrain::City || t == Terrain::Resource)
            t = kDefaultKinds[code];
        kinds[code] = t;
    }
    return kinds;
}

// The switch has no default, which lets the compiler warn when a new terrain is left out. The
// question mark is for a value outside the enumeration.
const char* terrain_label(Terrain t) {
    switch (t) {
        case Terrain::City: return "city";
        case Terrain::Plains: return "plains";
        case Terrain::Steppe: return "steppe";
        case Terrain::Forest: return "forest";
        case Terrain::Hills: return "hills";
        case Terrain::Rough: return "rough";
        case Terrain::Mountains: return "mountains";
        case Terrain::Marsh: return "marsh";
        case Terrain::Desert: return "desert";
        case Terrain::Resource: return "resource";
        case Terrain::Water: return "water";
        case Terrain::Sea: return "sea";
    }
    return "?";
}

// Each painter starts by covering the black canvas with its ground, so none of the black remains.
// shade_index matters for the sea alone. The mask has to be last, since the painters draw beyond
// the hex.
QImage terrain_tile(Terrain t, Weather w, int shade_index) {
    QImage img = solid(kTileW, kTileH, Qt::black);
    switch (t) {
        case Terrain::City: draw_city(img, w); break;
        case Terrain::Plains: draw_plains(img, w); break;
        case Terrain::Steppe: draw_steppe(img, w); break;
        case Terrain::Forest: draw_forest(img, w); break;
        case Terrain::Hills: draw_hills(img, w); break;
        case Terrain::Rough: draw_rough(img, w); break;
        case Terrain::Mountains: draw_mountains(img, w); break;
        case Terrain::Marsh: draw_marsh(img, w); break;
        case Terrain::Desert: draw_desert(img, w); break;
        case Terrain::Resource: draw_resource(img, w); break;
        case Terrain::Water: draw_water(img, w, 0); break;
        case Terrain::Sea: draw_water(img, w, shade_index); break;
    }
    return mask_hex(img);
}

// One flat colour for a terrain, without regard to the weather. Plains, steppe, forest, hills,
// desert, resource and both water shades repeat the base colour of their dry tile, so a change to
// one of those tiles should be made here as well; the other terrains have tones of their own.
QColor terrain_colour(Terrain t, int shade_index) {
    switch (t) {
        case Terrain::City: return QColor(0xB8A890);
        case Terrain::Plains: return QColor(0xA2C26E);
        case Terrain::Steppe: return QColor(0xCBC47E);
        case Terrain::Forest: return QColor(0x5C8A45);
        case Terrain::Hills: return QColor(0xB4AD70);
        case Terrain::Rough: return QColor(0xA49C7C);
        case Terrain::Mountains: return QColor(0xA08E70);
        case Terrain::Marsh: return QColor(0x86A078);
        case Terrain::Desert: return QColor(0xE3CD8D);
        case Terrain::Resource: return QColor(0xC0A65E);
        case Terrain::Water: return QColor(0x3A6CA6);
        case Terrain::Sea: return shade_index ? QColor(0x4D83BC) : QColor(0x3A6CA6);
    }
    return Qt::gray;
}

}  // namespace art
