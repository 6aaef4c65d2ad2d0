#include "dsp/correction/PostDSPEQCascadeRunner.h"

// Placeholder run state until the oversampling cascade routine is in: host-rate transposed
// direct form II, the same section order and coefficient layout.
struct PostDSPEQCascadeRunner::State
{
    bool initialised = false;
    double lastSampleRate = -1.0, lastOversample = -1.0;
    std::array<double, 62> left {}, right {};

    void reset() noexcept
    {
        initialised = false;
        lastSampleRate = -1.0;
        lastOversample = -1.0;
    }

    static void runChannel (std::array<double, 62>& s, double* samples, int count, const Coefficients& b, const Coefficients& a) noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            auto x = samples[i];

            for (int k = 0; k < 31; ++k)
            {
                const auto y = b[(size_t) k] * x + s[(size_t) (2 * k)];
                s[(size_t) (2 * k)] = b[(size_t) (k + 31)] * x + s[(size_t) (2 * k + 1)] - a[(size_t) (k + 31)] * y;
                s[(size_t) (2 * k + 1)] = b[(size_t) (k + 62)] * x - a[(size_t) (k + 62)] * y;
                x = y;
            }

            samples[i] = x;
        }
    }

    void process (double* x, int n, double rate, double mode, const Coefficients& lb, const Coefficients& la,
                  const Coefficients& rb, const Coefficients& ra) noexcept
    {
        if (! initialised || rate != lastSampleRate || mode != lastOversample)
        {
            left.fill (0.0);
            right.fill (0.0);
            initialised = true;
            lastSampleRate = rate;
            lastOversample = mode;
        }

        runChannel (left, x, n, lb, la);
        runChannel (right, x + n, n, rb, ra);
    }
};

PostDSPEQCascadeRunner::PostDSPEQCascadeRunner() : state (std::make_unique<State>()) {}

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

void PostDSPEQCascadeRunner::markNotLoaded()
{
    coefficientsLoaded = false;
}

void PostDSPEQCascadeRunner::unloadAndReset()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);
    coefficientsLoaded = false;

    if (runStateInitialised.exchange (false))
    {
        state->reset();
        runStateInitialised = true;
    }
}

void PostDSPEQCascadeRunner::resetRunState()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);

    if (runStateInitialised.exchange (false))
    {
        state->reset();
        runStateInitialised = true;
    }
}

void PostDSPEQCascadeRunner::release()
{
    const std::lock_guard<std::mutex> lock (cascadeMutex);

    if (runStateInitialised.exchange (false))
        state->reset();
}

void PostDSPEQCascadeRunner::run (juce::AudioBuffer<float>& buffer, double sampleRate, int oversample)
{
    const auto channels = buffer.getNumChannels();
    const auto total = buffer.getNumSamples();

    if (channels < 1 || total < 1)
        return;

    const std::lock_guard<std::mutex> lock (cascadeMutex);

    if (! coefficientsLoaded || ! runStateInitialised)
        return;

    const auto* leftIn = buffer.getReadPointer (0);
    const auto* rightIn = buffer.getReadPointer (channels > 1 ? 1 : 0);

    for (int start = 0; start < total; start += 512)
    {
        const auto n = juce::jmin (512, total - start);

        for (int i = 0; i < n; ++i)
        {
            input[(size_t) i] = leftIn[start + i];
            input[(size_t) (n + i)] = rightIn[start + i];
        }

        state->process (input.data(), n, sampleRate, (double) oversample, leftB, leftA, rightB, rightA);

        auto* leftOut = buffer.getWritePointer (0);

        for (int i = 0; i < n; ++i)
            leftOut[start + i] = (float) input[(size_t) i];

        if (channels > 1)
        {
            auto* rightOut = buffer.getWritePointer (1);

            for (int i = 0; i < n; ++i)
                rightOut[start + i] = (float) input[(size_t) (n + i)];
        }
    }
}
