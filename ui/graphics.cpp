// Bitmaps, canvases and image lists over QImage.
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "ui/internal.h"

namespace ui {

// The whole string is decoded one way or the other. A lone byte E9 is not valid UTF-8, so it comes
// back as é through Latin-1, and any valid multi-byte sequence in the same string is then split
// into Latin-1 characters too. Text that already holds an encoded replacement character stays
// UTF-8, since its presence proves nothing about the rest.
QString qs(const std::string& s) {
    QString q = QString::fromUtf8(s.data(), qsizetype(s.size()));
    // Text that is not UTF-8 is taken as Latin-1 rather than shown as blots.
    if (q.contains(QChar::ReplacementCharacter) && s.find("\xEF\xBF\xBD") == std::string::npos)
        q = QString::fromLatin1(s.data(), qsizetype(s.size()));
    return q;
}

// The result is UTF-8 even when qs() had to fall back to Latin-1, so such text does not return to
// its old bytes: E9 becomes C3 A9.
std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

// Names are matched exactly, including case. A name not listed here goes to Qt as it stands, and
// Qt then picks the nearest family it has.
QFont qfont(const Font& f) {
    // The game's font names, mapped to families every Debian machine has.
    // Liberation keeps the widths the fixed sizes of the windows were laid
    // out for; the black face takes the bold one, whose figures fit the
    // counters' 26 pixel labels where DejaVu's do not.
    QString family = qs(f.name);
    bool bold = f.bold;
    if (f.name == "MS Sans Serif" || f.name == "Arial" || f.name == "Tahoma" || f.name.empty())
        family = "Liberation Sans";
    else if (f.name == "Courier New" || f.name == "Courier")
        family = "Liberation Mono";
    else if (f.name == "Arial Black") {
        family = "Liberation Sans";
        bold = true;
    } else if (f.name == "Times New Roman")
        family = "Liberation Serif";
    QFont q(family);
    // Qt refuses a pixel size of zero or less, so such heights become 1.
    q.setPixelSize(std::max(1, f.height));
    q.setBold(bold);
    q.setItalic(f.italic);
    q.setStyleStrategy(QFont::PreferDefault);
    return q;
}

// ---------------------------------------------------------------- surfaces

QImage keyed_image(const QImage& src, TColor key) {
    // In the premultiplied format a pixel value of 0 means fully transparent, and it is a valid
    // value because no colour channel may exceed its alpha. The conversion also gives a working
    // copy, so the source keeps its pixels.
    QImage out = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The top byte is masked off on both sides because opaque pixels carry FF there; only the
    // colour decides a match.
    const QRgb k = qrgb(key) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == k) line[x] = 0;
    }
    return out;
}

// Holds one keyed copy, for the last colour asked for. Qt gives an image a new cache key when its
// pixels are modified, so drawing on the surface makes the copy stale without any explicit reset.
// The returned reference is to that one copy: a later call with another colour replaces what it
// refers to, so keep a QImage copy if it must last.
const QImage& SurfaceImpl::keyed(TColor key) const {
    if (keyed_.isNull() || keyed_source_ != image.cacheKey() || keyed_colour_ != key) {
        keyed_ = keyed_image(image, key);
        keyed_source_ = image.cacheKey();
        keyed_colour_ = key;
    }
    return keyed_;
}

