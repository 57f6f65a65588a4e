"""The order of battle of summer 1939 and the reinforcements of the war, the
placement of bases and units on the map, and the BASES and UNITS sections.

Strengths are in points (the file holds tenths). Turns are two months: a unit in
production with countdown n arrives n turns after Jul/Aug 1939 (1 = Sep/Oct 1939,
6 = Jul/Aug 1940, 12 = Jul/Aug 1941, 18 = Jul/Aug 1942, 24 = Jul/Aug 1943,
30 = Jul/Aug 1944).
"""

import os

import scenario_map as hexmap
from layouts import UNIT_LINE, game_order
from scenario_places import (RUSSIA, GERMANY, BRITAIN, USA, ITALY, FRANCE, POLAND, FINLAND, GREECE,
                             RUMANIA, BENELUX, NORWAY, PERSIA, SPAIN, SWEDEN, BULGARIA, SWITZERLAND,
                             HUNGARY, TURKEY, YUGOSLAVIA, IRELAND, VICHY, BALTIC, H)

AG, AFV, CORPS, ARMY, HARBOR, ENGINEER, PARA, LAG, PLANE, ESCORT, TRANSPORT, CARRIER, SUB = range(13)
NAVAL = (ESCORT, TRANSPORT, CARRIER, SUB)
ON_MAP, BUILDABLE, IN_PRODUCTION, RECRUITABLE, NO_LOC = 0, 1, 2, 11, 12
FLEET1, FLEET2, TRANSPORTER, RAIDER = 0, 1, 2, 3

# Alliance codes of 1939 (the NATIONS section): who is at war and on which side.
ALLIANCE = {RUSSIA: 4, GERMANY: 0, BRITAIN: 1, USA: 4, ITALY: 3, FRANCE: 1, POLAND: 1, VICHY: 5}


def alliance(n):
    return ALLIANCE.get(n, 2)


def side_of(code):
    return 0 if code in (0, 3) else 1 if code in (1, 4) else 2


# Efficiency of each nation's troops in 1939.
EFFICIENCY = {RUSSIA: 55, GERMANY: 90, BRITAIN: 80, USA: 75, ITALY: 55, FRANCE: 62, POLAND: 55,
              FINLAND: 80, GREECE: 65, RUMANIA: 50, BENELUX: 50, NORWAY: 55, PERSIA: 40, SPAIN: 55,
              SWEDEN: 65, BULGARIA: 55, SWITZERLAND: 75, HUNGARY: 55, TURKEY: 55, YUGOSLAVIA: 55,
              IRELAND: 50, VICHY: 60, BALTIC: 50}

# Per type: action points, cost per strength point, build time.
TYPE_DEFAULTS = {AG: (3, 2.2, 4), AFV: (4, 2.0, 3), CORPS: (3, 1.5, 2), ARMY: (3, 1.35, 3),
                 HARBOR: (1, 0, 3), ENGINEER: (3, 2.0, 1), PARA: (3, 3.0, 3), LAG: (3, 2.2, 3),
                 PLANE: (4, 3.0, 2), ESCORT: (4, 4.0, 4), TRANSPORT: (3, 0, 2), CARRIER: (3, 6.0, 6),
                 SUB: (5, 4.0, 2)}


def _starting_supply():
    """(nation, name) -> (supply, morale) of the units that trace less than full supply."""
    out = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "starting_supply.txt")
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                nation, name, supply, morale = line.split("|")
                out[(int(nation), name)] = (int(supply), int(morale))
    return out


STARTING_SUPPLY = _starting_supply()


class Unit:
    def __init__(self, name, utype, nation, strength, status, **kw):
        assert len(name) <= 12, name
        ap, per_point, build = TYPE_DEFAULTS[utype]
        self.name = name
        self.type = utype
        self.nation = nation
        self.full = int(round(strength * 10))
        self.strength = self.full
        self.ap = kw.get("ap", ap)
        self.eff = kw.get("eff", EFFICIENCY[nation])
        self.morale = self.eff
        cost = kw.get("cost")
        if cost is None:
            if utype == TRANSPORT:
                cost = 10
            elif utype == HARBOR:
                cost = 20
            else:
                factor = {RUSSIA: 0.85, ITALY: 0.9}.get(nation, 1.0)
                cost = max(4, min(99, int(round(strength * per_point * factor))))
        self.cost = cost
        self.build = kw.get("build", build if utype not in (ESCORT, CARRIER) else 2 + int(strength))
        self.status = status
        self.where = kw.get("where")          # anchor of a land hex
        self.host = kw.get("host")            # owner of the hex, when not the nation itself
        self.x, self.y = kw.get("x", 0), kw.get("y", 0)
        self.supply = 0 if utype in NAVAL else 10
        if status == ON_MAP and (nation, name) in STARTING_SUPPLY:
            self.supply, self.morale = STARTING_SUPPLY[(nation, name)]
        self.used = 0
        self.order = 30 if utype == TRANSPORT else -1
        self.countdown = kw.get("countdown", 0)
        self.id = 0


UNITS = []


def _add(unit):
    UNITS.append(unit)
    return unit


def on_map(nation, utype, name, strength, where, **kw):
    return _add(Unit(name, utype, nation, strength, ON_MAP, where=where, **kw))


def ship(nation, utype, name, strength, location, role=FLEET1, **kw):
    if utype == TRANSPORT:
        strength = kw.pop("capacity", 4.0)
    return _add(Unit(name, utype, nation, strength, ON_MAP, x=location, y=role, **kw))


def in_production(nation, utype, name, strength, countdown, **kw):
    if utype == TRANSPORT:
        strength = kw.pop("capacity", 4.0)
    return _add(Unit(name, utype, nation, strength, IN_PRODUCTION, countdown=countdown, **kw))


def buildable(nation, utype, name, strength, deploy=None, **kw):
    """A unit that may be bought; a neutral's unit with a deployment place enters
    the map there when its nation goes to war (a ship at its location id)."""
    if utype == TRANSPORT:
        strength = kw.pop("capacity", 4.0)
    if utype in NAVAL and deploy is not None:
        return _add(Unit(name, utype, nation, strength, BUILDABLE, x=deploy, y=kw.pop("role", FLEET1), **kw))
    return _add(Unit(name, utype, nation, strength, BUILDABLE, where=deploy, **kw))


def recruitable(nation, utype, name, strength, country, **kw):
    """A unit raised in a country when that country falls (exiles, volunteers)."""
    return _add(Unit(name, utype, nation, strength, RECRUITABLE, x=country, **kw))


def waiting(nation, utype, name, strength, where=None, **kw):
    """A unit out of play until a rule brings it in (Siberian armies, Vichy)."""
    return _add(Unit(name, utype, nation, strength, NO_LOC, where=where, **kw))


def series(fn, nation, utype, names, strength, *args, **kw):
    for name in names:
        fn(nation, utype, name, strength, *args, **kw)


