// Rounding of sizes up to a step, for rows and pitches.
#pragma once

inline int AlignUp(int value, int step) {
    return (value + step - 1) / step * step;
}
