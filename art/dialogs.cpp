// Pictures of the dialogs: die faces, the combat results strip, convoy crates
// and flags, strategic bombers and research bulbs.
#include <cmath>

#include "art/flags.h"
#include "art/nations.h"
#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

// ---- the die (30 x 30, no transparency, on the dialog's grey) ------------

QImage die_face(int face) {
    // Value 0 gives a blank die: the shadow and body are drawn for any face, the pips only for 1
    // to 6. The grey goes in first because draw_dialogs saves this picture without a transparent
    // colour, so its corners must already match the dialog.
    QImage img = solid(30, 30, QColor(0xC0C0C0));
    Pen p(&img);
    const QRectF body(2.5, 2.5, 25, 25);
    p.setPen(Qt::NoPen);
    // The shadow is the body's rectangle moved by 1.2 pixels and drawn first, so that only a
    // translucent rim shows at the lower right once the body covers the rest.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(body.translated(1.2, 1.2), 5, 5);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(0xFFFDF6));
    g.setColorAt(1, QColor(0xE2DCCB));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x5A5448), 1.0));
    p.drawRoundedRect(body, 5, 5);
    // Each row holds the number of pips, then the cells they occupy in a 3 x 3 grid numbered 0 to
    // 8 from the top left, row by row. Face 5 reads as five pips in the four corners and the
    // centre. Row 0 lets the face index the table directly.
    static const int layouts[7][7] = {
        {0}, {1, 4}, {2, 0, 8}, {3, 0, 4, 8}, {4, 0, 2, 6, 8}, {5, 0, 2, 4, 6, 8}, {6, 0, 2, 3, 5, 6, 8}};
    if (face >= 1 && face <= 6) {
        const int n = layouts[face][0];
        for (int k = 1; k <= n; ++k) {
            const int cell = layouts[face][k];
            // The remainder picks the column and the quotient the row, both shifted to -1, 0 or 1
            // and spread 7 pixels around the centre. Cell 5 gives 5 % 3 = 2 and 5 / 3 = 1, so its
            // pip lands at (22, 15).
            const QPointF c(15 + (cell % 3 - 1) * 7.0, 15 + (cell / 3 - 1) * 7.0);
            const bool ace = face == 1;
            p.setPen(Qt::NoPen);
            p.setBrush(ace ? QColor(0xB01E1E) : QColor(0x1C1C1C));
            p.drawEllipse(c, ace ? 3.6 : 2.5, ace ? 3.6 : 2.5);
            p.setBrush(QColor(255, 255, 255, 90));
            p.drawEllipse(c + QPointF(-0.8, -0.8), 0.8, 0.8);
        }
    }
    p.end();
    return img;
}

// ---- combat pictures (25 x 20, no transparency, on the navy panel) --------

QImage tile(QColor fill) {
    QImage img = solid(25, 20, QColor(0x000080));
    Pen p(&img);
    // All three tones are derived from fill, so a caller sets the whole look of a tile with one
    // colour.
    QLinearGradient g(0, 1, 0, 19);
    g.setColorAt(0, shade(fill, 1.25));
    g.setColorAt(1, shade(fill, 0.8));
    p.setPen(QPen(shade(fill, 0.45), 1.0));
    p.setBrush(g);
    // The outline covers pixel columns 0 to 23 and rows 0 to 18. Column 24 and row 19 stay navy,
    // which keeps a tile apart from its neighbour in a strip.
    p.drawRoundedRect(QRectF(0.5, 0.5, 23.0, 18.0), 3, 3);
    return img;
}

// The point at is the middle of the hull's top edge: the hull hangs 3 pixels below it and the
// turret stands 2.2 above. Only the gun depends on facing_right. The painter keeps the pen and
// brush set here, so a caller must set its own afterwards.
void tank(Pen& p, QPointF at, bool facing_right, QColor c) {
    const double dir = facing_right ? 1 : -1;
    p.setPen(QPen(QColor(0x101010), 0.7));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at.x() - 4.5, at.y(), 9, 3), 1.4, 1.4);
    p.drawRect(QRectF(at.x() - 3.5, at.y() - 2.2, 6, 2.2));
    p.setPen(QPen(QColor(0x101010), 1.1));
    p.drawLine(QPointF(at.x() + dir * 1.5, at.y() - 1.2), QPointF(at.x() + dir * 6.5, at.y() - 1.6));
}

