#pragma once

// Geometry of the correction graph's frequency / level grid, free of any drawing so that the
// grid and the curves laid over it share one mapping and it can be checked on its own.
#include <vector>

namespace GridAxisMath
{
/** Spacing of the level grid lines for a span in dB. A plot height above 0 limits the
    density to about one line per 16 pixels. */
float chooseDbGridStep (float span, bool fine, float plotHeight);

/** Values of the level grid lines: min, min + step, ... up to max, at most maxLines of them.
    Counted by an integer index, since a float stepped by the step stops advancing once the
    step falls below its precision (a range of 0 .. 1e10 dB would never end). Empty for a step
    or range that is not positive and finite. */
std::vector<float> levelGridValues (float min, float max, float step, int maxLines = 400);

/** Two cubic Hermite pieces through (0, 0), (k, c) and (1, 1) with a continuous slope. */
float smoothLogWarp (float t, float k, float c);

/** Position of a frequency along the plot: logarithmic between minHz (at least 20 Hz) and
    maxHz, with 1 kHz moved by the warp value (-1 .. 1) when it lies inside the range. */
float frequencyToX (float hz, float minHz, float maxHz, float warp, float plotLeft, float plotWidth);

struct LevelRange
{
    float min = 0.0f, max = 0.0f;
};

/** A pan: the range shifts by the start span times the pointer travel over the plot height. */
LevelRange panRange (float startMin, float startMax, float pointerTravel, float plotHeight);

/** A wheel zoom about the centre of the range; the span stays within 4 .. 200 dB. */
LevelRange zoomRange (float min, float max, float wheelDeltaY);

} // namespace GridAxisMath
