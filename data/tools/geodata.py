"""Reads the public geographic data of the Debian packages gmt, gmt-gshhg-low
and gmt-dcw (coastlines, lakes, rivers, country outlines) through the gmt
program and turns it into per-hex samples of the scenario grid."""

import hashlib
import os
import pickle
import subprocess
import tempfile

from mapgrid import W, H, hex_centre, nearest_hex, to_lonlat, to_grid_units

REGION = "-R-12/56/28/64"
RESOLUTION = "-Di"
STEPS = 6  # samples per hex side: a 6 x 6 lattice clipped to the hex


def gmt(args, stdin=None):
    # gmt leaves a history file in its working folder: give it a scratch one
    with tempfile.TemporaryDirectory() as scratch:
        r = subprocess.run(["gmt"] + args, input=stdin, capture_output=True, text=True, cwd=scratch)
    if r.returncode != 0:
        raise SystemExit("gmt %s failed: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def sample_points():
    """[(hx, hy, lon, lat)]: points spread over every hex (on the map or not)."""
    pts = []
    for y in range(H):
        for x in range(W):
            cx, cy = hex_centre(x, y)
            for i in range(STEPS):
                for j in range(STEPS):
                    gx = cx - 0.5 + (i + 0.5) / STEPS
                    gy = cy - 0.5 + (j + 0.5) / STEPS
                    if nearest_hex(gx, gy) != (x, y):
                        continue
                    lon, lat = to_lonlat(gx, gy)
                    pts.append((x, y, lon, lat))
    return pts


def _select(pts, args):
    """Indices of the points that `gmt select` keeps."""
    text = "".join("%.5f %.5f %d\n" % (lon, lat, i) for i, (_, _, lon, lat) in enumerate(pts))
    out = gmt(["select"] + args, stdin=text)
    keep = set()
    for ln in out.splitlines():
        p = ln.split()
        if len(p) >= 3 and not ln.startswith(">"):
            keep.add(int(p[2]))
    return keep


def surface_counts(pts):
    """Per hex: [ocean, land, lake] sample counts."""
    ocean = _select(pts, [REGION, RESOLUTION, "-Nk/s/s/s/s"])
    lake = _select(pts, [REGION, RESOLUTION, "-Ns/s/k/s/k"])
    counts = [[[0, 0, 0] for _ in range(W)] for _ in range(H)]
    for i, (x, y, _, _) in enumerate(pts):
        k = 0 if i in ocean else 2 if i in lake else 1
        counts[y][x][k] += 1
    return counts


def country_counts(pts, codes):
    """Per hex: {code: number of samples inside the country's outline}."""
    counts = [[{} for _ in range(W)] for _ in range(H)]
    with tempfile.TemporaryDirectory() as tmp:
        for code in codes:
            poly = os.path.join(tmp, code + ".txt")
            with open(poly, "w") as f:
                f.write(gmt(["coast", "-E" + code, "-M"]))
            for i in _select(pts, ["-fg", "-F" + poly]):
                x, y = pts[i][0], pts[i][1]
                counts[y][x][code] = counts[y][x].get(code, 0) + 1
    return counts


RIVER_LEVELS = ("-I1", "-I2", "-I3")  # major rivers and the larger others


def rivers(levels=RIVER_LEVELS):
    """River polylines in grid units: [[(gx, gy), ...], ...]."""
    out = gmt(["coast", REGION, RESOLUTION, "-M"] + list(levels))
    lines, cur = [], []
    for ln in out.splitlines():
        if ln.startswith(">"):
            if len(cur) > 1:
                lines.append(cur)
            cur = []
            continue
        p = ln.split()
        if len(p) < 2:
            continue
        lon, lat = float(p[0]), float(p[1])
        if lon > 180:
            lon -= 360
        cur.append(to_grid_units(lon, lat))
    if len(cur) > 1:
        lines.append(cur)
    return lines


def cached(compute, key):
    """compute(), kept in the file named by MAP_GEO_CACHE (if set) so that
    repeated runs while editing skip the gmt work."""
    path = os.environ.get("MAP_GEO_CACHE")
    if not path:
        return compute()
    tag = hashlib.sha1(repr((key, STEPS, REGION, RESOLUTION, RIVER_LEVELS)).encode()).hexdigest()
    try:
        with open(path, "rb") as f:
            saved_tag, value = pickle.load(f)
        if saved_tag == tag:
            return value
    except (OSError, EOFError, pickle.PickleError):
        pass
    value = compute()
    with open(path, "wb") as f:
        pickle.dump((tag, value), f)
    return value
