// Flags and aircraft markings of the powers.
#pragma once

#include <QImage>
#include <QPointF>

#include <initializer_list>

#include "art/paint.h"

namespace art {

// Flag ids: 0 Russia, 1 Germany, 2 Britain, 3 USA, 4 Italy, 5 any other
// nation (a plain merchant flag), 6 France. The flag fills the picture but a
// one-pixel margin, with a dark outline; the margin is transparent.
QImage flag_picture(int flag, int w, int h, bool margin);

// A roundel of rings from the outside in.
void marking_roundel(QPainter& p, QPointF c, double r, std::initializer_list<QColor> rings);
// A black cross with a white edge.
void marking_cross(QPainter& p, QPointF c, double r);

}  // namespace art