# Commands that carried two names in the war: one unit in the game, never two.
# A unit cannot leave play at a date, so the command keeps the name it has when
# it first enters the game (the second is not in the order of battle), except
# where only the later name is listed (62nd Army, a unit to buy, is left out for
# the 8th Guards Army). Nation, first name, later name, date of the change.
RENAMED = [
    (GERMANY, "HGr Nord", "HGr B", "Oct 1939"),
    (GERMANY, "HGr Nord", "HGr Mitte", "Jun 1941"),
    (GERMANY, "HGr Sud", "HGr A", "Oct 1939"),
    (GERMANY, "3.Armee", "16.Armee", "Oct 1939"),
    (GERMANY, "8.Armee", "2.Armee", "Oct 1939"),
    (GERMANY, "10.Armee", "6.Armee", "Oct 1939"),
    (GERMANY, "14.Armee", "12.Armee", "Oct 1939"),
    (GERMANY, "14.Armee", "HGr E", "Jan 1943"),
    (GERMANY, "XXII Pz.K.", "PzGr Kleist", "Mar 1940"),
    (GERMANY, "XXI Korps", "A. Norwegen", "Dec 1940"),
    (GERMANY, "11.Armee", "HGr Don", "Nov 1942"),
    (GERMANY, "A. Lappland", "20.Armee", "Jun 1942"),
    (BRITAIN, "BEF I Corps", "I Corps", "Sep 1939"),
    (BRITAIN, "BEF II Corps", "II Corps", "Sep 1939"),
    (BRITAIN, "W.Desert F.", "XIII Corps", "Jan 1941"),
    (BRITAIN, "Palestine", "Br. 9th Army", "Nov 1941"),
    (ITALY, "CSIR", "XXXV Corpo", "Jul 1942"),
    (RUSSIA, "Ukrainian Fr", "Don Front", "Sep 1942"),
    (RUSSIA, "1st Tank A.", "1st Gds Tank", "Apr 1944"),
    (RUSSIA, "2nd Tank A.", "2nd Gds Tank", "Nov 1944"),
    (RUSSIA, "62nd Army", "8th Gds Army", "Apr 1943"),
]


def check_commands(units):
    """Every command is one unit: no name twice in a nation, no renamed command
    under both of its names."""
    names = {}
    for u in units:
        assert (u.nation, u.name) not in names, "%s twice" % u.name
        names[(u.nation, u.name)] = u
    for nation, first, later, when in RENAMED:
        assert not ((nation, first) in names and (nation, later) in names), \
            "%s and %s are one command (renamed %s)" % (first, later, when)


# ---------------------------------------------------------------------------
# Germany: Fall Weiss and the Westwall, 1 September 1939.

def germany():
    G = GERMANY
    # Army Group North: 4th Army in Pomerania, 3rd Army in East Prussia.
    on_map(G, AG, "HGr Nord", 14, (53.7, 16.0))
    on_map(G, ARMY, "4.Armee", 12, (53.3, 16.8))
    on_map(G, AFV, "XIX Pz.Korps", 10, (53.9, 17.3), eff=95)
    on_map(G, CORPS, "II Korps", 7, (53.0, 16.2))
    on_map(G, ARMY, "3.Armee", 12, (53.5, 20.6))
    on_map(G, CORPS, "I Korps", 7, (53.6, 21.6))
    on_map(G, AFV, "Pz.Div Kempf", 6, (53.4, 19.8), eff=95)
    on_map(G, CORPS, "XXI Korps", 7, (54.1, 19.6))
    # Army Group South: 8th, 10th and 14th Armies in Silesia and Slovakia.
    on_map(G, AG, "HGr Sud", 14, (51.2, 16.8))
    on_map(G, ARMY, "8.Armee", 12, (51.4, 17.6))
    on_map(G, ARMY, "10.Armee", 12, (50.9, 18.3))
    on_map(G, AFV, "XVI Pz.Korps", 10, (51.1, 18.4), eff=95)
    on_map(G, AFV, "XIV Mot.K.", 8, (50.7, 17.9), eff=95)
    on_map(G, AFV, "XV Mot.K.", 8, (50.5, 18.5), eff=95)
    on_map(G, ARMY, "14.Armee", 12, (50.2, 18.7))
    on_map(G, AFV, "XXII Pz.K.", 8, (49.4, 19.3), eff=95)
    on_map(G, CORPS, "VIII Korps", 7, (50.3, 18.1))
    on_map(G, CORPS, "XVII Korps", 7, (49.3, 18.5))
    on_map(G, PLANE, "Luftflotte 1", 6, "Berlin")
    on_map(G, PLANE, "Luftflotte 4", 6, (50.9, 16.2))
    on_map(G, PARA, "7.Flieger", 4, (52.5, 13.2))
    # Army Group C holds the Westwall.
    on_map(G, AG, "HGr C", 14, (49.9, 8.5))
    on_map(G, ARMY, "1.Armee", 12, (49.3, 7.2))
    on_map(G, ARMY, "7.Armee", 10, (48.3, 8.2))
    on_map(G, ARMY, "5.Armee", 10, (50.3, 6.6))
    on_map(G, CORPS, "XXX Korps", 7, "Cologne")
    on_map(G, ENGINEER, "Pioniere", 3, (49.6, 7.7))
    on_map(G, PLANE, "Luftflotte 2", 5, "Hamburg")
    on_map(G, PLANE, "Luftflotte 3", 5, "Munich")
    on_map(G, CORPS, "OKH Reserve", 7, (52.4, 15.0))   # behind the Polish front
    on_map(G, CORPS, "Wehrkreis 17", 5, "Vienna")
    on_map(G, CORPS, "Wehrkreis 10", 3, "Bremen")
    on_map(G, CORPS, "Marine Kiel", 2, "Kiel")

    # The Kriegsmarine. Graf Spee and Deutschland sailed as raiders in August 1939.
    # Two fast battleships and three pocket battleships (a cruiser's match) against
    # the fifteen British and seven French capital ships.
    ship(G, ESCORT, "Scharnhorst", 4, 10, FLEET1)
    ship(G, ESCORT, "Gneisenau", 4, 10, FLEET1)
    ship(G, ESCORT, "Adm. Scheer", 3, 10, FLEET2)
    ship(G, ESCORT, "Hipper Group", 3, 10, FLEET2)
    ship(G, ESCORT, "Graf Spee", 3, 3, RAIDER, ap=5)
    ship(G, ESCORT, "Deutschland", 3, 2, RAIDER, ap=5)
    ship(G, ESCORT, "Kreuzer Ost", 2, 0, FLEET1)
    ship(G, SUB, "U-Boats I", 2, 2, RAIDER)
    ship(G, SUB, "U-Boats II", 2, 1, RAIDER)
    ship(G, TRANSPORT, "Seetransp. 1", 0, 10, TRANSPORTER, capacity=4.0)
    ship(G, TRANSPORT, "Seetransp. 2", 0, 9, TRANSPORTER, capacity=4.0)

    # Formations raised through the war. The commands renamed in the war keep
    # their first names (RENAMED): HGr Nord and Sud are the army groups B and A
    # of 1940, the 3rd, 8th, 10th and 14th Armies the 16th, 2nd, 6th and 12th,
    # XXII Pz.K. is Panzergruppe Kleist, XXI Korps the Army of Norway, the 11th
    # Army Army Group Don.
    in_production(G, ARMY, "18.Armee", 12, 3)
    in_production(G, ARMY, "9.Armee", 12, 5)
    in_production(G, AFV, "XXXXI Pz.K.", 10, 3, eff=95)
    in_production(G, AFV, "XXXIX Pz.K.", 10, 4, eff=95)
    in_production(G, PLANE, "Luftflotte 5", 4, 5)
    in_production(G, PARA, "XI Fl.Korps", 5, 8)
    in_production(G, AFV, "DAK", 8, 9, eff=95)
    in_production(G, ARMY, "11.Armee", 12, 10)
    in_production(G, ARMY, "17.Armee", 12, 10)
    in_production(G, AFV, "XXXXVI Pz.K.", 10, 9, eff=95)
    in_production(G, AFV, "XXXXVII PzK", 10, 9, eff=95)
    in_production(G, AFV, "XXXXVIII PzK", 10, 10, eff=95)
    in_production(G, AFV, "LVI Pz.K.", 10, 10, eff=95)
    in_production(G, AFV, "LVII Pz.K.", 10, 11, eff=95)
    in_production(G, CORPS, "Div. Azul", 3, 12, eff=70)
    in_production(G, LAG, "PzGr Afrika", 10, 13)
    in_production(G, AFV, "II SS Pz.K.", 12, 20, eff=95)   # the SS-Panzerkorps of 1942
    in_production(G, AFV, "I SS Pz.K.", 12, 23, eff=95)    # formed in July 1943
    in_production(G, PLANE, "Luftflotte 6", 5, 23)
    in_production(G, PLANE, "Lfl. Reich", 5, 26)
    in_production(G, PARA, "1.FJ-Armee", 6, 30)
    for i, cd in enumerate((3, 6, 9, 12, 15, 18, 21)):
        in_production(G, SUB, "U-Boats %s" % ["III", "IV", "V", "VI", "VII", "VIII", "IX"][i], 2, cd)
    in_production(G, ESCORT, "Bismarck", 5, 6, ap=5)
    in_production(G, ESCORT, "Prinz Eugen", 3, 6, ap=5)
    in_production(G, ESCORT, "Tirpitz", 5, 9, ap=5)
    # Units that Germany may buy.
    series(buildable, G, CORPS, ["IX Korps", "X Korps", "XI Korps", "XII Korps", "XIII Korps", "XXIII Korps",
                                 "XXVI Korps", "XXVII Korps", "XXXV Korps", "XXXVIII K.", "XXXXII K.", "XXXXIII K.",
                                 "LIII Korps", "LV Korps"], 7)
    series(buildable, G, ARMY, ["15.Armee", "19.Armee", "25.Armee"], 12)
    series(buildable, G, AFV, ["XXXX Pz.K.", "XXIV Pz.K.", "III Pz.K.", "LXXVI Pz.K."], 10, eff=95)
    series(buildable, G, PLANE, ["JG 26", "JG 52", "KG 55", "StG 2"], 3)
    series(buildable, G, ENGINEER, ["Pionier-Brig", "Org. Todt"], 3)
    buildable(G, LAG, "A. Lappland", 8)
    buildable(G, CARRIER, "G. Zeppelin", 3, cost=30, build=8)
    buildable(G, TRANSPORT, "Seetransp. 3", 0, capacity=4.0)


