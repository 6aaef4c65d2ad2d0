#include "ui/analysers/SpectrumAnalyser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int minOrder = 10;
constexpr int maxOrder = 14;

// 10^(dB / 20) and 20 log10(v) through the base-2 functions, which the C library computes
// several times faster than pow and log10 at the same single precision.
constexpr float dbToLog2 = 0.166096404744368f; // log2(10) / 20
constexpr float log2ToDb = 6.020599913279624f; // 20 log10(2)

juce::dsp::WindowingFunction<float>::WindowingMethod windowMethodFor (int index)
{
    using Method = juce::dsp::WindowingFunction<float>::WindowingMethod;
    static constexpr Method methods[] = { Method::rectangular, Method::triangular, Method::hann,
                                          Method::hamming, Method::blackman, Method::blackmanHarris,
                                          Method::flatTop, Method::kaiser };
    return methods[index];
}
} // namespace

const std::array<SpectrumAnalyser::SizeSetting, 5>& SpectrumAnalyser::sizeSettings()
{
    // The hop is (1 - overlap) N in single precision, rounded: 1,638.4 -> 1,638 and so on.
    static const std::array<SizeSetting, 5> settings = []
    {
        std::array<SizeSetting, 5> table { { { 1024, 10, 0.25f, 0, 60 },
                                             { 2048, 11, 0.25f, 0, 60 },
                                             { 4096, 12, 0.60f, 0, 24 },
                                             { 8192, 13, 0.65f, 0, 12 },
                                             { 16384, 14, 0.85f, 0, 12 } } };
        for (auto& s : table)
            s.hop = (int) std::lround ((1.0f - s.overlap) * (float) s.size);
        return table;
    }();
    return settings;
}

SpectrumAnalyser::SizeSetting SpectrumAnalyser::sizeSettingForOrder (int wantedOrder)
{
    return sizeSettings()[(size_t) (juce::jlimit (minOrder, maxOrder, wantedOrder) - minOrder)];
}

const std::array<float, 8>& SpectrumAnalyser::averagingTimes()
{
    static const std::array<float, 8> times { 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };
    return times;
}

const std::array<float, 8>& SpectrumAnalyser::attackTimes()
{
    static const std::array<float, 8> times { 0.001f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.075f, 0.1f };
    return times;
}

const std::array<float, 11>& SpectrumAnalyser::releaseTimes()
{
    static const std::array<float, 11> times { 0.01f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f,
                                               0.3f, 0.35f, 0.4f, 0.45f, 0.5f };
    return times;
}

float SpectrumAnalyser::coefficientForTime (float seconds)
{
    return 1.0f - std::exp (-1.0f / (60.0f * seconds));
}

float SpectrumAnalyser::pointFrequency (int index, int numPoints)
{
    return 20.0f * std::pow (1000.0f, (float) index / (float) numPoints);
}

SpectrumAnalyser::SpectrumAnalyser()
{
    attackCoefficient = coefficientForTime (attackTime);
    releaseCoefficient = coefficientForTime (releaseTime);

    fft = std::make_unique<juce::dsp::FFT> (order);
    for (int c = 0; c < numChannels; ++c)
    {
        fifos[(size_t) c].assign ((size_t) fftSize, 0.0f);
        work[(size_t) c].assign ((size_t) fftSize * 2, 0.0f);
        levels[(size_t) c].assign ((size_t) fftSize / 2, silenceDb);
    }
    rebuildWindow();
    rebuildPointMap();
}

void SpectrumAnalyser::pushSample (float leftSample, float rightSample)
{
    // Intake, frames and size changes all run on the message thread; the lock is taken where
    // buffers are read whole or replaced (a frame, a size change, a reset), not for each
    // pair, which would cost more than the transforms at the small sizes.
    // One bad sample would otherwise poison every magnitude of the frame and, through the
    // averaging, the curves for good.
    const auto l = std::isfinite (leftSample) ? leftSample : 0.0f;
    const auto r = std::isfinite (rightSample) ? rightSample : 0.0f;
    const auto sum = (l + r) * 0.5f;

    fifos[stereo][(size_t) writePosition] = sum;
    fifos[left][(size_t) writePosition] = l;
    fifos[right][(size_t) writePosition] = r;
    fifos[mid][(size_t) writePosition] = sum;
    fifos[side][(size_t) writePosition] = (l - r) * 0.5f;

    if (++writePosition == fftSize)
        writePosition = 0;

    if (++pairsSinceFrame >= hop)
    {
        pairsSinceFrame = 0;
        runFrame();
    }
}

