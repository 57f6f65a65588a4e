// The places on the map that the rules and the computer opponent name, one
// name for each hex (column, row). A rule that needs a place uses these.
#pragma once

#include "model/hexmap.h"

namespace places {

// The capitals of the powers; the USA's is London, whence it fights.
constexpr hex_pos moscow{39, 9};
constexpr hex_pos berlin{19, 14};
constexpr hex_pos london{8, 15};
constexpr hex_pos rome{17, 29};

// The ports, whose hexes the ships' locations 7..27 and 29 stand for.
constexpr hex_pos leningrad_port{33, 4};
constexpr hex_pos riga{27, 8};
constexpr hex_pos konigsberg{24, 10};
constexpr hex_pos kiel{15, 12};
constexpr hex_pos liverpool{6, 12};
constexpr hex_pos scapa_flow{5, 5};
constexpr hex_pos brest{4, 19};
constexpr hex_pos bordeaux{7, 24};
constexpr hex_pos gibraltar{3, 37};
constexpr hex_pos marseille{12, 26};
constexpr hex_pos palermo{17, 35};
constexpr hex_pos trieste{19, 24};
constexpr hex_pos istanbul{30, 30};
constexpr hex_pos sevastopol{36, 25};
constexpr hex_pos rostov{41, 22};
constexpr hex_pos alexandria{32, 44};
constexpr hex_pos tobruk{26, 44};
constexpr hex_pos tripoli{17, 42};
// The island of Malta, which the rules set apart from Africa and the Axis
// supply.
constexpr hex_pos malta{18, 38};
constexpr hex_pos tunis{14, 38};
constexpr hex_pos saratov{45, 15};

constexpr hex_pos paris{10, 20};
constexpr hex_pos tangier{4, 39};
constexpr hex_pos helsinki{29, 3};
// The hexes of the Maginot line; Italy goes to war when the Axis holds two.
constexpr hex_pos maginot_line[] = {{13, 18}, {13, 19}, {13, 20}, {13, 21}};
// The oil of the Caucasus and the Middle East.
constexpr hex_pos baku{49, 31};
constexpr hex_pos tiflis{45, 29};
constexpr hex_pos grozny{44, 26};
// Russian cities the computer falls back on.
constexpr hex_pos minsk{30, 11};
constexpr hex_pos kiev{33, 17};
constexpr hex_pos odessa{33, 22};
constexpr hex_pos smolensk{34, 10};
// The cities whose loss counts towards Russia's collapse (with Sevastopol,
// Baku and Saratov).
constexpr hex_pos leningrad{33, 3};
constexpr hex_pos gorki{43, 9};

// The Norwegian coast hex the Axis must hold, where its Norway corps embarks
// and whence it is evacuated; the landing hex in Norway and the hex on the
// Baltic coast the evacuated corps lands on.
constexpr hex_pos norway{17, 4};
constexpr hex_pos norway_landing{15, 5};
constexpr hex_pos norway_evacuation_landing{21, 11};
// The hexes the computer's Axis armies head for: the German group's target,
// Hungary's gate, the Rumanian front.
constexpr hex_pos ggr_target{26, 13};
constexpr hex_pos hungary_gate{25, 14};
constexpr hex_pos rumanian_front{29, 26};
// Beirut, a base Vichy holds critical (with Marseille and Tunis); the Axis
// holding it opens the computer's war on Persia.
constexpr hex_pos beirut{36, 40};

// The supply rules' own hexes: the supply limit is one less on the first;
// convoy 2 is closed while the Allies hold the second (convoy 1 while they
// hold Tripoli).
constexpr hex_pos short_supply_limit{13, 17};
constexpr hex_pos convoy_2_gate{23, 4};

}  // namespace places