// The size is raised to at least 1 by 1, because a zero-sized QImage is null and cannot be painted
// on. The fill is needed as Qt leaves new pixels uninitialised.
QImage transient_image(QSize size) {
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

namespace {

// A painter on a surface in canvas coordinates; tells the surface what changed.
class SurfacePainter : public QPainter {
public:
    // The translation lets callers draw in canvas coordinates: with an origin of (10, 5), canvas
    // point (0, 0) lands on image pixel (10, 5).
    explicit SurfacePainter(SurfaceImpl& s) : QPainter(&s.image), s_(s) { translate(s.origin); }
    // The painter is ended first, so that touched() runs with no painting in progress on the
    // image; the base destructor would end it too late. The marked area is in canvas coordinates
    // and is shifted to image coordinates here, so with an origin of (10, 5) a marked area at (0,
    // 0) is reported at (10, 5).
    ~SurfacePainter() {
        end();
        if (!changed_.isEmpty()) s_.touched(changed_.translated(s_.origin));
    }
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;
    // Nothing is marked by drawing itself, so each drawing call needs a mark or the surface is not
    // told. Several marks grow into one bounding rectangle.
    void mark(const QRect& r) { changed_ |= r; }

private:
    SurfaceImpl& s_;
    QRect changed_;
};

// Right and bottom are exclusive, while QRect's corner constructor includes its second point,
// hence the -1: (0, 0, 10, 10) gives 10 by 10 pixels. Reversed edges are swapped into a proper
// rectangle, so callers that want to ignore them must test the raw edges themselves.
QRect qrect(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized(); }

// A width below 1 is raised to 1. Miter joins keep the corners of wide rectangle outlines square
// instead of bevelled.
QPen surface_pen(const SurfaceImpl& s) {
    QPen p(qcolor(s.pen));
    p.setWidth(std::max(1, s.pen_width));
    p.setJoinStyle(Qt::MiterJoin);
    p.setCapStyle(Qt::SquareCap);
    return p;
}

}  // namespace

// Transparent pixels of the picture leave the surface as it was, but the whole picture rectangle
// is reported as changed. The picture must not be the surface's own image; callers pass a copy in
// that case.
void draw_image(SurfaceImpl& s, int x, int y, const QImage& img) {
    if (img.isNull() || s.image.isNull()) return;
    SurfacePainter p(s);
    p.drawImage(x, y, img);
    p.mark(QRect(x, y, img.width(), img.height()));
}

// ---------------------------------------------------------------- Canvas

Canvas::Canvas() = default;
// The canvas shares the surface rather than owning a copy. Pen, brush, font and pen position live
// in the surface, so all canvases on it, copies included, see each other's settings.
Canvas::Canvas(std::shared_ptr<SurfaceImpl> surface) : surface_(std::move(surface)) {}
Canvas::~Canvas() = default;
Canvas::Canvas(const Canvas&) = default;
Canvas& Canvas::operator=(const Canvas&) = default;

bool Canvas::valid() const { return surface_ && !surface_->image.isNull(); }
// With a view attached the view's width counts, which need not equal the image's width.
int Canvas::width() const {
    if (!surface_) return 0;
    return surface_->view ? surface_->view->width() : surface_->image.width();
}
int Canvas::height() const {
    if (!surface_) return 0;
    return surface_->view ? surface_->view->height() : surface_->image.height();
}

void Canvas::set_pen_color(TColor c) {
    if (surface_) surface_->pen = c;
}
TColor Canvas::pen_color() const { return surface_ ? surface_->pen : clBlack; }
void Canvas::set_pen_width(int w) {
    if (surface_) surface_->pen_width = w;
}
int Canvas::pen_width() const { return surface_ ? surface_->pen_width : 1; }
// Choosing a colour also makes the brush solid again, so a clear brush has to be requested after
// the colour is set, not before.
void Canvas::set_brush_color(TColor c) {
    if (!surface_) return;
    surface_->brush = c;
    surface_->brush_clear = false;
}
TColor Canvas::brush_color() const { return surface_ ? surface_->brush : clWhite; }
void Canvas::set_brush_clear(bool clear) {
    if (surface_) surface_->brush_clear = clear;
}
bool Canvas::brush_clear() const { return surface_ && surface_->brush_clear; }
void Canvas::set_font(const Font& f) {
    if (surface_) surface_->font = f;
}
const Font& Canvas::font() const {
    // A reference is returned, so the fallback for a canvas without a surface must outlive the
    // call.
    static const Font none;
    return surface_ ? surface_->font : none;
}

// The fill goes first and the outline on top of it, with the outline kept inside the given edges.
void Canvas::rectangle(int left, int top, int right, int bottom) {
    if (!valid()) return;
    SurfaceImpl& s = *surface_;
    QRect r = qrect(left, top, right, bottom);
    if (r.isEmpty()) return;
    SurfacePainter p(s);
    if (!s.brush_clear) p.fillRect(r, qcolor(s.brush));
    int w = std::max(1, s.pen_width);
    p.setPen(surface_pen(s));
    p.setBrush(Qt::NoBrush);
    // Qt draws a one pixel outline one pixel past the rectangle's width and height, so the
    // rectangle is shrunk by one. A wider pen is centred on its path, so the path moves in by half
    // the width: for 0 to 10 and a width of 3 it runs from 1.5 to 8.5, and the stroke covers 0 to
    // 10.
    if (w == 1)
        p.drawRect(r.adjusted(0, 0, -1, -1));
    else
        p.drawRect(QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    p.mark(r);
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
    if (!valid()) return;
    SurfaceImpl& s = *surface_;
    QRect r = qrect(left, top, right, bottom);
    SurfacePainter p(s);
    p.setPen(surface_pen(s));
    if (s.brush_clear)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(qcolor(s.brush));
    // Shrunk by one for the same reason as the thin outline in rectangle().
    p.drawEllipse(r.adjusted(0, 0, -1, -1));
    p.mark(r);
}

void Canvas::fill_rect(const Rect& rr) {
    if (!valid() || surface_->brush_clear) return;
    QRect r = qrect(rr.left, rr.top, rr.right, rr.bottom);
    // Tested on the raw edges because qrect() has already swapped reversed ones; a reversed or
    // empty rectangle paints nothing.
    if (rr.right <= rr.left || rr.bottom <= rr.top) return;
    SurfacePainter p(*surface_);
    p.fillRect(r, qcolor(surface_->brush));
    p.mark(r);
}

// Draws nothing; it sets where the next line_to() starts.
void Canvas::move_to(int x, int y) {
    if (surface_) surface_->pen_pos = QPoint(x, y);
}

void Canvas::line_to(int x, int y) {
    if (!valid()) return;
    SurfaceImpl& s = *surface_;
    QPoint from = s.pen_pos, to(x, y);
    {
        SurfacePainter p(s);
        p.setPen(surface_pen(s));
        p.drawLine(from, to);
        int w = std::max(1, s.pen_width);
        // The margin of one pen width on each side covers the stroke's thickness and its square
        // caps. A line from (0, 0) to (10, 0) with a width of 3 is reported from -3 to 13 across.
        p.mark(QRect(from, to).normalized().adjusted(-w, -w, w, w));
    }
    // The end becomes the next start, so repeated calls draw a connected path.
    s.pen_pos = to;
}

// The point is the top left corner of the text, not its baseline. Unless the brush is clear, the
// text's box is filled with the brush colour first, which wipes out an earlier text beneath it.
void Canvas::text_out(int x, int y, const std::string& text) {
    if (!valid()) return;
    SurfaceImpl& s = *surface_;
    // Crisp text, as the game's small counters need it.
    QFont f = qfont(s.font);
    f.setStyleStrategy(QFont::NoAntialias);
    QFontMetrics fm(f);
    QString t = qs(text);
    QRect r(x, y, fm.horizontalAdvance(t), fm.height());
    {
        SurfacePainter p(s);
        if (!s.brush_clear) p.fillRect(r, qcolor(s.brush));
        p.setFont(f);
        p.setPen(qcolor(s.font.color));
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
        p.mark(r);
    }
    // The pen ends up at the right edge of the text, on the same top line: text 30 pixels wide at
    // (5, 8) leaves it at (35, 8).
    s.pen_pos = QPoint(x + r.width(), y);
}

int Canvas::text_width(const std::string& text) const {
    return QFontMetrics(qfont(font())).horizontalAdvance(qs(text));
}
// The height is that of the font, whatever the text, so an empty string has a height too.
int Canvas::text_height(const std::string&) const { return QFontMetrics(qfont(font())).height(); }

TColor Canvas::pixel(int x, int y) const {
    if (!valid()) return 0;
    // A surface with its own reader answers instead of the image, and it is given canvas
    // coordinates without the origin added.
    if (surface_->read) return surface_->read(x, y);
    QPoint p = QPoint(x, y) + surface_->origin;
    // Points outside the image give 0, which a caller cannot tell from a pixel of that colour.
    if (!surface_->image.rect().contains(p)) return 0;
    return tcolor(surface_->image.pixel(p));
}

void Canvas::set_pixel(int x, int y, TColor c) {
    if (!valid()) return;
    QPoint p = QPoint(x, y) + surface_->origin;
    if (!surface_->image.rect().contains(p)) return;
    // Full alpha is forced in, or the pixel could be invisible on a surface whose format has an
    // alpha channel.
    surface_->image.setPixel(p, qrgb(c) | 0xFF000000u);
    // The point already includes the origin, so unlike a SurfacePainter mark it is passed on
    // without another shift.
    surface_->touched(QRect(p, QSize(1, 1)));
}

void Canvas::draw(int x, int y, const Bitmap& b) {
    if (!valid() || b.empty()) return;
    // A bitmap drawn onto itself is copied first, as the painter would otherwise read from the
    // image it is writing.
    if (b.surface() == surface_.get())
        draw_image(*surface_, x, y, b.surface()->image.copy());
    else
        draw_image(*surface_, x, y, b.surface()->image);
}

void Canvas::draw_transparent(int x, int y, const Bitmap& b, TColor transparent) {
    if (!valid() || b.empty()) return;
    // Holding a QImage by value keeps the keyed pixels alive on their own. They are separate from
    // the bitmap's image, so drawing a bitmap onto itself needs no extra copy here.
    QImage keyed = b.surface()->keyed(transparent);
    draw_image(*surface_, x, y, keyed);
}

void Canvas::draw_replacing(int x, int y, const Bitmap& b, TColor from, TColor to) {
    if (!valid() || b.empty()) return;
    // Writing through scanLine() detaches this image from the bitmap's, so the bitmap keeps its
    // colours. RGB32 has no transparency, so the whole rectangle is overwritten.
    QImage img = b.surface()->image.convertToFormat(QImage::Format_RGB32);
    const QRgb f = qrgb(from) & 0xFFFFFF, t = qrgb(to) | 0xFF000000u;
    for (int yy = 0; yy < img.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
        for (int xx = 0; xx < img.width(); ++xx)
            if ((line[xx] & 0xFFFFFF) == f) line[xx] = t;
    }
    draw_image(*surface_, x, y, img);
}

void Canvas::stretch_draw(const Rect& dest, const Bitmap& b) {
    if (!valid() || b.empty()) return;
    QRect r = qrect(dest.left, dest.top, dest.right, dest.bottom);
    if (dest.right <= dest.left || dest.bottom <= dest.top) return;
    // As in draw(), a copy is taken when source and target are the same surface.
    QImage src = b.surface() == surface_.get() ? b.surface()->image.copy() : b.surface()->image;
    SurfacePainter p(*surface_);
    p.drawImage(r, src);
    p.mark(r);
}

void Canvas::copy_rect(const Rect& dest, const Canvas& source, const Rect& src) {
    if (!valid() || !source.valid()) return;
    if (dest.right <= dest.left || dest.bottom <= dest.top || src.right <= src.left || src.bottom <= src.top)
        return;
    QRect d = qrect(dest.left, dest.top, dest.right, dest.bottom);
    // The source rectangle is moved to image coordinates by hand; the destination stays in canvas
    // coordinates because the painter shifts it.
    QRect s = qrect(src.left, src.top, src.right, src.bottom).translated(source.surface_->origin);
    // The copy is a separate image, so both canvases may share a surface and the rectangles may
    // overlap. If the sizes differ, the painter scales it to the destination.
    QImage from = source.surface_->image.copy(s);
    SurfacePainter p(*surface_);
    p.drawImage(d, from);
    p.mark(d);
}

// ---------------------------------------------------------------- Bitmap

namespace {
// Each call makes a fresh surface with its own pen, brush and font. The Bitmap constructors rely
// on it so that s_ is set even for an empty bitmap.
std::shared_ptr<SurfaceImpl> new_surface(QImage img = QImage()) {
    auto s = std::make_shared<SurfaceImpl>();
    s->image = std::move(img);
    return s;
}
// Negative sizes count as 0, and an image with a zero side is null, so such a bitmap is empty().
QImage rgb_image(int w, int h, TColor fill) {
    QImage img(std::max(0, w), std::max(0, h), QImage::Format_RGB32);
    img.fill(qrgb(fill));
    return img;
}
}  // namespace

Bitmap::Bitmap() : s_(new_surface()) {}
Bitmap::Bitmap(int width, int height, TColor fill) : s_(new_surface(rgb_image(width, height, fill))) {}
Bitmap::~Bitmap() = default;
// QImage shares its pixels until one side writes, so copying is cheap. The new surface means
// drawing settings are not copied, and canvases of the source go on drawing on the source.
Bitmap::Bitmap(const Bitmap& o) : s_(new_surface(o.s_->image)) {}
// The surface is kept and just its image changes, so canvases obtained earlier from this bitmap
// show the new picture.
Bitmap& Bitmap::operator=(const Bitmap& o) {
    if (this != &o) {
        s_->image = o.s_->image;
        s_->touched(s_->image.rect());
    }
    return *this;
}
// The source keeps its surface, now with a null image, so it remains usable as an empty bitmap.
Bitmap::Bitmap(Bitmap&& o) noexcept : s_(new_surface(std::move(o.s_->image))) {}
Bitmap& Bitmap::operator=(Bitmap&& o) noexcept {
    if (this != &o) {
        s_->image = std::move(o.s_->image);
        // QImage's move assignment may swap the two images, which would leave the source holding
        // this bitmap's old picture; the reset makes it empty.
        o.s_->image = QImage();
        s_->touched(s_->image.rect());
    }
    return *this;
}
// A null surface is replaced by an empty one, since the other methods use s_ without checking it.
Bitmap::Bitmap(std::shared_ptr<SurfaceImpl> s) : s_(s ? std::move(s) : new_surface()) {}

bool Bitmap::empty() const { return s_->image.isNull() || s_->image.width() == 0 || s_->image.height() == 0; }
int Bitmap::width() const { return s_->image.width(); }
int Bitmap::height() const { return s_->image.height(); }

// The old picture keeps its top left corner and is cropped or padded with white: going from 10 by
// 10 to 20 by 5 keeps the first 5 rows and adds 10 white columns. An unchanged size returns early
// and reports no change.
void Bitmap::set_size(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == this->width() && height == this->height() && !s_->image.isNull()) return;
    QImage img = rgb_image(width, height, clWhite);
    if (!s_->image.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, s_->image);
    }
    s_->image = img;
    s_->touched(img.rect());
}

