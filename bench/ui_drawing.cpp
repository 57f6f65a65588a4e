// Drawing a whole map picture through the layer: 2,346 hexes of about ten
// draws each on the 2040 x 1840 picture of a shown window, then one repaint.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ui/ui.h"

namespace {

constexpr int kHexes = 2346;

void BM_FullMapOnAShownPicture(benchmark::State& state) {
    ui::Form form("MapForm");
    form.set_bounds(0, 0, 800, 600);
    auto* box = new ui::ScrollBox(&form);
    box->set_fill_parent(true);
    box->set_content_size(2040, 1840);
    auto* map = new ui::Image(box);
    map->set_picture(ui::Bitmap(2040, 1840, ui::clWhite));
    form.show_form();
    // Eight cells of 30 x 26 side by side, so the image numbers run from 0 to 7.
    ui::Bitmap strip(30 * 8, 26, ui::clLime);
    ui::Canvas sc = strip.canvas();
    sc.set_brush_color(ui::clGreen);
    sc.fill_rect({0, 4, 30 * 8, 22});
    ui::ImageList layer(30, 26, ui::clLime);
    layer.set_strip(strip);
    for (auto _ : state) {
        ui::Canvas c = map->canvas();
        for (int h = 0; h < kHexes; ++h) {
            // Rows of 68 cells fill the 2040 width, with odd hexes half a cell lower: h = 69 gives
            // x = 30, y = 26 + 13 = 39.
            int x = (h % 68) * 30, y = (h / 68) * 26 + (h % 2) * 13;
            // The ninth draw wraps to image 0, since the strip has no image 8.
            for (int layer_i = 0; layer_i < 9; ++layer_i) layer.draw(c, x, y, layer_i % 8);
            c.set_pen_color(ui::clBlack);
            c.move_to(x, y);
            c.line_to(x + 29, y);
        }
        // Inside the timed loop, so the repaint counts towards each pass.
        ui::process_messages();
    }
    state.SetItemsProcessed(state.iterations() * kHexes);
}
BENCHMARK(BM_FullMapOnAShownPicture)->Unit(benchmark::kMillisecond);

void BM_PixelReadOfAPicture(benchmark::State& state) {
    ui::Bitmap mask(2040, 1840, ui::clWhite);
    int x = 0;
    for (auto _ : state) {
        // Each coordinate wraps at its own size and stays inside the picture: x = 1840 reads
        // (1840, 0).
        benchmark::DoNotOptimize(mask.pixel(x % 2040, x % 1840));
        ++x;
    }
}
BENCHMARK(BM_PixelReadOfAPicture);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application is created, so this must come first; no display
    // is then needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::init_application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
