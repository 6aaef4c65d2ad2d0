#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

/** The correction stage's biquad cascades: the adopted coefficients of both channels and their
    run state, shared between the audio thread (run, adoption) and prepare/release/clear. */
class PostDSPEQCascadeRunner
{
public:
    using Coefficients = std::array<double, 93>;

    PostDSPEQCascadeRunner();
    ~PostDSPEQCascadeRunner();

    /** Installs new coefficients; the run state carries on from the previous filter's. */
    void load (const Coefficients& leftB, const Coefficients& leftA, const Coefficients& rightB, const Coefficients& rightA);
    /** Forgets the coefficients (they stay in memory until the next load). */
    void markNotLoaded();
    /** Forgets the coefficients and restarts the run state from silence. */
    void unloadAndReset();
    bool isLoaded() const noexcept { return coefficientsLoaded.load(); }

    /** Restarts the run state from silence at the next run. */
    void resetRunState();
    /** Releases the run state for good (engine destruction). */
    void release();

    /** Runs the cascade in place over channel 0 (left) and channel 1 (right; the left input
        again for a one-channel buffer), in chunks of at most 512 frames. */
    void run (juce::AudioBuffer<float>& buffer, double sampleRate, int oversample);

private:
    struct State;

    std::mutex cascadeMutex;
    Coefficients leftB {}, leftA {}, rightB {}, rightA {};
    std::atomic<bool> coefficientsLoaded { false };
    std::unique_ptr<State> state;
};