void Bitmap::fill(TColor c) {
    if (empty()) return;
    s_->image.fill(qrgb(c));
    s_->touched(s_->image.rect());
}

// Reads into a local image first, so a failed load leaves the current picture as it was.
bool Bitmap::load(const std::string& path) {
    QImage img;
    if (!img.load(qs(path))) return false;
    // RGB32 drops any alpha channel from the file.
    s_->image = img.convertToFormat(QImage::Format_RGB32);
    s_->touched(s_->image.rect());
    return true;
}

bool Bitmap::save(const std::string& path) const {
    if (s_->image.isNull()) return false;
    QString p = qs(path);
    // Any name that does not end in .png, in either case, is written as BMP.
    const char* format = p.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
    return s_->image.convertToFormat(QImage::Format_RGB32).save(p, format);
}

TColor Bitmap::pixel(int x, int y) const {
    if (!s_->image.valid(x, y)) return 0;
    return tcolor(s_->image.pixel(x, y));
}

void Bitmap::set_pixel(int x, int y, TColor c) {
    if (!s_->image.valid(x, y)) return;
    s_->image.setPixel(x, y, qrgb(c));
    s_->touched(QRect(x, y, 1, 1));
}

// Parts of the rectangle outside the picture come back as zero pixels. The result has its own
// surface, so drawing on it does not affect this bitmap.
Bitmap Bitmap::copy(const Rect& r) const {
    if (r.right <= r.left || r.bottom <= r.top) return Bitmap();
    return Bitmap(new_surface(s_->image.copy(QRect(r.left, r.top, r.width(), r.height()))));
}