# ---------------------------------------------------------------------------
# Poland: the armies on the frontier, 1 September 1939.

def poland():
    P = POLAND
    on_map(P, ARMY, "A. Pomorze", 5, (53.3, 18.3))
    on_map(P, ARMY, "A. Poznan", 6, "Poznan")
    on_map(P, ARMY, "A. Lodz", 5, "Lodz")
    on_map(P, ARMY, "A. Krakow", 6, "Krakow")
    on_map(P, ARMY, "A. Karpaty", 4, (49.6, 21.5))
    on_map(P, ARMY, "A. Modlin", 5, (52.9, 20.5))
    on_map(P, ARMY, "A. Prusy", 5, (51.5, 20.4))
    on_map(P, CORPS, "OG Narew", 3, (53.3, 22.2))
    on_map(P, CORPS, "OG Wyszkow", 3, (52.6, 21.5))
    on_map(P, CORPS, "Warsaw Def.", 3, "Warsaw")
    on_map(P, AFV, "10 Mot.Cav.", 2, (50.5, 20.3))
    on_map(P, PLANE, "Polish AF", 2, (52.3, 21.0))
    ship(P, ESCORT, "ORP DDs", 1, 1, FLEET2)
    buildable(P, ARMY, "A. Lublin", 4, cost=8, build=1)
    buildable(P, CORPS, "OG Polesie", 3, cost=6, build=1)


# ---------------------------------------------------------------------------
# France: the armies facing Germany, the Alps and the empire.

def france():
    F = FRANCE
    on_map(F, AG, "1er Groupe", 12, (50.3, 2.8))
    on_map(F, AG, "2e Groupe", 12, (48.7, 6.2))
    on_map(F, LAG, "3e Groupe", 8, (47.3, 5.0))
    on_map(F, ARMY, "1re Armee", 10, (50.4, 3.4))
    on_map(F, ARMY, "7e Armee", 10, (50.9, 2.4))
    on_map(F, ARMY, "9e Armee", 9, (50.0, 4.3))
    on_map(F, ARMY, "2e Armee", 9, (49.7, 5.0))
    on_map(F, ARMY, "3e Armee", 10, (49.3, 6.1))
    on_map(F, ARMY, "4e Armee", 10, (49.0, 6.9))
    on_map(F, ARMY, "5e Armee", 10, (48.6, 7.6))
    on_map(F, ARMY, "8e Armee", 9, (47.8, 7.1))
    on_map(F, ARMY, "6e Armee", 9, (49.2, 3.6))
    on_map(F, ARMY, "A. des Alpes", 8, (45.4, 6.6))
    # The military regions' depot troops in the cities of the interior.
    on_map(F, CORPS, "14e Region", 2, "Lyon", eff=60)
    on_map(F, CORPS, "15e Region", 2, "Marseille", eff=60)
    on_map(F, CORPS, "18e Region", 2, "Bordeaux", eff=60)
    on_map(F, CORPS, "Maginot Nord", 8, (49.4, 6.5), eff=75)
    on_map(F, CORPS, "Maginot Rhin", 8, (48.2, 7.7), eff=75)
    on_map(F, AFV, "Corps Cav.", 6, (49.9, 3.1))
    on_map(F, PLANE, "Armee l'Air", 4, "Paris")
    on_map(F, PLANE, "ZOA Nord", 3, (49.8, 2.3))
    on_map(F, ARMY, "A. d'Afrique", 8, "Algiers")
    on_map(F, CORPS, "Div. Maroc", 4, "Casablanca")
    on_map(F, CORPS, "Div. Tunisie", 4, "Tunis")
    on_map(F, CORPS, "A. du Levant", 4, "Beirut")
    # The Marine nationale.
    ship(F, ESCORT, "Force Raid", 5, 14, FLEET1)
    ship(F, CARRIER, "Bearn", 1, 14, FLEET2)
    ship(F, ESCORT, "Escadre Med.", 5, 17, FLEET1)
    ship(F, ESCORT, "Croiseurs", 3, 17, FLEET2)
    ship(F, SUB, "Sous-marins", 2, 15, RAIDER)
    ship(F, TRANSPORT, "Transp. Med.", 0, 17, TRANSPORTER, capacity=4.0)
    # Raised in 1939-40.
    in_production(F, AFV, "1re DCR", 5, 3)
    in_production(F, AFV, "2e DCR", 5, 3)
    in_production(F, AFV, "3e DCR", 5, 4)
    in_production(F, AFV, "4e DCR", 5, 5)
    in_production(F, ARMY, "10e Armee", 9, 5)
    in_production(F, ARMY, "A. de Paris", 8, 5)
    in_production(F, ESCORT, "Richelieu", 5, 5)
    in_production(F, PLANE, "D.520 Groupe", 3, 4)
    series(buildable, F, CORPS, ["XXV Corps", "XXVI Corps", "Coloniaux", "Chasseurs"], 6)
    buildable(F, ARMY, "A. de Lorr.", 9)
    buildable(F, ESCORT, "Jean Bart", 5)


# ---------------------------------------------------------------------------
# Britain: home forces, the BEF crossing to France, the Middle East, the fleets.

