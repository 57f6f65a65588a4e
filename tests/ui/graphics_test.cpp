// Pictures and surfaces: pixel values, image lists, transparent copies and the
// two kinds of surface.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/ui/ui_fixture.h"

using ui::Bitmap;
using ui::Rect;
using ui::TColor;

using GraphicsTest = UiTest;

TEST_F(GraphicsTest, PixelReadReturnsTheColourDrawn) {
    const TColor c = ui::rgb(10, 20, 30);
    EXPECT_EQ(c, 0x001E140Au);
    Bitmap b(8, 8, ui::clWhite);
    ui::Canvas cv = b.canvas();
    cv.set_brush_color(c);
    cv.fill_rect({2, 2, 4, 4});
    EXPECT_EQ(b.pixel(2, 2), c);
    EXPECT_EQ(b.pixel(3, 3), c);
    EXPECT_EQ(b.pixel(4, 4), ui::clWhite);  // right and bottom are exclusive
    EXPECT_EQ(cv.pixel(3, 2), c);
    EXPECT_EQ(b.pixel(-1, 0), 0u);
    EXPECT_EQ(b.pixel(8, 0), 0u);
}

TEST_F(GraphicsTest, RectangleHasPenOutlineAndBrushInside) {
    Bitmap b(10, 10, ui::clWhite);
    ui::Canvas cv = b.canvas();
    cv.set_pen_color(ui::clRed);
    cv.set_brush_color(ui::clBlue);
    cv.rectangle(1, 1, 6, 6);
    EXPECT_EQ(b.pixel(1, 1), ui::clRed);
    EXPECT_EQ(b.pixel(5, 5), ui::clRed);
    EXPECT_EQ(b.pixel(5, 1), ui::clRed);
    EXPECT_EQ(b.pixel(3, 3), ui::clBlue);
    EXPECT_EQ(b.pixel(6, 6), ui::clWhite);
    cv.set_brush_clear(true);
    cv.rectangle(0, 0, 10, 10);
    EXPECT_EQ(b.pixel(3, 3), ui::clBlue);
    EXPECT_EQ(b.pixel(0, 9), ui::clRed);
}

TEST_F(GraphicsTest, ImageListDrawsImageIWithLimeLeftTransparent) {
    // A strip of three 4 x 4 images: image i is filled with colour i and has a
    // lime pixel at its centre.
    const TColor colours[] = {ui::clRed, ui::clYellow, ui::clNavy};
    Bitmap strip(12, 4, ui::clBlack);
    ui::Canvas sc = strip.canvas();
    for (int i = 0; i < 3; ++i) {
        sc.set_brush_color(colours[i]);
        sc.fill_rect({i * 4, 0, i * 4 + 4, 4});
        strip.set_pixel(i * 4 + 2, 2, ui::clLime);
    }
    ui::ImageList list(4, 4, ui::clLime);
    list.set_strip(strip);
    ASSERT_EQ(list.count(), 3);
    for (int i = 0; i < 3; ++i) {
        Bitmap target(10, 10, ui::clTeal);
        ui::Canvas c = target.canvas();
        list.draw(c, 3, 5, i);
        EXPECT_EQ(target.pixel(3, 5), colours[i]) << i;
        EXPECT_EQ(target.pixel(6, 8), colours[i]) << i;
        EXPECT_EQ(target.pixel(5, 7), ui::clTeal) << i;  // the lime pixel
        EXPECT_EQ(target.pixel(7, 5), ui::clTeal) << i;  // beside the image
        list.draw_on(c, 3, 5, i, ui::clWhite);
        EXPECT_EQ(target.pixel(5, 7), ui::clWhite) << i;
    }
    // Without a transparent colour the lime is drawn.
    ui::ImageList opaque(4, 4);
    opaque.set_strip(strip);
    Bitmap t(4, 4, ui::clTeal);
    ui::Canvas tc = t.canvas();
    opaque.draw(tc, 0, 0, 1);
    EXPECT_EQ(t.pixel(2, 2), ui::clLime);
    // An index outside the list draws nothing.
    opaque.draw(tc, 0, 0, 3);
    opaque.draw(tc, 0, 0, -1);
    EXPECT_EQ(t.pixel(0, 0), ui::clYellow);
}

