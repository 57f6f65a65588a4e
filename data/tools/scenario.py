#!/usr/bin/env python3
"""Writes the scenario fragments data/sections/*.sce of the 1939 scenario
(every section but the map's), each in the layout the game writes it.

    python3 data/tools/scenario.py          # writes the fragments, prints a summary
    python3 data/tools/assemble.py          # then joins them into data/Poland.sce

The bases and units stand on the map: the map sections are read from
data/sections/map.sce (or, before it is merged, from the map branch). Without a
map the places are only projected and the summary says so.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenario_map as hexmap  # noqa: E402
from scenario_places import BASES, SEA_PORTS  # noqa: E402
import scenario_oob as oob  # noqa: E402
from layouts import EFFECT_LINE, EVENT_LINE, SKILL_LINE, TECH_LINE, game_order  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SECTIONS = os.path.join(ROOT, "data", "sections")


def write_fragment(name, lines):
    with open(os.path.join(SECTIONS, name), "w", encoding="latin-1", newline="") as f:
        for line in lines:
            assert len(line) <= 119, (name, line)
            f.write(line + "\r\n")


def form_b(keyword, rows, closing=None):
    """Writer form B: an empty line, the keyword, the rows, the closing line."""
    out = ["", keyword] + rows
    if closing:
        out.append(closing)
    return out


def form_a(keyword, rows, closing):
    """Writer form A: the keyword, the rows, the closing line and an empty line."""
    return [keyword] + rows + [closing, ""]


def ints(fmt, values):
    return "".join(fmt % v for v in values)


# ---------------------------------------------------------------------------
# Game menu: who the computer plays, handicaps, balance, settings, debug.

def menu_sections():
    out = []
    out += form_b("OPTIONS", [ints("%2i", [0, 1, 1])])               # human Axis, computer Allies and Russia
    out += form_b("BALANCE", [ints("%2i", [0, 0, 2, 0])])            # sergeant, no favours
    out += form_b("HANDICAP", [ints("%2i", [0, 0, 1, 1, 1, 0, 1, 0, 0])])
    out += form_b("GAMESETTINGS", [ints("%2i", [0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1]) + ints("%3i", [2, 10]) + "%4i" % 300])
    out += form_b("DEBUG", [ints("%2i", [0] * 8) + "%4i" % 0 + ints("%3i", [0] * 6) + "%4i" % 0 + ints("%2i", [0] * 3)])
    return out


# ---------------------------------------------------------------------------
# Nations.

# adjective, name, id, alliance, colour 0x00BBGGRR, purse, upgrade level, upgrade cost,
# break value, politic value, attitude, Balkan Pact, counter colour index, text colour index
NATIONS = [
    ("Russian", "Russia", 0, 4, 0x3030B8, 15, 0, 25, 90, 30, 10, 0, 1, 16),
    ("German", "Germany", 1, 0, 0x707878, 30, 0, 20, 100, 30, -100, 0, 1, 1),
    ("British", "Britain", 2, 1, 0x70B0D8, 25, 0, 20, 100, 30, 100, 0, 1, 1),
    ("American", "USA", 3, 4, 0x408040, 10, 0, 25, 96, 20, 10, 0, 1, 16),
    ("Italian", "Italy", 4, 3, 0x60B8A0, 10, 0, 15, 60, 15, -40, 0, 1, 1),
    ("French", "France", 5, 1, 0xD08040, 0, 0, 0, 100, 20, 100, 0, 1, 1),
    ("Polish", "Poland", 6, 1, 0xB070D0, 0, 0, 0, 100, 10, 100, 0, 1, 1),
    ("Finnish", "Finland", 7, 2, 0xF0E0B0, 0, 0, 0, 50, 5, 20, 0, 1, 1),
    ("Greek", "Greece", 8, 2, 0xF0B070, 0, 0, 0, 60, 5, 30, 1, 1, 1),
    ("Rumanian", "Rumania", 9, 2, 0x40A0C8, 0, 0, 0, 50, 8, 10, 1, 1, 1),
    ("Benelux", "Benelux", 10, 2, 0x2090F0, 0, 0, 0, 80, 8, 30, 0, 1, 1),
    ("Norwegian", "Norway", 11, 2, 0x6060E0, 0, 0, 0, 70, 5, 30, 0, 1, 1),
    ("Persian", "Persia", 12, 2, 0x80C0E0, 0, 0, 0, 60, 5, -10, 0, 1, 1),
    ("Spanish", "Spain", 13, 2, 0x30D0E8, 0, 0, 0, 75, 8, -40, 0, 1, 1),
    ("Swedish", "Sweden", 14, 2, 0xE0C000, 0, 0, 0, 85, 6, 0, 0, 1, 1),
    ("Bulgarian", "Bulgaria", 15, 2, 0x508060, 0, 0, 0, 50, 5, -30, 0, 1, 16),
    ("Swiss", "Switzerland", 16, 2, 0x9090FF, 0, 0, 0, 95, 4, 0, 0, 1, 1),
    ("Hungarian", "Hungary", 17, 2, 0x60C080, 0, 0, 0, 45, 5, -40, 0, 1, 1),
    ("Turkish", "Turkey", 18, 2, 0x70D0D0, 0, 0, 0, 75, 8, 20, 1, 1, 1),
    ("Yugoslav", "Yugoslavia", 19, 2, 0xC0A0A0, 0, 0, 0, 55, 6, 10, 1, 1, 1),
    ("Irish", "Ireland", 20, 2, 0x50D050, 0, 0, 0, 95, 3, 10, 0, 1, 1),
    ("Vichy", "Vichy", 21, 5, 0xA06030, 0, 0, 0, 100, 5, 0, 0, 1, 16),
    ("Baltic", "BalticStates", 22, 2, 0x90A8C8, 0, 0, 0, 40, 4, 0, 0, 1, 1),
]


def nations_section():
    rows = ["%-14s %-14s %2i %2i %-8i %3i %3i %3i %3i %3i %4i %2i %2i %2i" % n for n in NATIONS]
    return form_a("NATIONS", game_order(rows), "ENDNATIONS")


# ---------------------------------------------------------------------------
# General data and the rule tables.

WEATHER = {
    # d6 rows 1..6, dates Jan/Feb .. Nov/Dec; 0 DRY, 1 MUD, 2 SNOW
    "ACIRCLE": [[2, 2, 1, 0, 0, 2], [2, 2, 0, 0, 1, 2], [2, 2, 0, 0, 1, 2],
                [2, 1, 0, 0, 1, 2], [2, 1, 0, 0, 2, 2], [2, 2, 1, 1, 2, 2]],
    "ARCTIC": [[2, 1, 0, 0, 0, 1], [2, 2, 0, 0, 0, 2], [2, 2, 0, 0, 1, 2],
               [2, 1, 0, 0, 1, 2], [2, 1, 1, 0, 1, 2], [2, 2, 1, 0, 2, 2]],
    "TEMPERATE": [[0, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 1], [1, 1, 0, 0, 0, 1],
                  [2, 1, 0, 0, 1, 1], [2, 1, 0, 0, 1, 2], [2, 1, 1, 0, 1, 2]],
    "MED": [[0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0],
            [1, 1, 0, 0, 0, 1], [1, 1, 0, 0, 0, 1], [1, 1, 0, 0, 1, 1]],
}

# Highest d6 that lets the turn go on, impulses 1..10, by the TEMPERATE weather.
IMPULSE = [[6, 6, 5, 5, 4, 3, 2, 1, 1, 0],
           [6, 6, 4, 3, 2, 1, 1, 0, 0, 0],
           [6, 5, 3, 2, 1, 1, 0, 0, 0, 0]]

# Highest d6 that gives the Axis the first move, dates 0..5 by years 1939..1946.
INITIATIVE = [[4, 4, 3, 3, 2, 2, 2, 2],
              [4, 4, 4, 3, 2, 2, 2, 2],
              [4, 5, 4, 3, 3, 2, 2, 2],
              [4, 5, 4, 3, 3, 2, 2, 2],
              [5, 4, 4, 3, 2, 2, 2, 2],
              [4, 4, 3, 3, 2, 2, 2, 2]]

# Production multiplier in tenths, powers Russia, Germany, Britain, USA, Italy by year.
PRODUCTION = [[10, 10, 9, 11, 15, 17, 17, 17],
              [15, 15, 17, 16, 13, 12, 11, 10],
              [7, 10, 13, 14, 15, 15, 15, 15],
              [10, 12, 16, 24, 32, 36, 36, 36],
              [10, 10, 9, 8, 7, 6, 6, 6]]

# Naval search chances [side][class of the searcher][class of the target];
# classes: 0 fleets, 1 transporters, 2 raiders, 3 unused.
NAVYSEARCH = [
    [[35, 45, 10, 0], [15, 15, 5, 0], [15, 45, 5, 0], [0, 0, 0, 0]],   # Axis
    [[40, 50, 15, 0], [20, 20, 5, 0], [15, 50, 5, 0], [0, 0, 0, 0]],   # Allied
]


def general_sections():
    out = []
    # Jul/Aug 1939, impulse 1, the Axis to move, dry everywhere; decided at Nov/Dec 1945.
    out += form_b("GDATA", [ints("%2i", [0, 3, 0]) + "%3i" % 1 + ints("%2i", [0, 0, 0, 0])
                            + ints("%2i", [1, 0, 5, 6]) + "%3i" % 30])
    # MRLS, AWS, ROCKETS, AA-Radar, invasion %, German dissolution %, partisan range, 7 flags
    out += ["", "ADATA",
            "%3i%3i%3i%4i%3i%3i%3i" % (0, 0, 1, 100, 80, 15, 0) + ints("%2i", [0] * 7),
            "%3i%3i%3i%4i%3i%3i%3i" % (0, 5, 1, 100, 60, 0, 10) + ints("%2i", [0] * 7)]
    # Operational moves (Italy's is its total for the game), reserve moves.
    out += form_b("ORDATA", [ints("%2i ", [1, 1, 1, 1, 6]) + " ", ints("%2i ", [3, 3, 3, 3, 1]) + " "])
    out += form_b("NAVYSEARCH", [ints("%3i", row) for side in NAVYSEARCH for row in side])
    out += form_b("PRODUCTION", [ints("%2i ", row) + " " for row in PRODUCTION])
    for keyword in ("ACIRCLE", "ARCTIC", "TEMPERATE", "MED"):
        out += form_b(keyword, [ints("%i ", row) + " " for row in WEATHER[keyword]]) + [""]
    out += form_b("IMPULSE", [ints("%1i ", row) + " " for row in IMPULSE]) + [""]
    out += form_b("INITIATIVE", [ints("%1i ", row) + " " for row in INITIATIVE]) + [""]
    return out


# ---------------------------------------------------------------------------
# Combat tables.

def combat_sections():
    out = []
    # % chance of the Panzer battle modifier [armour class of attacker][defender]:
    # 0 army groups, 1 AFV, 2 other units.
    out += form_b("PANZERBATTLE", [ints("%3i", r) + " " for r in [[20, 25, 15], [30, 50, 25], [10, 15, 10]]])
    out += form_b("ATBARRIER", [ints("%3i", [30, 20, 40]) + " "])
    # Results by d10 (rows) and odds column <1:2 .. 10:1: 0 Atk -2, 1 Atk -1,
    # 2 Atk -1/Def -1, 4 no change, 5 Def -1, 6 retreat.
    columns = [
        [0, 0, 0, 0, 1, 1, 1, 4, 4, 2],   # <1:2
        [0, 0, 1, 1, 1, 1, 4, 4, 2, 5],   # 1:2
        [0, 1, 1, 1, 4, 4, 2, 2, 5, 6],   # 1:1
        [1, 1, 4, 4, 2, 2, 5, 5, 6, 6],   # 2:1
        [1, 4, 2, 2, 5, 5, 5, 6, 6, 6],   # 3:1
        [4, 2, 2, 5, 5, 5, 6, 6, 6, 6],   # 4:1
        [2, 2, 5, 5, 5, 6, 6, 6, 6, 6],   # 5:1
        [2, 5, 5, 6, 6, 6, 6, 6, 6, 6],   # 10:1
    ]
    out += form_b("COMBATDATA", [ints("%2i", [c[r] for c in columns]) + " " for r in range(10)])
    # Strike results by d6 and strike value 1..5; only the striking plane can lose strength.
    strike = [[0, 1, 1, 4, 4], [1, 1, 4, 4, 4], [1, 4, 4, 4, 4], [4, 4, 4, 4, 4], [4, 4, 4, 4, 4], [4, 4, 4, 4, 4]]
    out += form_b("STRIKEDATA", [ints("%2i", r) + " " for r in strike])
    # % of morale each attacker loses (the defender loses the rest of 100).
    base = [70, 60, 50, 40, 35, 30, 25, 15]
    amorale = [[min(95, max(5, b + round(10 - (r * 20) / 9))) for b in base] for r in range(10)]
    out += form_b("AMORALEDATA", [ints(" %2i", r) + " " for r in amorale])
    sbase = [60, 50, 40, 30, 20]
    sadj = [10, 6, 2, -2, -6, -10]
    out += form_b("SMORALEDATA", [ints(" %2i", [b + a for b in sbase]) + " " for a in sadj])
    return out


# ---------------------------------------------------------------------------
# Supply values and the six convoys.

# route (7 locations, 30 unused), base points, owner, war only, name. The indexes are
# fixed: 1 is closed by Tripoli, 2 by (23,4), 5 is the American convoy.
CONVOYS = [
    ([2, 11], 8, 2, 1, "Canada"),      # North Atlantic to Liverpool
    ([4, 25], 4, 4, 1, "Italy"),       # to Tripoli
    ([0, 10], 6, 1, 0, "Sweden"),      # iron ore over the Baltic to Kiel
    ([3, 2, 13], 10, 2, 0, "Asia"),    # round the Cape to London
    ([29], 8, 0, 0, "Ural"),           # up the Volga at Saratov
    ([2, 11], 20, 3, 0, "America"),    # across the Atlantic to Liverpool
]
PARTITION_SUPPLY = [10, 6, 4, 7, 4, 5, 2]
FIXED_SUPPLY = (10, 8)
MIN_TRACED, TRACE_LIMIT, NORWAY_SUPPLY = 3, 10, 9


def supply_section():
    rows = []
    for route, points, owner, war_only, name in CONVOYS:
        route = route + [30] * (7 - len(route))
        rows.append(ints("%2i ", route) + "%2i %2i %2i %2i %s" % (points, points, owner, war_only, name) + " ")
    rows.append(ints("%2i ", PARTITION_SUPPLY) + "%2i %2i %2i %2i %2i" % (FIXED_SUPPLY + (MIN_TRACED, TRACE_LIMIT, NORWAY_SUPPLY)) + " ")
    return form_b("SUPPLY", rows)


# ---------------------------------------------------------------------------
# Research: developments, effects, skills, research state.

# Effects: id, mod type, side, nation, points, unit class, unit type, type mode, minors, percent.
# Mod types 1 Eff, 2 Str, 3 Cost, 4 APs, 5 Cur Str, 6 MRLS, 7 AA-Radar, 8 AWS, 9 ROCKETS.
# The AA-Radar level of a side is the hit factor enemy bombers get against it, so
# radar developments lower it.
EFFECTS = [
    (1, 6, 0, 30, 5, 0, 13, 2, 0, 0),      # Axis MRLS
    (2, 2, 0, 30, 0, 0, 1, 0, 1, 5),       # Axis infantry anti-tank weapons: +5 % strength, not AFVs
    (3, 7, 0, 30, -10, 0, 13, 2, 0, 0),    # Axis radar
    (4, 8, 1, 30, -3, 0, 13, 2, 0, 0),     # U-boat technique: the Allies detect raiders less
    (5, 9, 0, 30, 1, 0, 13, 2, 0, 0),      # Axis rockets
    (6, 2, 0, 1, 0, 1, 8, 1, 0, 10),       # German jets
    (7, 2, 0, 1, 0, 0, 1, 1, 0, 10),       # German tanks
    (11, 6, 1, 30, 5, 0, 13, 2, 0, 0),     # Allied MRLS
    (12, 2, 1, 30, 0, 0, 1, 0, 0, 5),      # Allied anti-tank weapons
    (12, 2, 1, 3, 0, 0, 1, 0, 0, 5),
    (13, 7, 1, 30, -10, 0, 13, 2, 0, 0),   # Allied radar
    (14, 8, 1, 30, 5, 0, 13, 2, 0, 0),     # Allied sonar and detection
    (15, 9, 1, 30, 1, 0, 13, 2, 0, 0),     # Allied rockets
    (16, 2, 1, 2, 0, 1, 8, 1, 0, 10),      # Allied jets
    (16, 2, 1, 3, 0, 1, 8, 1, 0, 10),
    (17, 1, 0, 30, 0, 0, 13, 2, 1, -9),    # Russian winter: Axis ground units lose efficiency
    (17, 1, 0, 30, 0, 1, 13, 2, 1, -9),    # and the Axis air units, once each
    (18, 2, 1, 2, 0, 0, 1, 1, 0, 10),      # Allied tanks
    (18, 2, 1, 3, 0, 0, 1, 1, 0, 10),
    (20, 2, 0, 1, 0, 0, 13, 2, 0, 10),     # strength upgrades of the five powers
    (21, 2, 0, 4, 0, 0, 13, 2, 0, 10),
    (22, 2, 1, 2, 0, 0, 13, 2, 0, 10),
    (23, 2, 1, 0, 0, 0, 13, 2, 0, 10),
    (24, 2, 1, 3, 0, 0, 13, 2, 0, 10),
    (31, 6, 1, 30, 5, 0, 13, 2, 0, 0),     # Russian MRLS
    (32, 2, 1, 0, 0, 0, 1, 0, 0, 5),       # Russian anti-tank rifles
    (33, 7, 1, 30, -5, 0, 13, 2, 0, 0),    # Russian radar
    (36, 2, 1, 0, 0, 1, 8, 1, 0, 10),      # Russian jets
    (38, 2, 1, 0, 0, 0, 1, 1, 0, 10),      # Russian tanks
]

# Developments: owner -> area -> [(id, name, researched, effect)], each requiring the one before.
AXIS, ALLIES, SOVIET = 1, 2, 0
TECHS = {
    AXIS: {
        1: [(1, "Nebelwerfer 41", 0, 1), (2, "Wurfgerat 40", 0, 1), (3, "Panzerwerfer 42", 0, 1), (4, "Nebelwerfer 42", 0, 1)],
        2: [(11, "Panzerbuchse 39", 0, 2), (12, "Panzerfaust 30", 0, 2), (13, "Panzerschreck", 0, 2), (14, "Panzerfaust 60", 0, 2)],
        3: [(21, "Freya Radar", 0, 3), (22, "Wurzburg Radar", 0, 3), (23, "Lichtenstein", 0, 3), (24, "Kammhuber Line", 0, 3)],
        4: [(31, "Metox Receiver", 0, 4), (32, "Schnorchel", 0, 4), (33, "Type XXI U-boat", 0, 4)],
        5: [(41, "Fi 103 V-1", 0, 5), (42, "A-4 V-2", 0, 5)],
        6: [(61, "He 280", 0, 6), (62, "Me 262", 0, 6), (63, "Ar 234", 0, 6), (64, "He 162", 0, 6)],
        7: [(71, "PaK 36", 1, 0), (72, "PaK 38", 0, 0), (73, "PaK 40", 0, 0), (74, "PaK 43", 0, 0), (75, "PaK 44", 0, 0)],
        8: [(81, "Panzer III/IV", 1, 0), (82, "Panzer IV F2", 0, 7), (83, "Tiger I", 0, 7), (84, "Panther", 0, 7),
            (85, "Tiger II", 0, 7), (86, "Jagdpanther", 0, 7)],
    },
    ALLIES: {
        1: [(501, "Land Mattress", 0, 11), (502, "Calliope T34", 0, 11), (503, "Rocket Battery", 0, 11)],
        2: [(511, "PIAT", 0, 12), (512, "Bazooka M1", 0, 12), (513, "Bazooka M9", 0, 12)],
        3: [(521, "Chain Home", 1, 0), (522, "GCI Radar", 0, 13), (523, "Magnetron Radar", 0, 13), (524, "Proximity Fuze", 0, 13)],
        4: [(531, "ASDIC", 1, 0), (532, "Hedgehog", 0, 14), (533, "Huff-Duff", 0, 14), (534, "Centimetric ASV", 0, 14),
            (535, "Leigh Light", 0, 14)],
        5: [(541, "RP-3 Rockets", 0, 15), (542, "Tiny Tim", 0, 15)],
        6: [(551, "Gloster Meteor", 0, 16), (552, "P-80 Shooting", 0, 16)],
        7: [(561, "2-pdr AT Gun", 1, 0), (562, "6-pdr AT Gun", 0, 0), (563, "17-pdr AT Gun", 0, 0), (564, "M10 Wolverine", 0, 0),
            (565, "M36 Jackson", 0, 0)],
        8: [(571, "Matilda II", 1, 0), (572, "M3 Grant", 0, 18), (573, "M4 Sherman", 0, 18), (574, "Churchill VII", 0, 18),
            (575, "Sherman Firefly", 0, 18), (576, "M26 Pershing", 0, 18)],
    },
    SOVIET: {
        1: [(701, "BM-13 Katyusha", 0, 31), (702, "BM-8 Katyusha", 0, 31), (703, "BM-31", 0, 31)],
        2: [(711, "PTRD-41", 0, 32), (712, "PTRS-41", 0, 32)],
        3: [(721, "RUS-2 Radar", 0, 33), (722, "Gneis-2 Radar", 0, 33)],
        6: [(751, "Yak-15", 0, 36)],
        7: [(761, "45mm M1937", 1, 0), (762, "ZiS-2 57mm", 0, 0), (763, "ZiS-3 76mm", 0, 0), (764, "BS-3 100mm", 0, 0)],
        8: [(771, "T-26 and BT-7", 1, 0), (772, "T-34/76", 0, 38), (773, "KV-1", 0, 38), (774, "T-34/85", 0, 38),
            (775, "IS-2", 0, 38), (776, "IS-3", 0, 38)],
    },
}
# The dated combat-skill developments: id, name, owner, researched, skill kind.
SKILL_TECHS = [(50, "Kampfgruppe", AXIS, 0, 1), (51, "Mobile Defense", AXIS, 0, 2),
               (52, "Exploitation", SOVIET, 1, 3), (750, "Infiltration", SOVIET, 0, 4)]
# Skill slots: kind, chance, owner nation, start date, start year, end date, end year.
SKILLS = [(1, 50, 1, 1, 4, 5, 7), (2, 30, 1, 0, 3, 5, 7), (3, 40, 0, 0, 5, 0, 5), (4, 15, 0, 3, 3, 5, 7)]

AREA_NAMES = ["MRLS", "ANTI-TANK WEAPONS", "AA - RADAR", "AWS - SONAR", "ROCKETS", "JETS",
              "ANTI-TANK GUNS", "TANK DEVELOPMENT"]
# Research state per research side (Russia, Axis, Allies) and area 1..8:
# bulbs, AI priority, preset priority, AI preference (lower is preferred).
RESEARCH = {
    SOVIET: [(1, 0, 1, 2), (0, 0, 0, 4), (0, 0, 0, 6), (0, 0, 0, 9), (0, 0, 0, 9), (0, 0, 0, 8), (0, 0, 0, 3), (1, 0, 1, 1)],
    AXIS: [(0, 0, 0, 6), (0, 0, 0, 5), (0, 0, 0, 7), (0, 0, 0, 8), (0, 0, 0, 4), (0, 0, 0, 3), (1, 0, 0, 2), (3, 0, 1, 1)],
    ALLIES: [(0, 0, 0, 8), (0, 0, 0, 6), (3, 0, 1, 1), (1, 0, 1, 2), (0, 0, 0, 5), (0, 0, 0, 7), (0, 0, 0, 4), (0, 0, 0, 3)],
}
SPARE_BULBS = (1, 2, 2)
PRICE_BASE = (6, 6, 6)


def research_sections():
    techs = []
    for owner in (AXIS, ALLIES, SOVIET):
        for area, devs in TECHS[owner].items():
            prev = 0
            for tid, name, done, effect in devs:
                techs.append((name, tid, area, owner, prev, 0, done, effect))
                prev = tid
    for tid, name, owner, done, kind in SKILL_TECHS:
        techs.append((name, tid, 9, owner, 0, 0, done, kind))
    for t in techs:
        assert len(t[0]) <= 15, t
    out = form_b("TECHS", game_order([TECH_LINE % t for t in techs]), "ENDTECHS")
    out += form_b("EFFECTS", game_order([EFFECT_LINE % e for e in EFFECTS]), "ENDEFFECTS")
    out += form_b("SKILLS", [SKILL_LINE % s for s in SKILLS], "ENDSKILLS")
    rows = []
    for side in (SOVIET, AXIS, ALLIES):
        for area in range(8):
            rows.append(ints("%2i", RESEARCH[side][area]) + "   //" + AREA_NAMES[area] + " ")
    out += form_b("RESEARCH", rows)
    out += ["", "RESEARCHMISC", ints("%3i", SPARE_BULBS + PRICE_BASE), ""]
    return out


# ---------------------------------------------------------------------------
# Scripted political events.
# id, trigger type, trigger nation, A, B, action type, chance, action nation, action A, action B, fired.
# Triggers: 1 WAR (DATE), 2 WAR (SIDE), 3 HAS SURRENDERED, 4 HEX Ctrl, 5 Hex CTRL, 0/6 fire by id only.
# Actions: 0 GO TO WAR (A = side), 1 WILL SURRENDER (to A, B = take the hexes), 2 REACTS (A + random B).
EVENTS = [
    (1, 3, 6, 0, 0, 2, 100, 7, -15, -10, 0),    # Poland falls: the Winter War pushes Finland toward Germany
    (2, 3, 5, 0, 0, 1, 80, 22, 0, 1, 0),        # France falls: Russia annexes the Baltic States
    (3, 3, 5, 0, 0, 2, 100, 9, -20, -10, 0),    # France falls: Rumania turns to Germany
    (4, 3, 5, 0, 0, 2, 100, 17, -10, -10, 0),   # ... and Hungary
    (5, 3, 5, 0, 0, 2, 100, 13, -10, -5, 0),     # ... and Spain is tempted
    (6, 3, 5, 0, 0, 2, 100, 3, 10, 10, 0),      # ... while America is shaken
    (7, 0, 8, 0, 0, 2, 100, 19, 10, 10, 0),     # Greece fights: Yugoslavia leans to the Allies
    (8, 3, 11, 0, 0, 2, 100, 14, -10, -10, 0),  # Norway falls: Sweden bends to Germany
    (9, 2, 0, 1, 0, 0, 75, 7, 0, 0, 0),         # Russia at war on the Allied side: Finland joins the Axis
    (10, 2, 0, 1, 0, 0, 60, 9, 0, 0, 0),        # ... Rumania joins the Axis
    (11, 2, 0, 1, 0, 0, 50, 17, 0, 0, 0),       # ... Hungary joins the Axis
    (12, 2, 0, 1, 0, 1, 70, 12, 2, 0, 0),       # ... and Persia is occupied by the Allies
    (13, 3, 19, 0, 0, 0, 60, 15, 0, 0, 0),      # Yugoslavia falls: Bulgaria joins the Axis
    (14, 2, 15, 0, 0, 2, 100, 19, 15, 10, 0),   # Bulgaria joins the Axis: Yugoslavia reacts
    (15, 1, 1, 1, 6, 0, 50, 18, 1, 0, 0),       # 1945 and Germany still fights: Turkey joins the Allies
    (16, 3, 4, 0, 0, 2, 100, 3, 10, 5, 0),      # Italy falls: America is encouraged
    # Italy asks for an armistice as its empire, its borders and its south fall to the Allies, once
    # America is at war: the trigger nation is the USA, whose code is an Allied nation's only while at war.
    (17, 4, 3, 26, 44, 1, 10, 4, 2, 0, 0),      # Tobruk
    (18, 4, 3, 24, 43, 1, 15, 4, 2, 0, 0),      # Benghazi: Cyrenaica lost
    (19, 4, 3, 17, 42, 1, 35, 4, 2, 0, 0),      # Tripoli: Libya lost
    (20, 4, 3, 24, 30, 1, 70, 4, 2, 0, 0),      # Tirana: Albania lost
    (21, 4, 3, 19, 24, 1, 60, 4, 2, 0, 0),      # Trieste: the eastern border broken
    (22, 4, 3, 17, 35, 1, 100, 4, 2, 0, 0),     # Palermo: Sicily invaded
    (23, 4, 3, 15, 33, 1, 100, 4, 2, 0, 0),     # Cagliari: Sardinia invaded
    (24, 4, 3, 19, 30, 1, 100, 4, 2, 0, 0),     # Naples
    (25, 4, 3, 17, 29, 1, 100, 4, 2, 0, 0),     # Rome
    (26, 4, 3, 15, 25, 1, 100, 4, 2, 0, 0),     # Genoa
    (27, 4, 3, 15, 24, 1, 100, 4, 2, 0, 0),     # Milan
    (28, 4, 3, 13, 25, 1, 100, 4, 2, 0, 0),     # Turin
    (29, 1, 1, 1, 3, 2, 100, 3, 25, 15, 0),     # 1942 and Germany at war: the war in the Pacific
]


def events_section():
    return form_b("EVENTS", game_order([EVENT_LINE % e for e in EVENTS]), "ENDEVENTS")


# ---------------------------------------------------------------------------
# Strategic bombers and politics.

def politics_sections():
    out = ["BOMBER",
           "%2i%2i%2i%3i" % (0, 0, 2, 10) + " ",    # Axis: no bombers yet, factories of Britain
           "%2i%2i%2i%3i" % (1, 0, 1, 10) + " ",    # Allies: one point against German factories
           ""]
    politics = [15, 10, 10, 5, 10, 8, 25, 20, 0, 20, 5, 3]
    # conflict choices (Bessarabia, Macedonia, Dobrucha) of the Axis and the Allies,
    # swing range, lost Russian bases that bring Italy in, then the state flags.
    politics3 = [30, 15, 15, 30, 19, 30, 3, 4, 0, 0, 0, 0, 0, 0, 0]
    out += form_b("POLITICS", [ints("%4i", politics) + ints("%3i", politics3)])
    out += form_b("MOREPOLITICS", [ints("%3i", [6, 10, 70, 70, 5, 50, 20, 80, 3, 0, 0, 5, 6])])
    prep = [(60, 2, 5), (80, 20, 35), (100, 25, 40), (120, 25, 45), (120, 25, 50), (120, 25, 50), (120, 30, 60)]
    out += form_b("RUSSIA_PREP", [ints("%3i", p) for p in prep]) + [""]
    return out


# ---------------------------------------------------------------------------

def main():
    themap = hexmap.load_map(ROOT)
    report = []
    if themap is None:
        report.append("no map sections found: places are only projected")
    os.makedirs(SECTIONS, exist_ok=True)
    write_fragment("menu.sce", menu_sections())
    write_fragment("nations.sce", nations_section())
    write_fragment("general.sce", general_sections())
    write_fragment("combat.sce", combat_sections())
    write_fragment("supply.sce", supply_section())
    write_fragment("research.sce", research_sections())
    write_fragment("events.sce", events_section())
    write_fragment("politics.sce", politics_sections())
    bases = oob.place_bases(BASES, SEA_PORTS, themap, report)
    write_fragment("bases.sce", oob.bases_section(bases, themap))
    units = oob.build_units(bases, themap, report)
    write_fragment("units.sce", oob.units_section(units))
    report += oob.summary(bases, units, themap, CONVOYS, PRODUCTION)
    print("\n".join(report))


if __name__ == "__main__":
    main()
