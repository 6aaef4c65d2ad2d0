#include "ui/analysers/spectrum/SpectrumAnalyser.h"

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
    for (auto& fifo : fifos)
        fifo.assign ((size_t) fftSize, 0.0f);
    for (auto& curve : levels)
        curve.assign ((size_t) fftSize / 2, silenceDb);
    sizeBuffers();
    rebuildWindow();
    rebuildPointMap();
}

void SpectrumAnalyser::sizeBuffers()
{
    transformInput.assign ((size_t) fftSize, {});
    transformOutput.assign ((size_t) fftSize, {});
    for (auto& m : magnitudes)
        m.assign ((size_t) fftSize / 2 + 3, 0.0f);
}

void SpectrumAnalyser::pushSample (float leftSample, float rightSample)
{
    // The lock is taken where buffers are read whole or replaced (a frame, a size change, a
    // reset), not for each pair, which would cost more than the transforms at the small sizes.
    // One bad sample would otherwise poison every magnitude of the frame and, through the
    // averaging, the curves for good.
    const auto l = std::isfinite (leftSample) ? leftSample : 0.0f;
    const auto r = std::isfinite (rightSample) ? rightSample : 0.0f;
    fifos[0][(size_t) writePosition] = l;
    fifos[1][(size_t) writePosition] = r;

    if (++writePosition == fftSize)
        writePosition = 0;

    if (pairsUntilWhole > 0)
        --pairsUntilWhole;

    if (++pairsSinceFrame >= hop)
    {
        pairsSinceFrame = 0;
        if (pairsUntilWhole == 0)
            runFrame();
    }
}

void SpectrumAnalyser::restartAfterBreak()
{
    pairsUntilWhole = fftSize;
}

void SpectrumAnalyser::runFrame()
{
    const juce::ScopedLock lock (inputLock);

    transformFrame();
    for (const auto c : { stereo, left, right, side })
        updateLevels (c);

    // The mid channel is fed the same signal as the stereo one, and both start, reset and
    // resize together, so its frame and curve are copies.
    magnitudes[mid] = magnitudes[stereo];
    levels[mid] = levels[stereo];
    analysedMask = (1u << numChannels) - 1u;
    ++frameCount;
}

void SpectrumAnalyser::transformFrame()
{
    // Oldest value first: from the write position to the end, then the start of the buffer;
    // left windowed into the real parts, right into the imaginary parts.
    const auto windowRun = [this] (int from, int count, int to)
    {
        auto* z = reinterpret_cast<float*> (transformInput.data() + to);
        const auto* w = window.data() + to;
        const auto* l = fifos[0].data() + from;
        const auto* r = fifos[1].data() + from;
        for (int n = 0; n < count; ++n)
        {
            z[2 * n] = w[n] * l[n];
            z[2 * n + 1] = w[n] * r[n];
        }
    };
    const auto tail = fftSize - writePosition;
    windowRun (writePosition, tail, 0);
    windowRun (0, writePosition, tail);

    fft->perform (transformInput.data(), transformOutput.data(), false);

    // With Z = FFT (left + i right): Left_k = (Z_k + conj Z_(N-k)) / 2 and
    // Right_k = (Z_k - conj Z_(N-k)) / 2i; the sum and the side are half their sum and
    // difference. Amplitude-correct magnitudes: a sine of amplitude A on bin k gives
    // |X_k| = A sum(w) / 2, DC and the Nyquist bin give A sum(w).
    const auto* Z = transformOutput.data();
    const auto half = fftSize / 2;
    const auto scale = windowSum > 0.0f ? 2.0f / windowSum : 0.0f;
    auto* mLeft = magnitudes[left].data();
    auto* mRight = magnitudes[right].data();
    auto* mSum = magnitudes[stereo].data();
    auto* mSide = magnitudes[side].data();

    const auto edges = [&] (int k)
    {
        const auto xl = Z[k].real(), xr = Z[k].imag(); // real for real input at DC and Nyquist
        const auto edgeScale = 0.5f * scale;
        mLeft[k] = std::abs (xl) * edgeScale;
        mRight[k] = std::abs (xr) * edgeScale;
        mSum[k] = std::abs (0.5f * (xl + xr)) * edgeScale;
        mSide[k] = std::abs (0.5f * (xl - xr)) * edgeScale;
    };
    edges (0);

    const auto halfScale = 0.5f * scale;
    for (int k = 1; k < half; ++k)
    {
        const auto a = Z[k], b = Z[fftSize - k];
        // 2 Left = (a.re + b.re) + i (a.im - b.im); 2 Right = (a.im + b.im) - i (a.re - b.re)
        const auto lRe = a.real() + b.real(), lIm = a.imag() - b.imag();
        const auto rRe = a.imag() + b.imag(), rIm = b.real() - a.real();
        mLeft[k] = std::sqrt (lRe * lRe + lIm * lIm) * halfScale;
        mRight[k] = std::sqrt (rRe * rRe + rIm * rIm) * halfScale;
        const auto sRe = lRe + rRe, sIm = lIm + rIm, dRe = lRe - rRe, dIm = lIm - rIm;
        mSum[k] = std::sqrt (sRe * sRe + sIm * sIm) * (0.5f * halfScale);
        mSide[k] = std::sqrt (dRe * dRe + dIm * dIm) * (0.5f * halfScale);
    }

    edges (half);
}

