#!/usr/bin/env python3
"""Builds the map sections of the 1939 scenario.

    python3 data/tools/make_map.py            # writes data/sections/map.sce,
                                              # data/tools/preview.png and
                                              # data/Poland.sce (assemble.py)
    python3 data/tools/make_map.py --draft OUT.png [scale [x1 y1 x2 y2]]
                                              # picture only, faults listed
    python3 data/tools/make_map.py --dump [x1 y1 x2 y2]
                                              # the hexes as text

Run by hand when the map changes (the build never runs it). Needs python3
and the Debian packages gmt, gmt-gshhg-low and gmt-dcw.

1. Land, sea and lakes, the main rivers and the modern countries come from
   the coastlines, rivers and country outlines of those packages, sampled on
   a 6 x 6 lattice inside every hex of the fitted grid (mapgrid.py).
2. map_edits.txt is then applied: the 1939 borders, the hexes the rules fix,
   the terrain, cities, resources, sea zones, weather zones and forts.
3. The result must pass mapgrid.check; a map with faults is not written.
"""

import os
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import geodata  # noqa: E402
import mapgrid  # noqa: E402
import preview  # noqa: E402
from mapgrid import (W, H, HexMap, neighbours, on_map, all_hexes, hex_centre,  # noqa: E402
                     to_grid_units, neighbour, direction_between, NO_NATION, SEA_CODE0)

DATA = os.path.dirname(HERE)
EDITS = os.path.join(HERE, "map_edits.txt")
OUT_SECTION = os.path.join(DATA, "sections", "map.sce")
OUT_PREVIEW = os.path.join(HERE, "preview.png")

NATION_NAMES = {v.lower().replace(" ", ""): k for k, v in mapgrid.NATIONS.items()}
TERRAIN_NAMES = {name.lower(): i for i, (name, _, _) in enumerate(mapgrid.TERRAIN_TABLE)}


class EditError(Exception):
    pass


def parse_nation(tok):
    if tok.isdigit():
        return int(tok)
    key = tok.lower()
    if key not in NATION_NAMES:
        raise EditError("unknown nation %r" % tok)
    return NATION_NAMES[key]


def parse_terrain(tok):
    if tok.isdigit():
        return int(tok)
    if tok.lower() not in TERRAIN_NAMES:
        raise EditError("unknown terrain %r" % tok)
    return TERRAIN_NAMES[tok.lower()]


def _span(s):
    if "-" in s:
        a, b = s.split("-")
        return range(int(a), int(b) + 1)
    return range(int(s), int(s) + 1)


def parse_hexes(tokens):
    """Tokens "x,y", "x1-x2,y", "x,y1-y2" or "x1-x2,y1-y2" (rows outer)."""
    out = []
    for tok in tokens:
        if "," not in tok:
            raise EditError("bad hex %r" % tok)
        xs, ys = tok.split(",")
        block = "-" in tok
        for y in _span(ys):
            for x in _span(xs):
                if on_map(x, y):
                    out.append((x, y))
                elif not block or not (0 <= x < W and 0 <= y < H):
                    raise EditError("hex (%d,%d) off the map" % (x, y))
    return out


def parse_path(tokens):
    pts = []
    for tok in tokens:
        lon, lat = tok.split(",")
        pts.append(to_grid_units(float(lon), float(lat)))
    if len(pts) < 2:
        raise EditError("a path needs two points")
    return pts


def parse_poly(tokens):
    if len(tokens) < 3:
        raise EditError("a polygon needs three points")
    return parse_path(tokens)


def inside(poly, px, py):
    res = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            res = not res
        j = i
    return res


def poly_hexes(poly):
    return [(x, y) for x, y in all_hexes() if inside(poly, *hex_centre(x, y))]


def read_edits(path):
    edits = []
    with open(path) as f:
        for n, ln in enumerate(f, 1):
            ln = ln.split("#", 1)[0].strip()
            if ln:
                edits.append((n, ln.split()))
    return edits


# ------------------------------------------------------------------ build


