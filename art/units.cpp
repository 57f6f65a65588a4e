// Unit counters and icons: NATO-style symbols, a light box with the type's
// sign inside and the size marks on a tab above it.
//
// Counter pictures (28 x 16): the game shows the top-left 26 x 15 pixels on
// the counter colour (lime shows it) and draws a line over row 15, so the
// symbol keeps to rows 0..13. Icons (21 x 15) are drawn on many backgrounds
// (silver, navy, red, nation colours): the box carries its own light fill.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QTransform>

#include "art/nations.h"
#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

enum Type {
    kArmyGroup, kAfv, kCorps, kArmy, kHarbor, kEngineer, kParatroop, kLimitedAg, kPlane,
    kEscort, kTransport, kCarrier, kSub, kNoUnit
};

// Size marks (X = one step of command: XXX corps, XXXX army, XXXXX army group).
int marks_of(int type) {
    switch (type) {
        case kArmyGroup: return 5;
        case kLimitedAg: return 4;
        case kArmy: return 4;
        case kCorps: case kAfv: return 3;
        case kEngineer: case kParatroop: return 2;
        default: return 0;
    }
}

void px(QImage& img, int x, int y, QColor c) {
    if (img.rect().contains(x, y)) img.setPixelColor(x, y, c);
}

void hline(QImage& img, int x0, int x1, int y, QColor c) {
    for (int x = x0; x <= x1; ++x) px(img, x, y, c);
}
void vline(QImage& img, int x, int y0, int y1, QColor c) {
    for (int y = y0; y <= y1; ++y) px(img, x, y, c);
}

// A line from corner to corner, one pixel per column (the infantry cross).
void diagonal(QImage& img, int x0, int y0, int x1, int y1, QColor c) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
        const double t = n ? double(i) / n : 0;
        px(img, int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), c);
    }
}

void mark_x(QImage& img, int x, int y, QColor c) {
    px(img, x, y, c); px(img, x + 2, y, c); px(img, x + 1, y + 1, c); px(img, x, y + 2, c); px(img, x + 2, y + 2, c);
}

// Draws with antialiasing on a layer and sets the pixels it covered enough to
// the ink, so small shapes stay crisp.
void stamp(QImage& img, QColor ink, int threshold, const std::function<void(Pen&)>& draw) {
    QImage drawing = layer(img.width(), img.height());
    {
        Pen p(&drawing);
        draw(p);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(drawing.pixel(x, y)) > threshold) img.setPixelColor(x, y, ink);
}

