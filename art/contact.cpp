// The contact sheet: every picture side by side (small ones enlarged, lime
// shown as a checkerboard), then the pictures used as the game uses them: a
// piece of map composed from the layers in each weather, counters on their
// panels, and the whole scenario map when the scenario holds one.
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art/hex.h"
#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

// The first picture with the name wins. The pointer leads into out.pictures, so it holds only
// while that list is unchanged; null tells the caller to leave the drawing out.
const Picture* find(const Output& out, const std::string& file) {
    for (const Picture& p : out.pictures)
        if (p.file == file) return &p;
    return nullptr;
}

// A picture is a strip of `count` images of equal width, so count must not be 0. A strip 240 wide
// with 6 images gives 40 each, and image 2 starts at 80.
QImage cut(const Picture& p, int i) {
    const int w = p.image.width() / p.count;
    return p.image.copy(i * w, 0, w, p.image.height());
}

// Lime pixels are skipped, which lets layers overlap without wiping out what lies below. The mask
// drops the alpha byte, so lime matches whatever its alpha.
void draw_keyed(QImage& target, int x, int y, const QImage& img) {
    for (int iy = 0; iy < img.height(); ++iy)
        for (int ix = 0; ix < img.width(); ++ix) {
            const QRgb c = img.pixel(ix, iy);
            if ((c & 0xFFFFFFu) == 0x00FF00u) continue;
            const int tx = x + ix, ty = y + iy;
            // Images placed near the edge may reach past the target, and setPixel must not be
            // called outside it.
            if (target.rect().contains(tx, ty)) target.setPixel(tx, ty, c);
        }
}

// Lime shown as a grey checkerboard, so transparency is visible.
QImage checker(const QImage& img, int cell = 4) {
    // The conversion makes every pixel a plain colour; in a picture with a palette setPixel would
    // take an index instead. With cell 4, the pixel (5, 2) gives 1 + 0, odd, and so the darker
    // grey.
    QImage out = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xFFFFFFu) == 0x00FF00u)
                out.setPixel(x, y, ((x / cell + y / cell) % 2) ? 0xFF9A9A9A : 0xFFBDBDBD);
    return out;
}

// Sides run clockwise from the upper right: 0 upper right, 1 right, 2 lower right, 3 lower left, 4
// left, 5 upper left. Odd rows lie half a hex to the right, hence the two column tables: side 3 of
// (11, 1) is (11, 2), but side 3 of (11, 2) is (10, 3). Nothing is checked against the map's edge,
// so the result must be read through SampleMap::get.
struct Neighbours {
    static bool step(int c, int r, int d, int& nc, int& nr) {
        const bool odd = r % 2;
        static const int dc_even[6] = {0, 1, 0, -1, -1, -1}, dc_odd[6] = {1, 1, 1, 0, -1, 0};
        static const int dr[6] = {-1, 0, 1, 1, 0, -1};
        nc = c + (odd ? dc_odd[d] : dc_even[d]);
        nr = r + dr[d];
        return true;
    }
};

// A small map, laid out as the map window lays out the real one.
struct SampleMap {
    int cols = 0, rows = 0;
    // Four grids of the same size, stored row by row: the hex (c, r) is at r * cols + c.
    std::vector<int> terrain, owner, fort, river;  // river: bits for sides 0..2
    // A controller above 5 shares one mark, a critical base gets a star on it, and bmod 2 adds two
    // stars below.
    struct Base { int c, r, controller; bool critical; int bmod; };
    std::vector<Base> bases;
    // Every hex starts as clear terrain without fort or river. The bases are left as they are.
    void reset(int c, int r, int owner_value) {
        cols = c;
        rows = r;
        terrain.assign(size_t(rows * cols), 1);
        owner.assign(terrain.size(), owner_value);
        fort.assign(terrain.size(), 0);
        river.assign(terrain.size(), 0);
    }
    // Unchecked, for writing: the hex must be on the map. get() is the one to use for neighbours.
    int& at(std::vector<int>& v, int c, int r) { return v[size_t(r * cols + c)]; }
    int get(const std::vector<int>& v, int c, int r) const {
        // -1 is neither a terrain code nor an owner, so a side on the map's edge gets no coast and
        // no border.
        if (c < 0 || r < 0 || c >= cols || r >= rows) return -1;
        return v[size_t(r * cols + c)];
    }
};

