// Pictures and drawing: bitmaps, canvases and image lists cut from strips.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/types.h"

namespace ui {

class Bitmap;
class SurfaceImpl;

// A handle to a drawing surface. Canvases of bitmaps and image controls draw
// into the picture itself (the drawing stays); canvases of forms, scroll boxes
// and paint boxes draw on the window's surface, which the next repaint clears.
// A canvas is cheap to copy; it refers to its surface and must not outlive it.
class Canvas {
public:
    Canvas();
    explicit Canvas(std::shared_ptr<SurfaceImpl> surface);
    ~Canvas();
    Canvas(const Canvas&);
    Canvas& operator=(const Canvas&);

    bool valid() const;
    int width() const;
    int height() const;

    // Pen, brush, font and the pen position are properties of the surface: they
    // stay set between canvas handles of the same surface, as on one window.
    void set_pen_color(TColor c);
    TColor pen_color() const;
    void set_pen_width(int w);
    int pen_width() const;
    void set_brush_color(TColor c);
    TColor brush_color() const;
    // A clear brush fills nothing (outlines only, text without background).
    void set_brush_clear(bool clear);
    bool brush_clear() const;
    void set_font(const Font& f);
    const Font& font() const;

    // The outline in the pen colour, the inside in the brush colour; right and
    // bottom are exclusive.
    void rectangle(int left, int top, int right, int bottom);
    void rectangle(const Rect& r) { rectangle(r.left, r.top, r.right, r.bottom); }
    void ellipse(int left, int top, int right, int bottom);
    // The brush only; right and bottom exclusive.
    void fill_rect(const Rect& r);
    void move_to(int x, int y);
    void line_to(int x, int y);
    // Text with its top-left corner at (x, y); the background is filled with the
    // brush colour unless the brush is clear.
    void text_out(int x, int y, const std::string& text);
    int text_width(const std::string& text) const;
    int text_height(const std::string& text) const;

    TColor pixel(int x, int y) const;
    void set_pixel(int x, int y, TColor c);

    // Copies a whole bitmap with its top-left corner at (x, y).
    void draw(int x, int y, const Bitmap& b);
    // The same, leaving the pixels of the transparent colour untouched.
    void draw_transparent(int x, int y, const Bitmap& b, TColor transparent);
    // The same, drawing the pixels of colour `from` in colour `to`.
    void draw_replacing(int x, int y, const Bitmap& b, TColor from, TColor to);
    // Scales the whole bitmap into the rectangle.
    void stretch_draw(const Rect& dest, const Bitmap& b);
    // Copies a rectangle of another canvas into a rectangle of this one (scaled
    // when their sizes differ).
    void copy_rect(const Rect& dest, const Canvas& source, const Rect& src);

    SurfaceImpl* surface() const { return surface_.get(); }

private:
    std::shared_ptr<SurfaceImpl> surface_;
};

// A picture in memory: 32-bit pixels, copied by value (copies share data until
// one of them is drawn on).
class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height, TColor fill = clWhite);
    ~Bitmap();
    Bitmap(const Bitmap&);
    Bitmap& operator=(const Bitmap&);
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;

    bool empty() const;
    int width() const;
    int height() const;
    // Resizes; the kept part keeps its pixels, new pixels are white.
    void set_size(int width, int height);
    void fill(TColor c);

    // Loads a BMP (or any picture format the machine reads); false when the
    // file is missing or unreadable, leaving the bitmap unchanged.
    bool load(const std::string& path);
    // Saves as BMP, or PNG when the path ends in ".png"; false on failure.
    bool save(const std::string& path) const;

    TColor pixel(int x, int y) const;  // 0 outside the picture
    void set_pixel(int x, int y, TColor c);
    // A copy of a rectangle of the picture.
    Bitmap copy(const Rect& r) const;
    bool operator==(const Bitmap& other) const;

    // The canvas draws into this bitmap's pixels.
    Canvas canvas();

    // The layer's own access to the pixels.
    SurfaceImpl* surface() const;
    explicit Bitmap(std::shared_ptr<SurfaceImpl> s);

private:
    // Never null; copies get their own surface (the pixels are shared until
    // one of them is drawn on), so canvases of a bitmap stay valid when it is
    // assigned to.
    std::shared_ptr<SurfaceImpl> s_;
};

// Images of one fixed size, cut left to right from one strip, optionally with a
// transparent colour (lime green for the map layers).
class ImageList {
public:
    ImageList(int width, int height, std::optional<TColor> transparent = std::nullopt);
    ~ImageList();

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const;
    const std::optional<TColor>& transparent() const { return transparent_; }
    void set_transparent(std::optional<TColor> t) { transparent_ = t; }

    // Replaces the images by those cut from the strip file. False when the file
    // cannot be read or is narrower than one image; the list is then empty.
    bool load_strip(const std::string& path);
    // The same from a bitmap in memory.
    void set_strip(const Bitmap& strip);
    void clear();
    void add(const Bitmap& image);

    // Draws image i with its top-left corner at (x, y); pixels of the
    // transparent colour are left untouched. An index outside the list draws
    // nothing.
    void draw(Canvas& c, int x, int y, int i) const;
    // Draws image i with the transparent colour shown as `background`.
    void draw_on(Canvas& c, int x, int y, int i, TColor background) const;
    Bitmap image(int i) const;

private:
    int width_, height_;
    std::optional<TColor> transparent_;
    struct Images;
    std::unique_ptr<Images> images_;
};

// The contrast ratio of two colours (1 to 21), by their relative luminance.
double contrast_ratio(TColor a, TColor b);
// A text colour that keeps at least `ratio` of contrast with the background:
// the colour itself when it does, else the nearest shade of it, mixed with
// black or with white, whichever asks the smaller mix, so that its hue still
// shows; black or white when no shade does.
TColor legible_shade(TColor text, TColor background, double ratio);

}  // namespace ui
