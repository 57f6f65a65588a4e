// Drawing helpers shared by every picture of the art program: pictures with a
// lime-green transparent colour, strips, colour arithmetic, noise and a small
// pixel font for labels that must stay crisp at a few pixels' height.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace art {

// The transparent colour of the game's image lists.
constexpr QRgb kLime = 0xFF00FF00u;

// A drawing surface with an alpha channel, fully transparent.
QImage layer(int w, int h);
// An opaque picture filled with one colour.
QImage solid(int w, int h, QColor c);

// Turns a drawing with an alpha channel into a lime-transparent picture: every
// pixel at least `threshold` opaque is blended over `matte` (the colour the
// game shows behind it) and kept; the rest becomes lime. No kept pixel is ever
// exactly lime.
QImage to_lime(const QImage& drawing, QColor matte, int threshold = 100);
// The drawing blended over an opaque background (pictures without transparency).
QImage flatten(const QImage& drawing, QColor background);
// Nudges a colour off lime so that it never reads as transparent.
QRgb not_lime(QRgb c);

// Images of one size side by side, left to right.
QImage strip(const std::vector<QImage>& images);

// A painter with antialiasing on.
class Pen : public QPainter {
public:
    explicit Pen(QImage* image, bool smooth = true);
};

QColor mix(QColor a, QColor b, double t);  // t = 0 gives a, 1 gives b
QColor shade(QColor c, double factor);     // below 1 darker, above 1 lighter

// Deterministic noise in [0, 1): per pixel, and smooth (value noise) at a scale.
double hash01(int x, int y, int seed);
double smooth_noise(double x, double y, double scale, int seed);

// A small random generator with a fixed seed, so every run draws the same.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double unit();                        // [0, 1)
    double range(double lo, double hi);   // [lo, hi)
    int below(int n);                     // 0 .. n-1
private:
    std::uint32_t state_;
};

// A 5 x 7 pixel font: upper-case letters, digits and a few signs. Scale 1 draws
// one pixel per dot; the text is drawn with its top-left corner at (x, y).
void pixel_text(QImage& image, int x, int y, const std::string& text, QColor c, int scale = 1);
int pixel_text_width(const std::string& text, int scale = 1);
// The same, centred on x.
void pixel_text_centred(QImage& image, int cx, int y, const std::string& text, QColor c, int scale = 1);

// A closed polygon through the points.
QPainterPath polygon(std::initializer_list<QPointF> points);

// A regular star (five points) as a path.
QPainterPath star_path(QPointF centre, double outer, double inner, int points = 5);

}  // namespace art