// The id is the picture's position in speimage.bmp, so renumbering a case reorders that file. Each
// case starts from a fresh tile with its own painter, so no pen or brush carries over from one
// picture to another. Anything outside 0 to 8 gets the fort, which draw_dialogs requests as 9.
QImage special(int id) {
    switch (id) {
        case 0: {  // infiltration: a dotted path slipping through a line
            QImage img = tile(QColor(0x5E7A4A));
            Pen p(&img);
            p.setPen(QPen(QColor(0x202018), 1.6));
            p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 16.5));
            p.setPen(QPen(QColor(0xF4F0D8), 1.6, Qt::DotLine));
            p.drawLine(QPointF(3, 14), QPointF(18, 6));
            // Without this the dotted pen would also run round the arrowhead.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF4F0D8));
            QPainterPath head;
            head.moveTo(22, 4); head.lineTo(16.5, 4.2); head.lineTo(19.5, 9.0); head.closeSubpath();
            p.drawPath(head);
            return img;
        }
        case 1: {  // paratroops shatter the defence: a parachute
            QImage img = tile(QColor(0x4A78B0));
            Pen p(&img);
            QPainterPath canopy;
            canopy.moveTo(5, 9);
            // Qt counts angles counter-clockwise from three o'clock, so a start of 180 with a
            // sweep of -180 goes over the top, from (5, 8.5) to (19, 8.5). A positive sweep would
            // make the canopy bulge downwards.
            canopy.arcTo(QRectF(5, 2.5, 14, 12), 180, -180);
            canopy.closeSubpath();
            p.setPen(QPen(QColor(0x303030), 0.8));
            p.setBrush(QColor(0xF2F2EA));
            p.drawPath(canopy);
            p.drawLine(QPointF(5.5, 9), QPointF(12, 15));
            p.drawLine(QPointF(18.5, 9), QPointF(12, 15));
            p.drawLine(QPointF(12, 9), QPointF(12, 15));
            p.setBrush(QColor(0x303030));
            p.drawEllipse(QPointF(12, 16), 1.4, 1.4);
            return img;
        }
        case 2: {  // rocket launchers: a salvo of trails
            QImage img = tile(QColor(0x5A4A42));
            Pen p(&img);
            // Trail k is moved 3.5 pixels to the right: the first runs from (3, 16) to (13, 4),
            // the last from (10, 16) to (20, 4). The pen must be set again in each pass because
            // the glowing tip switches it off.
            for (int k = 0; k < 3; ++k) {
                const QPointF a(3 + k * 3.5, 16), b(13 + k * 3.5, 4);
                p.setPen(QPen(QColor(0xF0B040), 1.4));
                p.drawLine(a, b);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0xFFF0B0));
                p.drawEllipse(b, 1.3, 1.3);
            }
            return img;
        }
        case 3: {  // Kampfgruppe
            QImage img = tile(QColor(0x6E7680));
            pixel_text_centred(img, 12, 6, "KG", QColor(0xFFFFFF));
            return img;
        }
        case 4: {  // tank battle: two tanks face each other
            QImage img = tile(QColor(0x8A6A3A));
            Pen p(&img);
            // A gun ends 6.5 pixels from its tank's middle, so the left one reaches x = 13 and the
            // right one x = 11. They overlap by two pixels, just below the three sparks.
            tank(p, QPointF(6.5, 10), true, QColor(0xC8C8B8));
            tank(p, QPointF(17.5, 10), false, QColor(0x606860));
            p.setPen(QPen(QColor(0xFFE070), 1.0));
            p.drawLine(QPointF(12, 4), QPointF(12.8, 7));
            p.drawLine(QPointF(10.5, 5), QPointF(11.8, 7.5));
            p.drawLine(QPointF(13.8, 5), QPointF(12.6, 7.5));
            return img;
        }
        case 5: {  // anti-tank barrier: dragon's teeth
            QImage img = tile(QColor(0x7A6A52));
            Pen p(&img);
            for (int k = 0; k < 4; ++k) {
                QPainterPath tooth;
                // A tooth is 4.4 wide at a pitch of 5, which leaves a narrow gap between bases.
                // The last one spans 18.5 to 22.9 and so still fits inside the tile's frame; a
                // fifth would not.
                const double x = 3.5 + k * 5;
                tooth.moveTo(x, 15); tooth.lineTo(x + 2.2, 6); tooth.lineTo(x + 4.4, 15); tooth.closeSubpath();
                p.setPen(QPen(QColor(0x303030), 0.7));
                p.setBrush(QColor(0xD6D2C6));
                p.drawPath(tooth);
            }
            return img;
        }
        case 6: {  // mobile defence: falling back to strike again
            QImage img = tile(QColor(0x3E6A9A));
            Pen p(&img);
            QPainterPath arc;
            arc.moveTo(18, 14);
            arc.cubicTo(18, 3, 6, 3, 6, 10);
            p.setPen(QPen(QColor(0xF4F4F4), 2.0));
            // Qt fills an open path as if a straight line closed it, so the brush must be off for
            // the bend to remain a plain stroke.
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF4F4F4));
            QPainterPath head;
            head.moveTo(2.5, 9); head.lineTo(9.5, 9); head.lineTo(6, 15); head.closeSubpath();
            p.drawPath(head);
            return img;
        }
        case 7: {  // exploitation: a broad arrow through a broken line
            QImage img = tile(QColor(0x9A4A3A));
            Pen p(&img);
            p.setPen(QPen(QColor(0x201810), 1.4));
            // The two strokes leave a gap from y = 6.5 to 12.5. The arrow's shaft, from 8 to 11,
            // passes through its middle.
            p.drawLine(QPointF(12, 2.5), QPointF(12, 6.5));
            p.drawLine(QPointF(12, 12.5), QPointF(12, 16.5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFFE8A0));
            p.drawPath(polygon({{3, 8}, {15, 8}, {15, 5}, {22, 9.5}, {15, 14}, {15, 11}, {3, 11}}));
            return img;
        }
        case 8: {  // river defence: a river
            QImage img = tile(QColor(0x5E8A52));
            Pen p(&img);
            for (int k = 0; k < 2; ++k) {
                QPainterPath wave;
                const double y = 7.5 + k * 5;
                wave.moveTo(2, y);
                // Each step is a 5-pixel half wave whose control point lies 2.5 above or below the
                // line in turn. For y = 7.5 the control heights are 5, 10, 5, 10, and the curve
                // swings half as far, 1.25 pixels either way, ending at x = 22.
                for (int i = 0; i < 4; ++i)
                    wave.quadTo(4.5 + i * 5, y - 2.5 * (i % 2 ? -1 : 1), 7 + i * 5, y);
                // The same path is stroked twice, wide and dark, then narrow and light, so the
                // first stroke remains visible as the two banks.
                p.setPen(QPen(QColor(0x1F4E86), 2.6));
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
                p.setPen(QPen(QColor(0x7AB6F0), 1.0));
                p.drawPath(wave);
            }
            return img;
        }
        default: {  // fort defence: a bastion
            QImage img = tile(QColor(0x8A8070));
            Pen p(&img);
            QPainterPath fort;
            // Six outer points alternate with six inner ones, clockwise from the top. The left
            // half mirrors the right about x = 12, as (4, 5) does (20, 5), so a moved point needs
            // its partner moved too.
            fort.moveTo(12, 2.5); fort.lineTo(15, 6); fort.lineTo(20, 5); fort.lineTo(18.5, 10);
            fort.lineTo(20, 15); fort.lineTo(15, 14); fort.lineTo(12, 17); fort.lineTo(9, 14);
            fort.lineTo(4, 15); fort.lineTo(5.5, 10); fort.lineTo(4, 5); fort.lineTo(9, 6); fort.closeSubpath();
            p.setPen(QPen(QColor(0x2A2420), 1.6));
            p.setBrush(QColor(0xCFC4AE));
            p.drawPath(fort);
            return img;
        }
    }
}

