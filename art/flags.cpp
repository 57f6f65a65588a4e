/*
 * Draws flags at a requested size and the small emblems painted on aircraft wings. flag_picture
 * creates its own canvas, works out the flag's rectangle from size and margin, fills it according
 * to the flag id and strokes the outline last, over whatever the design left at the edge. Emblem
 * sizes and stripe heights follow from that rectangle, so one routine serves different picture
 * sizes. The two markings instead draw on the caller's painter, under its current transform, and
 * leave its pen and brush changed.
 */
#include "art/flags.h"

#include <cmath>

namespace art {

void marking_roundel(QPainter& p, QPointF c, double r, std::initializer_list<QColor> rings) {
    p.setPen(Qt::NoPen);
    const double n = double(rings.size());
    int i = 0;
    // Full discs are stacked from the largest down, each leaving a ring of the one before. With r
    // = 1.9 and three colours the radii are 1.9, 1.27 and 0.63. An empty list draws nothing.
    for (const QColor& ring : rings) {
        p.setBrush(ring);
        const double rr = r * (n - i) / n;
        p.drawEllipse(c, rr, rr);
        ++i;
    }
}

void marking_cross(QPainter& p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0F0F0));
    p.drawRect(QRectF(c.x() - r, c.y() - r * 0.42, 2 * r, r * 0.84));
    p.drawRect(QRectF(c.x() - r * 0.42, c.y() - r, r * 0.84, 2 * r));
    // The black bars are 0.2 r shorter at each end and 0.2 r narrower on each side than the white
    // ones, so the white edge is equally wide all round.
    p.setBrush(QColor(0x101010));
    p.drawRect(QRectF(c.x() - r * 0.8, c.y() - r * 0.22, 1.6 * r, r * 0.44));
    p.drawRect(QRectF(c.x() - r * 0.22, c.y() - r * 0.8, r * 0.44, 1.6 * r));
}

namespace {

void union_jack(QPainter& p, QRectF f) {
    p.fillRect(f, QColor(0x1F3A7A));
    p.save();
    // Wide diagonal strokes would spill over the corners without the clip; restore removes it
    // again.
    p.setClipRect(f);
    // All widths are multiples of a sixth of the height. The diagonals come first so that the
    // upright cross covers their meeting point, and each white stroke precedes its narrower red
    // one.
    const double t = f.height() / 6.0;
    p.setPen(QPen(QColor(0xF4F4F4), t * 1.2));
    p.drawLine(f.topLeft(), f.bottomRight());
    p.drawLine(f.bottomLeft(), f.topRight());
    p.setPen(QPen(QColor(0xC8202A), t * 0.45));
    p.drawLine(f.topLeft(), f.bottomRight());
    p.drawLine(f.bottomLeft(), f.topRight());
    const QPointF c = f.center();
    p.fillRect(QRectF(f.left(), c.y() - t * 1.1, f.width(), t * 2.2), QColor(0xF4F4F4));
    p.fillRect(QRectF(c.x() - t * 1.1, f.top(), t * 2.2, f.height()), QColor(0xF4F4F4));
    p.fillRect(QRectF(f.left(), c.y() - t * 0.65, f.width(), t * 1.3), QColor(0xC8202A));
    p.fillRect(QRectF(c.x() - t * 0.65, f.top(), t * 1.3, f.height()), QColor(0xC8202A));
    p.restore();
}

}  // namespace

