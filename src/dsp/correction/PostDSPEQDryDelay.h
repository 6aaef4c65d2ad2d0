#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Delays the unfiltered signal by the active filter's latency before the wet/dry mix, so that a
    partial mix with a delayed (linear-phase or oversampled) filter does not comb-filter. With
    no latency the mix is exactly (wet - dry) * m + dry on the block's own samples. */
class PostDSPEQDryDelay
{
public:
    /** Longest delay that is ever asked for: half the longest FIR. */
    static constexpr int maxDelaySamples = 32768 + 64;

    void prepare (int numChannels);
    void clear() noexcept;

    /** Feeds `working` into the delay line and replaces it by the mix of `wet` and the delayed
        input with wet share `m` (0 to 1). Channels beyond the prepared count mix undelayed. */
    void mix (juce::AudioBuffer<float>& working, const juce::AudioBuffer<float>& wet, int delaySamples, float m) noexcept;

private:
    juce::AudioBuffer<float> ring;
    int mask = 0;
    int writePosition = 0;
};