// The code is the picture's position in resimage.bmp. Codes 0 to 9 have their own case; 10, and
// any unknown code, falls to the dashes.
QImage result(int code) {
    // Reds hurt the attacker, greens the defender, greys change nothing.
    const QColor atk(0xB03A2E), def(0x3E8A3E), both(0xB07A2A), none(0x6A6E74);
    const QColor ink(0xFFFFFF);
    // Both helpers centre on x = 12, the middle of the framed area, which is one column narrower
    // than the picture. A single word goes at height 6, a pair at 2 and 11.
    auto one = [&](QColor fill, const char* text) {
        QImage img = tile(fill);
        pixel_text_centred(img, 12, 6, text, ink);
        return img;
    };
    auto two = [&](QColor fill, const char* a, const char* b) {
        QImage img = tile(fill);
        pixel_text_centred(img, 12, 2, a, ink);
        pixel_text_centred(img, 12, 11, b, ink);
        return img;
    };
    switch (code) {
        case 0: return one(atk, "A-2");
        case 1: return one(atk, "A-1");
        case 2: return two(both, "A-1", "D-1");
        case 3: return two(atk, "ATK", "DIS");
        case 4: return one(none, "NC");
        case 5: return one(def, "D-1");
        case 6: {
            QImage img = tile(QColor(0xC09A2A));
            Pen p(&img);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFFFFFF));
            // This result has no text. The outline starts at the tip, (3, 9.5), so the arrow
            // points left, with a shaft 4 pixels high ending at x = 21.
            p.drawPath(polygon({{3, 9.5}, {10, 4}, {10, 7.5}, {21, 7.5}, {21, 11.5}, {10, 11.5}, {10, 15}}));
            return img;
        }
        case 7: return two(def, "DEF", "DIS");
        case 8: return two(QColor(0x6A4A8A), "CHK", "FAIL");
        case 9: return one(QColor(0x2E6A2E), "ELIM");
        default: return one(QColor(0x44484E), "--");
    }
}

