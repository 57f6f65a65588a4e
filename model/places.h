// The places on the map that the rules and the computer opponent name, one
// name for each hex (column, row). A rule that needs a place uses these.
#pragma once

#include "model/hexmap.h"

namespace places {

constexpr hex_pos berlin{19, 14};
constexpr hex_pos konigsberg{24, 10};
constexpr hex_pos paris{10, 20};
constexpr hex_pos marseille{12, 26};
constexpr hex_pos tunis{14, 38};
constexpr hex_pos gibraltar{3, 37};
constexpr hex_pos tangier{4, 39};
constexpr hex_pos tobruk{26, 44};
constexpr hex_pos alexandria{32, 44};
constexpr hex_pos helsinki{29, 3};
constexpr hex_pos leningrad_port{33, 4};
// The Norwegian coast hex the Axis must hold, where its Norway corps embarks
// and whence it is evacuated; the landing hex in Norway and the hex on the
// Baltic coast the evacuated corps lands on.
constexpr hex_pos norway{17, 4};
constexpr hex_pos norway_landing{15, 5};
constexpr hex_pos norway_evacuation_landing{21, 11};
// The hexes the computer's Axis armies head for: the German group's target,
// Hungary's and Persia's gates, the Rumanian front.
constexpr hex_pos ggr_target{26, 13};
constexpr hex_pos hungary_gate{25, 14};
constexpr hex_pos persia_gate{36, 40};
constexpr hex_pos rumanian_front{29, 26};

}  // namespace places