// Compares size and colour and ignores the top byte of each pixel. Two empty bitmaps are equal
// only if their sizes match.
bool Bitmap::operator==(const Bitmap& other) const {
    if (width() != other.width() || height() != other.height()) return false;
    if (empty()) return true;
    if (s_->image.cacheKey() == other.s_->image.cacheKey()) return true;  // the same pixels, unchanged since
    QImage a = s_->image.convertToFormat(QImage::Format_RGB32);
    QImage b = other.s_->image.convertToFormat(QImage::Format_RGB32);
    const std::size_t row_bytes = std::size_t(a.width()) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y) {
        auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // Rows with identical bytes are settled quickly. A row that differs may do so just in the
        // unused top byte, so it is compared again pixel by pixel with that byte masked off.
        if (std::memcmp(la, lb, row_bytes) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if ((la[x] & 0xFFFFFF) != (lb[x] & 0xFFFFFF)) return false;
    }
    return true;
}

// The canvas draws straight into this bitmap's surface, and its shared ownership keeps that
// surface alive even if the bitmap goes away first.
Canvas Bitmap::canvas() { return Canvas(s_); }
SurfaceImpl* Bitmap::surface() const { return s_.get(); }

// ---------------------------------------------------------------- ImageList

namespace {

// The opaque pixels of one image as runs along its rows: an image whose
// pixels are either opaque or fully transparent (a keyed layer image) is
// drawn by copying its runs, which is what a painter's drawing of it gives.
struct Run {
    int y, x, length;
};
struct Runs {
    bool usable = false;  // false: some pixel is partly transparent
    std::vector<Run> runs;
};

Runs runs_of(const QImage& img) {
    Runs out;
    // In any other format the pixels cannot be read as plain 32-bit values with a final alpha, so
    // the result stays unusable and the image is painted instead.
    if (img.format() != QImage::Format_ARGB32_Premultiplied && img.format() != QImage::Format_RGB32) return out;
    const bool opaque = img.format() == QImage::Format_RGB32;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int start = -1;
        // The loop goes one step past the row, where alpha counts as 0, so a run that reaches the
        // right edge is closed like any other. Alphas 0, 255, 255, 0, 255 give runs at 1 of length
        // 2 and at 4 of length 1.
        for (int x = 0; x <= img.width(); ++x) {
            const int alpha = x < img.width() ? qAlpha(line[x]) : 0;
            // An opaque picture's pixels all carry the full alpha the copy gives.
            if (alpha != 255 && (opaque || alpha != 0) && x < img.width()) return Runs{};
            if (alpha == 255 && start < 0) start = x;
            if (alpha == 0 && start >= 0) {
                out.runs.push_back({y, start, x - start});
                start = -1;
            }
        }
    }
    out.usable = true;
    return out;
}