SampleMap sample_layout() {
    // Terrain codes by row (letters keep the layout readable):
    // s sea (code 8, two areas), w inland water (7), c city (0), p clear (1),
    // h hills (2), m mountains (3), f forest (4), x marsh (5), r resource (6),
    // a desert (9), t rough (10) -- the codes of the default terrain table.
    static const char* rows[] = {
        "ssssppffffhhmmpp",
        "sssppffcfhhmmmpp",
        "sspppfffppmmmhpt",
        "sspcpppwwpphhppt",
        "ssppppwwwpppprpt",
        "SSSppxxxppcpattt",
        "SSSppxxxpppaaatt",
        "SSSSpppfpaaacaat",
        "SSSSSpcffaaarattt",
        "SSSSSSppfaaaaaat",
    };
    SampleMap m;
    // The size must match the letter rows above, ten strings of 16 characters, as they are indexed
    // without a check.
    m.reset(16, 10, 1);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            const char ch = rows[r][c];
            // The first nine columns belong to owner 1, the rest to 0, so that a border runs down
            // the map. Sea hexes replace this with the number of their area.
            int code = 1, owner = c < 9 ? 1 : 0;
            switch (ch) {
                case 's': code = 8; owner = 23; break;
                case 'S': code = 8; owner = 24; break;
                case 'w': code = 7; break;
                case 'c': code = 0; break;
                case 'f': code = 4; break;
                case 'h': code = 2; break;
                case 'm': code = 3; break;
                case 'a': code = 9; break;
                case 'r': code = 6; break;
                case 'x': code = 5; break;
                case 't': code = 10; break;
                default: code = 1;
            }
            // A third owner in the lower left, which gives the borders a corner where three meet.
            // Sea keeps its area number.
            if (code != 8 && r >= 7 && c < 11) owner = 5;
            m.at(m.terrain, c, r) = code;
            m.at(m.owner, c, r) = owner;
        }
    m.at(m.fort, 8, 3) = 1;
    m.at(m.fort, 12, 4) = 1;
    // A river from the mountains down to the southern sea: it follows the
    // right side, then the lower-right side of each hex and goes on from the
    // lower-left neighbour, with one bend along a lower-right neighbour's
    // upper-right side.
    int c = 11, r = 1;
    // The seven hexes marked are (11, 1), (11, 2), (10, 3), (10, 4), (9, 5), (9, 6) and (8, 7).
    for (int step = 0; step < 7; ++step) {
        // Bits 1 and 2 make 6, the right and lower-right sides. Three bits are enough for a hex,
        // because its other three sides are sides 0 to 2 of its neighbours.
        m.at(m.river, c, r) |= (1 << 1) | (1 << 2);
        int nc, nr;
        Neighbours::step(c, r, 3, nc, nr);
        c = nc;
        r = nr;
    }
    // A separate short stretch of two sides, upper right and right, with the value 3.
    m.at(m.river, 4, 2) |= 1 << 0;
    m.at(m.river, 4, 2) |= 1 << 1;
    // clang-format off
    m.bases = {{7, 1, 1, true, 0}, {3, 3, 1, false, 2}, {10, 5, 0, true, 2}, {12, 7, 5, false, 0},
               {6, 8, 9, true, 0}};
    // clang-format on
    return m;
}

// Inland water (code 7) does not count as sea, so its shores get no coast and it can carry
// borders. A hex off the map is no sea either.
bool is_sea(const SampleMap& m, int c, int r) { return m.get(m.terrain, c, r) == 8; }

