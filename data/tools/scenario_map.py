"""The hex map as the scenario tools see it: the grids read from the map
sections, the hex geometry of the game and the projection of real places.

Hex (x, y): column 0..50, row 0..45; odd rows are shifted half a hex to the
right and have no column 50. The projection fits the places the rules fix:
x_eff = 7.615 + 0.8215 * longitude, row = 89.43 - 1.4375 * latitude, where
x_eff is the column plus 0.5 on odd rows.
"""

import os
import subprocess

WIDTH, HEIGHT = 51, 46
SEA = 8          # open sea
WATER = (7, 8)   # inland water and open sea
NO_NATION = 30

# Location ids of the ports (7..27) and Saratov (29) and their hexes.
PORTS = {
    7: (33, 4), 8: (27, 8), 9: (24, 10), 10: (15, 12), 11: (6, 12), 12: (5, 5),
    13: (8, 15), 14: (4, 19), 15: (7, 24), 16: (3, 37), 17: (12, 26), 18: (17, 35),
    19: (19, 24), 20: (30, 30), 21: (36, 25), 22: (41, 22), 23: (32, 44), 24: (26, 44),
    25: (17, 42), 26: (18, 38), 27: (14, 38), 29: (45, 15),
}

# Hexes that pass to Vichy besides the French hexes of weather zone 3.
VICHY_RECTS = [((9, 23), (12, 23)), ((10, 24), (13, 24)), ((9, 25), (12, 25)), ((10, 26), (13, 26))]


def on_map(x, y):
    return 0 <= x <= 50 and 0 <= y <= 45 and not (x == 50 and y % 2 == 1)


def neighbour(d, x, y):
    odd = y % 2 == 1
    table = {
        0: (x + 1, y - 1) if odd else (x, y - 1),
        1: (x + 1, y),
        2: (x + 1, y + 1) if odd else (x, y + 1),
        3: (x, y + 1) if odd else (x - 1, y + 1),
        4: (x - 1, y),
        5: (x, y - 1) if odd else (x - 1, y - 1),
    }
    return table[d]


def neighbours(x, y):
    for d in range(6):
        nx, ny = neighbour(d, x, y)
        if on_map(nx, ny):
            yield nx, ny


def project(lat, lon):
    """The hex of a real place."""
    row = round(89.43 - 1.4375 * lat)
    row = min(max(row, 0), HEIGHT - 1)
    col = round(7.615 + 0.8215 * lon - (0.5 if row % 2 else 0.0))
    col = min(max(col, 0), 49 if row % 2 else 50)
    return col, row


def hex_distance(a, b):
    """Steps between two hexes (cube distance of the offset grid)."""
    def cube(h):
        x, y = h
        q = x - (y - (y & 1)) // 2
        return q, y, -q - y
    (q1, r1, s1), (q2, r2, s2) = cube(a), cube(b)
    return max(abs(q1 - q2), abs(r1 - r2), abs(s1 - s2))


def rings(center, radius):
    """Every hex within the radius, nearest first."""
    seen = {center}
    frontier = [center]
    yield center
    for _ in range(radius):
        nxt = []
        for h in frontier:
            for n in neighbours(*h):
                if n not in seen:
                    seen.add(n)
                    nxt.append(n)
        nxt.sort(key=lambda h: (h[1], h[0]))
        for h in nxt:
            yield h
        frontier = nxt


def _read_grid(lines, keyword):
    try:
        i = lines.index(keyword)
    except ValueError:
        return None
    grid = []
    for row in lines[i + 1:i + 1 + HEIGHT]:
        values = []
        for x in range(WIDTH):
            cell = row[3 * x:3 * x + 3].strip()
            values.append(int(cell) if cell else 0)
        grid.append(values)
    return grid if len(grid) == HEIGHT else None


class HexMap:
    """Terrain, owner, controller and weather zone of every hex."""

    def __init__(self, text):
        lines = text.replace("\r\n", "\n").split("\n")
        self.terrain = _read_grid(lines, "HEXTERRAIN")
        self.owner = _read_grid(lines, "HEXOWNER")
        self.control = _read_grid(lines, "HEXOCC")
        self.zone = _read_grid(lines, "HEXWZONE")
        self.fort = _read_grid(lines, "HEXFORTS")
        if not (self.terrain and self.owner and self.control and self.zone):
            raise ValueError("map sections incomplete")

    def is_land(self, x, y):
        return on_map(x, y) and self.terrain[y][x] not in WATER

    def is_sea(self, x, y):
        return on_map(x, y) and self.terrain[y][x] == SEA

    def is_coastal(self, x, y):
        return self.is_land(x, y) and any(self.is_sea(*n) for n in neighbours(x, y))

    def sea_zone(self, x, y):
        """Zone of the first open-sea neighbour in direction order, 30 for none."""
        for d in range(6):
            nx, ny = neighbour(d, x, y)
            if self.is_sea(nx, ny):
                code = self.owner[ny][nx]
                return code - 23 if 23 <= code <= 29 else NO_NATION
        return NO_NATION

    def owner_of(self, x, y):
        return self.owner[y][x]

    def controller_of(self, x, y):
        return self.control[y][x]

    def count_terrain(self, code, nations):
        return sum(1 for y in range(HEIGHT) for x in range(WIDTH)
                   if on_map(x, y) and self.terrain[y][x] == code and self.control[y][x] in nations)

    def becomes_vichy(self, x, y):
        """A French hex that passes to Vichy when it is installed."""
        if self.owner[y][x] != 5:
            return False
        if self.zone[y][x] == 3:
            return True
        return any(a[0] <= x <= b[0] and a[1] <= y <= b[1] for a, b in VICHY_RECTS)


def load_map(root):
    """The map of the map sections: the fragment in data/sections, else the one on
    the map branch; None when neither exists yet."""
    path = os.path.join(root, "data", "sections", "map.sce")
    text = None
    if os.path.exists(path):
        with open(path, encoding="latin-1") as f:
            text = f.read()
    else:
        try:
            text = subprocess.run(["git", "-C", root, "show", "map:data/sections/map.sce"],
                                  check=True, capture_output=True, text=True, encoding="latin-1").stdout
        except (subprocess.CalledProcessError, FileNotFoundError):
            return None
    try:
        return HexMap(text)
    except ValueError:
        return None
