// Pictures of the naval battle window: a ship (or an air group) on a strip of
// sea for each type and side, its damaged look, and the damage and strength
// pips drawn under it. The window's fleet panels are black.
//
// A ship picture is 160 x 36; the unit's name is written over its top-left
// corner, so hulls lie low and superstructures keep to the right half.
#include <cmath>

#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

// The canvas and the sea follow these two sizes, but the ships are drawn with literal coordinates
// for a 160 x 36 picture, so a change here does not scale them. The lowest hull edge is at y =
// 32.5, or 34.5 for a damaged ship before it is tilted, which leaves little room below.
constexpr int kW = 160, kH = 36;

// One set of four tones for a whole picture. hull fills the ship's body, upper the superstructure
// and turrets, dark the funnels, hatches and flight deck, and line the outlines, masts and gun
// barrels. The order matters because the schemes are built by position, without naming the
// members.
struct Scheme {
    QColor hull, upper, dark, line;
};

// Damage is derived from the side's normal tones instead of having a table of its own: hull and
// upper take 30 percent of a rusty brown and are then darkened, and dark is only darkened. The
// line colour stays the same, so outlines keep their strength on the duller ship.
Scheme scheme(bool allied, bool damaged) {
    Scheme s = allied ? Scheme{QColor(0x8C9AA8), QColor(0xB4C0CC), QColor(0x5E6A76), QColor(0x1E252C)}
                      : Scheme{QColor(0x6A7077), QColor(0x8E949C), QColor(0x464C52), QColor(0x15181C)};
    if (damaged) {
        s.hull = shade(mix(s.hull, QColor(0x6A4A3A), 0.3), 0.85);
        s.upper = shade(mix(s.upper, QColor(0x6A4A3A), 0.3), 0.8);
        s.dark = shade(s.dark, 0.8);
    }
    return s;
}

// Opens its own painter on the image, so it has to run before the caller opens another one: Qt
// allows one active painter per image. The dice start from a fixed seed, so the glints fall in the
// same places in each ship picture and the sea does not jump when the window swaps pictures.
void sea(QImage& img, int waterline) {
    Pen p(&img);
    QLinearGradient g(0, waterline, 0, kH);
    g.setColorAt(0, QColor(0x1C4670));
    g.setColorAt(1, QColor(0x0A2340));
    p.fillRect(QRectF(0, waterline, kW, kH - waterline), g);
    p.setPen(QPen(QColor(0x4C7EAE), 1));
    Dice d(5);
    for (int i = 0; i < 14; ++i) {
        // With the waterline at 30 the glints lie between y = 31.5 and 35, clear of the water's
        // upper edge. A glint that starts near the right border may run past it and is clipped by
        // the image.
        const double x = d.range(0, kW), y = d.range(waterline + 1.5, kH - 1.0);
        p.drawLine(QPointF(x, y), QPointF(x + d.range(4, 10), y));
    }
}

// The hull from stern (left) to bow (right) along the waterline.
QPainterPath hull_path(double x0, double x1, double deck, double water, double bow_rake, double sheer) {
    // Runs from the stern foot up to the deck, along it to the bow and back under water. The foot
    // is 2.5 below the waterline, so the hull covers some of the sea painted earlier. For the
    // escort (x1 = 150, deck 24, water 30, rake 8, sheer 2.5) the bow tip is at (150, 21) and the
    // bow foot at (137.2, 32.5), because the foot is set back 1.6 times the rake.
    QPainterPath h;
    h.moveTo(x0 + 3, water + 2.5);
    h.lineTo(x0, deck + 1);
    h.lineTo(x0 + 2, deck);
    h.quadTo((x0 + x1) / 2, deck + 1.2, x1 - bow_rake, deck - sheer);
    h.lineTo(x1, deck - sheer - 0.5);
    h.lineTo(x1 - bow_rake * 1.6, water + 2.5);
    h.closeSubpath();
    return h;
}

