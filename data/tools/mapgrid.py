"""The scenario map grid: geometry, projection, the map sections of the game
file and the checks of the fixed geography.

Shared by make_map.py (which builds the map) and usable on its own:
    python3 data/tools/mapgrid.py data/sections/map.sce
checks a written map and prints every fault.
"""

import sys

W, H = 51, 46

# Terrain codes the rules know by number.
CITY, CLEAR, HILLS, MOUNTAIN, FOREST, MARSH, RESOURCE, WATER, SEA, DESERT, ROUGH = range(11)

# name, move cost, defence; row 3 is also the defence of every fort.
TERRAIN_TABLE = [
    ("CITY", 1, 1),
    ("CLEAR", 1, 0),
    ("HILLS", 2, 1),
    ("MOUNTAINS", 3, 2),
    ("FOREST", 2, 1),
    ("MARSH", 3, 1),
    ("RESOURCE", 1, 0),
    ("WATER", 99, 0),
    ("SEA", 99, 0),
    ("DESERT", 1, 0),
    ("ROUGH", 2, 1),
]

NO_NATION = 30
SEA_CODE0 = 23  # sea code of zone 0; zones 0..6 are codes 23..29

NATIONS = {
    0: "Russia", 1: "Germany", 2: "Britain", 3: "USA", 4: "Italy", 5: "France",
    6: "Poland", 7: "Finland", 8: "Greece", 9: "Rumania", 10: "Benelux",
    11: "Norway", 12: "Persia", 13: "Spain", 14: "Sweden", 15: "Bulgaria",
    16: "Switzerland", 17: "Hungary", 18: "Turkey", 19: "Yugoslavia",
    20: "Ireland", 21: "Vichy", 22: "Baltic States", 30: "none",
}

SECTIONS = ["TERRAIN", "RIVER", "AXISFORTS", "RUSSFORTS",
            "HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"]
GRIDS = ["HEXTERRAIN", "HEXOWNER", "HEXOCC", "HEXWZONE", "HEXFORTS"]
MAX_RIVERS = 200
MAX_FORT_SITES = 30

# ---------------------------------------------------------------- geometry


def is_odd(y):
    return y % 2 != 0


def on_map(x, y):
    return 0 <= x <= 50 and 0 <= y <= 45 and not (x == 50 and is_odd(y))


def neighbour(d, x, y):
    odd = is_odd(y)
    if d == 0:
        return (x + 1, y - 1) if odd else (x, y - 1)
    if d == 1:
        return (x + 1, y)
    if d == 2:
        return (x + 1, y + 1) if odd else (x, y + 1)
    if d == 3:
        return (x, y + 1) if odd else (x - 1, y + 1)
    if d == 4:
        return (x - 1, y)
    if d == 5:
        return (x, y - 1) if odd else (x - 1, y - 1)
    return (x, y)


def neighbours(x, y):
    """On-map neighbours in direction order 0..5 as (d, x, y)."""
    out = []
    for d in range(6):
        nx, ny = neighbour(d, x, y)
        if on_map(nx, ny):
            out.append((d, nx, ny))
    return out


def direction_between(x1, y1, x2, y2):
    for d in range(6):
        if neighbour(d, x1, y1) == (x2, y2):
            return d
    return 1


def all_hexes():
    for y in range(H):
        for x in range(W):
            if on_map(x, y):
                yield x, y


# -------------------------------------------------------------- projection
# A plain grid fitted to the places the rules fix (least squares over 30
# named places): column + 0.5 on odd rows = 7.615 + 0.8215 * longitude,
# row = 89.43 - 1.4375 * latitude.

PX0, PXK = 7.615, 0.8215
PY0, PYK = 89.43, 1.4375


def to_grid_units(lon, lat):
    return PX0 + PXK * lon, PY0 - PYK * lat


def to_lonlat(gx, gy):
    return (gx - PX0) / PXK, (PY0 - gy) / PYK


def hex_centre(x, y):
    """Centre of hex (x, y) in grid units (x_eff, row)."""
    return x + (0.5 if is_odd(y) else 0.0), float(y)


