/*
 * Does the pixel work behind the pictures. A drawing starts on a transparent layer and is painted
 * through Pen; to_lime or flatten then makes it opaque, both blending with the same routine, and
 * strip joins finished tiles. Transparency is an exact colour match, so to_lime passes each kept
 * pixel through not_lime. The noise functions depend on their arguments alone, whereas Dice
 * carries state, so the order of its calls decides what is drawn. The pixel font writes straight
 * into the image without a painter.
 */
#include "art/paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

QImage layer(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Alpha is forced to opaque first, and then only the exact lime is changed, to green 240. Its
// nearest neighbour, green 254, passes unchanged.
QRgb not_lime(QRgb c) {
    c |= 0xFF000000u;
    if ((c & 0x00FFFFFFu) == 0x0000FF00u) return 0xFF00F000u;
    return c;
}

// Blends with straight, not premultiplied, alpha, so callers must pass ARGB32 pixels. Adding 127
// rounds the division to the nearest value: 200 over 100 at alpha 128 gives (25600 + 12700 + 127)
// / 255 = 150.
static QRgb over(QRgb top, QColor matte) {
    const int a = qAlpha(top);
    auto chan = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
    return qRgb(chan(qRed(top), matte.red()), chan(qGreen(top), matte.green()),
                chan(qBlue(top), matte.blue()));
}

// The threshold is tested on alpha before blending. With 100, a pixel of alpha 99 becomes lime,
// while one of alpha 100 is kept as about 39% its own colour and the rest matte.
QImage to_lime(const QImage& drawing, QColor matte, int threshold) {
    QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            o[x] = qAlpha(in[x]) >= threshold ? not_lime(over(in[x], matte)) : kLime;
    }
    return out;
}

// Unlike to_lime this has no threshold and does not avoid lime: opaque pure green stays exact
// lime, so the result must not be marked as transparent.
QImage flatten(const QImage& drawing, QColor background) {
    QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) o[x] = over(in[x], background);
    }
    return out;
}

// The first image sets the cell size for all. A smaller one leaves lime around it, a larger one
// spills into the next cell. An empty list gives a null image.
QImage strip(const std::vector<QImage>& images) {
    if (images.empty()) return {};
    const int w = images.front().width(), h = images.front().height();
    QImage out(w * int(images.size()), h, QImage::Format_RGB32);
    out.fill(kLime);
    QPainter p(&out);
    // Source mode copies pixels instead of blending them with the lime underneath.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < images.size(); ++i) p.drawImage(int(i) * w, 0, images[i]);
    return out;
}