void SpectrumAnalyser::runFrame()
{
    const juce::ScopedLock lock (inputLock);

    for (int c = 0; c < numChannels; ++c)
    {
        // The mid channel is fed the same signal as the stereo one, and both start, reset
        // and resize together, so its frame and curve are copies.
        if (c == mid)
        {
            work[mid] = work[stereo];
            levels[mid] = levels[stereo];
        }
        else
        {
            analyseChannel (c);
            updateLevels (c);
        }
        analysedMask |= 1u << c;
    }
}

void SpectrumAnalyser::analyseChannel (int channel)
{
    const auto& fifo = fifos[(size_t) channel];
    auto* data = work[(size_t) channel].data();

    // Oldest value first: from the write position to the end, then the start of the buffer.
    const auto tail = fftSize - writePosition;
    juce::FloatVectorOperations::multiply (data, fifo.data() + writePosition, window.data(), tail);
    juce::FloatVectorOperations::multiply (data + tail, fifo.data(), window.data() + tail, writePosition);

    fft->performRealOnlyForwardTransform (data, true);

    // Amplitude-correct magnitudes: a sine of amplitude A on bin k gives |X_k| = A * sum(w) / 2,
    // DC and the Nyquist bin give A * sum(w). Bin k's complex value sits at 2k, 2k + 1, never
    // below k, so the magnitudes can be written over the same buffer in order.
    const auto half = fftSize / 2;
    const auto scale = windowSum > 0.0f ? 2.0f / windowSum : 0.0f;
    data[0] = std::abs (data[0]) * 0.5f * scale;

    for (int k = 1; k < half; ++k)
    {
        const auto re = data[2 * k], im = data[2 * k + 1];
        data[k] = std::sqrt (re * re + im * im) * scale;
    }

    data[half] = std::abs (data[2 * half]) * 0.5f * scale;
}