// Paints layer upon layer, and a later one covers an earlier: terrain with forts and grid, bases,
// rivers, coasts, borders. The image has 40 pixels per hex and 20 over; the 16 x 10 sample gives
// 660 x 420.
QImage compose(const Output& out, const SampleMap& m, const char* terrain_file, bool grid) {
    const int w = 40 * m.cols + 20, h = 40 * m.rows + 20;
    QImage img(w, h, QImage::Format_RGB32);
    const Picture* blank = find(out, "blankmap.bmp");
    if (blank) img = blank->image.copy(0, 0, w, h);
    const Picture* terrain = find(out, terrain_file);
    const Picture* fort = find(out, "fort.bmp");
    const Picture* grids = find(out, "hexgrids.bmp");
    const Picture* marks = find(out, "capitals.bmp");
    const Picture* stars = find(out, "stars.bmp");
    const Picture* rivers = find(out, "rivers.bmp");
    const Picture* coasts = find(out, "coasts.bmp");
    const Picture* borders = find(out, "borders.bmp");
    // All eight pictures are needed; if one is absent the result has no layers on it.
    if (!terrain || !fort || !grids || !marks || !stars || !rivers || !coasts || !borders) return img;
    auto px = [](int c, int r) { return hex_pixel_x(c, r); };
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            int code = m.get(m.terrain, c, r);
            int image = code;
            // Sea areas alternate between two images by the parity of their number: area 23 takes
            // image 7, which inland water uses as well, and area 24 takes image 8.
            if (code == 8 && m.get(m.owner, c, r) % 2) image = 7;
            draw_keyed(img, px(c, r), hex_pixel_y(r), cut(*terrain, image));
            if (m.get(m.fort, c, r)) draw_keyed(img, px(c, r) + 3, hex_pixel_y(r) + 10, cut(*fort, 0));
            if (grid)
                for (int d = 0; d < 3; ++d) draw_keyed(img, px(c, r), hex_pixel_y(r), cut(*grids, d));
        }
    // Bases wait until all terrain is down, or a neighbouring hex drawn later could cover part of
    // a mark.
    for (const auto& b : m.bases) {
        const int x = px(b.c, b.r), y = hex_pixel_y(b.r);
        // Controllers 0 to 5 have marks of their own and higher ones share mark 6, as does the
        // sample base with controller 9. That mark takes the second star image, the others the
        // first.
        const int k = b.controller > 5 ? 6 : b.controller;
        draw_keyed(img, x + 8, y + 16, cut(*marks, k));
        if (b.critical) draw_keyed(img, x + 17, y + 25, cut(*stars, k == 6 ? 1 : 0));
        if (b.bmod == 2) {
            draw_keyed(img, x + 13, y + 38, cut(*stars, 0));
            draw_keyed(img, x + 21, y + 38, cut(*stars, 0));
        }
    }
    // Bit d of the river value picks image d: the value 6 draws images 1 and 2.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            for (int d = 0; d < 3; ++d)
                if (m.get(m.river, c, r) & (1 << d))
                    draw_keyed(img, px(c, r) + 6, hex_pixel_y(r) + 2, cut(*rivers, d));
    // Coasts of every land hex, then borders, each side by side.
    auto land_sides = [&](const std::function<void(int c, int r, int d, int nc, int nr)>& fn) {
        // Calls fn for all six sides of each hex that is not sea, with the neighbour's position,
        // which may lie off the map.
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c) {
                if (is_sea(m, c, r)) continue;
                for (int d = 0; d < 6; ++d) {
                    int nc, nr;
                    Neighbours::step(c, r, d, nc, nr);
                    fn(c, r, d, nc, nr);
                }
            }
    };
    // Coasts are drawn from the land side only, as the walk leaves out sea hexes.
    land_sides([&](int c, int r, int d, int nc, int nr) {
        if (is_sea(m, nc, nr)) draw_keyed(img, px(c, r), hex_pixel_y(r), cut(*coasts, d));
    });
    // Both hexes of a border draw their own side of it, since each sees a different owner across.
    // Edges of the map and sides toward the sea are left out.
    land_sides([&](int c, int r, int d, int nc, int nr) {
        const int n = m.get(m.owner, nc, nr);
        if (n < 0 || is_sea(m, nc, nr) || n == m.get(m.owner, c, r)) return;
        draw_keyed(img, px(c, r), hex_pixel_y(r), cut(*borders, d));
    });
    return img;
}