// ---- convoy crates (20 x 20, lime, on the grey window) --------------------

QImage crate(int kind) {
    // Kind 0 is the plain crate, 1 the lost one, 2 the idle one and 3 the badge, which is also
    // their order in crates.bmp.
    QImage img = layer(20, 20);
    Pen p(&img);
    // The badge shares nothing with the box, so it returns early and has to end its painter and
    // convert its image itself. Its two 3 x 11 bars cross at (10, 10), the centre of the disc.
    if (kind == 3) {
        // "More": a plus badge.
        p.setPen(QPen(QColor(0x1E4E1E), 1.0));
        p.setBrush(QColor(0x48A848));
        p.drawEllipse(QPointF(10, 10), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFFFFF));
        p.drawRect(QRectF(8.5, 4.5, 3, 11));
        p.drawRect(QRectF(4.5, 8.5, 11, 3));
        p.end();
        return to_lime(img, QColor(0xC0C0C0), 110);
    }
    // Grey for the idle crate, tan otherwise; the next line then overrides the tan with dark brown
    // for a lost one. Every other tone of the box is shaded from this colour.
    QColor wood = kind == 2 ? QColor(0x9C9890) : QColor(0xB8844A);
    if (kind == 1) wood = QColor(0x7A5A3A);
    const QColor dark = shade(wood, 0.55);
    p.setPen(QPen(dark, 1.0));
    p.setBrush(wood);
    p.drawRect(QRectF(2.5, 3.5, 15, 14));
    p.setPen(QPen(shade(wood, 0.62), 1.0));
    p.drawLine(QPointF(3, 8.0), QPointF(17, 8.0));
    p.drawLine(QPointF(3, 12.8), QPointF(17, 12.8));
    p.setPen(QPen(dark, 1.8));
    p.drawLine(QPointF(4, 5), QPointF(16, 16));
    p.setPen(QPen(dark, 1.0));
    p.drawRect(QRectF(2.5, 3.5, 15, 14));
    p.setPen(QPen(dark, 2.0));
    p.drawLine(QPointF(3.5, 4.5), QPointF(3.5, 16.5));
    p.drawLine(QPointF(16.5, 4.5), QPointF(16.5, 16.5));
    p.setPen(QPen(shade(wood, 1.3), 1.0));
    p.drawLine(QPointF(3.5, 4.5), QPointF(16.5, 4.5));
    // The marks for kinds 1 and 2 come last so that they lie on top of the crate.
    if (kind == 1) {
        // Lost to raiders: a red cross over the crate.
        p.setPen(QPen(QColor(0xE02020), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(16.5, 16.5));
        p.drawLine(QPointF(16.5, 3.5), QPointF(3.5, 16.5));
    }
    if (kind == 2) {
        // Idle: the crate waits (a small clock face).
        p.setPen(QPen(QColor(0x3A3A3A), 0.9));
        p.setBrush(QColor(0xF0F0F0));
        // The clock sits over the lower right corner and reaches 18.2 both ways, past the box at
        // 17.5 but inside the 20-pixel picture. The longer hand points up and the shorter one
        // right, so it reads three o'clock.
        p.drawEllipse(QPointF(14, 14), 4.2, 4.2);
        p.drawLine(QPointF(14, 14), QPointF(14, 11.2));
        p.drawLine(QPointF(14, 14), QPointF(16, 14));
    }
    p.end();
    return to_lime(img, QColor(0xC0C0C0), 110);
}

