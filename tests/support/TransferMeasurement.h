#pragma once

#include <vector>

namespace mendora::test
{
/** The steady-state transfer of a stereo path driven with a periodic excitation: band levels
    in twelfth octaves and the delay of the first channel's impulse response. */
struct TransferMeasurement
{
    std::vector<double> centresHz;
    std::vector<double> levelDb[2]; // output over input power per band, per channel
    int delaySamples = -1;
};

/** `onePeriod` is one period of the excitation (2^periodOrder samples); `steadyOutput` points
    at one period of each channel's output once the path has settled. Bands are a quarter-tone
    wide around centres from lowestHz up to highestHz. */
TransferMeasurement measureTransfer (const std::vector<float>& onePeriod, const float* const steadyOutput[2],
                                     int periodOrder, double sampleRate,
                                     double lowestHz = 30.0, double highestHz = 18000.0);
} // namespace mendora::test