// Copies the runs of `img` to canvas point (x, y) of the surface; false when
// the surface's pixels are of a kind the copy does not know (the caller then
// paints).
bool copy_runs(SurfaceImpl& s, int x, int y, const QImage& img, const Runs& runs) {
    if (!runs.usable || s.image.isNull()) return false;
    const QImage::Format f = s.image.format();
    // All three formats take four bytes per pixel and store an opaque pixel the same way, which is
    // what allows a plain memory copy.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int left = x + s.origin.x(), top = y + s.origin.y();
    const int width = s.image.width(), height = s.image.height();
    const qsizetype stride = s.image.bytesPerLine();
    // bits() detaches the surface's image if its pixels are shared, so other images sharing them
    // are left unchanged.
    uchar* bits = s.image.bits();
    const uchar* source_bits = img.constBits();
    const qsizetype source_stride = img.bytesPerLine();
    for (const Run& r : runs.runs) {
        const int row = top + r.y;
        if (row < 0 || row >= height) continue;
        int from = left + r.x, to = from + r.length, source = r.x;
        // Clipping on the left moves the source start by the same amount: a run of 8 pixels from
        // source column 0 that would start at -3 copies 5 pixels from source column 3 to column 0.
        if (from < 0) {
            source -= from;
            from = 0;
        }
        to = std::min(to, width);
        // Runs that lie wholly left or right of the surface end up with no length here.
        if (to <= from) continue;
        // An opaque pixel of the layer replaces the surface's pixel whole.
        std::memcpy(bits + row * stride + from * 4, source_bits + r.y * source_stride + source * 4,
                    std::size_t(to - from) * 4);
    }
    s.touched(QRect(x, y, img.width(), img.height()).translated(s.origin));
    return true;
}

}  // namespace

