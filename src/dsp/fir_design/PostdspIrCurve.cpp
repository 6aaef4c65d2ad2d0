/*
 * Converts a dB curve on the fixed design grid into linear magnitudes, working out each output bin
 * independently from its frequency.
 */
#include "dsp/fir_design/PostdspIrCurve.h"

#include "dsp/fir_design/GeneratePostdspIr.h"

#include <algorithm>
#include <cmath>

void genfirpv1_sampleCurve (const double* gridDb, int binCount, double sampleRate, double* magnitude)
{
    using ZARO_PostDSPEQ::PostDspIr::GRID_POINTS;
    using ZARO_PostDSPEQ::PostDspIr::GRID_STEP_HZ;

    for (int k = 0; k < binCount; ++k)
    {
        // 1-based position on the grid.
        const double position = binCount <= 1
                                    ? 1.0
                                    : (double) k * (sampleRate / 2.0) / (double) (binCount - 1)
                                              / GRID_STEP_HZ
                                          + 1.0;
        double db;

        if (position <= 1.0)
        {
            db = gridDb[0];
        }
        else if (position >= (double) GRID_POINTS)
        {
            // Position 8193 (20 kHz) must land here, since interpolating there would read
            // gridDb[8193], one past the end.
            db = gridDb[GRID_POINTS - 1];
        }
        else
        {
            // Here i is 1 to 8192, so both reads stay in range: position 3.4 blends gridDb[2] and
            // gridDb[3] with fraction 0.4.
            const int i = (int) std::floor (position);
            const double fraction = position - (double) i;
            db = gridDb[i - 1] + (gridDb[i] - gridDb[i - 1]) * fraction;
        }

        // For finite input the floor keeps magnitudes at 1e-5 or more, never zero.
        magnitude[k] = std::pow (10.0, std::max (db, -100.0) / 20.0);
    }
}