def britain():
    B = BRITAIN
    on_map(B, AG, "Home Forces", 10, "London")
    on_map(B, CORPS, "Eastern Cmd", 5, (52.3, 0.5))
    on_map(B, CORPS, "Northern Cmd", 5, (54.0, -1.3))
    on_map(B, CORPS, "Western Cmd", 4, "Liverpool")
    on_map(B, CORPS, "Scottish Cmd", 4, "Glasgow")
    on_map(B, CORPS, "Southern Cmd", 5, (51.0, -2.2))
    on_map(B, CORPS, "N. Ireland", 3, (54.6, -6.4))
    on_map(B, CORPS, "AA Command", 2, "Birmingham")
    on_map(B, AFV, "1st Armoured", 5, (51.5, -1.5))
    on_map(B, PLANE, "Fighter Cmd", 5, (51.7, -0.2))
    on_map(B, PLANE, "Bomber Cmd", 4, (53.1, -0.4))
    on_map(B, PLANE, "Coastal Cmd", 3, (50.7, -3.6))
    on_map(B, CORPS, "BEF I Corps", 7, (50.3, 1.9), host=FRANCE)
    on_map(B, CORPS, "BEF II Corps", 7, (49.9, 1.4), host=FRANCE)
    on_map(B, PLANE, "AASF", 3, (49.3, 4.0), host=FRANCE)
    on_map(B, LAG, "W.Desert F.", 6, "MersaMatruh")
    on_map(B, AFV, "7th Armoured", 4, (31.0, 29.5))
    on_map(B, CORPS, "4th Indian", 4, (31.0, 30.8))
    on_map(B, CORPS, "Palestine", 3, "Haifa")
    on_map(B, CORPS, "Malta Garr.", 2, "Malta")
    on_map(B, CORPS, "Gibraltar Gn", 2, "Gibraltar")
    on_map(B, CORPS, "Iraq Levies", 2, "Baghdad")
    on_map(B, PLANE, "RAF M.East", 3, (31.2, 29.9))
    # The Royal Navy.
    # A squadron of several battleships is one unit of 5 or 6, a modern battleship 5.
    ship(B, ESCORT, "Home Fleet", 6, 12, FLEET1)           # Nelson, Rodney
    ship(B, ESCORT, "R-Class Sq.", 5, 12, FLEET1)          # Royal Oak, Royal Sovereign, Ramillies
    ship(B, ESCORT, "Battlecr.Sq.", 5, 12, FLEET2)         # Hood, Repulse, Renown
    ship(B, CARRIER, "Ark Royal", 3, 12, FLEET2)
    ship(B, ESCORT, "18th Cr. Sq.", 3, 12, FLEET2)
    ship(B, ESCORT, "N. Patrol", 3, 2, FLEET1)
    ship(B, ESCORT, "Western App.", 2, 2, FLEET2)
    ship(B, CARRIER, "Courageous", 2, 2, FLEET2)
    ship(B, ESCORT, "Channel Frc.", 4, 13, FLEET1)
    ship(B, ESCORT, "Humber Frc.", 2, 1, FLEET1)
    ship(B, ESCORT, "S. Atlantic", 3, 3, FLEET1)
    ship(B, ESCORT, "Med Fleet", 6, 23, FLEET1)            # Warspite, Barham, Malaya
    ship(B, CARRIER, "Glorious", 2, 23, FLEET2)
    ship(B, ESCORT, "Malta Cruis.", 2, 26, FLEET1)
    ship(B, ESCORT, "Gibraltar Sq", 3, 16, FLEET1)
    ship(B, SUB, "RN Subs", 2, 1, RAIDER)
    ship(B, TRANSPORT, "Troopships 1", 0, 13, TRANSPORTER, capacity=4.0)
    ship(B, TRANSPORT, "Troopships 2", 0, 11, TRANSPORTER, capacity=4.0)
    ship(B, TRANSPORT, "Med Transp.", 0, 23, TRANSPORTER, capacity=4.0)
    # The Empire mobilises.
    in_production(B, CORPS, "1st Canadian", 6, 2)
    in_production(B, CORPS, "III Corps", 7, 3)
    in_production(B, CORPS, "6th Aus Div", 4, 3)
    in_production(B, CORPS, "2nd NZEF", 4, 4)
    in_production(B, AFV, "2nd Armoured", 4, 6)
    in_production(B, CORPS, "7th Aus Div", 4, 8)
    in_production(B, CORPS, "9th Aus Div", 4, 9)
    in_production(B, AFV, "11th Armd", 5, 10)
    in_production(B, CORPS, "1st S.Afr.", 4, 10)
    in_production(B, AG, "Eighth Army", 10, 13)
    in_production(B, CORPS, "XXX Corps", 7, 13)
    in_production(B, PLANE, "Desert AF", 4, 13)
    in_production(B, PARA, "1st Airborne", 4, 14)
    in_production(B, AFV, "Guards Armd", 5, 14)
    in_production(B, ARMY, "Br.10th Army", 9, 14)
    in_production(B, PLANE, "Bomber Cmd 2", 5, 16)
    in_production(B, ARMY, "1st Army", 10, 20)
    in_production(B, AFV, "79th Armd", 5, 23)
    in_production(B, PARA, "6th Airborne", 4, 24)
    in_production(B, PLANE, "2nd TAF", 5, 24)
    in_production(B, AG, "21st AG", 12, 27)
    in_production(B, ARMY, "1st Cdn Army", 10, 27)
    in_production(B, ARMY, "2nd Army", 12, 28)
    # Back from refit and from the Far East.
    in_production(B, ESCORT, "Valiant", 4, 2)
    in_production(B, CARRIER, "Eagle", 1, 5)
    in_production(B, ESCORT, "Q. Elizabeth", 4, 9)
    in_production(B, ESCORT, "K. George V", 5, 8)
    in_production(B, ESCORT, "Pr. of Wales", 5, 10)
    in_production(B, ESCORT, "Duke of York", 5, 14)
    in_production(B, ESCORT, "Anson & Howe", 5, 18)
    in_production(B, CARRIER, "Illustrious", 3, 5)
    in_production(B, CARRIER, "Formidable", 3, 8)
    in_production(B, CARRIER, "Victorious", 3, 11)
    in_production(B, CARRIER, "Indomitable", 3, 13)
    in_production(B, CARRIER, "Implacable", 3, 30)
    for i, cd in enumerate((9, 12, 15, 18)):
        in_production(B, ESCORT, "Escort Grp %i" % (i + 1), 2, cd)
    in_production(B, TRANSPORT, "Troopships 3", 0, 6, capacity=4.0)
    in_production(B, TRANSPORT, "LST Flot. 1", 0, 24, capacity=4.0)
    series(buildable, B, CORPS, ["XI Corps", "I Aus Corps", "IV Corps", "V Corps", "VIII Corps", "IX Corps",
                                 "X Corps", "XII Corps", "1st Cdn Corp", "2nd Cdn Corp", "Indian Corps"], 7)
    series(buildable, B, AFV, ["6th Armoured", "10th Armourd", "1st Army Tk"], 5)
    series(buildable, B, PLANE, ["No. 11 Group", "No. 5 Group", "No. 205 Grp"], 3)
    buildable(B, ENGINEER, "Royal Eng.", 3)
    buildable(B, HARBOR, "Mulberry B", 1)
    buildable(B, TRANSPORT, "Troopships 4", 0, capacity=4.0)
    # Forces in exile, raised when their country falls.
    recruitable(B, CORPS, "Polish Corps", 5, POLAND, eff=75)
    recruitable(B, PLANE, "Polish AF 2", 3, POLAND, eff=80)
    recruitable(B, AFV, "1 Polish Arm", 4, POLAND, eff=75)
    recruitable(B, CORPS, "Free French", 4, FRANCE, eff=70)
    recruitable(B, AFV, "2e DB", 4, FRANCE, eff=75)
    recruitable(B, PLANE, "FAFL", 2, FRANCE, eff=70)
    recruitable(B, CORPS, "Brig. Piron", 2, BENELUX, eff=65)
    recruitable(B, CORPS, "Prinses Iren", 2, BENELUX, eff=65)
    recruitable(B, CORPS, "Norw. Bde", 2, NORWAY, eff=65)
    recruitable(B, CORPS, "Greek Bde", 2, GREECE, eff=65)
    recruitable(B, CORPS, "Tito Partis.", 4, YUGOSLAVIA, eff=60)
    recruitable(B, CORPS, "CIL", 3, ITALY, eff=55)