struct ImageList::Images {
    // The lists run in parallel: entry i of plain_runs describes plain[i], and the keyed pair
    // follows the same index. Whoever changes plain must also change plain_runs and drop the keyed
    // lists.
    std::vector<QImage> plain;
    std::vector<Runs> plain_runs;
    // The same with the transparent colour made transparent, made on first use.
    mutable std::vector<QImage> keyed;
    mutable std::vector<Runs> keyed_runs;
    // The colour the keyed lists were made for; empty while there are none.
    mutable std::optional<TColor> keyed_for;
};

// Both sides are at least 1, and set_strip() depends on it: with a width of 0 its loop would not
// advance.
ImageList::ImageList(int width, int height, std::optional<TColor> transparent)
    : width_(std::max(1, width)), height_(std::max(1, height)), transparent_(transparent),
      images_(std::make_unique<Images>()) {}
ImageList::~ImageList() = default;

int ImageList::count() const { return int(images_->plain.size()); }

// A file that cannot be read, or is narrower than one image, empties the list rather than keeping
// the old images.
bool ImageList::load_strip(const std::string& path) {
    Bitmap b;
    if (!b.load(path) || b.width() < width_) {
        clear();
        return false;
    }
    set_strip(b);
    return true;
}

void ImageList::set_strip(const Bitmap& strip) {
    clear();
    const QImage& img = strip.surface()->image;
    if (img.isNull()) return;
    // Columns left over at the right are dropped: a strip 50 pixels wide cut at 16 gives 3 images
    // and ignores the last 2 columns.
    for (int x = 0; x + width_ <= img.width(); x += width_) {
        QImage part(width_, height_, QImage::Format_RGB32);
        // A strip lower than the image height leaves white below it; a higher one is cropped.
        part.fill(Qt::white);
        QPainter p(&part);
        p.drawImage(0, 0, img.copy(x, 0, width_, std::min(height_, img.height())));
        p.end();
        images_->plain.push_back(part);
        images_->plain_runs.push_back(runs_of(part));
    }
}