// Leaves its pen and brush set on the painter. Code that draws plain lines after a filled shape
// therefore sets its own pen first, or the lines would come out in the outline's width.
void fill(Pen& p, const QPainterPath& path, QColor c, QColor line) {
    p.setPen(QPen(line, 0.9));
    p.setBrush(c);
    p.drawPath(path);
}

void box(Pen& p, QRectF r, QColor c, QColor line) {
    QPainterPath path;
    path.addRect(r);
    fill(p, path, c, line);
}

// x is the middle of the turret and y lies just above its foot. The direction factor of 1 or -1
// mirrors only the barrel, since the house is symmetrical. At size 1.35 and x = 130 a barrel
// facing the bow ends at x = 140.8; it rises slightly towards the muzzle.
void turret(Pen& p, double x, double y, double size, bool facing_bow, const Scheme& s) {
    QPainterPath t;
    t.addRoundedRect(QRectF(x - 3.2 * size, y - 2.2 * size, 6.4 * size, 2.6 * size), 1.0, 1.0);
    fill(p, t, s.upper, s.line);
    p.setPen(QPen(s.line, 1.1 * size));
    const double dir = facing_bow ? 1 : -1;
    p.drawLine(QPointF(x + dir * 2.5 * size, y - 1.3 * size), QPointF(x + dir * 8.0 * size, y - 1.9 * size));
}

// x is the middle of the funnel's foot, and top must be the smaller y. Both upper corners are
// moved 1 px to the right, which leans the funnel towards the bow; the dark rim is moved by the
// same amount so that it sits on the top edge.
void funnel(Pen& p, double x, double top, double bottom, double width, const Scheme& s) {
    QPainterPath f;
    f.moveTo(x - width / 2, bottom);
    f.lineTo(x - width / 2 + 1.0, top);
    f.lineTo(x + width / 2 + 1.0, top);
    f.lineTo(x + width / 2, bottom);
    f.closeSubpath();
    fill(p, f, s.dark, s.line);
    p.fillRect(QRectF(x - width / 2 + 1.0, top, width, 1.2), QColor(0x202020));
}

// A pole mast with a stay running aft and a small lookout top.
void mast(Pen& p, double x, double top, double bottom, const Scheme& s) {
    p.setPen(QPen(s.line, 1.0));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.setPen(QPen(s.line, 0.6));
    p.drawLine(QPointF(x, top + 1), QPointF(x - 6, bottom));
    // The pen is still off when the mast is finished, so a caller that goes on with lines has to
    // set a pen again, as the carrier and the transport do.
    p.setPen(Qt::NoPen);
    p.setBrush(s.line);
    p.drawRect(QRectF(x - 1.5, top + 2.5, 3.0, 1.6));
}

// Works from the hull upwards, so that later parts cover the edges of earlier ones. dy is added to
// each y coordinate and moves the ship alone: the sea stays at 30, which makes a ship with dy = 2
// look deeper in the water.
void draw_escort(Pen& p, const Scheme& s, double dy) {
    const double water = 30 + dy;
    fill(p, hull_path(22, 150, 24 + dy, water, 8, 2.5), s.hull, s.line);
    box(p, QRectF(60, 19 + dy, 44, 5), s.upper, s.line);
    box(p, QRectF(92, 13 + dy, 12, 6), s.upper, s.line);
    box(p, QRectF(95, 10 + dy, 7, 3), s.dark, s.line);
    funnel(p, 72, 12 + dy, 19 + dy, 6, s);
    funnel(p, 83, 13 + dy, 19 + dy, 5.5, s);
    mast(p, 107, 3 + dy, 13 + dy, s);
    turret(p, 126, 23.5 + dy, 1.0, true, s);
    turret(p, 114, 21.5 + dy, 1.0, true, s);
    turret(p, 40, 23.8 + dy, 1.0, false, s);
    p.setPen(QPen(s.line, 1.0));
    p.drawLine(QPointF(48, 22 + dy), QPointF(58, 22 + dy));  // torpedo tubes
}