# ---------------------------------------------------------------------------
# Italy: at peace in 1939, ready in the Alps, in Libya and in Albania.

def italy():
    I = ITALY
    on_map(I, LAG, "GA Ovest", 8, (45.0, 7.8))
    on_map(I, ARMY, "1a Armata", 8, (44.4, 7.4))
    on_map(I, ARMY, "4a Armata", 8, (45.7, 7.3))
    on_map(I, ARMY, "2a Armata", 8, (46.1, 13.2))
    on_map(I, CORPS, "Alpini", 5, (46.5, 11.3))
    on_map(I, AFV, "Ariete", 4, (45.4, 11.0))
    on_map(I, CORPS, "Corpo Roma", 5, (41.9, 12.8))
    on_map(I, CORPS, "XII Corpo", 5, (37.6, 14.0))
    on_map(I, CORPS, "XIII Corpo", 4, (40.0, 9.0))
    on_map(I, CORPS, "XXVI Corpo", 5, (41.0, 20.0))
    on_map(I, LAG, "Com. Libia", 6, "Tripoli")
    on_map(I, ARMY, "5a Armata", 8, (32.7, 13.5))
    on_map(I, ARMY, "10a Armata", 8, (32.3, 22.0))
    on_map(I, PLANE, "1a Sq. Aerea", 4, (45.5, 9.0))
    on_map(I, PLANE, "2a Sq. Aerea", 4, (41.7, 12.6))
    on_map(I, PLANE, "Aer. Libia", 3, (32.1, 20.3))
    ship(I, ESCORT, "1a Squadra", 5, 18, FLEET1)
    ship(I, ESCORT, "2a Squadra", 3, 19, FLEET1)
    ship(I, ESCORT, "Incrociatori", 3, 18, FLEET2)
    ship(I, SUB, "Sommergib. 1", 2, 18, RAIDER)
    ship(I, SUB, "Sommergib. 2", 2, 25, RAIDER)
    ship(I, TRANSPORT, "Conv. Libia", 0, 18, TRANSPORTER, capacity=4.0)
    ship(I, TRANSPORT, "Conv. Adria", 0, 19, TRANSPORTER, capacity=4.0)
    in_production(I, AFV, "Littorio Div", 4, 4)
    in_production(I, AFV, "Centauro", 4, 5)
    in_production(I, ARMY, "9a Armata", 8, 6)
    in_production(I, ARMY, "11a Armata", 8, 7)
    in_production(I, CORPS, "CSIR", 5, 12)
    in_production(I, PARA, "Folgore", 3, 15)
    in_production(I, ARMY, "8a Armata", 8, 17)
    in_production(I, ESCORT, "Littorio", 5, 6)
    in_production(I, ESCORT, "V. Veneto", 5, 6)
    in_production(I, ESCORT, "Duilio-Doria", 4, 6)
    in_production(I, ESCORT, "Roma", 5, 18)
    series(buildable, I, CORPS, ["XX Corpo", "XXI Corpo", "XXIII Corpo", "XXV Corpo", "XVI Corpo", "Corpo Alp. 2"], 5)
    series(buildable, I, AFV, ["Trieste Mot.", "Trento Mot."], 3)
    series(buildable, I, PLANE, ["3a Sq. Aerea", "4a Sq. Aerea"], 3)
    buildable(I, ENGINEER, "Genio", 2)
    buildable(I, CARRIER, "Aquila", 2, cost=25)
    buildable(I, TRANSPORT, "Conv. Egeo", 0, capacity=4.0)


# ---------------------------------------------------------------------------
# Russia: neutral, the fronts that stood on the Polish border, the Siberians.

def russia():
    R = RUSSIA
    on_map(R, AG, "Belorus. Fr.", 12, "Minsk")
    on_map(R, AG, "Ukrainian Fr", 12, "Kiev")
    on_map(R, CORPS, "3rd Army", 7, (55.5, 28.7))
    on_map(R, CORPS, "11th Army", 7, (54.3, 27.2))
    on_map(R, CORPS, "10th Army", 7, (53.5, 26.8))
    on_map(R, CORPS, "4th Army", 7, (52.5, 27.0))
    on_map(R, AFV, "Cav-Mech Grp", 5, (53.2, 27.6))
    on_map(R, CORPS, "5th Army", 7, (51.0, 27.5))
    on_map(R, CORPS, "6th Army", 7, (50.0, 27.2))
    on_map(R, CORPS, "12th Army", 7, (48.9, 27.4))
    on_map(R, AFV, "25th Tank C.", 5, (49.6, 28.3))
    on_map(R, LAG, "Leningrad MD", 8, "Leningrad")
    on_map(R, CORPS, "7th Army", 7, (60.3, 29.6))
    on_map(R, CORPS, "8th Army", 6, (61.4, 32.5))
    on_map(R, CORPS, "Moscow MD", 7, (55.5, 37.5))
    on_map(R, CORPS, "Orel MD", 6, (53.0, 36.0))
    on_map(R, CORPS, "Kharkov MD", 6, (49.9, 36.5))
    on_map(R, CORPS, "Odessa MD", 6, (46.8, 30.5))
    on_map(R, CORPS, "N.Cauc. MD", 5, (45.2, 39.5))
    on_map(R, CORPS, "Transcauc.MD", 6, (41.8, 44.5))
    on_map(R, PARA, "201 Abn Bde", 3, (55.0, 38.3))
    on_map(R, ENGINEER, "Sappers", 3, (52.2, 31.0))
    on_map(R, PLANE, "VVS Western", 4, (54.6, 32.0))
    on_map(R, PLANE, "VVS Kiev", 4, (50.5, 31.0))
    on_map(R, PLANE, "VVS Lenin.", 3, (59.4, 31.0))
    on_map(R, PLANE, "DBA", 3, (55.9, 38.5))
    ship(R, ESCORT, "Baltic Fleet", 4, 7, FLEET1)
    ship(R, SUB, "Baltic Subs", 2, 7, RAIDER)
    ship(R, ESCORT, "Black Sea Fl", 3, 21, FLEET1)
    ship(R, SUB, "Bl. Sea Subs", 2, 21, RAIDER)
    ship(R, ESCORT, "Azov Flot.", 1, 22, FLEET1)
    ship(R, TRANSPORT, "Bl. Sea Tr.", 0, 21, TRANSPORTER, capacity=4.0)
    # The Siberian armies come west when the Russian winter begins.
    for name in ("Siberian I", "Siberian II", "Siberian III", "Siberian IV"):
        waiting(R, ARMY, name, 12, eff=75)
    # The Red Army's growth.
    in_production(R, CORPS, "9th Army", 7, 1)
    in_production(R, CORPS, "13th Army", 7, 3)
    in_production(R, AFV, "1st Mech C.", 5, 6)
    in_production(R, AFV, "3rd Mech C.", 5, 6)
    in_production(R, AFV, "6th Mech C.", 6, 8)
    in_production(R, CORPS, "16th Army", 7, 11)
    in_production(R, CORPS, "19th Army", 7, 11)
    in_production(R, CORPS, "20th Army", 7, 11)
    in_production(R, CORPS, "21st Army", 7, 12)
    in_production(R, CORPS, "22nd Army", 7, 12)
    in_production(R, CORPS, "24th Army", 7, 12)
    in_production(R, AG, "Reserve Fr.", 12, 12)
    in_production(R, AG, "Bryansk Fr.", 12, 13)
    in_production(R, CORPS, "1st Gds Army", 8, 19, eff=70)
    in_production(R, AG, "Stalingrad F", 12, 18)
    in_production(R, AG, "Voronezh Fr.", 12, 18)
    in_production(R, AFV, "1st Tank A.", 7, 18, eff=65)
    in_production(R, AFV, "3rd Tank A.", 7, 18, eff=65)
    in_production(R, AFV, "5th Tank A.", 7, 18, eff=65)
    in_production(R, PLANE, "16th Air A.", 4, 18)
    in_production(R, PLANE, "1st Air A.", 4, 17)
    in_production(R, CORPS, "2nd Gds Army", 8, 21, eff=70)
    in_production(R, AFV, "2nd Tank A.", 7, 21, eff=70)
    in_production(R, AFV, "4th Tank A.", 7, 21, eff=70)
    in_production(R, AG, "Steppe Front", 12, 24)
    in_production(R, AFV, "5th Gds Tank", 8, 24, eff=75)
    in_production(R, AFV, "6th Tank A.", 7, 27, eff=75)
    in_production(R, CORPS, "8th Gds Army", 8, 24, eff=75)
    in_production(R, ESCORT, "Kirov Group", 2, 6)
    # Armies Russia may raise.
    series(buildable, R, CORPS, ["26th Army", "27th Army", "28th Army", "29th Army", "30th Army", "31st Army",
                                 "32nd Army", "33rd Army", "37th Army", "38th Army", "40th Army", "43rd Army",
                                 "47th Army", "49th Army", "50th Army", "51st Army", "57th Army", "60th Army",
                                 "61st Army", "65th Army"], 7)
    series(buildable, R, AFV, ["4th Mech C.", "5th Mech C.", "7th Mech C.", "8th Mech C."], 5)
    series(buildable, R, PLANE, ["2nd Air A.", "4th Air A.", "8th Air A."], 4)
    buildable(R, ENGINEER, "Eng. Army 1", 3)
    buildable(R, PARA, "4th Abn C.", 3)
    buildable(R, TRANSPORT, "Baltic Tr.", 0, capacity=4.0)