void ImageList::clear() {
    images_->plain.clear();
    images_->plain_runs.clear();
    images_->keyed.clear();
    images_->keyed_runs.clear();
    images_->keyed_for.reset();
}

// An empty bitmap still adds a plain white image, so the images added after it keep their expected
// indexes.
void ImageList::add(const Bitmap& image) {
    QImage part(width_, height_, QImage::Format_RGB32);
    part.fill(Qt::white);
    if (!image.empty()) {
        QPainter p(&part);
        p.drawImage(0, 0, image.surface()->image);
    }
    images_->plain.push_back(part);
    images_->plain_runs.push_back(runs_of(part));
    // The keyed images are dropped as a set and rebuilt by the next draw(), so adding many images
    // in a row costs no repeated keying.
    images_->keyed.clear();
    images_->keyed_runs.clear();
    images_->keyed_for.reset();
}

void ImageList::draw(Canvas& c, int x, int y, int i) const {
    if (i < 0 || i >= count() || !c.valid()) return;
    const size_t n = size_t(i);
    if (!transparent_) {
        // Copying runs is the fast way; the painter takes over when the surface's format or the
        // image's pixels do not allow it.
        if (!copy_runs(*c.surface(), x, y, images_->plain[n], images_->plain_runs[n]))
            draw_image(*c.surface(), x, y, images_->plain[n]);
        return;
    }
    // Stale when made for another colour or when the counts differ. The rebuild covers all images,
    // not just the one asked for, so the first draw after a change costs more.
    if (images_->keyed_for != transparent_ || images_->keyed.size() != images_->plain.size()) {
        images_->keyed.clear();
        images_->keyed_runs.clear();
        for (const QImage& p : images_->plain) {
            images_->keyed.push_back(keyed_image(p, *transparent_));
            images_->keyed_runs.push_back(runs_of(images_->keyed.back()));
        }
        images_->keyed_for = transparent_;
    }
    if (!copy_runs(*c.surface(), x, y, images_->keyed[n], images_->keyed_runs[n]))
        draw_image(*c.surface(), x, y, images_->keyed[n]);
}

