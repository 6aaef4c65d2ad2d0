#include "dsp/loudness/LoudnessDisplayValues.h"

namespace LoudnessDisplay
{
void setResetValues (LoudnessDisplayValues& values) noexcept
{
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i)
            set (values, side * perSide + i, i == range ? 0.0f : -100.0f);
}
} // namespace LoudnessDisplay