# ---------------------------------------------------------------------------
# The United States: the fleet that sails at war entry, and the armies to come.

def usa():
    U = USA
    buildable(U, ESCORT, "Atlantic Flt", 5, 2, role=FLEET1)
    buildable(U, CARRIER, "Ranger-Wasp", 3, 2, role=FLEET2)
    buildable(U, TRANSPORT, "US Transp. 1", 0, 2, role=TRANSPORTER, capacity=4.0)
    in_production(U, CORPS, "US II Corps", 7, 15)
    in_production(U, AFV, "US 1st Armd", 6, 15)
    in_production(U, PLANE, "US 8th AF", 5, 16)
    in_production(U, PARA, "US 82nd Abn", 4, 17)
    in_production(U, PLANE, "US 9th AF", 5, 19)
    in_production(U, ARMY, "US 5th Army", 12, 24)
    in_production(U, ARMY, "US 7th Army", 12, 24)
    in_production(U, PARA, "US 101st Abn", 4, 25)
    in_production(U, PLANE, "US 15th AF", 5, 26)
    in_production(U, ARMY, "US 1st Army", 12, 28)
    in_production(U, ARMY, "US 3rd Army", 12, 30)
    in_production(U, AG, "US 12th AG", 12, 30)
    in_production(U, AG, "US 6th AG", 12, 31)
    in_production(U, ARMY, "US 9th Army", 12, 31)
    in_production(U, TRANSPORT, "Liberty Sh.1", 0, 16, capacity=4.0)
    in_production(U, TRANSPORT, "Liberty Sh.2", 0, 20, capacity=4.0)
    in_production(U, TRANSPORT, "LST Flot. 2", 0, 26, capacity=4.0)
    in_production(U, ESCORT, "Task Frc 22", 3, 18)
    in_production(U, SUB, "US Subs", 2, 16)
    series(buildable, U, CORPS, ["US V Corps", "US VI Corps", "US VII Corps", "US VIII Corp", "US XII Corps",
                                 "US XV Corps", "US XIX Corps", "US XX Corps"], 7)
    series(buildable, U, AFV, ["US 2nd Armd", "US 3rd Armd", "US 4th Armd"], 6)
    series(buildable, U, PLANE, ["US 12th AF", "US IX TAC", "US XIX TAC"], 4)
    buildable(U, ENGINEER, "US Engineers", 3)
    buildable(U, HARBOR, "Mulberry A", 1)


# ---------------------------------------------------------------------------
# The neutrals: forces that deploy where they stood when their nation goes to
# war, and reserves that can be bought afterwards.