def classify_surface(m, counts):
    for x, y in all_hexes():
        ocean, land, lake = counts[y][x]
        n = ocean + land + lake
        if 2 * land >= n:
            m.terrain[y][x] = mapgrid.CLEAR
        elif lake > ocean:
            m.terrain[y][x] = mapgrid.WATER
        else:
            m.terrain[y][x] = mapgrid.SEA


def fill_owners(m, known):
    """Land hexes without a country sample take the owner most common among
    their land neighbours (repeated until nothing changes)."""
    changed = True
    while changed:
        changed = False
        for x, y in all_hexes():
            if not m.is_land(x, y) or (x, y) in known:
                continue
            votes = {}
            for _, nx, ny in neighbours(x, y):
                if (nx, ny) in known and m.is_land(nx, ny):
                    o = m.owner[ny][nx]
                    votes[o] = votes.get(o, 0) + 1
            if votes:
                m.owner[y][x] = max(sorted(votes), key=lambda o: votes[o])
                known.add((x, y))
                changed = True


def flood_zones(m, seeds):
    zone = {}
    q = deque()
    for z, hx in seeds:
        if not m.is_sea(*hx):
            raise EditError("zone seed (%d,%d) is not open sea" % hx)
        if hx not in zone:
            zone[hx] = z
            q.append(hx)
    while q:
        x, y = q.popleft()
        for _, nx, ny in neighbours(x, y):
            if m.is_sea(nx, ny) and (nx, ny) not in zone:
                zone[(nx, ny)] = zone[(x, y)]
                q.append((nx, ny))
    return zone


def default_wzone(m, x, y):
    t, o = m.terrain[y][x], m.owner[y][x]
    if t == mapgrid.SEA:
        z = mapgrid.sea_code_to_zone(o)
        if y <= 3 and z in (0, 1, 2):
            return 0
        if z == 0:
            return 1
        if z in (4, 5) or (z == 3 and y >= 27):
            return 3
        return 2
    if y >= 38:
        return 3
    if o == 0:
        return 0 if y <= 3 else 3 if y >= 28 else 1
    if o in (7, 22, 14, 11):
        if y <= 3:
            return 0
        if o == 11 and y >= 7 or o == 14 and y >= 8:
            return 2
        return 1
    if y <= 3 and o != 2:
        return 0
    if o in (13, 4, 8, 18, 12):
        return 3
    if y >= 27 and o in (5, 2, 19):
        return 3
    return 2


