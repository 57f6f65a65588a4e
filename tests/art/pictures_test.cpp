// The pictures the build draws into the program folder: every file the game
// reads is there, with the size and image count its reader cuts it into, and
// no lime (the transparent colour) is left where the picture must show.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/graphics.h"
#include "ui/types.h"

namespace {

const std::string kGame = VARNHOLT_GAME_DIR;

// A picture's pixels, read through the game's own bitmap loader.
struct Picture {
    int width = 0, height = 0;
    std::vector<ui::TColor> pixels;  // top row first
    bool ok() const { return width > 0 && height > 0; }
    ui::TColor at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool lime(int x, int y) const { return at(x, y) == ui::clLime; }
};

Picture load(const std::string& path) {
    Picture p;
    ui::Bitmap b;
    if (!b.load(path)) return p;
    p.width = b.width();
    p.height = b.height();
    p.pixels.reserve(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(b.pixel(x, y) & 0xFFFFFFu);
    return p;
}

// Each file is read once for all the tests.
const Picture& bmp(const std::string& file) {
    static std::map<std::string, Picture> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) it = loaded.emplace(file, load(kGame + "/bmp/" + file)).first;
    return it->second;
}

// Image i of a strip of images `w` wide.
Picture cut(const Picture& strip, int w, int i) {
    Picture p;
    p.width = w;
    p.height = strip.height;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back(strip.at(i * w + x, y));
    return p;
}

struct Expected {
    const char* file;
    int width, height, count;
    bool lime;
};

// Sizes and counts as the game's readers cut the files.
const Expected kFiles[] = {
    {"hexesclr.bmp", 40, 60, 11, true},
    {"hexesmud.bmp", 40, 60, 11, true},
    {"hexesnow.bmp", 40, 60, 11, true},
    {"fort.bmp", 40, 40, 1, true},
    {"borders.bmp", 40, 60, 6, true},
    {"hexgrids.bmp", 40, 60, 3, true},
    {"rivers.bmp", 40, 60, 3, true},
    {"capitals.bmp", 27, 24, 7, true},
    {"stars.bmp", 8, 8, 2, true},
    {"coasts.bmp", 40, 60, 6, true},
    {"blankmap.bmp", 2040, 1840, 1, false},
    {"unitRuss.bmp", 28, 16, 13, true},
    {"unitGerm.bmp", 28, 16, 13, true},
    {"unitBrit.bmp", 28, 16, 13, true},
    {"unitUSA.bmp", 28, 16, 13, true},
    {"unitItal.bmp", 28, 16, 13, true},
    {"unitFran.bmp", 28, 16, 13, true},
    {"miniicon.bmp", 21, 15, 14, true},
    {"DIELIST.bmp", 30, 30, 7, false},
    {"speimage.bmp", 25, 20, 10, false},
    {"resimage.bmp", 25, 20, 11, false},
    {"crates.bmp", 20, 20, 4, true},
    {"convflag.bmp", 35, 18, 6, true},
    {"alships3.bmp", 160, 36, 12, true},
    {"axships3.bmp", 160, 36, 12, true},
    {"damage.bmp", 6, 9, 4, true},
    {"strength.bmp", 12, 9, 4, true},
    {"bombers.bmp", 30, 20, 13, true},
    {"bulb.bmp", 10, 17, 2, true},
    // Pictures of window designs (names of our own).
    {"about.bmp", 275, 182, 1, false},
    {"navymap.bmp", 628, 413, 1, false},
    {"politicsmap.bmp", 587, 398, 1, false},
    {"powerflags.bmp", 24, 16, 5, true},
    {"researchbtn.bmp", 16, 16, 5, true},
    {"glyphs.bmp", 16, 16, 10, true},
    {"factory.bmp", 96, 64, 1, false},
    {"harbor.bmp", 96, 64, 1, false},
    {"oil.bmp", 96, 64, 1, false},
};

TEST(ArtFiles, EveryPictureHasItsSizeAndImageCount) {
    for (const Expected& e : kFiles) {
        SCOPED_TRACE(e.file);
        const Picture& p = bmp(e.file);
        ASSERT_TRUE(p.ok()) << "missing or unreadable";
        EXPECT_EQ(p.width, e.width * e.count);
        EXPECT_EQ(p.height, e.height);
        // The image list the game reads it into cuts as many images.
        ui::ImageList list(e.width, e.height, e.lime ? std::optional<ui::TColor>(ui::clLime) : std::nullopt);
        EXPECT_TRUE(list.load_strip(kGame + "/bmp/" + e.file));
        EXPECT_EQ(list.count(), e.count);
    }
}

TEST(ArtFiles, NoImageOfAStripIsLeftEmpty) {
    for (const Expected& e : kFiles) {
        const Picture& p = bmp(e.file);
        if (!p.ok() || p.width != e.width * e.count) continue;  // reported above
        for (int i = 0; i < e.count; ++i) {
            if (std::string(e.file) == "DIELIST.bmp" && i == 0) continue;  // face 0 is never shown
            const Picture img = cut(p, e.width, i);
            const ui::TColor first = img.at(0, 0);
            bool varied = false, visible = false;
            for (ui::TColor c : img.pixels) {
                varied = varied || c != first;
                visible = visible || c != ui::clLime;
            }
            EXPECT_TRUE(varied && visible) << e.file << " image " << i << " is blank";
        }
    }
}

TEST(ArtFiles, PicturesWithoutTransparencyHoldNoLime) {
    for (const Expected& e : kFiles) {
        if (e.lime) continue;
        const Picture& p = bmp(e.file);
        if (!p.ok()) continue;
        size_t lime = 0;
        for (ui::TColor c : p.pixels) lime += c == ui::clLime;
        EXPECT_EQ(lime, 0u) << e.file;
    }
}

// Every terrain tile of the three weathers.
void for_each_tile(const std::function<void(const char* file, int code, const Picture& tile)>& fn) {
    for (const char* file : {"hexesclr.bmp", "hexesmud.bmp", "hexesnow.bmp"}) {
        const Picture& strip = bmp(file);
        ASSERT_TRUE(strip.ok() && strip.width == 440) << file;
        for (int code = 0; code < 11; ++code) fn(file, code, cut(strip, 40, code));
    }
}

// The map window draws the terrain tile of hex (c, r) at (40c + 20 * (r odd),
// 40r). Laid out that way, the tiles of one terrain must cover the map once
// each: no lime shows through between them and no tile paints over another.
TEST(ArtTerrain, TilesCoverTheMapExactlyOnceWithoutLime) {
    for_each_tile([](const char* file, int code, const Picture& tile) {
        const int cols = 6, rows = 6, w = 40 * cols + 20, h = 40 * rows + 20;
        std::vector<int> cover(size_t(w * h), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 40; ++x) {
                        const int px = 40 * c + (r % 2 ? 20 : 0) + x, py = 40 * r + y;
                        if (px < w && py < h && !tile.lime(x, y)) ++cover[size_t(py * w + px)];
                    }
        int gaps = 0, overlaps = 0;
        for (int y = 20; y < 40 * (rows - 1); ++y)
            for (int x = 20; x < 40 * (cols - 1); ++x) {
                gaps += cover[size_t(y * w + x)] == 0;
                overlaps += cover[size_t(y * w + x)] > 1;
            }
        EXPECT_EQ(gaps, 0) << file << " terrain " << code;
        EXPECT_EQ(overlaps, 0) << file << " terrain " << code;
    });
}

// The part of the hex that the pixel-to-hex mask gives to the tile's own hex
// (its white area, one pixel in from its edge, two on the lower left, where the
// mask is not quite the mirror image of its upper half) is opaque in every tile.
TEST(ArtTerrain, TheHexOfTheClickMaskIsOpaque) {
    for_each_tile([](const char* file, int code, const Picture& tile) {
        int lime = 0;
        for (int y = 1; y < 58; ++y) {
            int first = 0, last = 39;
            if (y < 20) {
                first = 18 - y + 1;
                last = 20 + y - 2;
            } else if (y >= 40) {
                static const int b[20] = {1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
                first = b[y - 40] + 2;
                last = 39 - (y - 40) - 2;
            }
            for (int x = std::max(first, 0); x <= std::min(last, 39); ++x) lime += tile.lime(x, y);
        }
        EXPECT_EQ(lime, 0) << file << " terrain " << code;
    });
}

// Where each small picture must show: its middle, which every symbol fills.
struct Core {
    const char* file;
    int width;
    int x0, y0, x1, y1;  // inclusive
    int skip_from;       // images from here on are not checked (-1: all)
};

TEST(ArtSymbols, TheMiddleOfEverySymbolIsOpaque) {
    const Core cores[] = {
        {"unitRuss.bmp", 28, 8, 6, 17, 11, -1},
        {"unitGerm.bmp", 28, 8, 6, 17, 11, -1},
        {"unitBrit.bmp", 28, 8, 6, 17, 11, -1},
        {"unitUSA.bmp", 28, 8, 6, 17, 11, -1},
        {"unitItal.bmp", 28, 8, 6, 17, 11, -1},
        {"unitFran.bmp", 28, 8, 6, 17, 11, -1},
        {"miniicon.bmp", 21, 6, 6, 14, 12, -1},
        {"capitals.bmp", 27, 7, 7, 18, 17, -1},
        {"stars.bmp", 8, 3, 3, 4, 4, -1},
        {"convflag.bmp", 35, 3, 3, 31, 14, -1},
        {"crates.bmp", 20, 6, 6, 13, 13, -1},
        {"bulb.bmp", 10, 4, 4, 5, 12, -1},
        {"damage.bmp", 6, 1, 1, 3, 7, -1},
        {"powerflags.bmp", 24, 3, 3, 20, 12, -1},
        // the hull of every ship, at the waterline
        {"alships3.bmp", 160, 60, 28, 100, 29, 4},
        {"axships3.bmp", 160, 60, 28, 100, 29, 4},
    };
    for (const Core& c : cores) {
        const Picture& strip = bmp(c.file);
        ASSERT_TRUE(strip.ok()) << c.file;
        const int count = strip.width / c.width;
        for (int i = 0; i < count; ++i) {
            if (c.skip_from >= 0 && (i % 6) >= c.skip_from) continue;  // air groups fly, no hull
            const Picture img = cut(strip, c.width, i);
            int lime = 0;
            for (int y = c.y0; y <= c.y1; ++y)
                for (int x = c.x0; x <= c.x1; ++x) lime += img.lime(x, y);
            EXPECT_EQ(lime, 0) << c.file << " image " << i;
        }
    }
}

// ---- technology pages ---------------------------------------------------------

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& key, bool& found) {
    std::vector<std::string> out;
    found = false;
    size_t i = 0;
    while (i < lines.size() && lines[i] != key) ++i;
    if (i == lines.size()) return out;
    found = true;
    for (++i; i < lines.size() && lines[i] != "END" + key; ++i)
        if (!lines[i].empty()) out.push_back(lines[i]);
    return out;
}

TEST(ArtTech, EveryDevelopmentOfTheScenarioHasItsPageAndText) {
    const std::string tech = kGame + "/tech/";
    EXPECT_TRUE(load(tech + "blank.bmp").ok()) << "blank.bmp";
    const std::vector<std::string> lines = lines_of(kGame + "/Poland.sce");
    bool have_nations = false, have_techs = false;
    std::string names[3] = {"Russia", "Germany", "Britain"};
    for (const std::string& l : section(lines, "NATIONS", have_nations)) {
        std::istringstream in(l);
        std::string adjective, name;
        int id = -1;
        if (in >> adjective >> name >> id && id >= 0 && id <= 2) names[id] = name;
    }
    for (const std::string& l : section(lines, "TECHS", have_techs)) {
        if (l.size() < 16) continue;
        std::istringstream in(l.substr(15));
        int id = 0, area = 0, owner = -1;
        if (!(in >> id >> area >> owner) || owner < 0 || owner > 2) continue;
        const std::string base = tech + "Tech" + names[owner].substr(0, 1) + std::to_string(id);
        const Picture page = load(base + ".bmp");
        EXPECT_TRUE(page.ok()) << base << ".bmp";
        std::ifstream text(base + ".txt", std::ios::binary);
        const std::string body((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(body.empty()) << base << ".txt";
        // Lines end with CR LF.
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\n') {
                ASSERT_TRUE(i > 0 && body[i - 1] == '\r') << base << ".txt";
            }
        }
    }
}

}  // namespace
