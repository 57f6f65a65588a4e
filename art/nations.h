// The look of the six powers in the pictures (0 Russia, 1 Germany, 2 Britain,
// 3 USA, 4 Italy, 5 France; 6 stands for every other nation).
#pragma once

#include <QColor>

namespace art {

struct NationStyle {
    const char* name;
    QColor colour;   // city marks, frames, markings
    QColor tint;     // the light fill of counter symbols
    bool light_ink;  // symbols on `colour` are drawn light
};

const NationStyle& nation_style(int nation);

}  // namespace art