// ---- bombers (30 x 20 each, lime, on the grey window) ----------------------

// An aircraft from above, nose to the right: fuselage, wings and tail plane.
void top_view(Pen& p, QRectF fuselage, const QPainterPath& wing, const QPainterPath& tail, QColor body,
              QColor line) {
    // The three parts are merged into one path before drawing, so the line runs only round the
    // whole silhouette; drawn one by one they would show seams where the wings meet the fuselage.
    // The corner radius of half the height gives the fuselage round ends. The pen stays set to
    // line for the caller.
    QPainterPath f;
    f.addRoundedRect(fuselage, fuselage.height() / 2, fuselage.height() / 2);
    p.setPen(QPen(line, 0.8));
    p.setBrush(body);
    p.drawPath(f.united(wing).united(tail));
}

// A multi-engine bomber.
void bomber_shape(Pen& p, QColor body, QColor line) {
    // Wings and tail mirror about y = 10, the axis of the fuselage, so any change above it needs
    // its twin below.
    top_view(p, QRectF(2, 8.3, 25, 3.4),
             polygon({{20, 10}, {16, 0.8}, {12.5, 0.8}, {10.5, 10}, {12.5, 19.2}, {16, 19.2}}),
             polygon({{7, 10}, {4.5, 4.5}, {2, 4.5}, {2.5, 10}, {2, 15.5}, {4.5, 15.5}}), body, line);
    // Only the brush changes here: the engines are outlined with the pen that top_view left
    // behind. Their fronts, at x = 20.2, stand out ahead of the slanting wing edge.
    p.setBrush(shade(body, 0.7));
    for (double y : {4.2, 7.2, 12.8, 15.8}) p.drawRoundedRect(QRectF(16.0, y - 0.9, 4.2, 1.8), 0.7, 0.7);
    p.setBrush(QColor(0x9CC8EC));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25.3, 10), 1.4, 1.0);
}