// A counter as the map shows it: a 30 x 32 panel in the counter colour, the
// type picture at (2, 1) clipped to 26 x 15, the label line and a label.
QImage counter(const QImage& picture, QColor panel, QColor label, const std::string& text) {
    QImage img = solid(30, 32, panel);
    {
        // A light top and left edge and a dark right and bottom one make the panel look raised.
        // The block ends the painter before the pixels are written directly.
        QPainter p(&img);
        p.setPen(shade(panel, 1.5));
        p.drawLine(0, 0, 29, 0);
        p.drawLine(0, 0, 0, 31);
        p.setPen(shade(panel, 0.5));
        p.drawLine(29, 0, 29, 31);
        p.drawLine(0, 31, 29, 31);
    }
    QImage pic = picture.copy(0, 0, 26, 15);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb c = pic.pixel(x, y);
            // Lime becomes the panel colour here instead of being skipped, so the picture replaces
            // whatever was drawn beneath it.
            img.setPixel(2 + x, 1 + y, (c & 0xFFFFFFu) == 0x00FF00u ? panel.rgb() : c);
        }
    {
        QPainter p(&img);
        // The picture covers rows 1 to 15 and the bar rows 15 and 16, so the bar hides part of the
        // picture's last row and must be painted after it.
        p.fillRect(4, 15, 20, 2, label);
        QFont f("DejaVu Sans", 8, QFont::Black);
        // The pixel size replaces the point size given above, so the text keeps its height at any
        // screen resolution.
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(label);
        p.drawText(QRect(1, 17, 28, 13), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text));
    }
    return img;
}

// Collects pictures, headings and line breaks in order and lays them out in lines like words in a
// text. An entry without an image is a break or a heading, so item() must get a real image or its
// label is lost. Nothing is placed until render(), which can then work out the height.
class Sheet {
public:
    explicit Sheet(int width) : width_(width) {}
    void heading(const std::string& text) {
        newline();
        items_.push_back({QImage(), text, true});
    }
    void item(const QImage& img, const std::string& label) { items_.push_back({img, label, false}); }
    void newline() { items_.push_back({QImage(), "", false}); }

    QImage render() const {
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        QFont big("DejaVu Sans");
        big.setPixelSize(18);
        big.setBold(true);
        // Lay out first, then paint.
        struct Placed { int x, y; const Entry* e; };
        // The entries are pointed to, not copied; this holds because items_ does not change during
        // render().
        std::vector<Placed> placed;
        int x = 12, y = 12, line_h = 0;
        const QFontMetrics fm(font);
        for (const Entry& e : items_) {
            if (e.image.isNull()) {
                if (x > 12 || e.heading) {
                    y += line_h + 16;
                    x = 12;
                    line_h = 0;
                }
                if (e.heading) {
                    placed.push_back({x, y, &e});
                    y += 28;
                }
                continue;
            }
            // A label wider than its picture sets the width, so that neighbouring labels do not
            // run into each other.
            const int w = std::max(e.image.width(), fm.horizontalAdvance(QString::fromStdString(e.label)));
            const int h = e.image.height() + 18;
            // On a sheet 2300 wide an item must end by 2288: at x = 2000 a width of 300 wraps. An
            // item too wide for any line stays where it is if it is the first, since wrapping
            // would only add an empty line.
            if (x + w > width_ - 12 && x > 12) {
                y += line_h + 14;
                x = 12;
                line_h = 0;
            }
            placed.push_back({x, y, &e});
            x += w + 18;
            line_h = std::max(line_h, h);
        }
        // The last line has not been added to y yet, hence line_h here.
        const int height = y + line_h + 24;
        QImage sheet(width_, height, QImage::Format_RGB32);
        sheet.fill(QColor(0x3A3F44));
        QPainter p(&sheet);
        for (const Placed& pl : placed) {
            if (pl.e->heading) {
                p.setFont(big);
                p.setPen(QColor(0xF0E6C8));
                // drawText takes the baseline, not the top of the text, so the offset brings the
                // letters below y.
                p.drawText(pl.x, pl.y + 20, QString::fromStdString(pl.e->label));
                continue;
            }
            p.setFont(font);
            p.setPen(QColor(0xDADADA));
            p.drawText(pl.x, pl.y + 12, QString::fromStdString(pl.e->label));
            p.drawImage(pl.x, pl.y + 18, pl.e->image);
        }
        return sheet;
    }

private:
    struct Entry { QImage image; std::string label; bool heading; };
    int width_;
    std::vector<Entry> items_;
};