def neutrals():
    N = FINLAND
    buildable(N, ARMY, "Isthmus Army", 7, (60.6, 29.1))
    buildable(N, CORPS, "IV Corps Fin", 4, (61.6, 30.6))
    buildable(N, CORPS, "III Corps Fi", 4, (61.2, 27.8))
    buildable(N, PLANE, "Finnish AF", 2, "Helsinki")
    series(buildable, N, CORPS, ["V Corps Fin", "VI Corps Fin"], 4)
    buildable(N, ARMY, "Karelian Arm", 6)

    N = GREECE
    buildable(N, ARMY, "Epirus Army", 6, (39.6, 20.8))
    buildable(N, ARMY, "W.Maced. Ar.", 5, (40.5, 21.4))
    buildable(N, CORPS, "E.Maced. Ar.", 5, (41.1, 23.6))
    buildable(N, PLANE, "Greek AF", 1, "Athens")
    buildable(N, ESCORT, "Greek Navy", 1, 5)
    buildable(N, CORPS, "Greek Corps", 4)

    N = RUMANIA
    buildable(N, ARMY, "Armata 3", 6, (47.6, 26.2))
    buildable(N, ARMY, "Armata 4", 6, (47.0, 28.3))
    buildable(N, ARMY, "Armata 1", 6, (46.2, 22.2))
    buildable(N, ARMY, "Armata 2", 5, (45.6, 25.6))
    buildable(N, PLANE, "ARR", 2, "Bucharest")
    series(buildable, N, CORPS, ["Corp Vanat.", "Corp Munte"], 4)

    N = HUNGARY
    buildable(N, ARMY, "1. Hadsereg", 6, (47.8, 21.3))
    buildable(N, ARMY, "3. Hadsereg", 6, (47.3, 18.0))
    buildable(N, AFV, "Gyorshadtest", 3, (47.4, 19.6))
    buildable(N, PLANE, "MKHL", 2, "Budapest")
    buildable(N, ARMY, "2. Hadsereg", 6)

    N = BULGARIA
    buildable(N, ARMY, "1-va Armiya", 6, (42.8, 23.0))
    buildable(N, ARMY, "2-ra Armiya", 5, (42.3, 25.2))
    buildable(N, ARMY, "5-ta Armiya", 5, (42.1, 22.9))
    buildable(N, CORPS, "3-ta Armiya", 4)

    N = YUGOSLAVIA
    buildable(N, ARMY, "1. Armija", 6, (45.2, 19.6))
    buildable(N, ARMY, "4. Armija", 6, (45.7, 16.3))
    buildable(N, ARMY, "5. Armija", 5, (43.3, 22.2))
    buildable(N, ARMY, "3. Armija", 5, (42.4, 21.2))
    buildable(N, CORPS, "7. Armija", 4, (46.0, 14.8))
    buildable(N, PLANE, "JKRV", 1, "Belgrade")
    buildable(N, ESCORT, "Yugosl. Navy", 1, 5)

    N = TURKEY
    buildable(N, ARMY, "1. Ordu", 7, (41.3, 28.2))
    buildable(N, ARMY, "2. Ordu", 6, (39.0, 29.5))
    buildable(N, ARMY, "3. Ordu", 6, (40.1, 41.6))
    buildable(N, ESCORT, "Yavuz", 3, 20)
    buildable(N, ARMY, "4. Ordu", 6)

    N = SPAIN
    buildable(N, ARMY, "Ejercito N.", 6, (43.0, -4.2))
    buildable(N, ARMY, "Ejercito C.", 6, (40.6, -3.3))
    buildable(N, ARMY, "Ejercito S.", 6, (37.4, -4.8))
    buildable(N, CORPS, "Legion", 4, (36.9, -5.9))
    buildable(N, PLANE, "Aviacion N.", 2, "Madrid")
    buildable(N, ESCORT, "Canarias Sq.", 3, 3)
    buildable(N, CORPS, "Ej. Levante", 5)

    N = SWEDEN
    buildable(N, CORPS, "Svea Corps", 5, (59.6, 17.4))
    buildable(N, CORPS, "Gota Corps", 5, (58.0, 12.6))
    buildable(N, CORPS, "Skane Corps", 4, (56.0, 13.6))
    buildable(N, PLANE, "Flygvapnet", 2, "Stockholm")
    buildable(N, CORPS, "Norrland Grp", 4)

    N = NORWAY
    buildable(N, CORPS, "1. Divisjon", 2, (59.5, 11.0))
    buildable(N, CORPS, "4. Divisjon", 2, (60.5, 6.2))
    buildable(N, CORPS, "2. Divisjon", 2, (60.8, 10.5))
    buildable(N, CORPS, "Danish Army", 2, (55.5, 9.5))
    buildable(N, ESCORT, "Norw. Navy", 1, 1)

    N = BENELUX
    buildable(N, ARMY, "Veldleger", 6, (52.0, 5.5))
    buildable(N, CORPS, "Vesting Hol.", 4, (52.2, 4.6))
    buildable(N, ARMY, "Belg. Army N", 6, (51.1, 4.7))
    buildable(N, ARMY, "Belg. Army S", 6, (50.5, 5.3))
    buildable(N, CORPS, "Chass. Ard.", 3, (50.0, 5.7))
    buildable(N, PLANE, "Luchtvaart", 1, "Amsterdam")
    buildable(N, ESCORT, "Dutch Navy", 2, 1)
    buildable(N, CORPS, "Belg. VII C.", 4)

    N = SWITZERLAND
    buildable(N, CORPS, "Reduit West", 5, (46.7, 7.2))
    buildable(N, CORPS, "Reduit Ost", 5, (46.9, 9.0))

    N = IRELAND
    buildable(N, CORPS, "Irish Army", 3, (53.5, -7.2))

    N = PERSIA
    buildable(N, CORPS, "Persian Army", 4, "Tehran")
    buildable(N, CORPS, "Azerb. Div.", 2, "Tabriz")

    N = BALTIC
    buildable(N, CORPS, "Latvian Army", 4, (56.9, 24.8))
    buildable(N, CORPS, "Eston. Army", 3, (59.1, 25.5))
    buildable(N, CORPS, "Lith. Army", 4, (55.2, 23.6))

    # Vichy's armistice army: out of play unless a Vichy government is installed.
    V = VICHY
    waiting(V, CORPS, "Armee Arm.", 5, (45.8, 4.6))
    waiting(V, CORPS, "Vichy Afriq.", 5, "Algiers")
    waiting(V, CORPS, "Vichy Maroc", 4, "Casablanca")
    waiting(V, CORPS, "Vichy Levant", 4, "Beirut")
    waiting(V, PLANE, "Vichy Air", 2, (43.6, 5.5))

    # Volunteers of the Axis raised in conquered countries (Liberation Politics).
    recruitable(GERMANY, CORPS, "SS Nordland", 3, NORWAY, eff=85)
    recruitable(GERMANY, CORPS, "SS Wallonien", 2, BENELUX, eff=80)
    recruitable(GERMANY, CORPS, "LVF", 2, FRANCE, eff=60)
    recruitable(GERMANY, CORPS, "SS Handschar", 3, YUGOSLAVIA, eff=60)
    recruitable(GERMANY, CORPS, "RSI Liguria", 4, ITALY, eff=55)
    recruitable(GERMANY, CORPS, "Cossack Cav.", 3, RUSSIA, eff=60)
    recruitable(RUSSIA, CORPS, "Tudor Vlad.", 3, RUMANIA, eff=55)
    recruitable(RUSSIA, CORPS, "1st Bulg. A.", 4, BULGARIA, eff=55)


def all_units():
    UNITS.clear()
    germany()
    poland()
    france()
    britain()
    italy()
    russia()
    usa()
    neutrals()
    for i, u in enumerate(UNITS):
        u.id = i + 1
    check_commands(UNITS)
    return list(UNITS)


# ---------------------------------------------------------------------------
# Placement on the map.

def _resolve_anchor(where, bases_by_name):
    if isinstance(where, str):
        b = bases_by_name[where]
        return (b["x"], b["y"])
    if isinstance(where, tuple) and where and where[0] == "hex":
        return (where[1], where[2])
    return hexmap.project(*where)


def place_bases(entries, port_bases, themap, report):
    assert port_bases <= {e[0] for e in entries}, port_bases - {e[0] for e in entries}
    bases = []
    taken = set()
    for name, nation, where, critical, bmod, value in entries:
        assert len(name) <= 12 and " " not in name, name
        fixed = where[0] == "hex"
        start = (where[1], where[2]) if fixed else hexmap.project(*where)
        spot = None
        if fixed:
            spot = start
            if themap and not (themap.is_land(*spot) and themap.owner_of(*spot) == nation):
                report.append("base %s: fixed hex %s is %s, owner %s (wanted land of nation %i)" % (
                    name, spot, "land" if themap.is_land(*spot) else "water", themap.owner_of(*spot), nation))
        else:
            # The nearest land hex of the nation; a city hex of the map wins within
            # about two hexes, and a resource hex is never covered (a base hex
            # becomes a city when the game loads).
            best = None
            for h in hexmap.rings(start, 4):
                if h in taken:
                    continue
                if themap is None:
                    spot = h
                    break
                if not (themap.is_land(*h) and themap.owner_of(*h) == nation):
                    continue
                t = themap.terrain[h[1]][h[0]]
                score = hexmap.hex_distance(start, h) + {0: 0.0, 1: 1.2, 6: 99.0}.get(t, 1.8)
                if best is None or score < best[0]:
                    best = (score, h)
            if best is not None:
                spot = best[1]
            if spot is None:
                report.append("base %s: no land hex of nation %i within 4 of %s" % (name, nation, start))
                continue
            if hexmap.hex_distance(start, spot) > 1:
                report.append("base %s: moved from %s to %s" % (name, start, spot))
        if spot in taken:
            report.append("base %s: hex %s already holds a base" % (name, spot))
            continue
        taken.add(spot)
        bases.append(dict(name=name, nation=nation, x=spot[0], y=spot[1], critical=critical, bmod=bmod,
                          value=value, port=name in port_bases))
    if themap is not None:
        for b in bases:
            if b["port"] and not themap.is_coastal(b["x"], b["y"]):
                report.append("port %s at %s has no sea beside it" % (b["name"], (b["x"], b["y"])))
        at = {(b["x"], b["y"]) for b in bases}
        for y in range(hexmap.HEIGHT):
            for x in range(hexmap.WIDTH):
                if hexmap.on_map(x, y) and themap.terrain[y][x] == 0 and (x, y) not in at:
                    report.append("map city hex %s (owner %i) holds no base" % ((x, y), themap.owner_of(x, y)))
        extra = [b["name"] for b in bases if themap.terrain[b["y"]][b["x"]] != 0]
        if extra:
            report.append("%i bases stand on hexes the map does not draw as cities: %s" % (len(extra), " ".join(extra)))
    _compute_partitions(bases, themap)
    return bases