// A single-engine fighter.
void fighter_shape(Pen& p, QColor body, QColor line) {
    top_view(p, QRectF(4, 8.6, 20, 2.8),
             polygon({{17, 10}, {14, 2.5}, {11.5, 2.5}, {11.5, 10}, {11.5, 17.5}, {14, 17.5}}),
             polygon({{7.5, 10}, {5.5, 6}, {4, 6}, {4.5, 10}, {4, 14}, {5.5, 14}}), body, line);
    p.setPen(QPen(QColor(0x202020), 0.8));
    p.drawLine(QPointF(24.5, 7.8), QPointF(24.5, 12.2));  // propeller
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9CC8EC));
    p.drawEllipse(QPointF(17.5, 10), 1.6, 1.0);
}

QImage bomber(bool allied, int state) {
    // state: 0 flying, 1 turned back, 2 shot down
    QImage img = layer(30, 20);
    {
        // This block closes the painter before to_lime reads the image; bomb, interceptor and bulb
        // use the same arrangement.
        Pen p(&img);
        if (state == 1) {
            // Qt applies the call nearest the drawing first, so x becomes 30 - x: the nose moves
            // from 27 to 3 and the aircraft flies left. The 30 must equal the picture's width.
            p.translate(30, 0);
            p.scale(-1, 1);
        }
        if (state == 2) {
            // Shrinks and turns the aircraft about the picture's centre, (15, 10), which stays
            // put. With y growing downwards, 35 degrees is a clockwise turn, so the nose dips from
            // (27, 10) to about (23.8, 16.2).
            p.translate(15, 10);
            p.rotate(35);
            p.scale(0.9, 0.9);
            p.translate(-15, -10);
        }
        const QColor body = allied ? QColor(0x6E7C48) : QColor(0x6E7880);
        bomber_shape(p, state == 2 ? shade(body, 0.7) : body, QColor(0x1A1A1A));
        // The markings are drawn while the transform still holds, so they turn and mirror together
        // with the wings.
        if (allied) {
            marking_roundel(p, QPointF(13.8, 3.0), 1.9, {QColor(0x24408C), QColor(0xF0F0F0), QColor(0xC82020)});
            marking_roundel(p, QPointF(13.8, 17.0), 1.9, {QColor(0x24408C), QColor(0xF0F0F0), QColor(0xC82020)});
        } else {
            marking_cross(p, QPointF(13.8, 3.2), 1.9);
            marking_cross(p, QPointF(13.8, 16.8), 1.9);
        }
        // From here on coordinates are those of the picture again. The arrow below relies on it:
        // after mirroring, the tail lies at x = 23 to 28, on the right, where the arrow is drawn.
        p.resetTransform();
        if (state == 1) {
            // A return arrow over the tail.
            p.setPen(QPen(QColor(0xF0C020), 1.6));
            p.setBrush(Qt::NoBrush);
            QPainterPath back;
            back.moveTo(26, 2.5);
            back.quadTo(29, 6, 25, 8);
            p.drawPath(back);
        }
        if (state == 2) {
            p.setPen(Qt::NoPen);
            // The puffs drift up and left along the raised tail, growing lighter, larger and
            // fainter: from (10, 6) with alpha 220 to (2.5, 1.8) with alpha 100. The flame follows
            // the loop so that it covers the start of the smoke.
            for (int i = 0; i < 4; ++i) {
                p.setBrush(QColor(50 + 15 * i, 50 + 15 * i, 54 + 15 * i, 220 - 40 * i));
                p.drawEllipse(QPointF(10 - i * 2.5, 6 - i * 1.4), 2.6 + i * 0.6, 2.0 + i * 0.5);
            }
            p.setBrush(QColor(0xF09020));
            p.drawEllipse(QPointF(13, 8), 2.6, 2.0);
            p.setBrush(QColor(0xFFE060));
            p.drawEllipse(QPointF(13.5, 8.3), 1.2, 0.9);
        }
    }
    return to_lime(img, QColor(0xC0C0C0), 110);
}