def rivers_from_data(paths, lines):
    """For each named river path, the hex sides crossed an odd number of
    times by the river data lying within reach of the path."""
    result = []
    reach = 0.45
    for name, path, use_data in paths:
        def near(p):
            best = 9e9
            for (ax, ay), (bx, by) in zip(path, path[1:]):
                dx, dy = bx - ax, by - ay
                L = dx * dx + dy * dy
                t = 0 if L == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L))
                qx, qy = ax + t * dx, ay + t * dy
                best = min(best, (p[0] - qx) ** 2 + (p[1] - qy) ** 2)
            return best <= reach * reach
        segs = []
        for ln in lines if use_data else []:
            for p, q in zip(ln, ln[1:]):
                if near(p) and near(q):
                    segs.append((p, q))
        # Stretches of the path with no river data near them (reservoirs
        # are lakes in the data, some rivers are missing) follow the path.
        data_pts = [p for s in segs for p in s]
        samples = []
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            n = max(1, int(((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5 / 0.1))
            samples += [(ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n)]
        samples.append(path[-1])
        covered = [any((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 <= reach * reach for q in data_pts)
                   for p in samples]
        gap = 0
        for i in range(len(samples) - 1):
            if not (covered[i] and covered[i + 1]):
                segs.append((samples[i], samples[i + 1]))
                gap += 1
        if use_data and gap * 2 > len(samples):
            print("note: river %s follows its hand-drawn path for the most part" % name)
        parity = {}
        for p, q in segs:
            x0, x1 = sorted((p[0], q[0]))
            y0, y1 = sorted((p[1], q[1]))
            for y in range(int(y0) - 1, int(y1) + 3):
                for x in range(int(x0) - 2, int(x1) + 3):
                    if not on_map(x, y):
                        continue
                    for d in (0, 1, 2):
                        nx, ny = neighbour(d, x, y)
                        if not on_map(nx, ny):
                            continue
                        if _crosses(p, q, hex_centre(x, y), hex_centre(nx, ny)):
                            key = (x, y, d)
                            parity[key] = parity.get(key, 0) ^ 1
        result.append((name, _main_course(sorted(k for k, v in parity.items() if v))))
    return result


def _main_course(sides):
    """Drops short pieces (side chains of one or two hex sides) that the
    tributaries and meanders near a river leave, unless they are all."""
    pairs = [frozenset([(x, y), neighbour(d, x, y)]) for x, y, d in sides]
    index = {p: i for i, p in enumerate(pairs)}
    comp = list(range(len(pairs)))

    def root(i):
        while comp[i] != i:
            comp[i] = comp[comp[i]]
            i = comp[i]
        return i
    for i, p in enumerate(pairs):
        a, b = tuple(p)
        common = {(nx, ny) for _, nx, ny in neighbours(*a)} & {(nx, ny) for _, nx, ny in neighbours(*b)}
        for c in common:
            for q in (frozenset([a, c]), frozenset([b, c])):
                if q in index:
                    comp[root(i)] = root(index[q])
    sizes = {}
    for i in range(len(pairs)):
        sizes[root(i)] = sizes.get(root(i), 0) + 1
    biggest = max(sizes.values(), default=0)
    return [s for i, s in enumerate(sides) if sizes[root(i)] >= 3 or sizes[root(i)] == biggest]


def _crosses(p, q, a, b):
    def orient(o, s, t):
        return (s[0] - o[0]) * (t[1] - o[1]) - (s[1] - o[1]) * (t[0] - o[0])
    d1, d2 = orient(a, b, p), orient(a, b, q)
    d3, d4 = orient(p, q, a), orient(p, q, b)
    return (d1 > 0) != (d2 > 0) and (d3 > 0) != (d4 > 0)


def build():
    m = HexMap()
    edits = read_edits(EDITS)

    def run(kinds, fn):
        for n, tok in edits:
            if tok[0] in kinds:
                try:
                    fn(tok[0], tok[1:])
                except (EditError, ValueError, IndexError) as ex:
                    raise SystemExit("map_edits.txt:%d: %s" % (n, ex))

    known_kinds = {"country", "sea", "land", "lake", "owner", "owner-poly", "terrain",
                   "terrain-poly", "city", "resource", "zone-seed", "zone", "wzone",
                   "wzone-poly", "river", "river-path", "river-add", "river-drop", "fort", "axisfort",
                   "russfort"}
    for n, tok in edits:
        if tok[0] not in known_kinds:
            raise SystemExit("map_edits.txt:%d: unknown directive %r" % (n, tok[0]))

    countries = {}
    run({"country"}, lambda k, a: countries.__setitem__(a[0], parse_nation(a[1])))

    pts = geodata.sample_points()
    geo = geodata.cached(lambda: (geodata.surface_counts(pts),
                                  geodata.country_counts(pts, sorted(countries)),
                                  geodata.rivers()), sorted(countries))
    surface, cc, data_lines = geo
    classify_surface(m, surface)

    # 1. land, sea and lakes by hand
    def mask(kind, args):
        t = {"sea": mapgrid.SEA, "land": mapgrid.CLEAR, "lake": mapgrid.WATER}[kind]
        for x, y in parse_hexes(args):
            m.terrain[y][x] = t
    run({"sea", "land", "lake"}, mask)

    # 2. owners: modern countries, then the 1939 borders
    known = set()
    for x, y in all_hexes():
        m.owner[y][x] = NO_NATION
        if not m.is_land(x, y):
            continue
        votes = {}
        for code, k in cc[y][x].items():
            votes[countries[code]] = votes.get(countries[code], 0) + k
        if votes:
            m.owner[y][x] = max(sorted(votes), key=lambda o: votes[o])
            known.add((x, y))
    fill_owners(m, known)

    def owners(kind, args):
        nation = parse_nation(args[0])
        hexes = parse_hexes(args[1:]) if kind == "owner" else poly_hexes(parse_poly(args[1:]))
        for x, y in hexes:
            if kind == "owner" or m.is_land(x, y):
                m.owner[y][x] = nation
    run({"owner", "owner-poly"}, owners)

    # 3. terrain
    def terrain(kind, args):
        t = parse_terrain(args[0])
        hexes = parse_hexes(args[1:]) if kind == "terrain" else poly_hexes(parse_poly(args[1:]))
        for x, y in hexes:
            if m.terrain[y][x] not in (mapgrid.SEA, mapgrid.WATER):
                m.terrain[y][x] = t
    run({"terrain", "terrain-poly"}, terrain)

    def resource(kind, args):
        for x, y in parse_hexes(args):
            if not m.is_land(x, y):
                raise EditError("resource on water (%d,%d)" % (x, y))
            m.terrain[y][x] = mapgrid.RESOURCE
    run({"resource"}, resource)

    def city(kind, args):
        (x, y), = parse_hexes(args[1:2])
        if not m.is_land(x, y):
            raise EditError("city %s on water (%d,%d)" % (args[0], x, y))
        m.terrain[y][x] = mapgrid.CITY
        m.cities.append((args[0], x, y))
    run({"city"}, city)

    # 4. sea zones: nearest seed over open sea, then hand overrides
    seeds = []
    run({"zone-seed"}, lambda k, a: seeds.extend((int(a[0]), h) for h in parse_hexes(a[1:])))
    zone = flood_zones(m, seeds)

    def zones(kind, args):
        for h in parse_hexes(args[1:]):
            zone[h] = int(args[0])
    run({"zone"}, zones)
    for x, y in all_hexes():
        if m.is_sea(x, y):
            m.owner[y][x] = SEA_CODE0 + zone[(x, y)] if (x, y) in zone else NO_NATION
        elif m.terrain[y][x] == mapgrid.WATER:
            m.owner[y][x] = NO_NATION

    # controllers: every nation holds its own land at the start
    for x, y in all_hexes():
        m.occ[y][x] = m.owner[y][x] if m.is_land(x, y) else NO_NATION

    # 5. weather zones
    for x, y in all_hexes():
        if m.terrain[y][x] != mapgrid.WATER:
            m.wzone[y][x] = default_wzone(m, x, y)
    for x, y in all_hexes():
        if m.terrain[y][x] == mapgrid.WATER:
            votes = [m.wzone[ny][nx] for _, nx, ny in neighbours(x, y) if m.is_land(nx, ny)]
            m.wzone[y][x] = max(sorted(set(votes)), key=votes.count) if votes else 2

    def wzones(kind, args):
        z = int(args[0])
        hexes = parse_hexes(args[1:]) if kind == "wzone" else poly_hexes(parse_poly(args[1:]))
        for x, y in hexes:
            m.wzone[y][x] = z
    run({"wzone", "wzone-poly"}, wzones)

    # 6. rivers
    paths = []
    run({"river", "river-path"}, lambda k, a: paths.append((a[0], parse_path(a[1:]), k == "river")))
    sides = []
    for name, found in rivers_from_data(paths, data_lines):
        for key in found:
            if key not in sides:
                sides.append(key)

    def river_tweak(kind, args):
        (x, y), = parse_hexes(args[0:1])
        d = int(args[1])
        if d >= 3:
            nx, ny = neighbour(d, x, y)
            x, y, d = nx, ny, direction_between(nx, ny, x, y)
        key = (x, y, d)
        if kind == "river-add" and key not in sides:
            sides.append(key)
        if kind == "river-drop":
            if key not in sides:
                raise EditError("no river on (%d,%d) side %d" % key)
            sides.remove(key)
    run({"river-add", "river-drop"}, river_tweak)
    entries = {}
    order = []
    for x, y, d in sides:
        nx, ny = neighbour(d, x, y)
        if not (m.is_land(x, y) and m.is_land(nx, ny)):
            continue
        if (x, y) not in entries:
            entries[(x, y)] = [x, y, 0, 0, 0]
            order.append((x, y))
        entries[(x, y)][2 + d] = 1
    if len(order) > mapgrid.MAX_RIVERS:
        raise SystemExit("%d river entries: the river table holds %d; leave out a river in map_edits.txt"
                         % (len(order), mapgrid.MAX_RIVERS))
    m.rivers = [entries[h] for h in sorted(order, key=lambda h: (h[1], h[0]))]

    # the hexes of column 50 on odd rows lie off the map; they repeat their
    # western neighbour for any pass that draws every column, but are never
    # a city, a resource hex or a fort
    for y in range(1, H, 2):
        for g in (m.terrain, m.owner, m.occ, m.wzone):
            g[y][W - 1] = g[y][W - 2]
        if m.terrain[y][W - 1] in (mapgrid.CITY, mapgrid.RESOURCE):
            m.terrain[y][W - 1] = mapgrid.CLEAR

    # 7. forts and planned fort sites
    run({"fort"}, lambda k, a: [m.fort[y].__setitem__(x, 1) for x, y in parse_hexes(a)])
    run({"axisfort"}, lambda k, a: m.axisforts.extend(parse_hexes(a)))
    run({"russfort"}, lambda k, a: m.russforts.extend(parse_hexes(a)))
    return m


def marks():
    hexes = [p[2] for p in mapgrid.PORTS] + [h for h, _, _ in mapgrid.NAMED_HEXES]
    return hexes


NATION_TAGS = {0: "RU", 1: "DE", 2: "GB", 3: "US", 4: "IT", 5: "FR", 6: "PL", 7: "FI",
               8: "GR", 9: "RO", 10: "BX", 11: "NO", 12: "PE", 13: "ES", 14: "SE", 15: "BG",
               16: "CH", 17: "HU", 18: "TR", 19: "YU", 20: "IE", 21: "VI", 22: "BA", 30: "--"}
TERRAIN_TAGS = "c.hmfr$=~d^"


def dump(m, x1, y1, x2, y2):
    """Text picture of a part of the map: per hex the owner (sea: ~ and the
    zone; lakes ==) and a terrain mark."""
    print("    " + "".join("%-4d" % x for x in range(x1, x2 + 1)))
    for y in range(y1, y2 + 1):
        cells = []
        for x in range(x1, x2 + 1):
            if not on_map(x, y):
                cells.append("    ")
                continue
            t = m.terrain[y][x]
            if t == mapgrid.SEA:
                cells.append("~%d  " % mapgrid.sea_code_to_zone(m.owner[y][x]))
            elif t == mapgrid.WATER:
                cells.append("==  ")
            else:
                cells.append(NATION_TAGS.get(m.owner[y][x], "??") + TERRAIN_TAGS[t] + " ")
        print("%2d %s%s" % (y, "  " if y % 2 else "", "".join(cells)))


def main(argv):
    m = build()
    if len(argv) > 1 and argv[1] == "--dump":
        box = [int(v) for v in argv[2:6]] if len(argv) >= 6 else [0, 0, W - 1, H - 1]
        dump(m, *box)
        return 0
    faults = mapgrid.check(m)
    if len(argv) > 2 and argv[1] == "--draft":
        scale = int(argv[3]) if len(argv) > 3 else 14
        box = tuple(int(v) for v in argv[4:8]) if len(argv) >= 8 else None
        preview.render(m, argv[2], scale, box, marks())
        for f in faults:
            print(f)
        print("%d faults, %d river entries" % (len(faults), len(m.rivers)))
        return 0
    if faults:
        for f in faults:
            print(f)
        print("%d faults: map not written" % len(faults))
        return 1
    text = mapgrid.format_sections(m)
    again, errs = mapgrid.parse_sections(text)
    if errs or mapgrid.format_sections(again) != text:
        print("the written sections do not read back the same")
        return 1
    os.makedirs(os.path.dirname(OUT_SECTION), exist_ok=True)
    with open(OUT_SECTION, "w", newline="") as f:
        f.write(text.replace("\n", "\r\n"))
    preview.render(m, OUT_PREVIEW, 14)
    print("wrote %s (%d river entries) and %s" % (OUT_SECTION, len(m.rivers), OUT_PREVIEW))
    import assemble
    assemble.main()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