namespace
{
// Single-precision 2^x and log2(x) as branch-free arithmetic, so the level loop below runs in
// vector registers; both are accurate to about 1e-7 relative (well under 1e-5 dB).
inline float fastExp2 (float x)
{
    x = std::max (x, -126.0f);
    const auto rounded = (float) (int) (x + (x >= 0.0f ? 0.5f : -0.5f));
    const auto y = (x - rounded) * 0.693147180559945f; // within +-ln(2)/2
    const auto poly = 1.0f + y * (1.0f + y * (0.5f + y * (0.166666667f + y * (0.0416666667f + y * (0.00833333333f + y * 0.00138888889f)))));
    std::int32_t bits = ((std::int32_t) rounded + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return poly * scale;
}

inline float fastLog2 (float x) // x > 0 and normal
{
    std::int32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    auto exponent = (float) ((bits >> 23) - 127);
    std::int32_t mantissaBits = (bits & 0x007FFFFF) | 0x3F800000;
    float m;
    std::memcpy (&m, &mantissaBits, sizeof (m));
    const auto high = m > 1.41421356f;
    m *= high ? 0.5f : 1.0f;
    exponent += high ? 1.0f : 0.0f;
    const auto s = (m - 1.0f) / (m + 1.0f); // |s| <= 0.172
    const auto s2 = s * s;
    const auto series = s * (2.0f + s2 * (0.666666667f + s2 * (0.4f + s2 * (0.285714286f + s2 * 0.222222222f))));
    return exponent + series * 1.44269504088896f;
}
} // namespace

void SpectrumAnalyser::updateLevels (int channel)
{
    const auto* bins = work[(size_t) channel].data();
    auto* level = levels[(size_t) channel].data();
    const auto numPoints = (int) levels[(size_t) channel].size();
    const auto a = averagingCoefficient;
    const auto keep = 1.0f - a;
    const auto attack = attackCoefficient, release = releaseCoefficient;
    auto* m = magnitudeScratch.data();

    // Gather: the linear magnitude at each point, and a stored level that is not finite (it
    // cannot arise here, but it must never freeze a curve) reads as silence.
    for (int i = 0; i < numPoints; ++i)
    {
        const auto& source = pointMap[(size_t) i];
        m[i] = source.valid ? (1.0f - source.weight) * bins[source.bin] + source.weight * bins[source.bin + 1] : 0.0f;
        if (! std::isfinite (level[i]))
            level[i] = silenceDb;
    }

    // Averaging in the linear domain, then the attack or release step towards the target in dB.
    // Both functions run for every point and selects pick the results, so the loop has no
    // branches and the compiler can run it four or eight points at a time.
    for (int i = 0; i < numPoints; ++i)
    {
        const auto previous = level[i];
        const auto linear = fastExp2 (previous * dbToLog2);
        const auto p = previous > silenceDb ? linear : 0.0f;
        const auto v = a * m[i] + keep * p;
        const auto db = log2ToDb * fastLog2 (std::max (v, 1.0e-30f));
        auto target = v > 1.0e-30f ? db : silenceDb;
        target = std::min (0.0f, std::max (silenceDb, target));
        const auto r = target > previous ? attack : release;
        level[i] = previous + (target - previous) * r;
    }
}

bool SpectrumAnalyser::setFftSizeFromText (const juce::String& sizeText)
{
    const auto value = sizeText.trim().getIntValue();
    if (value <= 0)
        return false;

    // The largest order whose size fits the value; counting stops past the largest size, so
    // the shift never reaches the sign bit (2 << 30 overflows).
    int newOrder = 0;
    while (newOrder <= maxOrder && (2 << newOrder) <= value)
        ++newOrder;

    if (newOrder < minOrder || newOrder > maxOrder)
        return false;

    return setFftOrder (newOrder);
}

bool SpectrumAnalyser::setFftOrder (int newOrder)
{
    newOrder = juce::jlimit (minOrder, maxOrder, newOrder);
    if (newOrder == order)
        return false;

    const juce::ScopedLock lock (inputLock);

    const auto oldSize = fftSize;
    order = newOrder;
    fftSize = 1 << order;
    hop = sizeSettingForOrder (order).hop;
    fft = std::make_unique<juce::dsp::FFT> (order);
    rebuildWindow();

    // The FIFOs keep their newest values (as many as fit), oldest first from slot 0, so the
    // next frame still covers the latest signal; level curves keep their first points.
    const auto kept = std::min (oldSize, fftSize);
    std::vector<float> linear;
    for (int c = 0; c < numChannels; ++c)
    {
        auto& fifo = fifos[(size_t) c];
        linear.assign ((size_t) fftSize, 0.0f);
        for (int i = 0; i < kept; ++i)
            linear[(size_t) (fftSize - kept + i)] = fifo[(size_t) ((writePosition + oldSize - kept + i) % oldSize)];
        fifo.swap (linear);

        work[(size_t) c].assign ((size_t) fftSize * 2, 0.0f);
        levels[(size_t) c].resize ((size_t) fftSize / 2, silenceDb);
    }

    writePosition = 0;
    pairsSinceFrame = 0;
    rebuildPointMap();
    return true;
}

void SpectrumAnalyser::setWindowMethod (int index)
{
    windowMethod = juce::isPositiveAndBelow (index, 8) ? index : 2;
    rebuildWindow();
}

void SpectrumAnalyser::setAveragingTime (float seconds)
{
    averagingTime = seconds;
    averagingCoefficient = coefficientForTime (seconds);
}

void SpectrumAnalyser::setAttackTime (float seconds)
{
    attackTime = seconds;
    attackCoefficient = coefficientForTime (seconds);
}

void SpectrumAnalyser::setReleaseTime (float seconds)
{
    releaseTime = seconds;
    releaseCoefficient = coefficientForTime (seconds);
}

void SpectrumAnalyser::setSampleRate (double newRate)
{
    if (! std::isfinite (newRate) || newRate <= 0.0 || newRate == sampleRate)
        return;

    sampleRate = newRate;
    rebuildPointMap();
}

void SpectrumAnalyser::reset()
{
    const juce::ScopedLock lock (inputLock);

    for (int c = 0; c < numChannels; ++c)
    {
        std::fill (fifos[(size_t) c].begin(), fifos[(size_t) c].end(), 0.0f);
        std::fill (work[(size_t) c].begin(), work[(size_t) c].end(), 0.0f);
        std::fill (levels[(size_t) c].begin(), levels[(size_t) c].end(), silenceDb);
    }
    writePosition = 0;
    pairsSinceFrame = 0;
}

void SpectrumAnalyser::rebuildWindow()
{
    window.assign ((size_t) fftSize, 0.0f);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.data(), (size_t) fftSize,
                                                              windowMethodFor (windowMethod), true, 0.0f);
    double sum = 0.0;
    for (auto w : window)
        sum += w;
    windowSum = (float) sum;
}

void SpectrumAnalyser::rebuildPointMap()
{
    const auto numPoints = fftSize / 2;
    const auto binWidth = sampleRate / (double) fftSize;
    pointMap.resize ((size_t) numPoints);
    magnitudeScratch.assign ((size_t) numPoints, 0.0f);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto f = pointFrequency (i, numPoints);
        auto& source = pointMap[(size_t) i];
        source.valid = f >= 0.0f && (double) f < sampleRate / 2.0;
        const auto x = source.valid ? (double) f / binWidth : 0.0;
        source.bin = std::min ((int) x, numPoints - 1);
        source.weight = (float) (x - source.bin);
    }
}