def _compute_partitions(bases, themap):
    """The supply partitions as the first impulse would find them: bases joined
    over land controlled by the same alliance code, capitals seeded first.
    (The game recomputes them at every impulse; this only fills the file.)"""
    for b in bases:
        b["state"], b["partition"], b["supply"] = 0, 0, 10
    if themap is None:
        return
    code_at = lambda x, y: alliance(themap.controller_of(x, y))  # noqa: E731
    at_hex = {(b["x"], b["y"]): b for b in bases}
    order = list(reversed(bases))        # the game's list holds the file's lines reversed
    capitals = [(39, 9), (19, 14), (8, 15), (17, 29)]
    assigned = set()

    def flood(start, pid):
        code = code_at(*start)
        seen, todo, members = {start}, [start], []
        while todo:
            h = todo.pop()
            if h in at_hex and id(at_hex[h]) not in assigned:
                members.append(at_hex[h])
                assigned.add(id(at_hex[h]))
            for n in hexmap.neighbours(*h):
                if n not in seen and themap.is_land(*n) and code_at(*n) == code:
                    seen.add(n)
                    todo.append(n)
        home = sum(m["bmod"] for m in members)
        ptype = 0 if home >= 2 else 4
        for m in members:
            m["partition"], m["state"], m["supply"] = pid, ptype, [10, 6, 4, 7, 4, 5, 2][ptype]

    for pid, cap in enumerate(capitals, start=1):
        if cap in at_hex:
            flood(cap, pid)
    pid = 5
    for b in order:
        if id(b) not in assigned:
            flood((b["x"], b["y"]), pid)
            pid += 1


def bases_section(bases, themap):
    rows = []
    for b in bases:
        rows.append("%-12s %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i" % (
            b["name"], b["x"], b["y"], b["supply"], 0, b["critical"], b["bmod"], b["value"],
            b["state"], b["partition"], -49, 0))
    return ["BASES"] + game_order(rows) + ["ENDBASES", ""]


def _hex_ok(themap, h, u):
    x, y = h
    if not hexmap.on_map(x, y):
        return False
    if themap is None:
        return True
    if not themap.is_land(x, y):
        return False
    if u.status == NO_LOC:               # Vichy: a hex that passes to Vichy
        return themap.becomes_vichy(x, y)
    owner = themap.owner_of(x, y)
    wanted = u.host if u.host is not None else u.nation
    return owner == wanted and themap.controller_of(x, y) == wanted


def build_units(bases, themap, report):
    units = all_units()
    by_name = {b["name"]: b for b in bases}
    taken = set()
    # A unit given a city stands in it: those are placed first, the units given a
    # real place then take the nearest free hex.
    for u in sorted(units, key=lambda u: not isinstance(u.where, str)):
        if u.type in NAVAL or u.where is None:
            continue
        start = _resolve_anchor(u.where, by_name)
        spot = None
        for h in hexmap.rings(start, 5):
            if h not in taken and _hex_ok(themap, h, u):
                spot = h
                break
        if spot is None:
            report.append("unit %s: no free hex near %s" % (u.name, start))
            continue
        if hexmap.hex_distance(start, spot) > 2:
            report.append("unit %s: placed at %s, %i hexes from %s" % (u.name, spot, hexmap.hex_distance(start, spot), start))
        taken.add(spot)
        u.x, u.y = spot
    # Every critical city of a nation at war holds a unit of its own on the first turn.
    held = {(u.x, u.y): u.nation for u in units if u.status == ON_MAP and u.type not in NAVAL}
    for b in bases:
        if b["critical"] and alliance(b["nation"]) in (0, 1) and held.get((b["x"], b["y"])) != b["nation"]:
            report.append("critical city %s holds no unit of its nation" % b["name"])
    return units


def units_section(units):
    rows = []
    for u in units:
        aps = u.ap
        rows.append(UNIT_LINE % (
            u.name, u.id, u.type, u.nation, u.full, u.strength, u.ap, aps, u.eff if u.type not in NAVAL else 0,
            u.morale, u.cost, u.build, u.status, u.x, u.y, u.supply, u.used, u.order, u.countdown))
    return ["", "UNITS"] + game_order(rows) + ["ENDUNITS"]


MED_LOCATIONS = {4, 5, 16} | set(range(17, 28)) - {20, 21, 22}


def warship_strength(units, nation, status=ON_MAP, by=0, where=None):
    """Strength points of a nation's battle ships and carriers: on the map (at
    the locations given), or in production with a countdown of at most by."""
    return sum(u.full // 10 for u in units
               if u.nation == nation and u.type in (ESCORT, CARRIER) and u.status == status
               and (status != IN_PRODUCTION or u.countdown <= by) and (where is None or u.x in where))


def summary(bases, units, themap, convoys, production):
    out = ["%i bases, %i units" % (len(bases), len(units))]
    by_status = {}
    for u in units:
        by_status[u.status] = by_status.get(u.status, 0) + 1
    out.append("units by status: %s" % sorted(by_status.items()))
    ws = lambda *a, **k: warship_strength(units, *a, **k)  # noqa: E731
    out.append("warships 1939: Germany %i (Kiel %i), Britain %i (Scapa Flow %i), France %i" % (
        ws(GERMANY), ws(GERMANY, where={10}), ws(BRITAIN), ws(BRITAIN, where={12}), ws(FRANCE)))
    out.append("warships by Jul/Aug 1940: Italy %i, Britain in the Mediterranean %i and %i new" % (
        ws(ITALY) + ws(ITALY, IN_PRODUCTION, 6), ws(BRITAIN, where=MED_LOCATIONS), ws(BRITAIN, IN_PRODUCTION, 6)))
    if themap is None:
        return out
    # Base production of the five powers at the start (cities + 2 x resources + convoys).
    for power, name in ((1, "Germany"), (2, "Britain"), (0, "Russia"), (4, "Italy"), (3, "USA")):
        code = alliance(power)
        if power in (0, 3, 4):
            nations = {power}
        else:
            nations = {n for n in range(23) if alliance(n) == code and n not in (0, 3, 4)}
        cities = sum(1 for b in bases if b["value"] > 0 and themap.controller_of(b["x"], b["y"]) in nations)
        res = themap.count_terrain(6, nations)
        conv = sum(c[1] for c in convoys if c[2] == power and (not c[3] or code in (0, 1)))
        base = cities + 2 * res + conv
        income = base * production[power][0] // 10
        if power == 0:
            income //= 4
        out.append("%-8s cities %2i resources %2i convoys %2i: base %2i, income %2i" % (name, cities, res, conv, base, income))
    return out