Pen::Pen(QImage* image, bool smooth) : QPainter(image) {
    setRenderHint(QPainter::Antialiasing, smooth);
    setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QColor mix(QColor a, QColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

// Goes towards black below 1 and towards white above, keeping c's alpha at both ends. A channel of
// 200 becomes 100 at 0.5 and 228 at 1.5; mix clamps, so 2 and more is plain white.
QColor shade(QColor c, double factor) {
    if (factor <= 1.0) return mix(QColor(0, 0, 0, c.alpha()), c, factor);
    return mix(c, QColor(255, 255, 255, c.alpha()), factor - 1.0);
}

double hash01(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow are well
    // defined and give the same result everywhere.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                      std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2^24, so the largest result is 16777215 / 16777216, still below
    // 1.
    return double(h & 0xFFFFFFu) / double(0x1000000);
}

// Hashes the four lattice points around the position and blends between them, first along x, then
// along y. The scale is the lattice spacing in pixels and must not be zero.
double smooth_noise(double x, double y, double scale, int seed) {
    x /= scale;
    y /= scale;
    // floor, not a plain cast, is needed left of zero: -0.5 belongs to cell -1 with fraction 0.5,
    // where a cast would give cell 0 and a negative fraction.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // This curve is flat at 0 and 1, so neighbouring cells meet without a visible crease.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = hash01(x0, y0, seed), b = hash01(x0 + 1, y0, seed);
    const double c = hash01(x0, y0 + 1, seed), d = hash01(x0 + 1, y0 + 1, seed);
    const double top = a + (b - a) * s(fx), bottom = c + (d - c) * s(fx);
    return top + (bottom - top) * s(fy);
}

double Dice::unit() {
    // A linear congruential step modulo 2^32. The lowest bits of such a generator repeat quickly,
    // so the result is taken from the upper 24.
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 24);
}
double Dice::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
// n must be at least 1, as below(0) gives -1. With n = 6 a draw of 0.99 gives 5.
int Dice::below(int n) { return std::min(n - 1, int(unit() * n)); }

// 5 x 7 glyphs, one string of 35 dots per character ('#' set).
static const std::map<char, const char*>& glyphs() {
    // clang-format off
    static const std::map<char, const char*> g = {
        {'A', " ### #   ##   #######   ##   ##   #"},
        {'B', "#### #   ##   ##### #   ##   ##### "},
        {'C', " ### #   ##    #    #    #   # ### "},
        {'D', "#### #   ##   ##   ##   ##   ##### "},
        {'E', "######    #    #### #    #    #####"},
        {'F', "######    #    #### #    #    #    "},
        {'G', " ### #   ##    # ####   ##   # ####"},
        {'H', "#   ##   ##   #######   ##   ##   #"},
        {'I', " ###   #    #    #    #    #   ### "},
        {'J', "  ###   #    #    # #  # #  #  ##  "},
        {'K', "#   ##  # # #  ##   # #  #  # #   #"},
        {'L', "#    #    #    #    #    #    #####"},
        {'M', "#   ### ### # ##   ##   ##   ##   #"},
        {'N', "#   ###  ## # ##  ###   ##   ##   #"},
        {'O', " ### #   ##   ##   ##   ##   # ### "},
        {'P', "#### #   ##   ##### #    #    #    "},
        {'Q', " ### #   ##   ##   ## # ##  #  ## #"},
        {'R', "#### #   ##   ##### # #  #  # #   #"},
        {'S', " #####    #     ###     #    ##### "},
        {'T', "#####  #    #    #    #    #    #  "},
        {'U', "#   ##   ##   ##   ##   ##   # ### "},
        {'V', "#   ##   ##   ##   ##   # # #   #  "},
        {'W', "#   ##   ##   ## # ## # ## # # # # "},
        {'X', "#   ##   # # #   #   # # #   ##   #"},
        {'Y', "#   ##   # # #   #    #    #    #  "},
        {'Z', "#####    #   #   #   #   #    #####"},
        {'0', " ### #   ##  ### # ###  ##   # ### "},
        {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #  ##  #   #    #####"},
        {'3', " ### #   #    #  ##     ##   # ### "},
        {'4', "   #   ##  # # #  # #####   #    # "},
        {'5', "######    ####     #    ##   # ### "},
        {'6', "  ##  #   #    #### #   ##   # ### "},
        {'7', "#####    #   #   #   #    #    #   "},
        {'8', " ### #   ##   # ### #   ##   # ### "},
        {'9', " ### #   ##   # ####    #   #  ##  "},
        {'-', "                ###                "},
        {'+', "       #    #  #####  #    #       "},
        {'/', "    #    #   #   #   #   #    #    "},
        {'?', " ### #   #    #   #   #         #  "},
        {'!', "  #    #    #    #    #         #  "},
        {':', "       #    #         #    #       "},
        {'.', "                                #  "},
        {'=', "          #####     #####          "},
        {'%', "##   ##  #   #   #   #   #  ##   ##"},
        {'&', " ##  #  # # #   #   # # ##  #  ## #"},
    };
    // clang-format on
    return g;
}

// Must advance exactly as pixel_text does: 3 for a space, 6 for any other character, whether it
// has a glyph or not. The gap after the last one is taken off, so "AB" is 11 wide and "A B" at
// scale 2 is (15 - 1) * 2 = 28.
int pixel_text_width(const std::string& text, int scale) {
    if (text.empty()) return 0;
    int w = 0;
    for (char ch : text) w += (ch == ' ' ? 3 : 6);
    return (w - 1) * scale;
}

void pixel_text(QImage& image, int x, int y, const std::string& text, QColor c, int scale) {
    const auto& g = glyphs();
    int cx = x;
    for (char ch : text) {
        if (ch == ' ') {
            cx += 3 * scale;
            continue;
        }
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can hold. A character without a glyph draws nothing but still takes its full width.
        auto it = g.find(char(std::toupper(static_cast<unsigned char>(ch))));
        if (it != g.end()) {
            const char* dots = it->second;
            const int n = int(std::string(dots).size());
            for (int i = 0; i < 35 && i < n; ++i) {
                if (dots[i] != '#') continue;
                // Dots run row by row, five to a row: dot 17 is column 2, row 3.
                const int gx = i % 5, gy = i / 5;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        const int px = cx + gx * scale + sx, py = y + gy * scale + sy;
                        if (image.rect().contains(px, py)) image.setPixelColor(px, py, c);
                    }
            }
        }
        cx += 6 * scale;
    }
}

void pixel_text_centred(QImage& image, int cx, int y, const std::string& text, QColor c, int scale) {
    // "AB" centred on 20 starts at 20 - 11 / 2 = 15 and covers 15 to 25.
    pixel_text(image, cx - pixel_text_width(text, scale) / 2, y, text, c, scale);
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& q : points) {
        if (first) path.moveTo(q); else path.lineTo(q);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath star_path(QPointF centre, double outer, double inner, int points) {
    QPainterPath path;
    // Corners alternate between the two radii, starting straight up. Five points give ten corners,
    // 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

}  // namespace art