// The inner turrets stand higher so that they fire over the outer ones. The barrel of the turret
// at x = 117 reaches x = 127.8 at about y = 16.9, while the house of the turret at 130 begins at x
// = 125.7 with its top near 19.5, so the barrel passes above it. Keep that gap when moving either
// one.
void draw_capital(Pen& p, const Scheme& s, double dy) {
    const double water = 30 + dy;
    fill(p, hull_path(10, 154, 23 + dy, water, 9, 2.0), s.hull, s.line);
    box(p, QRectF(58, 17 + dy, 52, 6), s.upper, s.line);
    fill(p, polygon({{92, 17 + dy}, {94, 6 + dy}, {104, 6 + dy}, {106, 17 + dy}}), s.upper, s.line);
    box(p, QRectF(95, 3 + dy, 8, 3), s.dark, s.line);
    funnel(p, 78, 9 + dy, 17 + dy, 9, s);
    mast(p, 66, 4 + dy, 17 + dy, s);
    turret(p, 130, 22.5 + dy, 1.35, true, s);
    turret(p, 117, 19.5 + dy, 1.35, true, s);
    turret(p, 40, 22.5 + dy, 1.35, false, s);
    turret(p, 52, 20.0 + dy, 1.35, false, s);
}

void draw_carrier(Pen& p, const Scheme& s, double dy) {
    const double water = 30 + dy;
    fill(p, hull_path(18, 148, 22 + dy, water, 7, 1.0), s.hull, s.line);
    // The flight deck reaches from x = 8 to 154 while the hull ends at 18 and 148, which gives the
    // overhang at both ends. It is painted after the hull, and the island's foot at y = 17 stands
    // exactly on its upper edge.
    fill(p, polygon({{8, 17 + dy}, {154, 17 + dy}, {148, 21 + dy}, {14, 21 + dy}}), s.dark, s.line);
    p.setPen(QPen(QColor(0xD8D8C8), 0.8, Qt::DashLine));
    p.drawLine(QPointF(16, 18.6 + dy), QPointF(146, 18.6 + dy));
    box(p, QRectF(104, 8 + dy, 14, 9), s.upper, s.line);
    funnel(p, 115, 5 + dy, 9 + dy, 5, s);
    mast(p, 108, 1 + dy, 8 + dy, s);
    // Planes ranged on deck.
    p.setPen(QPen(s.line, 1.2));
    for (double x : {30.0, 44.0, 58.0}) {
        p.drawLine(QPointF(x - 4, 16 + dy), QPointF(x + 4, 16 + dy));
        p.drawLine(QPointF(x - 1, 14 + dy), QPointF(x - 1, 16.5 + dy));
    }
}

// Has an outline of its own because the hull is low and rounded: the deck is at y = 25, only 5 px
// above the waterline, and the keel at 31. The tower is painted after the hull and covers the deck
// line beneath it.
void draw_sub(Pen& p, const Scheme& s, double dy) {
    QPainterPath hull;
    hull.moveTo(16, 29 + dy);
    hull.quadTo(20, 25 + dy, 32, 25 + dy);
    hull.lineTo(138, 25 + dy);
    hull.quadTo(150, 25.5 + dy, 154, 28 + dy);
    hull.lineTo(150, 31 + dy);
    hull.lineTo(22, 31 + dy);
    hull.closeSubpath();
    fill(p, hull, s.hull, s.line);
    fill(p, polygon({{78, 25 + dy}, {81, 14 + dy}, {97, 14 + dy}, {101, 25 + dy}}), s.upper, s.line);
    p.setPen(QPen(s.line, 1.0));
    p.drawLine(QPointF(86, 14 + dy), QPointF(86, 5 + dy));   // periscopes
    p.drawLine(QPointF(91, 14 + dy), QPointF(91, 8 + dy));
    p.drawLine(QPointF(112, 24 + dy), QPointF(120, 22.5 + dy));  // deck gun
    box(p, QRectF(108, 22.5 + dy, 5, 2.5), s.upper, s.line);
}