// The sign inside a box of interior (l, t) .. (r, b).
void sign(QImage& img, int type, int l, int t, int r, int b, QColor tint, QColor ink) {
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const int w = r - l + 1, h = b - t + 1;
    auto infantry = [&] {
        diagonal(img, l, t, r, b, ink);
        diagonal(img, l, b, r, t, ink);
    };
    auto armour = [&](int inset_x) {
        stamp(img, ink, 110, [&](Pen& p) {
            p.setPen(QPen(ink, 1.05));
            p.setBrush(Qt::NoBrush);
            const QRectF oval(l + inset_x + 0.5, t + 1.5, w - 2 * inset_x - 1.0, h - 3.0);
            p.drawRoundedRect(oval, oval.height() / 2, oval.height() / 2);
        });
    };
    auto ship = [&](const QPainterPath& path) {
        stamp(img, ink, 100, [&](Pen& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(path);
        });
    };
    // Ship outlines are drawn on a unit square stretched over the box.
    auto stretched = [&](std::initializer_list<QPointF> pts) {
        QTransform to_box;
        to_box.translate(l, t);
        to_box.scale(w, h);
        return to_box.map(polygon(pts));
    };
    switch (type) {
        case kArmyGroup:
        case kLimitedAg:
            infantry();
            armour(w / 5);
            break;
        case kAfv:
            armour(w / 5);
            break;
        case kCorps:
        case kArmy:
            infantry();
            break;
        case kParatroop: {
            infantry();
            // The airborne sign: two shallow arcs (wings) under the cross.
            hline(img, cx - 3, cx - 1, b, ink);
            hline(img, cx + 2, cx + 4, b, ink);
            px(img, cx - 4, b - 1, ink);
            px(img, cx, b - 1, ink);
            px(img, cx + 1, b - 1, ink);
            px(img, cx + 5, b - 1, ink);
            break;
        }
        case kEngineer: {
            // The bridge sign of the engineers.
            const int y = cy - 1, x0 = cx - 6, x1 = cx + 7;
            hline(img, x0, x1, y, ink);
            hline(img, x0, x1, y + 1, ink);
            vline(img, x0, y, y + 3, ink);
            vline(img, x1, y, y + 3, ink);
            vline(img, (x0 + x1) / 2, y, y + 3, ink);
            vline(img, (x0 + x1) / 2 + 1, y, y + 3, ink);
            break;
        }
        case kHarbor: {
            // An anchor.
            vline(img, cx, t + 1, b - 1, ink);
            vline(img, cx + 1, t + 1, b - 1, ink);
            hline(img, cx - 2, cx + 3, t + 2, ink);
            px(img, cx, t, ink); px(img, cx + 1, t, ink);
            hline(img, cx - 3, cx + 4, b - 1, ink);
            px(img, cx - 4, b - 2, ink); px(img, cx - 4, b - 3, ink); px(img, cx + 5, b - 2, ink);
            px(img, cx + 5, b - 3, ink);
            break;
        }
        case kPlane: {
            // An aircraft seen from above, flying right: fuselage along the
            // middle, swept wings over the whole height, a small tail.
            const int y0 = cy, y1 = (h % 2 == 0) ? cy + 1 : cy;
            hline(img, l + 1, r - 2, y0, ink);
            hline(img, l + 1, r - 2, y1, ink);
            px(img, r - 1, y0, ink);
            if (y1 != y0) px(img, r - 1, y1, ink);
            const int wx = cx + 1;  // wing root
            for (int y = t; y <= b; ++y) {
                const int off = std::min(std::abs(y - y0), std::abs(y - y1));
                const int sweep = off / 2;
                hline(img, wx - 1 - sweep, wx + 1 - sweep, y, ink);
            }
            for (int y = y0 - 2; y <= y1 + 2; ++y) {
                const int off = std::min(std::abs(y - y0), std::abs(y - y1));
                hline(img, l + 1, l + 2 - (off > 1 ? 1 : 0), y, ink);
            }
            break;
        }
        case kEscort:
            // A destroyer: sharp bow, low hull, bridge and a funnel.
            ship(stretched({{0.02, 0.62}, {0.98, 0.62}, {0.88, 0.86}, {0.12, 0.86}}));
            ship(stretched({{0.58, 0.62}, {0.58, 0.36}, {0.70, 0.36}, {0.70, 0.62}}));
            ship(stretched({{0.38, 0.62}, {0.40, 0.30}, {0.49, 0.30}, {0.50, 0.62}}));
            ship(stretched({{0.20, 0.62}, {0.20, 0.48}, {0.30, 0.48}, {0.30, 0.62}}));
            break;
        case kTransport:
            // A cargo ship: deep hull, raised bow, funnel aft, two masts.
            ship(stretched({{0.04, 0.50}, {0.96, 0.42}, {0.86, 0.88}, {0.10, 0.88}}));
            ship(stretched({{0.12, 0.50}, {0.12, 0.30}, {0.30, 0.30}, {0.30, 0.48}}));
            ship(stretched({{0.15, 0.30}, {0.17, 0.12}, {0.25, 0.12}, {0.25, 0.30}}));
            ship(stretched({{0.50, 0.46}, {0.51, 0.10}, {0.55, 0.10}, {0.56, 0.46}}));
            ship(stretched({{0.76, 0.44}, {0.77, 0.14}, {0.81, 0.14}, {0.82, 0.44}}));
            break;
        case kCarrier:
            // A flat-top: long deck over the hull, island on the right.
            ship(stretched({{0.0, 0.50}, {1.0, 0.50}, {1.0, 0.62}, {0.0, 0.62}}));
            ship(stretched({{0.06, 0.62}, {0.94, 0.62}, {0.86, 0.86}, {0.14, 0.86}}));
            ship(stretched({{0.66, 0.50}, {0.67, 0.20}, {0.80, 0.20}, {0.81, 0.50}}));
            break;
        case kSub:
            // A submarine awash: long low hull and the conning tower.
            ship(stretched({{0.02, 0.66}, {0.12, 0.54}, {0.90, 0.54}, {0.99, 0.64}, {0.88, 0.78}, {0.10, 0.78}}));
            ship(stretched({{0.40, 0.56}, {0.43, 0.28}, {0.58, 0.28}, {0.62, 0.56}}));
            ship(stretched({{0.49, 0.28}, {0.50, 0.10}, {0.53, 0.10}, {0.53, 0.28}}));
            break;
        case kNoUnit:
        default:
            // An empty slot: a question mark.
            pixel_text_centred(img, cx + 1, t + 1, "?", ink);
            break;
    }
}

