"""A PNG picture of the scenario map: terrain on the left, owners and sea zones
on the right, rivers on both. Plain python (zlib), no imaging library.

    python3 data/tools/preview.py data/sections/map.sce out.png [scale [x1 y1 x2 y2]]
"""

import struct
import sys
import zlib

import mapgrid
from mapgrid import W, H, neighbour, on_map, is_odd, sea_code_to_zone

TERRAIN_COLOURS = {
    0: (215, 190, 175),   # city (a dot marks it)
    1: (170, 205, 120),   # clear
    2: (196, 180, 110),   # hills
    3: (140, 110, 85),    # mountains
    4: (60, 125, 60),     # forest
    5: (110, 150, 140),   # marsh
    6: (240, 200, 40),    # resource
    7: (120, 170, 230),   # inland water
    9: (235, 215, 160),   # desert
    10: (175, 160, 120),  # rough
}
SEA_COLOURS = [(60, 90, 160), (80, 120, 185), (50, 80, 140), (75, 110, 175),
               (55, 95, 170), (85, 125, 195), (45, 85, 150)]
ZONE_COLOURS = [(95, 70, 160), (60, 120, 190), (40, 70, 140), (60, 150, 170),
                (70, 90, 200), (110, 150, 210), (50, 120, 120)]
NATION_COLOURS = {
    0: (200, 60, 50), 1: (120, 120, 120), 2: (220, 180, 130), 3: (100, 160, 80),
    4: (80, 150, 80), 5: (90, 120, 220), 6: (230, 120, 160), 7: (250, 250, 250),
    8: (120, 200, 230), 9: (230, 210, 90), 10: (250, 160, 60), 11: (180, 100, 60),
    12: (170, 140, 90), 13: (240, 230, 130), 14: (250, 220, 40), 15: (150, 200, 110),
    16: (210, 40, 40), 17: (190, 140, 100), 18: (160, 200, 170), 19: (150, 110, 170),
    20: (60, 200, 60), 21: (140, 170, 250), 22: (200, 120, 200), 30: (0, 0, 0),
}
DOTS = {0: (170, 0, 0), 6: (40, 30, 0)}  # cities and resources
RIVER = (30, 60, 230)
BORDER = (20, 20, 20)
COAST = (30, 30, 60)

# 3 x 5 digits for the hex numbers along the edges
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def _png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def _two_nearest(gx, gy):
    """The nearest and second nearest hex centre to a point in grid units,
    and the difference of their distances."""
    r0 = int(gy // 1)
    cands = []
    for r in (r0 - 1, r0, r0 + 1, r0 + 2):
        off = 0.5 if is_odd(r) else 0.0
        c = int(round(gx - off))
        for cc in (c - 1, c, c + 1):
            cands.append((((gx - cc - off) ** 2 + (gy - r) ** 2) ** 0.5, cc, r))
    cands.sort()
    return (cands[0][1], cands[0][2]), (cands[1][1], cands[1][2]), cands[1][0] - cands[0][0]


def render(m, path, scale=14, box=None, marks=()):
    x1, y1, x2, y2 = box if box else (0, 0, W - 1, H - 1)
    margin = 10
    pw = int((x2 - x1 + 1.5) * scale)
    ph = int((y2 - y1 + 1) * scale)
    width = margin + 2 * pw + margin
    height = margin + ph
    img = [bytearray(b"\xff" * (3 * width)) for _ in range(height)]
    sides = m.river_sides()
    markset = set(marks)
    edge = 1.3 / scale

    def land_colour(x, y):
        t = m.terrain[y][x]
        if t == mapgrid.SEA:
            z = sea_code_to_zone(m.owner[y][x])
            return SEA_COLOURS[z] if z < 7 else (255, 0, 255)
        return TERRAIN_COLOURS.get(t, (255, 0, 255))

    def owner_colour(x, y):
        t = m.terrain[y][x]
        if t == mapgrid.SEA:
            z = sea_code_to_zone(m.owner[y][x])
            return ZONE_COLOURS[z] if z < 7 else (255, 0, 255)
        if t == mapgrid.WATER:
            return TERRAIN_COLOURS[7]
        return NATION_COLOURS.get(m.owner[y][x], (255, 0, 255))

    for py in range(ph):
        for px in range(pw + pw):
            panel = 0 if px < pw else 1
            lx = px - panel * pw
            gx = lx / scale - 0.5 + x1
            gy = py / scale - 0.5 + y1
            a, b, diff = _two_nearest(gx, gy)
            if not on_map(*a):
                continue
            ax, ay = a
            col = land_colour(ax, ay) if panel == 0 else owner_colour(ax, ay)
            centre = (gx - ax - (0.5 if is_odd(ay) else 0)) ** 2 + (gy - ay) ** 2
            if m.terrain[ay][ax] in DOTS and centre < 0.045:
                col = DOTS[m.terrain[ay][ax]]
            if (ax, ay) in markset and centre < 0.015:
                col = (255, 255, 255)
            if on_map(*b):
                bx, by = b
                if diff < edge:
                    if frozenset([a, b]) in sides:
                        col = RIVER
                    elif panel == 1 and m.is_land(ax, ay) and m.is_land(bx, by) \
                            and m.owner[ay][ax] != m.owner[by][bx]:
                        col = BORDER
                    elif m.is_sea(ax, ay) != m.is_sea(bx, by):
                        col = COAST
                    elif diff < edge * 0.5 and scale >= 20:
                        col = tuple(int(c * 0.85) for c in col)
                if diff < edge * 1.8 and frozenset([a, b]) in sides:
                    col = RIVER
            row = img[margin + py]
            o = 3 * (margin + px + (panel * 0))
            row[o:o + 3] = bytes(col)

    def digit_at(n, ox, oy, colour=(0, 0, 0)):
        s = str(n)
        for k, ch in enumerate(s):
            pat = DIGITS[int(ch)]
            for i in range(15):
                if pat[i] == "1":
                    yy, xx = oy + i // 3, ox + k * 4 + i % 3
                    if 0 <= yy < height and 0 <= xx < width:
                        img[yy][3 * xx:3 * xx + 3] = bytes(colour)
    for panel in (0, 1):
        for x in range(x1, x2 + 1):
            if x % 5 == 0:
                digit_at(x, margin + panel * pw + int((x - x1) * scale + scale / 2) - 3, 2)
        for y in range(y1, y2 + 1):
            if y % 5 == 0:
                digit_at(y, panel * pw + (0 if panel == 0 else margin - 2), margin + int((y - y1) * scale + scale / 2) - 2)
    _png(path, width, height, img)


def main(argv):
    with open(argv[1], newline="") as f:
        m, _ = mapgrid.parse_sections(f.read())
    scale = int(argv[3]) if len(argv) > 3 else 14
    box = tuple(int(v) for v in argv[4:8]) if len(argv) >= 8 else None
    render(m, argv[2], scale, box)


if __name__ == "__main__":
    main(sys.argv)