namespace
{
// Single-precision 2^x and log2(x) as branch-free arithmetic, so the level loop below runs in
// vector registers; both are accurate to about 1e-7 relative (well under 1e-5 dB).
inline float fastExp2 (float x)
{
    x = std::max (x, -126.0f);
    // Adding and taking away 1.5 * 2^23 rounds to the nearest integer without a branch.
    const auto rounded = (x + 12582912.0f) - 12582912.0f;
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
    const auto exponent = (float) ((bits >> 23) - 127);
    std::int32_t mantissaBits = (bits & 0x007FFFFF) | 0x3F800000;
    float m;
    std::memcpy (&m, &mantissaBits, sizeof (m));
    // ln m = 2 atanh s with s = (m - 1) / (m + 1) in 0 .. 1/3 for m in 1 .. 2.
    const auto s = (m - 1.0f) / (m + 1.0f);
    const auto s2 = s * s;
    const auto series = s * (2.0f + s2 * (0.666666667f + s2 * (0.4f + s2 * (0.285714286f + s2 * (0.222222222f + s2 * 0.181818182f)))));
    return exponent + series * 1.44269504088896f;
}
} // namespace

// Where the compiler can build for it, the level loop also exists for processors with 8-wide
// vector units and fused multiply-add (chosen once at load time); it does the same arithmetic.
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)
 #define MENDORA_LEVEL_LOOP_CLONES __attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#else
 #define MENDORA_LEVEL_LOOP_CLONES
#endif

namespace
{
/** One frame's level step for every point of a channel: the linear magnitude at the point
    (points above half the sample rate read the two zeros after the last bin), averaged with
    the previous level in the linear domain, then the attack or release step towards that
    target in dB. Both functions run for every point and selects pick the results, so the
    loop has no branches and runs several points at a time. A stored level that is not finite
    (it cannot arise here, but it must never freeze a curve) reads as silence. */
MENDORA_LEVEL_LOOP_CLONES
void stepLevels (const float* __restrict bins, const int* __restrict pointBin, const float* __restrict pointWeight,
                 float* __restrict scratch, float* __restrict level, int numPoints, float a, float attack, float release)
{
    for (int i = 0; i < numPoints; ++i)
    {
        const auto lower = bins[pointBin[i]], upper = bins[pointBin[i] + 1];
        scratch[i] = lower + pointWeight[i] * (upper - lower);
    }

    const auto keep = 1.0f - a;
    const auto silence = SpectrumAnalyser::silenceDb;

    for (int i = 0; i < numPoints; ++i)
    {
        const auto stored = level[i];
        const auto previous = std::abs (stored) <= 1.0e30f ? stored : silence;
        // A point at the floor averages as the floor's own level, not as zero: from zero the
        // first step a m stays below the floor for any m under -100 - 20 log10 (a) dB, so a
        // steady component between that and the floor would never show.
        const auto p = fastExp2 (previous * dbToLog2);
        const auto v = a * scratch[i] + keep * p;
        const auto db = log2ToDb * fastLog2 (std::max (v, 1.0e-30f));
        auto target = v > 1.0e-30f ? db : silence;
        target = std::min (0.0f, std::max (silence, target));
        const auto r = target > previous ? attack : release;
        level[i] = previous + (target - previous) * r;
    }
}
} // namespace