QImage bomb() {
    // The bomb is narrow, but its picture is as large as the aircraft's because it shares their
    // strip.
    QImage img = layer(30, 20);
    {
        Pen p(&img);
        QPainterPath body;
        body.addEllipse(QRectF(12, 5, 6, 13));
        p.setPen(QPen(QColor(0x141414), 0.8));
        p.setBrush(QColor(0x3A3E42));
        p.drawPath(body);
        QPainterPath fins;
        // The fins are at the top, so the bomb falls nose down. They reuse the body's pen and
        // brush and overlap its upper end, which hides the join.
        fins.moveTo(12.5, 7); fins.lineTo(11, 1.5); fins.lineTo(19, 1.5); fins.lineTo(17.5, 7); fins.closeSubpath();
        p.drawPath(fins);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8A9096));
        p.drawEllipse(QRectF(13.3, 8, 1.6, 6));
        p.setBrush(QColor(0xD8B030));
        p.drawRect(QRectF(12.6, 9.5, 4.8, 1.2));
    }
    return to_lime(img, QColor(0xC0C0C0), 110);
}

// Nation numbers here differ from the flag ids at one point: 5 is France, whereas flag_picture
// draws a merchant flag for 5 and France for 6. The two switches, for paint and for markings, must
// agree on each number.
QImage interceptor(int nation) {
    QImage img = layer(30, 20);
    {
        Pen p(&img);
        QColor body;
        switch (nation) {
            case 0: body = QColor(0x5A7A3E); break;  // Russia
            case 1: body = QColor(0x7A848C); break;  // Germany
            case 2: body = QColor(0x7A7046); break;  // Britain
            case 3: body = QColor(0x6E7A4A); break;  // USA
            case 4: body = QColor(0xB8A672); break;  // Italy
            default: body = QColor(0x7A8898); break; // France
        }
        fighter_shape(p, body, QColor(0x1A1A1A));
        // One marking for each wing, 5 pixels either side of the fuselage axis.
        const QPointF up(13.0, 5.0), down(13.0, 15.0);
        switch (nation) {
            case 0:
                for (QPointF c : {up, down}) {
                    p.setPen(QPen(QColor(0x400000), 0.5));
                    p.setBrush(QColor(0xD82020));
                    p.drawPath(star_path(c, 2.5, 1.05));
                }
                break;
            case 1:
                marking_cross(p, up, 1.9);
                marking_cross(p, down, 1.9);
                break;
            case 2:
                for (QPointF c : {up, down})
                    marking_roundel(p, c, 2.2, {QColor(0x24408C), QColor(0xF0F0F0), QColor(0xC82020)});
                break;
            case 3:
                for (QPointF c : {up, down}) {
                    // The disc goes down before the star, which would otherwise be hidden.
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0x1E3070));
                    p.drawEllipse(c, 2.4, 2.4);
                    p.setBrush(QColor(0xF4F4F4));
                    p.drawPath(star_path(c, 2.2, 0.9));
                }
                break;
            case 4:
                for (QPointF c : {up, down})
                    marking_roundel(p, c, 2.2, {QColor(0x208A3A), QColor(0xF0F0F0), QColor(0xC82020)});
                break;
            default:
                // The same three colours as nation 2 in reverse order: red is outermost here and
                // blue there.
                for (QPointF c : {up, down})
                    marking_roundel(p, c, 2.2, {QColor(0xC82020), QColor(0xF0F0F0), QColor(0x24408C)});
                break;
        }
    }
    return to_lime(img, QColor(0xC0C0C0), 110);
}

// ---- research bulbs (10 x 17, lime, on teal and maroon panels) ------------