void ImageList::draw_on(Canvas& c, int x, int y, int i, TColor background) const {
    if (i < 0 || i >= count() || !c.valid()) return;
    // Shares the list's pixels until scanLine() is called, which detaches this copy, so the stored
    // image keeps its key colour.
    QImage img = images_->plain[size_t(i)];
    if (transparent_) {
        // Here the transparent colour is painted as the background colour, so the whole cell is
        // covered and whatever was under it disappears, unlike with draw().
        const QRgb k = qrgb(*transparent_) & 0xFFFFFF, bg = qrgb(background) | 0xFF000000u;
        for (int yy = 0; yy < img.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx)
                if ((line[xx] & 0xFFFFFF) == k) line[xx] = bg;
        }
    }
    draw_image(*c.surface(), x, y, img);
}

Bitmap ImageList::image(int i) const {
    if (i < 0 || i >= count()) return Bitmap();
    // Pixels are shared until written, so changes to the returned bitmap do not reach the list.
    return Bitmap(new_surface(images_->plain[size_t(i)]));
}

// ================================================================ legible colours

double contrast_ratio(TColor a, TColor b) { return contrast_ratio(qcolor(a), qcolor(b)); }

// Keeps the text colour if it already contrasts enough, otherwise moves it as little as possible
// towards black or white.
TColor legible_shade(TColor text, TColor background, double ratio) {
    if (contrast_ratio(text, background) >= ratio) return text;
    // The least mix with black, and with white, that reaches the ratio.
    auto mixed = [text](int end, int step) {
        // Mixes one channel in 255 steps, with 127 added to round to nearest: 200 towards 0 at
        // step 51 gives (200 * 204 + 127) / 255 = 160. Step 255 gives the end value exactly.
        auto channel = [step, end](int v) { return (v * (255 - step) + end * step + 127) / 255; };
        return rgb(channel(red_of(text)), channel(green_of(text)), channel(blue_of(text)));
    };
    std::optional<int> darker, lighter;
    // Steps rise from 1, so the first hit in each direction is the least mix. The search ends
    // early once both are found.
    for (int step = 1; step <= 255 && !(darker && lighter); ++step) {
        if (!darker && contrast_ratio(mixed(0, step), background) >= ratio) darker = step;
        if (!lighter && contrast_ratio(mixed(255, step), background) >= ratio) lighter = step;
    }
    // The smaller step wins and a tie goes to the darker shade: 40 towards black against 25
    // towards white gives the lighter one.
    if (darker && (!lighter || *darker <= *lighter)) return mixed(0, *darker);
    if (lighter) return mixed(255, *lighter);
    // Reached when not even pure black or white meets the ratio, so the better of the two is the
    // closest possible.
    return contrast_ratio(clBlack, background) >= contrast_ratio(clWhite, background) ? clBlack : clWhite;
}

}  // namespace ui