// An image list draws exactly the pixels a transparent copy of its image
// draws, wherever the image lands: inside the picture, over any of its
// edges, or wholly outside it.
TEST_F(GraphicsTest, ImageListDrawsThePixelsOfATransparentCopy) {
    // Two 7 x 5 images with lime holes of every shape: runs at the row ends,
    // single pixels, a row of lime alone.
    Bitmap strip(14, 5, ui::clBlack);
    for (int x = 0; x < 14; ++x)
        for (int y = 0; y < 5; ++y) {
            const bool hole = (x + 2 * y) % 5 == 0 || y == 3 || x == 0 || x == 13;
            strip.set_pixel(x, y, hole ? ui::clLime : ui::rgb(x * 17, y * 50, 200 - x * 9));
        }
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "opaque");
        ui::ImageList list(7, 5, keyed ? std::optional<TColor>(ui::clLime) : std::nullopt);
        list.set_strip(strip);
        ASSERT_EQ(list.count(), 2);
        for (int i = 0; i < 2; ++i)
            for (int x : {-9, -7, -3, 0, 4, 9, 12, 20})
                for (int y : {-6, -2, 0, 3, 7, 11}) {
                    Bitmap by_list(16, 12, ui::clTeal), by_copy(16, 12, ui::clTeal);
                    ui::Canvas lc = by_list.canvas(), cc = by_copy.canvas();
                    list.draw(lc, x, y, i);
                    if (keyed)
                        cc.draw_transparent(x, y, list.image(i), ui::clLime);
                    else
                        cc.draw(x, y, list.image(i));
                    EXPECT_TRUE(by_list == by_copy) << "image " << i << " at " << x << "," << y;
                }
    }
}

TEST_F(GraphicsTest, ImageListLoadReportsFailure) {
    ui::ImageList list(30, 32, ui::clLime);
    EXPECT_FALSE(list.load_strip("/nonexistent/strip.bmp"));
    EXPECT_EQ(list.count(), 0);
    // A strip narrower than one image is no strip.
    auto path = std::filesystem::temp_directory_path() / "varnholt_ui_narrow.bmp";
    ASSERT_TRUE(Bitmap(20, 32).save(path.string()));
    EXPECT_FALSE(list.load_strip(path.string()));
    ASSERT_TRUE(Bitmap(95, 32).save(path.string()));
    EXPECT_TRUE(list.load_strip(path.string()));
    EXPECT_EQ(list.count(), 3);
    std::filesystem::remove(path);
}

TEST_F(GraphicsTest, BitmapSavesAndLoadsBmp) {
    Bitmap b(5, 3, ui::clWhite);
    b.set_pixel(4, 2, ui::rgb(1, 2, 3));
    auto path = std::filesystem::temp_directory_path() / "varnholt_ui_roundtrip.bmp";
    ASSERT_TRUE(b.save(path.string()));
    Bitmap c;
    ASSERT_TRUE(c.load(path.string()));
    EXPECT_EQ(c.width(), 5);
    EXPECT_EQ(c.height(), 3);
    EXPECT_EQ(c.pixel(4, 2), ui::rgb(1, 2, 3));
    EXPECT_TRUE(b == c);
    EXPECT_FALSE(c.load("/nonexistent.bmp"));
    EXPECT_EQ(c.width(), 5);  // unchanged
    std::filesystem::remove(path);
}

TEST_F(GraphicsTest, CopiesDoNotShareDrawing) {
    Bitmap a(4, 4, ui::clWhite);
    Bitmap b = a;
    ui::Canvas ca = a.canvas();
    ca.set_pixel(1, 1, ui::clRed);
    EXPECT_EQ(a.pixel(1, 1), ui::clRed);
    EXPECT_EQ(b.pixel(1, 1), ui::clWhite);
    // A canvas stays with its bitmap when the bitmap is assigned to.
    a = Bitmap(4, 4, ui::clBlack);
    ca.set_pixel(2, 2, ui::clBlue);
    EXPECT_EQ(a.pixel(2, 2), ui::clBlue);
}