QImage bulb(bool lit) {
    QImage img = layer(10, 17);
    {
        Pen p(&img);
        // The halo is drawn before the glass so that it shows only around it. It spans the full 10
        // pixels of width.
        if (lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 240, 140, 150));
            p.drawEllipse(QPointF(5, 5.6), 5.0, 5.4);
        }
        QPainterPath glass;
        glass.moveTo(3.2, 11.2);
        glass.cubicTo(0.2, 8.5, 0.6, 1.0, 5, 1.0);
        glass.cubicTo(9.4, 1.0, 9.8, 8.5, 6.8, 11.2);
        glass.closeSubpath();
        // The gradient's centre is up and left of the bulb's middle, at (5, 5.6) in the halo,
        // which makes the glass look round and lit from that side.
        QRadialGradient g(QPointF(4, 4.5), 6);
        if (lit) {
            g.setColorAt(0, QColor(0xFFFFF0));
            g.setColorAt(0.5, QColor(0xFFE650));
            g.setColorAt(1, QColor(0xE8A818));
        } else {
            g.setColorAt(0, QColor(0xF0F4F6));
            g.setColorAt(1, QColor(0x8E989E));
        }
        p.setPen(QPen(lit ? QColor(0x8A5A08) : QColor(0x3E464C), 0.8));
        p.setBrush(g);
        p.drawPath(glass);
        p.setPen(QPen(lit ? QColor(0xB06010) : QColor(0x5A5A5A), 0.7));
        p.drawLine(QPointF(4, 10.5), QPointF(4.4, 6.5));
        p.drawLine(QPointF(6, 10.5), QPointF(5.6, 6.5));
        p.drawLine(QPointF(4.4, 6.5), QPointF(5.6, 6.5));
        // The screw cap.
        p.setPen(QPen(QColor(0x4A3A1A), 0.6));
        p.setBrush(QColor(0xC8A860));
        p.drawRect(QRectF(3.0, 11.2, 4.0, 3.4));
        p.setPen(QPen(QColor(0x6E5A2A), 0.7));
        // The threads drop half a pixel from left to right, so they read as a screw rather than as
        // rings.
        p.drawLine(QPointF(3.0, 12.4), QPointF(7.0, 12.9));
        p.drawLine(QPointF(3.0, 13.6), QPointF(7.0, 14.1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A2A2A));
        p.drawEllipse(QRectF(4.0, 14.4, 2.0, 1.6));
    }
    return to_lime(img, QColor(0x808000), 110);
}

}  // namespace

// Builds the seven strips. A picture's place in its vector is its index in the file, so entries
// may not be reordered freely. The number passed to add equals the count of pictures and must
// change with it; the final flag is true just for strips that went through to_lime.
void draw_dialogs(Output& out) {
    std::vector<QImage> faces;
    // Starts at the blank face, so that index and face value coincide.
    for (int f = 0; f <= 6; ++f) faces.push_back(die_face(f));
    out.add("bmp", "DIELIST.bmp", strip(faces), 7, false);

    std::vector<QImage> specials, results;
    for (int i = 0; i < 10; ++i) specials.push_back(special(i));
    for (int i = 0; i < 11; ++i) results.push_back(result(i));
    out.add("bmp", "speimage.bmp", strip(specials), 10, false);
    out.add("bmp", "resimage.bmp", strip(results), 11, false);

    out.add("bmp", "crates.bmp", strip({crate(0), crate(1), crate(2), crate(3)}), 4, true);
    std::vector<QImage> flags;
    // Ids 0 to 5 only, so the last picture is the merchant flag and France is left out. Unlike the
    // crates and bombers, flag_picture returns a plain layer, so the lime conversion happens here.
    for (int n = 0; n < 6; ++n) flags.push_back(to_lime(flag_picture(n, 35, 18, true), QColor(0xC0C0C0), 110));
    out.add("bmp", "convflag.bmp", strip(flags), 6, true);

    // Indices 0 and 1 are the two sides flying, 2 the bomb, 3 and 4 turned back, 5 and 6 shot
    // down, with the allied bomber first in each pair.
    std::vector<QImage> planes = {bomber(true, 0), bomber(false, 0), bomb(), bomber(true, 1), bomber(false, 1),
                                  bomber(true, 2), bomber(false, 2)};
    // The interceptors follow in this order, not by number: Britain takes index 7, Germany 8,
    // Russia 9, France 10, USA 11 and Italy 12. That makes 7 + 6 = 13 pictures.
    for (int nation : {2, 1, 0, 5, 3, 4}) planes.push_back(interceptor(nation));
    out.add("bmp", "bombers.bmp", strip(planes), 13, true);

    out.add("bmp", "bulb.bmp", strip({bulb(true), bulb(false)}), 2, true);
}

}  // namespace art