void SpectrumAnalyser::updateLevels (int channel)
{
    stepLevels (magnitudes[(size_t) channel].data(), pointBins.data(), pointWeights.data(), pointMagnitudes.data(),
                levels[(size_t) channel].data(), (int) levels[(size_t) channel].size(), averagingCoefficient, attackCoefficient,
                releaseCoefficient);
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
    // next frame still covers the latest signal.
    const auto kept = std::min (oldSize, fftSize);
    std::vector<float> linear;
    for (auto& fifo : fifos)
    {
        linear.assign ((size_t) fftSize, 0.0f);
        for (int i = 0; i < kept; ++i)
            linear[(size_t) (fftSize - kept + i)] = fifo[(size_t) ((writePosition + oldSize - kept + i) % oldSize)];
        fifo.swap (linear);
    }
    for (auto& curve : levels)
        remapCurve (curve, fftSize / 2);
    sizeBuffers();

    writePosition = 0;
    pairsSinceFrame = 0;
    pairsUntilWhole = 0;
    rebuildPointMap();
    return true;
}

void SpectrumAnalyser::remapCurve (std::vector<float>& curve, int newNumPoints)
{
    // Point i of n lies at 20 * 1000^(i / n) Hz, so a frequency sits at the same fraction i / n
    // of every size: the new point j reads the old curve at j * oldN / newN, linearly between
    // its neighbours. Kept by index instead, the old points would land at other frequencies.
    const auto oldNumPoints = (int) curve.size();
    std::vector<float> remapped ((size_t) newNumPoints, silenceDb);
    if (oldNumPoints > 0)
    {
        const auto step = (double) oldNumPoints / (double) newNumPoints;
        for (int j = 0; j < newNumPoints; ++j)
        {
            const auto x = (double) j * step;
            const auto lower = std::min ((int) x, oldNumPoints - 1);
            const auto upper = std::min (lower + 1, oldNumPoints - 1);
            const auto t = (float) (x - lower);
            remapped[(size_t) j] = curve[(size_t) lower] + t * (curve[(size_t) upper] - curve[(size_t) lower]);
        }
    }
    curve.swap (remapped);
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

    for (auto& fifo : fifos)
        std::fill (fifo.begin(), fifo.end(), 0.0f);
    for (auto& m : magnitudes)
        std::fill (m.begin(), m.end(), 0.0f);
    for (auto& curve : levels)
        std::fill (curve.begin(), curve.end(), silenceDb);
    writePosition = 0;
    pairsSinceFrame = 0;
    pairsUntilWhole = 0;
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
    pointBins.resize ((size_t) numPoints);
    pointWeights.resize ((size_t) numPoints);
    pointMagnitudes.resize ((size_t) numPoints);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto f = pointFrequency (i, numPoints);
        if (f >= 0.0f && (double) f < sampleRate / 2.0)
        {
            const auto x = (double) f / binWidth;
            pointBins[(size_t) i] = std::min ((int) x, numPoints - 1);
            pointWeights[(size_t) i] = (float) (x - pointBins[(size_t) i]);
        }
        else
        {
            pointBins[(size_t) i] = numPoints + 1; // the two zeros after bin N/2
            pointWeights[(size_t) i] = 0.0f;
        }
    }
}