def nearest_hex(gx, gy):
    best = None
    r0 = int(gy // 1)
    for r in (r0 - 1, r0, r0 + 1, r0 + 2):
        off = 0.5 if is_odd(r) else 0.0
        c = int(round(gx - off))
        for cc in (c - 1, c, c + 1):
            d = (gx - (cc + off)) ** 2 + (gy - r) ** 2
            if best is None or d < best[0]:
                best = (d, cc, r)
    return best[1], best[2]


# ------------------------------------------------------------------ grid


class HexMap:
    def __init__(self):
        self.terrain_table = list(TERRAIN_TABLE)
        self.terrain = [[SEA] * W for _ in range(H)]
        self.owner = [[SEA_CODE0] * W for _ in range(H)]
        self.occ = [[NO_NATION] * W for _ in range(H)]
        self.wzone = [[2] * W for _ in range(H)]
        self.fort = [[0] * W for _ in range(H)]
        self.rivers = []      # [x, y, ne, e, se]
        self.axisforts = []   # [(x, y)]
        self.russforts = []
        self.cities = []      # [(name, x, y)]: where the bases stand

    # helpers used by the checks
    def t(self, x, y):
        return self.terrain[y][x]

    def is_sea(self, x, y):
        return self.terrain[y][x] == SEA

    def is_water(self, x, y):
        return self.terrain[y][x] in (WATER, SEA)

    def is_land(self, x, y):
        return not self.is_water(x, y)

    def is_coastal_land(self, x, y):
        return self.is_land(x, y) and any(self.is_sea(nx, ny) for _, nx, ny in neighbours(x, y))

    def adjacent_sea_zone(self, x, y):
        for _, nx, ny in neighbours(x, y):
            if self.is_sea(nx, ny):
                return sea_code_to_zone(self.owner[ny][nx])
        return 30

    def river_sides(self):
        """Set of frozenset({(x1,y1),(x2,y2)}) hex sides carrying a river."""
        sides = set()
        for x, y, *flags in self.rivers:
            for d in range(3):
                if flags[d]:
                    sides.add(frozenset([(x, y), neighbour(d, x, y)]))
        return sides

    def grid(self, name):
        return {"HEXTERRAIN": self.terrain, "HEXOWNER": self.owner, "HEXOCC": self.occ,
                "HEXWZONE": self.wzone, "HEXFORTS": self.fort}[name]


def sea_code_to_zone(v):
    return v - SEA_CODE0 if SEA_CODE0 <= v <= SEA_CODE0 + 6 else 30


# --------------------------------------------------------- file sections


def format_sections(m):
    """The nine map sections as text with LF line ends (the caller turns
    them into CR LF)."""
    out = ["TERRAIN"]
    for name, cost, dfn in m.terrain_table:
        out.append("%12s %3i %3i " % (name, cost, dfn))
    out += ["ENDTERRAIN", "", "RIVER"]
    for x, y, a, b, c in m.rivers:
        out.append("%2i %2i %1i %1i %1i " % (x, y, a, b, c))
    out += ["ENDRIVER", ""]
    for key, sites in (("AXISFORTS", m.axisforts), ("RUSSFORTS", m.russforts)):
        out.append(key)
        for x, y in sites:
            out.append("%2i %2i " % (x, y))
        out += ["ENDFORTS", ""]
    for key in GRIDS:
        out.append(key)
        g = m.grid(key)
        for y in range(H):
            out.append("".join("%3i" % g[y][x] for x in range(W)))
    return "\n".join(out) + "\n"


def parse_sections(text):
    """Reads the nine map sections from a game file's text the way the game
    does: every section is searched from the top by its exact keyword line."""
    lines = text.replace("\r\n", "\n").split("\n")
    m = HexMap()
    errors = []

    def find(key):
        for i, ln in enumerate(lines):
            if ln == key:
                return i + 1
        errors.append("%s not found" % key)
        return None

    i = find("TERRAIN")
    if i is not None:
        rows = []
        while i < len(lines) and lines[i] != "ENDTERRAIN" and len(rows) < 11:
            p = lines[i].split()
            rows.append((p[0], int(p[1]), int(p[2])))
            i += 1
        m.terrain_table = rows
    i = find("RIVER")
    if i is not None:
        m.rivers = []
        while i < len(lines) and lines[i] != "ENDRIVER" and len(m.rivers) < MAX_RIVERS:
            p = [int(v) for v in lines[i].split()]
            m.rivers.append([p[0], p[1], int(p[2] != 0), int(p[3] != 0), int(p[4] != 0)])
            i += 1
    for key, lst in (("AXISFORTS", m.axisforts), ("RUSSFORTS", m.russforts)):
        i = find(key)
        if i is not None:
            while i < len(lines) and lines[i] != "ENDFORTS" and len(lst) < MAX_FORT_SITES:
                p = [int(v) for v in lines[i].split()]
                lst.append((p[0], p[1]))
                i += 1
    for key in GRIDS:
        i = find(key)
        if i is None:
            continue
        g = m.grid(key)
        for y in range(H):
            ln = lines[i + y] if i + y < len(lines) else ""
            for x in range(W):
                field = ln[3 * x:3 * x + 3].strip()
                g[y][x] = int(field) if field else 0
            if key == "HEXFORTS":
                g[y] = [1 if v else 0 for v in g[y]]
    return m, errors


# ------------------------------------------------------------ fixed places
# Ports (location id, name, hex, sea zones its first sea neighbour may lie in,
# owning nation).

PORTS = [
    (7, "Lenningrad Port", (33, 4), {0}, 0),
    (8, "Riga Port", (27, 8), {0}, 22),
    (9, "Konigsburg Port", (24, 10), {0}, 1),
    (10, "Kiel Port", (15, 12), {0}, 1),
    (11, "Liverpool Port", (6, 12), {2}, 2),
    (12, "ScapaFlow Port", (5, 5), {1, 2}, 2),
    (13, "London Port", (8, 15), {1}, 2),
    (14, "Brest Port", (4, 19), {2, 3}, 5),
    (15, "Bordeaux Port", (7, 24), {3}, 5),
    (16, "Port Gibraltar", (3, 37), {3, 4}, 2),
    (17, "Marselle Port", (12, 26), {4}, 5),
    (18, "Palermo Port", (17, 35), {4, 5}, 4),
    (19, "Triesta Port", (19, 24), {5}, 4),
    (20, "Istanbul Port", (30, 30), {5, 6}, 18),
    (21, "Sevestapol Port", (36, 25), {6}, 0),
    (22, "Rostove Port", (41, 22), {6}, 0),
    (23, "Alexandria Port", (32, 44), {5}, 2),
    (24, "Tobruk Port", (26, 44), {5}, 4),
    (25, "Tripoli Port", (17, 42), {4, 5}, 4),
    (26, "Malta Port", (18, 38), {4, 5}, 2),
    (27, "Tunis Port", (14, 38), {4}, 5),
]

# Straits: the port hex touches both zones.
STRAITS = [((15, 12), {0, 1}), ((30, 30), {5, 6}), ((3, 37), {3, 4})]

# Hexes the rules name, with the nation that must own them at the start.
NAMED_HEXES = [
    ((39, 9), 0, "Moscow"), ((19, 14), 1, "Berlin"), ((8, 15), 2, "London"),
    ((17, 29), 4, "Rome"), ((10, 20), 5, "Paris"),
    ((33, 3), 0, "Leningrad"), ((36, 25), 0, "Sevastopol"), ((49, 31), 0, "Baku"),
    ((43, 9), 0, "Gorki"), ((45, 15), 0, "Saratov"), ((44, 19), 0, "Stalingrad"),
    ((30, 11), 0, "Minsk"), ((34, 10), 0, "Smolensk"), ((33, 17), 0, "Kiev"),
    ((33, 22), 0, "Odessa"), ((45, 29), 0, "Tiflis"), ((44, 26), 0, "Grozny"),
    ((29, 3), 7, "Helsinki"), ((17, 4), 11, "Oslo"), ((15, 5), 11, "Norway coast"),
    ((23, 4), 14, "Stockholm"), ((25, 14), 6, "Warsaw"), ((26, 13), 6, "Bialystok"),
    ((21, 11), 1, "Stolp"), ((29, 26), 9, "Bucharest"), ((4, 39), 13, "Tangier"),
    ((36, 40), 5, "Beirut"),
    ((13, 18), 5, "Maginot"), ((13, 19), 5, "Maginot"), ((13, 20), 5, "Maginot"),
    ((13, 21), 5, "Maginot"),
]

JUTLAND = [(15, 7), (16, 7), (15, 8), (16, 8), (14, 9), (15, 9), (15, 10), (16, 10)]

# Rectangles handed over whole (owner and controller): no open sea inside,
# and the land inside belongs to the nations named.
TRANSFER_RECTS = [
    ("Poland to Russia", (29, 9, 29, 10), {6, 0}),
    ("Poland to Russia", (30, 9, 30, 9), {6, 0}),
    ("Poland to Russia", (27, 11, 29, 19), {6, 0}),
    ("Poland to Germany", (21, 11, 26, 18), {6, 1}),
    ("Norway to Germany", (15, 7, 16, 8), {11}),
    ("Norway to Germany", (14, 9, 15, 9), {11}),
    ("Norway to Germany", (15, 10, 16, 10), {11}),
    ("Vichy", (9, 23, 12, 23), {5}),
    ("Vichy", (10, 24, 13, 24), {5}),
    ("Vichy", (9, 25, 12, 25), {5}),
    ("Vichy", (10, 26, 13, 26), {5}),
]

# Hexes where a rule looks for a base: they must be land.
BASE_HEXES = [
    (39, 9), (19, 14), (8, 15), (17, 29), (33, 3), (36, 25), (49, 31), (43, 9), (45, 15),
    (44, 19), (10, 20), (26, 44), (32, 44), (12, 26), (14, 38), (36, 40), (33, 4),
    (24, 10), (15, 12), (6, 12), (17, 35), (17, 4), (27, 8), (30, 11), (33, 17),
    (33, 22), (34, 10), (45, 29), (44, 26), (5, 5), (4, 39), (29, 3), (3, 37),
    (18, 38), (17, 42), (19, 24), (30, 30), (41, 22), (4, 19), (7, 24),
]

# Inland waters (terrain 7): Caspian, Ladoga, Onega.
INLAND_WATER = [(49, 26), (48, 30), (50, 34), (33, 1), (36, 0)]

# Places that must lie on separate landmasses, and places on the mainland.
MAINLAND = [(19, 14), (39, 9), (10, 20), (17, 29), (14, 38), (32, 44), (30, 30), (49, 31),
            (4, 39), (17, 42), (36, 40)]
ISLANDS = [  # (hex on the island, name): not connected to the mainland
    ((8, 15), "Great Britain"), ((2, 13), "Ireland"), ((18, 38), "Malta"),
    ((17, 35), "Sicily"),
]


def land_component(m, start, limit=None):
    """Hexes reachable from start over hexes that are not open sea (inland
    water counts: supply traces cross it)."""
    if m.is_sea(*start):
        return set()
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for _, nx, ny in neighbours(x, y):
            if (nx, ny) in seen or m.is_sea(nx, ny):
                continue
            if limit is not None and not limit(nx, ny):
                continue
            seen.add((nx, ny))
            todo.append((nx, ny))
    return seen


def sea_component(m, start):
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for _, nx, ny in neighbours(x, y):
            if (nx, ny) not in seen and m.is_sea(nx, ny):
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def check(m):
    """Every rule of the fixed geography; returns a list of faults."""
    err = []
    e = err.append

    # terrain table
    if len(m.terrain_table) != 11:
        e("terrain table has %d rows, not 11" % len(m.terrain_table))
    for i, (name, cost, dfn) in enumerate(m.terrain_table):
        if len(name) > 12 or " " in name:
            e("terrain row %d name %r" % (i, name))
    if len(m.terrain_table) == 11:
        if m.terrain_table[WATER][1] < 50 or m.terrain_table[SEA][1] < 50:
            e("water must not be walkable")

    # value ranges and sea codes
    for x, y in all_hexes():
        t, o, c = m.terrain[y][x], m.owner[y][x], m.occ[y][x]
        if not 0 <= t <= 10:
            e("(%d,%d) terrain %d" % (x, y, t))
        if t == SEA:
            if sea_code_to_zone(o) == 30:
                e("(%d,%d) open sea without sea code (owner %d)" % (x, y, o))
            if c != NO_NATION:
                e("(%d,%d) open sea with controller %d" % (x, y, c))
        else:
            if not (0 <= o <= 22 or o == NO_NATION):
                e("(%d,%d) terrain %d with owner %d" % (x, y, t, o))
            if t == WATER:
                if c != NO_NATION:
                    e("(%d,%d) inland water with controller %d" % (x, y, c))
            elif c != o:
                e("(%d,%d) controller %d differs from owner %d" % (x, y, c, o))
            if t != WATER and o == NO_NATION:
                e("(%d,%d) land of no nation" % (x, y))
        if not 0 <= m.wzone[y][x] <= 3:
            e("(%d,%d) weather zone %d" % (x, y, m.wzone[y][x]))
        if m.fort[y][x] not in (0, 1):
            e("(%d,%d) fort %d" % (x, y, m.fort[y][x]))
        if m.fort[y][x] and not m.is_land(x, y):
            e("(%d,%d) fort on water" % (x, y))

    # off-map hexes (column 50 of odd rows) count for nothing
    for y in range(1, H, 2):
        if m.terrain[y][W - 1] in (CITY, RESOURCE) or m.fort[y][W - 1]:
            e("off-map hex (50,%d) is a city, resource or fort" % y)

    # (0,0): open sea of no nation
    if not m.is_sea(0, 0) or m.occ[0][0] != NO_NATION:
        e("(0,0) must be open sea held by no nation")

    # ports
    for lid, name, (x, y), zones, nation in PORTS:
        if not m.is_coastal_land(x, y):
            e("%s (%d,%d) is not coastal land" % (name, x, y))
            continue
        z = m.adjacent_sea_zone(x, y)
        if z not in zones:
            e("%s (%d,%d) lies in sea zone %d, expected %s" % (name, x, y, z, sorted(zones)))
        if m.owner[y][x] != nation:
            e("%s (%d,%d) owned by %d, expected %d" % (name, x, y, m.owner[y][x], nation))
    for (x, y), zones in STRAITS:
        touched = {sea_code_to_zone(m.owner[ny][nx]) for _, nx, ny in neighbours(x, y)
                   if m.is_sea(nx, ny)}
        if not zones <= touched:
            e("strait (%d,%d) touches zones %s, must touch %s" % (x, y, sorted(touched), sorted(zones)))
    if not m.is_land(45, 15):
        e("Saratov (45,15) must be land")

    # named hexes and bases
    for (x, y), nation, name in NAMED_HEXES:
        if not m.is_land(x, y):
            e("%s (%d,%d) is not land" % (name, x, y))
        elif m.owner[y][x] != nation:
            e("%s (%d,%d) owned by %d, expected %d" % (name, x, y, m.owner[y][x], nation))
    for x, y in BASE_HEXES:
        if not m.is_land(x, y):
            e("base hex (%d,%d) is not land" % (x, y))
    for x, y in JUTLAND:
        if not m.is_land(x, y) or m.owner[y][x] != 11:
            e("Jutland hex (%d,%d) must be land of Norway" % (x, y))

    # transfer rectangles
    for name, (x1, y1, x2, y2), nations in TRANSFER_RECTS:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                if m.is_sea(x, y):
                    e("%s rectangle holds open sea at (%d,%d)" % (name, x, y))
                elif m.terrain[y][x] != WATER and m.owner[y][x] not in nations:
                    e("%s rectangle holds (%d,%d) of nation %d" % (name, x, y, m.owner[y][x]))

    # Poland passes whole to Russia and Germany by those rectangles
    for x, y in all_hexes():
        if m.is_land(x, y) and m.owner[y][x] == 6 and not any(
                x1 <= x <= x2 and y1 <= y <= y2
                for name, (x1, y1, x2, y2), _ in TRANSFER_RECTS if name.startswith("Poland")):
            e("Polish hex (%d,%d) outside the partition rectangles" % (x, y))

    # British Isles: x <= 9 and y <= 17; only British and Irish land, and no
    # land step out of the box
    for x, y in all_hexes():
        inside = x <= 9 and y <= 17
        if not inside or m.is_sea(x, y):
            continue
        if m.terrain[y][x] != WATER and m.owner[y][x] not in (2, 20):
            e("British Isles box holds (%d,%d) of nation %d" % (x, y, m.owner[y][x]))
        for _, nx, ny in neighbours(x, y):
            if not (nx <= 9 and ny <= 17) and not m.is_sea(nx, ny):
                e("land bridge out of the British Isles: (%d,%d)-(%d,%d)" % (x, y, nx, ny))
    for x, y in all_hexes():
        if m.owner[y][x] in (2, 20) and m.is_land(x, y) and x <= 12 and y <= 20 \
                and not (x <= 9 and y <= 17):
            e("British or Irish land outside the British Isles box at (%d,%d)" % (x, y))

    # North Africa west of Sinai lies at rows 38 and below
    africa = land_component(m, (14, 38), limit=lambda x, y: x <= 33)
    for x, y in sorted(africa):
        if y < 38:
            e("North Africa reaches row %d at (%d,%d)" % (y, x, y))
    for x, y in [(4, 39), (17, 42), (26, 44), (32, 44)]:
        if (x, y) not in africa:
            e("(%d,%d) is not on the North African coast" % (x, y))

    # landmasses
    main = land_component(m, (19, 14))
    for x, y in MAINLAND:
        if (x, y) not in main:
            e("(%d,%d) is not on the mainland" % (x, y))
    island_sets = []
    for (x, y), name in ISLANDS:
        comp = land_component(m, (x, y))
        if not comp:
            e("%s (%d,%d) is sea" % (name, x, y))
        if comp & main:
            e("%s is joined to the mainland" % name)
        for other_name, other in island_sets:
            if comp & other:
                e("%s is joined to %s" % (name, other_name))
        island_sets.append((name, comp))
    if land_component(m, (18, 38)) != {(18, 38)}:
        e("Malta must be a one-hex island")

    # sea zones: the Skagerrak is the Baltic's; near Gibraltar lies the
    # South Atlantic; the Norway landing search finds a hex on zone 0
    found = False
    for x, y in all_hexes():
        if abs(x - 15) <= 8 and abs(y - 5) <= 8 and m.owner[y][x] == 11 \
                and m.is_coastal_land(x, y) and m.adjacent_sea_zone(x, y) == 0 and y <= 6:
            found = True
    if not found:
        e("no Norwegian coast on the Skagerrak (zone 0) near (15,5)")
    found = False
    for x, y in all_hexes():
        if abs(x - 3) <= 8 and abs(y - 37) <= 8 and m.owner[y][x] in (13, 5) \
                and m.is_coastal_land(x, y) and m.adjacent_sea_zone(x, y) == 3:
            found = True
    if not found:
        e("no Atlantic coast (zone 3) near Gibraltar (3,37)")
    for x, y in all_hexes():
        if m.is_sea(x, y):
            z = sea_code_to_zone(m.owner[y][x])
            if 13 <= x <= 17 and 5 <= y <= 7 and z != 0:
                e("Skagerrak hex (%d,%d) in zone %d, not 0" % (x, y, z))
    # every sea hex belongs to the ocean or to the Black Sea
    ocean = sea_component(m, (0, 0))
    black = sea_component(m, (37, 27)) if m.is_sea(37, 27) else set()
    if not black:
        e("(37,27) must be Black Sea")
    for x, y in all_hexes():
        if m.is_sea(x, y):
            z = sea_code_to_zone(m.owner[y][x])
            if (x, y) in black:
                if z != 6:
                    e("Black Sea hex (%d,%d) in zone %d" % (x, y, z))
            elif (x, y) not in ocean:
                e("open sea (%d,%d) cut off from the ocean" % (x, y))
            elif z == 6:
                e("zone 6 outside the Black Sea at (%d,%d)" % (x, y))
    for x, y in INLAND_WATER:
        if m.terrain[y][x] != WATER:
            e("inland water (%d,%d) has terrain %d" % (x, y, m.terrain[y][x]))

    # weather zones the rules lean on: French hexes of the Mediterranean zone
    # pass to Vichy
    for x, y in [(14, 38), (36, 40)]:
        if m.wzone[y][x] != 3:
            e("(%d,%d) must lie in weather zone 3" % (x, y))

    # rivers and fort sites
    if len(m.rivers) > MAX_RIVERS:
        e("%d river entries, at most %d" % (len(m.rivers), MAX_RIVERS))
    seen = set()
    for x, y, a, b, c in m.rivers:
        if not on_map(x, y):
            e("river entry off the map (%d,%d)" % (x, y))
            continue
        if (x, y) in seen:
            e("two river entries for (%d,%d)" % (x, y))
        seen.add((x, y))
        if not (a or b or c):
            e("empty river entry (%d,%d)" % (x, y))
        for d, f in enumerate((a, b, c)):
            if f:
                nx, ny = neighbour(d, x, y)
                if not on_map(nx, ny) or not m.is_land(x, y) or not m.is_land(nx, ny):
                    e("river side (%d,%d) dir %d not between two land hexes" % (x, y, d))
    for name, sites, nation_ok in (("AXISFORTS", m.axisforts, None), ("RUSSFORTS", m.russforts, None)):
        if len(sites) > MAX_FORT_SITES:
            e("%s has %d sites" % (name, len(sites)))
        for x, y in sites:
            if not on_map(x, y) or not m.is_land(x, y):
                e("%s site (%d,%d) is not land" % (name, x, y))
    return err


def main(argv):
    with open(argv[1], newline="") as f:
        text = f.read()
    m, errors = parse_sections(text)
    errors += check(m)
    for ln in errors:
        print(ln)
    print("%d faults" % len(errors))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