void draw_transport(Pen& p, const Scheme& s, double dy) {
    const double water = 30 + dy;
    const QPainterPath hull = polygon(
        {{26, water + 2.5}, {20, 17 + dy}, {46, 18 + dy}, {130, 18 + dy}, {150, 14 + dy}, {141, water + 2.5}});
    // The merchant tones are mixed from the scheme that was passed in, so the side and the damage
    // still show through. The dark and line tones are taken over unchanged.
    const Scheme merchant{mix(s.hull, QColor(0x4A3A30), 0.35), mix(s.upper, QColor(0xD8D0C0), 0.4), s.dark, s.line};
    fill(p, hull, merchant.hull, merchant.line);
    box(p, QRectF(28, 11 + dy, 22, 7), merchant.upper, merchant.line);
    box(p, QRectF(32, 7 + dy, 14, 4), merchant.upper, merchant.line);
    funnel(p, 40, 2 + dy, 7 + dy, 6, merchant);
    // Holds with their derricks.
    for (double x : {70.0, 104.0}) {
        // The mast leaves the painter without a pen, so the derricks need the pen set after it.
        // Hatches reach from 4 to 16 px on either side of a mast; with masts at 70 and 104 the
        // inner ones end at 86 and begin at 88, so they do not touch.
        mast(p, x, 3 + dy, 18 + dy, merchant);
        p.setPen(QPen(merchant.line, 0.8));
        p.drawLine(QPointF(x, 6 + dy), QPointF(x + 12, 16 + dy));
        p.drawLine(QPointF(x, 6 + dy), QPointF(x - 12, 16 + dy));
        box(p, QRectF(x + 4, 15 + dy, 12, 3), merchant.dark, merchant.line);
        box(p, QRectF(x - 16, 15 + dy, 12, 3), merchant.dark, merchant.line);
    }
}

void draw_plane(Pen& p, QPointF at, double size, QColor body, QColor line) {
    // Side view, flying right.
    QPainterPath f;
    f.moveTo(at + QPointF(-11 * size, -1 * size));
    f.lineTo(at + QPointF(8 * size, -1.5 * size));
    f.quadTo(at + QPointF(12 * size, -0.5 * size), at + QPointF(11 * size, 1 * size));
    f.lineTo(at + QPointF(-10 * size, 1 * size));
    f.closeSubpath();
    QPainterPath tail;
    tail.moveTo(at + QPointF(-11 * size, -1 * size));
    tail.lineTo(at + QPointF(-12 * size, -5 * size));
    tail.lineTo(at + QPointF(-9 * size, -5 * size));
    tail.lineTo(at + QPointF(-6 * size, -1 * size));
    tail.closeSubpath();
    QPainterPath wing;
    wing.moveTo(at + QPointF(-2 * size, 0));
    wing.lineTo(at + QPointF(4 * size, 0));
    wing.lineTo(at + QPointF(1 * size, 3.5 * size));
    wing.lineTo(at + QPointF(-3 * size, 3.5 * size));
    wing.closeSubpath();
    p.setPen(QPen(line, 0.9));
    p.setBrush(body);
    // Uniting the three paths first gives one outline around the whole aircraft. Drawn one by one,
    // fuselage, tail and wing would show their seams where they overlap.
    p.drawPath(f.united(tail).united(wing));
    p.setBrush(QColor(0xA8D0F0));
    p.drawEllipse(at + QPointF(4 * size, -1.6 * size), 2.0 * size, 1.0 * size);
}

void draw_air_group(Pen& p, const Scheme& s, bool damaged) {
    // In a damaged group the body is darkened twice, once by the scheme and once here. The planes
    // take no dy, because they do not lie in the water.
    const QColor body = damaged ? shade(s.upper, 0.75) : s.upper;
    draw_plane(p, QPointF(118, 9), 1.15, body, s.line);
    draw_plane(p, QPointF(92, 17), 1.15, body, s.line);
    draw_plane(p, QPointF(132, 22), 1.15, body, s.line);
}

