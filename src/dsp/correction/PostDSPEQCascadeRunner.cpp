/*
 * Keeps the coefficients of both channels and the cascade's run state behind one mutex. A run
 * holds the lock for its whole buffer, so loading or resetting waits for it to finish, and a
 * buffer never sees half-replaced coefficients.
 */
#include "dsp/correction/PostDSPEQCascadeRunner.h"

#include "dsp/correction/SosCascadeRun.h"

struct PostDSPEQCascadeRunner::State
{
    ZARO_PostDSPEQ::SosCascadeRunState run;
};

PostDSPEQCascadeRunner::PostDSPEQCascadeRunner() : state (std::make_unique<State>()) {}

// Defined here because deleting the state needs its complete type.
PostDSPEQCascadeRunner::~PostDSPEQCascadeRunner() = default;

void PostDSPEQCascadeRunner::load (const Coefficients& lb, const Coefficients& la, const Coefficients& rb, const Coefficients& ra)
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);
    leftB = lb;
    leftA = la;
    rightB = rb;
    rightA = ra;
    coefficientsLoaded = true;
}

// Takes no lock and so does not wait: a run already past its check finishes its buffer.
void PostDSPEQCascadeRunner::markNotLoaded()
{
    coefficientsLoaded = false;
}

void PostDSPEQCascadeRunner::unloadAndReset()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);
    coefficientsLoaded = false;
    ZARO_PostDSPEQ::sosCascadeReset (state->run);
}

void PostDSPEQCascadeRunner::resetRunState()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);
    ZARO_PostDSPEQ::sosCascadeReset (state->run);
}

void PostDSPEQCascadeRunner::release()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);
    ZARO_PostDSPEQ::sosCascadeRelease (state->run);
}

void PostDSPEQCascadeRunner::run (juce::AudioBuffer<float>& buffer, double sampleRate, int oversample)
{
    if (buffer.getNumChannels() < 1 || buffer.getNumSamples() < 1)
        return;

    const std::lock_guard<std::mutex> lock (cascadeMutex);

    // Without coefficients or an initialised run state, the buffer passes through unchanged.
    if (! coefficientsLoaded || ! state->run.initialisedMark.load())
        return;

    ZARO_PostDSPEQ::sosCascadeRun (state->run, buffer, sampleRate, oversample, leftB, leftA, rightB, rightA);
}