TEST_F(GraphicsTest, TransparentAndReplacingCopies) {
    Bitmap icon(3, 1, ui::clLime);
    icon.set_pixel(0, 0, ui::clRed);
    icon.set_pixel(2, 0, ui::clBlack);
    Bitmap t(3, 1, ui::clWhite);
    ui::Canvas c = t.canvas();
    c.draw_transparent(0, 0, icon, ui::clLime);
    EXPECT_EQ(t.pixel(0, 0), ui::clRed);
    EXPECT_EQ(t.pixel(1, 0), ui::clWhite);
    c.draw_replacing(0, 0, icon, ui::clBlack, ui::clYellow);
    EXPECT_EQ(t.pixel(2, 0), ui::clYellow);
    EXPECT_EQ(t.pixel(1, 0), ui::clLime);
    Bitmap big(6, 2, ui::clWhite);
    ui::Canvas bc = big.canvas();
    bc.stretch_draw({0, 0, 6, 2}, icon);
    EXPECT_EQ(big.pixel(1, 1), ui::clRed);
    EXPECT_EQ(big.pixel(5, 0), ui::clBlack);
}

TEST_F(GraphicsTest, TextIsDrawnInTheFontColour) {
    Bitmap b(80, 20, ui::clWhite);
    ui::Canvas c = b.canvas();
    for (const char* name : {"MS Sans Serif", "Courier New", "Arial Black"}) {
        b.fill(ui::clWhite);
        ui::Font f;
        f.name = name;
        f.height = 14;
        f.color = ui::clRed;
        c.set_font(f);
        c.set_brush_clear(true);
        c.text_out(1, 1, "WM");
        EXPECT_GT(c.text_width("WM"), 8) << name;
        int red = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) red += b.pixel(x, y) == ui::clRed;
        EXPECT_GT(red, 10) << name;
    }
}

// A form with a picture: marks on the form's surface lie over the picture and
// vanish with the next repaint; what on_paint draws comes back.
TEST_F(GraphicsTest, OverlayMarkVanishesAfterRepaintWhileThePictureStays) {
    ui::Form f("Overlay");
    f.set_bounds(0, 0, 100, 80);
    auto* img = new ui::Image(&f);
    img->set_bounds(0, 0, 50, 50);
    img->set_picture(Bitmap(50, 50, ui::clRed));
    bool paint_mark = false;
    f.on_paint = [&] {
        if (!paint_mark) return;
        ui::Canvas c = f.canvas();
        c.set_brush_color(ui::clYellow);
        c.fill_rect({30, 30, 35, 35});
    };
    ui::Canvas c = f.canvas();
    c.set_brush_color(ui::clBlue);
    c.fill_rect({10, 10, 20, 20});
    EXPECT_EQ(f.surface_picture().pixel(15, 15), ui::clBlue);
    EXPECT_EQ(c.pixel(15, 15), ui::clBlue);
    EXPECT_EQ(f.surface_picture().pixel(40, 40), ui::clRed);
    EXPECT_EQ(f.surface_picture().pixel(70, 70), ui::clBtnFace);
    paint_mark = true;
    f.repaint();
    EXPECT_EQ(f.surface_picture().pixel(15, 15), ui::clRed);
    EXPECT_EQ(c.pixel(15, 15), ui::clRed);
    EXPECT_EQ(img->picture().pixel(15, 15), ui::clRed);
    EXPECT_EQ(f.surface_picture().pixel(32, 32), ui::clYellow);
    // What is drawn into the picture stays through repaints.
    ui::Canvas ic = img->canvas();
    ic.set_pixel(5, 5, ui::clGreen);
    f.repaint();
    EXPECT_EQ(img->picture().pixel(5, 5), ui::clGreen);
    EXPECT_EQ(f.surface_picture().pixel(5, 5), ui::clGreen);
}

TEST_F(GraphicsTest, PanelsLieOverTheSurface) {
    ui::Form f("Layers");
    f.set_bounds(0, 0, 100, 80);
    auto* p = new ui::Panel(&f);
    p->set_bounds(0, 0, 40, 40);
    p->set_color(ui::clAqua);
    p->set_bevel_outer(ui::Bevel::None);
    ui::Canvas c = f.canvas();
    c.set_brush_color(ui::clBlue);
    c.fill_rect({0, 0, 100, 80});
    Bitmap shot = f.grab();
    EXPECT_EQ(shot.pixel(20, 20), ui::clAqua);
    EXPECT_EQ(shot.pixel(60, 60), ui::clBlue);
}