QImage flag_picture(int flag, int w, int h, bool margin) {
    QImage img = layer(w, h);
    Pen p(&img);
    const double m = margin ? 1.0 : 0.0;
    // A 35 x 18 picture with margin leaves a flag of 33 x 16.
    const QRectF f(m, m, w - 2 * m, h - 2 * m);
    auto vertical = [&](QColor a, QColor b, QColor c) {
        const double s = f.width() / 3;
        p.fillRect(QRectF(f.left(), f.top(), s, f.height()), a);
        // The third stripe takes whatever width is left, so it ends exactly on the flag's edge.
        p.fillRect(QRectF(f.left() + s, f.top(), s, f.height()), b);
        p.fillRect(QRectF(f.left() + 2 * s, f.top(), f.width() - 2 * s, f.height()), c);
    };
    switch (flag) {
        case 0: {  // Russia: red with a gold star in the canton
            p.fillRect(f, QColor(0xC41E1E));
            const double r = f.height() * 0.22;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF6C531));
            // Both offsets use the height, so the star keeps its distance from the corner however
            // wide the flag is.
            p.drawPath(star_path(QPointF(f.left() + f.height() * 0.38, f.top() + f.height() * 0.34), r, r * 0.42));
            break;
        }
        case 1: {  // Germany: black, white and red stripes
            const double s = f.height() / 3;
            p.fillRect(QRectF(f.left(), f.top(), f.width(), s), QColor(0x141414));
            p.fillRect(QRectF(f.left(), f.top() + s, f.width(), s), QColor(0xF2F2F2));
            p.fillRect(QRectF(f.left(), f.top() + 2 * s, f.width(), f.height() - 2 * s), QColor(0xC41E1E));
            break;
        }
        case 2:
            union_jack(p, f);
            break;
        case 3: {  // USA: stripes and a blue canton of stars
            // Both counts are odd, so the flag begins and ends in red. At height 16 there are 7
            // stripes of 2.29, and the canton covers (7 + 1) / 2 = 4 of them, ending on a stripe's
            // edge. It is 14.5 x 9.1, which gives 4 columns and 3 rows of stars.
            const int stripes = f.height() >= 14 ? 7 : 5;
            const double s = f.height() / stripes;
            for (int i = 0; i < stripes; ++i)
                p.fillRect(QRectF(f.left(), f.top() + i * s, f.width(), s + 0.01),
                           i % 2 ? QColor(0xF2F2F2) : QColor(0xB8202A));
            const QRectF canton(f.left(), f.top(), f.width() * 0.44, s * ((stripes + 1) / 2));
            p.fillRect(canton, QColor(0x23306E));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF4F4F4));
            const int cols = canton.width() >= 12 ? 4 : 3, rows = canton.height() >= 8 ? 3 : 2;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    p.drawEllipse(QPointF(canton.left() + (c + 0.5) * canton.width() / cols,
                                          canton.top() + (r + 0.5) * canton.height() / rows),
                                  0.65, 0.65);
            break;
        }
        case 4: {  // Italy: green, white, red with the royal shield
            vertical(QColor(0x1E8A3A), QColor(0xF2F2F2), QColor(0xC41E1E));
            const QPointF c = f.center();
            const double s = f.height() * 0.22;
            p.setPen(QPen(QColor(0x2A4AA0), 0.8));
            p.setBrush(QColor(0xC41E1E));
            p.drawRect(QRectF(c.x() - s, c.y() - s * 1.1, 2 * s, 2.2 * s));
            p.setPen(QPen(QColor(0xF2F2F2), std::max(1.0, s * 0.5)));
            p.drawLine(QPointF(c.x(), c.y() - s * 0.9), QPointF(c.x(), c.y() + s * 0.9));
            p.drawLine(QPointF(c.x() - s * 0.8, c.y()), QPointF(c.x() + s * 0.8, c.y()));
            break;
        }
        case 6:  // France: blue, white, red
            vertical(QColor(0x2A48A8), QColor(0xF2F2F2), QColor(0xC41E1E));
            break;
        default: {  // any other owner: a merchant flag, blue over white with an anchor
            p.fillRect(f, QColor(0xE8E8E0));
            p.fillRect(QRectF(f.left(), f.top(), f.width(), f.height() / 2), QColor(0x3A5A8A));
            const QPointF c = f.center();
            const double s = f.height() * 0.32;
            p.setPen(QPen(QColor(0x202020), std::max(1.0, s * 0.22)));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
            p.drawLine(QPointF(c.x() - s * 0.5, c.y() - s * 0.6), QPointF(c.x() + s * 0.5, c.y() - s * 0.6));
            // Qt takes sixteenths of a degree: from 200 the arc sweeps 140 through the bottom to
            // 340, touching the lower end of the shank.
            p.drawArc(QRectF(c.x() - s * 0.9, c.y() - s * 0.2, s * 1.8, s * 1.2), 200 * 16, 140 * 16);
            break;
        }
    }
    // The half-pixel inset keeps the line inside the flag and off the margin. With a brush set,
    // drawRect would paint over the design.
    p.setPen(QPen(QColor(0x202020), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
    return img;
}

}  // namespace art
