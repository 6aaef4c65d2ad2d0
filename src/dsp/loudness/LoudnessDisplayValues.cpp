/*
 * Resets both sides alike: indices 3 and 9 become 0, the others -100.
 */
#include "dsp/loudness/LoudnessDisplayValues.h"

void LoudnessDisplayValues::setResetValues() noexcept
{
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i)
            set (side * perSide + i, i == range ? 0.0f : -100.0f);
}