// The fast transformation repeats pixels without blending, so single pixels of small pictures stay
// sharp.
QImage enlarge(const QImage& img, int factor) {
    return img.scaled(img.width() * factor, img.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Smaller pictures grow more: a height of 32 becomes 96 and one of 15 becomes 60, while 150 and
// above stay as they are.
int factor_for(const QImage& img) {
    const int h = img.height();
    if (h >= 150) return 1;
    if (h >= 60) return 2;
    if (h >= 30) return 3;
    if (h >= 15) return 4;
    return 6;
}

// The whole scenario map from its grids: terrain (dry), coasts and borders.
QImage scenario_map(const Output& out, const Scenario& s) {
    SampleMap m;
    // Owner 30 everywhere means no borders if the scenario has no owners, and bases then take the
    // shared mark 6.
    m.reset(kMapColumns, kMapRows, 30);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            // Limits the code to the eleven terrain images, 0 to 10, as cut() does not check its
            // index.
            m.at(m.terrain, c, r) = std::clamp(s.terrain[size_t(r)][size_t(c)], 0, 10);
            m.at(m.owner, c, r) = s.has_owner ? s.owner[size_t(r)][size_t(c)] : 30;
        }
    for (const BaseSite& b : s.bases)
        if (b.x >= 0 && b.y >= 0 && b.x < m.cols && b.y < m.rows) {
            // A base hex is shown as a city whatever terrain the grid gives. Bases outside the
            // grid are passed over, because at() would write out of range.
            m.at(m.terrain, b.x, b.y) = 0;
            m.bases.push_back({b.x, b.y, m.get(m.owner, b.x, b.y), b.critical, 0});
        }
    // Cut to an even size first, so that halving gives exactly 1020 x 920. Smooth scaling is used
    // because pixels are merged here, not repeated.
    QImage full = compose(out, m, "hexesclr.bmp", false).copy(0, 0, 2040, 1840);
    return full.scaled(1020, 920, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// A few counters over the composed map, at the counter point of their hex.
void place_counters(const Output& out, QImage& map) {
    const Picture* germ = find(out, "unitGerm.bmp");
    const Picture* russ = find(out, "unitRuss.bmp");
    const Picture* fran = find(out, "unitFran.bmp");
    // All three strips are needed; otherwise the map stays without counters.
    if (!germ || !russ || !fran) return;
    // `type` is the index of the image in the strip, c and r the hex.
    struct Placed { const Picture* strip; int type, c, r; QColor panel, label; };
    // clang-format off
    const Placed placed[] = {
        {germ, 1, 8, 2, Qt::black, Qt::white},          {germ, 2, 7, 4, QColor(0x808080), Qt::white},
        {germ, 0, 5, 3, QColor(0x808080), Qt::white},    {russ, 3, 12, 3, QColor(0xB02020), QColor(0xFFFF00)},
        {russ, 8, 13, 5, QColor(0xB02020), QColor(0xFFFF00)}, {fran, 2, 9, 8, QColor(0x2050D0), Qt::white},
    };
    // clang-format on
    QPainter p(&map);
    for (const Placed& k : placed)
        p.drawImage(hex_pixel_x(k.c, k.r) + 6, hex_pixel_y(k.r) + 12,
                    counter(cut(*k.strip, k.type), k.panel, k.label, "4 6"));
}

QImage map_sample(const Output& out, const Scenario&) {
    const SampleMap m = sample_layout();
    QImage dry = compose(out, m, "hexesclr.bmp", false);
    // Only this one has the grid, and it gets no counters, so the grid can be seen whole.
    const QImage mud = compose(out, m, "hexesmud.bmp", true);
    QImage snow = compose(out, m, "hexesnow.bmp", false);
    place_counters(out, dry);
    place_counters(out, snow);
    // Three maps with gaps of 10: at a width of 660 they start at 0, 670 and 1340, and the whole
    // is 2000 wide, which fits on the sheet.
    QImage all(dry.width() * 3 + 20, dry.height(), QImage::Format_RGB32);
    all.fill(QColor(0x3A3F44));
    QPainter p(&all);
    p.drawImage(0, 0, dry);
    p.drawImage(dry.width() + 10, 0, mud);
    p.drawImage(2 * dry.width() + 20, 0, snow);
    return all;
}

QImage contact_sheet(const Output& out, const Scenario& scenario) {
    Sheet sheet(2300);
    sheet.heading("Map composed from the layers: dry, mud (with the hex grid), snow");
    sheet.item(map_sample(out, scenario), "");
    // The first string is compared with a picture's folder, the second is the heading. A picture
    // in any other folder is not listed.
    const char* groups[][2] = {{"bmp", "Pictures in bmp/"}, {"tech", "Technology pages in tech/"}};
    for (const auto& g : groups) {
        sheet.heading(g[1]);
        for (const Picture& p : out.pictures) {
            if (p.folder != g[0]) continue;
            const int w = p.image.width() / p.count;
            // The label gives the real size of one image of the strip, not the enlarged size
            // shown.
            std::string label = p.file + "  " + std::to_string(w) + "x" + std::to_string(p.image.height());
            if (p.count > 1) label += " x" + std::to_string(p.count);
            // The checkerboard goes in before the enlargement, so its squares grow with the
            // picture: 4 pixels become 12 at factor 3.
            QImage shown = p.lime ? checker(p.image) : p.image;
            if (p.file == "blankmap.bmp") shown = shown.scaled(510, 460);
            else shown = enlarge(shown, factor_for(p.image));
            // Long strips are split so they stay readable.
            const int max_w = 2200;
            if (shown.width() <= max_w) {
                sheet.item(shown, label);
            } else {
                // Whole images go on each piece, at least one even if a single image is too wide.
                // Twenty images of 120 pixels make 2400; 2200 / 120 gives 18 per piece, so the
                // pieces are 0..17 and 18..19.
                const int per = std::max(1, max_w / (shown.width() / p.count));
                const int iw = shown.width() / p.count;
                for (int i = 0; i < p.count; i += per) {
                    const int n = std::min(per, p.count - i);
                    sheet.item(shown.copy(i * iw, 0, n * iw, shown.height()),
                               label + "  images " + std::to_string(i) + ".." + std::to_string(i + n - 1));
                }
            }
        }
    }
    // Counters as the map shows them, with typical counter colours.
    if (find(out, "unitGerm.bmp")) {
        sheet.heading("Counters on their panels (types 0..8)");
        // The three arrays go together by index: strip, panel colour and label colour of one
        // nation. A new nation needs an entry in each, and the loop bound of 6 must follow.
        const char* strips[] = {"unitRuss.bmp", "unitGerm.bmp", "unitBrit.bmp",
                                "unitUSA.bmp",  "unitItal.bmp", "unitFran.bmp"};
        const QColor panels[] = {QColor(0xB02020), QColor(0x808080), QColor(0xC8A060),
                                 QColor(0x60803C), QColor(0x20A0A0), QColor(0x2050D0)};
        const QColor labels[] = {QColor(0xFFFF00), QColor(0xFFFFFF), QColor(0x000080),
                                 QColor(0xFFFFFF), QColor(Qt::black), QColor(0xFFFFFF)};
        for (int n = 0; n < 6; ++n) {
            const Picture* s = find(out, strips[n]);
            if (!s) continue;
            // Nine counters to a line, so each strip must hold at least nine images.
            for (int t = 0; t <= 8; ++t) {
                QColor panel = panels[n], label = labels[n];
                if (n == 1 && t == 1) { panel = Qt::black; label = Qt::white; }
                // Type 4 gets the same blue panel for every nation, but keeps the nation's label
                // colour.
                if (t == 4) panel = QColor(0x184880);
                sheet.item(enlarge(counter(cut(*s, t), panel, label, "4 6"), 3), "");
            }
            sheet.newline();
        }
    }
    // Without terrain data there is nothing to compose, so the section is left out with its
    // heading.
    if (scenario.has_terrain) {
        sheet.heading("The scenario's map (dry weather, half size)");
        sheet.item(scenario_map(out, scenario), "");
    }
    return sheet.render();
}

}  // namespace art