// Six puffs drift left and up from the fire, 4 and 2.6 px a step, growing larger, paler and
// thinner: the alpha falls from 230 to 120. The flames come last so that they stay on top of the
// smoke. Each call moves the dice on, so a second fire gets a different cloud.
void fire_and_smoke(Pen& p, Dice& d, QPointF at) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF c = at + QPointF(-i * 4.0 + d.range(-1, 1), -i * 2.6 - 3 + d.range(-1, 1));
        p.setBrush(QColor(40 + i * 8, 40 + i * 8, 44 + i * 8, 230 - i * 22));
        p.drawEllipse(c, 3.0 + i * 0.8, 2.4 + i * 0.6);
    }
    p.setBrush(QColor(0xF0A020));
    p.drawEllipse(at + QPointF(0, -1), 3.2, 2.4);
    p.setBrush(QColor(0xFFE060));
    p.drawEllipse(at + QPointF(0.5, -0.5), 1.6, 1.2);
    p.setBrush(QColor(0xD84818));
    p.drawEllipse(at + QPointF(-2.5, 0.2), 1.5, 1.2);
}

// Kinds 0 to 4 are carrier, escort, submarine, transport and air group; any other value gives the
// capital ship. The painter is confined to a block so that it has finished before the image is
// read again below.
QImage ship_picture(bool allied, int kind, bool damaged) {
    QImage img = layer(kW, kH);
    const Scheme s = scheme(allied, damaged);
    const double dy = damaged ? 2.0 : 0.0;  // a damaged ship lies deeper
    if (kind != 4) sea(img, 30);
    {
        Pen p(&img);
        if (damaged && kind != 4) {
            // The ship lists: rotate a little about its middle.
            p.translate(80, 28);
            // Qt turns clockwise for positive angles, so -2 lifts the bow on the right and lowers
            // the stern. At 70 px from the pivot this moves the hull by about 2.4 px.
            p.rotate(-2.0);
            p.translate(-80, -28);
        }
        switch (kind) {
            case 0: draw_carrier(p, s, dy); break;
            case 1: draw_escort(p, s, dy); break;
            case 2: draw_sub(p, s, dy); break;
            case 3: draw_transport(p, s, dy); break;
            case 4: draw_air_group(p, s, damaged); break;
            default: draw_capital(p, s, dy); break;
        }
        // The fires are placed in picture coordinates, so the tilt has to be undone before they
        // are drawn.
        p.resetTransform();
        if (damaged) {
            // The seed differs for each kind and side, from 1 and 2 for the carriers to 36 and 37
            // for the capital ships, so no two damaged pictures share their smoke, yet a new run
            // repeats it exactly.
            Dice d(std::uint32_t(kind * 7 + (allied ? 1 : 2)));
            if (kind == 4) {
                fire_and_smoke(p, d, QPointF(96, 16));
            } else {
                fire_and_smoke(p, d, QPointF(112, 22));
                fire_and_smoke(p, d, QPointF(60, 24));
            }
        }
    }
    if (kind == 4) {
        // The air group flies over a strip of sea too.
        QImage with_sea = layer(kW, kH);
        sea(with_sea, 30);
        Pen p(&with_sea);
        p.drawImage(0, 0, img);
        // This painter is still in scope at the return, so it is ended by hand before the image is
        // converted.
        p.end();
        return to_lime(with_sea, Qt::black, 100);
    }
    return to_lime(img, Qt::black, 100);
}