// Marks are 3 pixels wide with 2 between them (1 when five would not fit);
// the tab holds them with a pixel of room and its outline on either side.
struct Tab {
    int x0, x1, pitch, first;
};
Tab tab_span(int marks, int bx0, int bx1, int width) {
    Tab t{};
    t.pitch = marks >= 5 ? 4 : 5;
    const int mw = marks * t.pitch - (t.pitch - 3);
    int pad = 1;
    if (mw + 4 > width) pad = 0;
    const int tw = mw + 2 * pad + 2;
    const int cx = (bx0 + bx1 + 1) / 2;
    t.x0 = std::clamp(cx - tw / 2, 0, width - tw);
    t.x1 = t.x0 + tw - 1;
    t.first = t.x0 + 1 + pad;
    return t;
}

// The box and the tab with the size marks; (bx0, by0) .. (bx1, by1) is the box
// outline, the tab sits on its top edge.
QImage symbol(int w, int h, int type, int bx0, int by0, int bx1, int by1, QColor tint, QColor ink) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const int marks = marks_of(type);
    if (marks) {
        const Tab tab = tab_span(marks, bx0, bx1, w);
        for (int y = 0; y < by0; ++y) hline(img, tab.x0, tab.x1, y, tint);
        hline(img, tab.x0, tab.x1, 0, ink);
        vline(img, tab.x0, 0, by0, ink);
        vline(img, tab.x1, 0, by0, ink);
        for (int k = 0; k < marks; ++k) mark_x(img, tab.first + tab.pitch * k, 1, ink);
    }
    for (int y = by0; y <= by1; ++y) hline(img, bx0, bx1, y, tint);
    hline(img, bx0, bx1, by0, ink);
    hline(img, bx0, bx1, by1, ink);
    vline(img, bx0, by0, by1, ink);
    vline(img, bx1, by0, by1, ink);
    if (marks) {
        // The tab opens into the box: no line under the marks.
        const Tab tab = tab_span(marks, bx0, bx1, w);
        hline(img, std::max(tab.x0 + 1, bx0 + 1), std::min(tab.x1 - 1, bx1 - 1), by0, tint);
    }
    sign(img, type, bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, tint, ink);
    return img;
}

QImage counter_picture(int nation, int type) {
    const NationStyle& s = nation_style(nation);
    const QColor ink(0x141414);
    QImage img = symbol(28, 16, type, 4, 4, 21, 13, s.tint, ink);
    return to_lime(img, s.tint, 128);
}

QImage icon(int type) {
    QImage img = symbol(21, 15, type, 2, 4, 18, 14, QColor(0xF6F3EA), QColor(0x141414));
    return to_lime(img, QColor(0xF6F3EA), 128);
}

}  // namespace

void draw_units(Output& out) {
    const char* files[6] = {"unitRuss.bmp", "unitGerm.bmp", "unitBrit.bmp",
                            "unitUSA.bmp",  "unitItal.bmp", "unitFran.bmp"};
    for (int n = 0; n < 6; ++n) {
        std::vector<QImage> pictures;
        for (int t = 0; t <= 12; ++t) pictures.push_back(counter_picture(n, t));
        out.add("bmp", files[n], strip(pictures), 13, true);
    }
    std::vector<QImage> icons;
    for (int t = 0; t <= 13; ++t) icons.push_back(icon(t));
    out.add("bmp", "miniicon.bmp", strip(icons), 14, true);
}

}  // namespace art
