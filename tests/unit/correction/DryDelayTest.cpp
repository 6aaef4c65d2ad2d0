#include <gtest/gtest.h>

#include "dsp/correction/PostDSPEQDryDelay.h"

#include <cmath>
#include <vector>

namespace dry_delay_test
{
struct MixCase
{
    int delay;
    int blockSize;
    float wetShare;
};

class DryDelayMix : public testing::TestWithParam<MixCase>
{
};

float inputAt (int channel, int n)
{
    return n < 0 ? 0.0f : 0.5f * (float) std::sin (0.011 * n + 0.9 * channel) + 0.0001f * (float) (n % 89);
}

float wetAt (int channel, int n)
{
    return 0.25f * (float) std::cos (0.007 * n + channel);
}

// Over more than a full turn of the delay line, every output sample is the stage formula on
// the input delayed by exactly the asked delay (silence before the start): with the block and
// the delay fitting in the line, and with the longest delay and a block that together do not.
TEST_P (DryDelayMix, MixesTheInputDelayedByExactlyTheDelayAcrossTheLinesWrap)
{
    const auto [delay, blockSize, m] = GetParam();
    PostDSPEQDryDelay line;
    line.prepare (2);

    const auto total = 3 * PostDSPEQDryDelay::maxDelaySamples + blockSize;

    for (int start = 0; start < total; start += blockSize)
    {
        juce::AudioBuffer<float> working (2, blockSize), wet (2, blockSize);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                working.setSample (c, i, inputAt (c, start + i));
                wet.setSample (c, i, wetAt (c, start + i));
            }

        line.mix (working, wet, delay, m);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto dry = inputAt (c, start + i - delay);
                const auto w = wetAt (c, start + i);
                const auto expected = m <= 0.0001f ? dry : m >= 0.9999f ? w : (w - dry) * m + dry;
                ASSERT_EQ (working.getSample (c, i), expected) << "sample " << start + i << " channel " << c;
            }
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, DryDelayMix,
                          testing::Values (MixCase { 0, 512, 0.5f }, MixCase { 1, 512, 0.0f }, MixCase { 2048, 480, 0.5f },
                                           MixCase { 2048, 480, 1.0f }, MixCase { 4095, 4096, 0.37f },
                                           MixCase { PostDSPEQDryDelay::maxDelaySamples, 512, 0.0f },
                                           MixCase { PostDSPEQDryDelay::maxDelaySamples, 40000, 0.0f },
                                           MixCase { PostDSPEQDryDelay::maxDelaySamples, 40000, 0.5f }));
} // namespace dry_delay_test