TEST_F(GraphicsTest, PaintBoxDrawsInOnPaintUntilTheNextRepaint) {
    ui::Form f("Boxes");
    auto* box = new ui::PaintBox(&f);
    box->set_bounds(0, 0, 20, 20);
    box->set_color(ui::clWhite);
    int paints = 0;
    box->on_paint = [&] {
        ++paints;
        ui::Canvas c = box->canvas();
        c.set_brush_color(ui::clRed);
        c.fill_rect({0, 0, 5, 5});
    };
    box->repaint();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(box->surface_picture().pixel(2, 2), ui::clRed);
    ui::Canvas c = box->canvas();
    c.set_pixel(10, 10, ui::clBlue);
    EXPECT_EQ(box->surface_picture().pixel(10, 10), ui::clBlue);
    f.repaint();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(box->surface_picture().pixel(10, 10), ui::clWhite);
    EXPECT_EQ(box->surface_picture().pixel(2, 2), ui::clRed);
}

TEST_F(GraphicsTest, ScrollBoxSurfaceIsInWindowCoordinates) {
    ui::Form f("Map");
    f.set_bounds(0, 0, 300, 200);
    auto* sb = new ui::ScrollBox(&f);
    sb->set_fill_parent(true);
    sb->set_content_size(2040, 1840);
    auto* map = new ui::Image(sb);
    map->set_picture(Bitmap(2040, 1840, ui::clGreen));
    EXPECT_EQ(sb->width(), f.client_width());
    EXPECT_LT(sb->view_width(), 300);
    sb->set_scroll(500, 400);
    EXPECT_EQ(sb->scroll_x(), 500);
    EXPECT_EQ(sb->scroll_y(), 400);
    ui::Canvas c = sb->canvas();
    c.set_brush_color(ui::clRed);
    c.fill_rect({10, 10, 12, 12});
    EXPECT_EQ(sb->surface_picture().pixel(11, 11), ui::clRed);
    EXPECT_EQ(sb->surface_picture().pixel(20, 20), ui::clGreen);
    // The mark belongs to the content: scrolling takes it along.
    sb->set_scroll(505, 400);
    EXPECT_EQ(sb->surface_picture().pixel(6, 11), ui::clRed);
    sb->repaint();
    EXPECT_EQ(sb->surface_picture().pixel(6, 11), ui::clGreen);
    // Scroll positions are clamped to the content.
    sb->set_scroll(99999, -5);
    EXPECT_EQ(sb->scroll_x(), 2040 - sb->view_width());
    EXPECT_EQ(sb->scroll_y(), 0);
}

// A text colour on a background it does not read on takes the nearest shade
// of itself that does; a colour that reads stays as it is.
TEST_F(GraphicsTest, ALegibleShadeKeepsTheHueAndReachesTheContrast) {
    struct row {
        TColor text, background;
        bool kept;  // legible already
    };
    const row rows[] = {
        {ui::clWhite, ui::clGray, true},      // 3.95:1
        {0x800000, ui::clGray, true},         // navy, 4.05:1
        {0xD08040, ui::clGray, false},        // France's blue, 1.0:1
        {0x3030B8, ui::clGray, false},        // Russia's red, 1.5:1
        {ui::clRed, ui::clGray, false},       // 1.1:1
        {0xF0E0B0, ui::clGray, false},        // a pale colour, 2.8:1: lighter
        {ui::clGray, ui::clGray, false},      // no hue at all
        {ui::clYellow, ui::clWhite, false},   // on white: darker
        {ui::clNavy, ui::clBlack, false},     // on black: lighter
    };
    for (const row& r : rows) {
        const TColor shown = ui::legible_shade(r.text, r.background, 3.0);
        EXPECT_GE(ui::contrast_ratio(shown, r.background), 3.0) << std::hex << r.text << " on " << r.background;
        EXPECT_EQ(shown == r.text, r.kept) << std::hex << r.text;
        // The strongest channel of the colour stays the strongest one.
        const int channels[3] = {ui::red_of(r.text), ui::green_of(r.text), ui::blue_of(r.text)};
        const int after[3] = {ui::red_of(shown), ui::green_of(shown), ui::blue_of(shown)};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                if (channels[a] > channels[b]) {
                    EXPECT_GE(after[a], after[b]) << std::hex << r.text;
                }
    }
    // The smaller of the two mixes: a pale colour gets paler, a mid one darker.
    const TColor pale = ui::legible_shade(0xF0E0B0, ui::clGray, 3.0);
    EXPECT_GT(ui::red_of(pale), 0xB0);
    const TColor blue = ui::legible_shade(0xD08040, ui::clGray, 3.0);
    EXPECT_LT(ui::blue_of(blue), 0xD0);
    EXPECT_GT(ui::blue_of(blue), ui::red_of(blue));
}