QImage pip(int w, int h, QColor fill_colour, QColor line, bool filled) {
    QImage img = layer(w, h);
    Pen p(&img);
    p.setPen(QPen(line, 1.0));
    p.setBrush(filled ? QBrush(fill_colour) : QBrush(Qt::NoBrush));
    // The frame is 2 px narrower than the picture but only 1 px lower. For a 6 x 9 pip the 1 px
    // line covers columns 0 to 4 and rows 0 to 8, and column 5 stays empty, which keeps pips apart
    // when they are set side by side.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 2.0, h - 1.0), 1.5, 1.5);
    if (filled) {
        p.setPen(QPen(shade(fill_colour, 1.4), 1.0));
        p.drawLine(QPointF(1.5, 1.8), QPointF(1.5, h - 2.5));
    }
    p.end();
    return to_lime(img, Qt::black, 110);
}

// A full pip is filled and has a darkened line of its own colour; an empty one is a grey outline
// of the same shape, so the two can replace each other without a shift.
QImage strength_pip(bool air, bool full) {
    QImage img = layer(12, 9);
    {
        Pen p(&img);
        const QColor on = air ? QColor(0xF2C94A) : QColor(0xD4DEE8);
        const QColor off(0x59626C);
        if (air) {
            // A small aircraft from above.
            QPainterPath plane;
            plane.addRect(QRectF(1.5, 3.6, 8.5, 1.8));
            QPainterPath wing;
            wing.moveTo(6.2, 0.6); wing.lineTo(7.6, 0.6); wing.lineTo(7.6, 8.4); wing.lineTo(6.2, 8.4);
            wing.closeSubpath();
            QPainterPath tail;
            tail.addRect(QRectF(1.2, 2.4, 1.4, 4.2));
            const QPainterPath all = plane.united(wing).united(tail);
            p.setPen(QPen(full ? shade(on, 0.5) : off, 0.9));
            p.setBrush(full ? QBrush(on) : QBrush(Qt::NoBrush));
            p.drawPath(all);
        } else {
            // A shell standing for one strength point.
            QPainterPath shell;
            shell.moveTo(1.0, 2.0);
            shell.lineTo(7.0, 2.0);
            shell.quadTo(10.6, 2.2, 10.8, 4.5);
            shell.quadTo(10.6, 6.8, 7.0, 7.0);
            shell.lineTo(1.0, 7.0);
            shell.closeSubpath();
            p.setPen(QPen(full ? shade(on, 0.55) : off, 0.9));
            p.setBrush(full ? QBrush(on) : QBrush(Qt::NoBrush));
            p.drawPath(shell);
            if (full) p.fillRect(QRectF(2.5, 2.5, 1.2, 4.0), QColor(0xC8963C));
        }
    }
    return to_lime(img, Qt::black, 100);
}

}  // namespace

// The place in the strip is damaged * 6 + kind: the intact carrier is 0, the intact capital ship
// 5, the damaged carrier 6 and the damaged capital ship 11. The number handed to out.add matches
// the number of pictures, so a new kind changes the inner loop and the 12 together.
void draw_ships(Output& out) {
    for (int side = 0; side < 2; ++side) {
        const bool allied = side == 0;
        std::vector<QImage> ships;
        for (int damaged = 0; damaged < 2; ++damaged)
            for (int kind = 0; kind < 6; ++kind) ships.push_back(ship_picture(allied, kind, damaged != 0));
        out.add("bmp", allied ? "alships3.bmp" : "axships3.bmp", strip(ships), 12, true);
    }
    out.add("bmp", "damage.bmp",
            strip({pip(6, 9, QColor(0xE03424), QColor(0x701810), true),
                   pip(6, 9, QColor(0xF0A030), QColor(0x784810), true),
                   pip(6, 9, QColor(0x48B848), QColor(0x1E5A1E), true),
                   pip(6, 9, QColor(0x2C2C2C), QColor(0x6A6A6A), true)}),
            4, true);
    // The order is ship full, ship empty, air full, air empty, so the empty picture directly
    // follows its full one.
    out.add("bmp", "strength.bmp",
            strip({strength_pip(false, true), strength_pip(false, false), strength_pip(true, true),
                   strength_pip(true, false)}),
            4, true);
}

}  // namespace art
