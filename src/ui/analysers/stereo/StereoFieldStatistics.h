#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/** The numbers behind the correlation and balance meters: sliding sums over the last pairs
    fed and the smoothed value a meter shows. No GUI code. */
namespace SharedMetering
{
/** Running sums of the last Size values of some per-pair quantities. The sums move by the
    difference of each new value and the one it replaces, are summed again from the rings
    whenever the write slot wraps, so rounding never piles up over a long run, and are exactly
    0 while a ring holds only zeros. */
template <std::size_t Size, std::size_t Quantities>
class SlidingSums
{
public:
    void add (const std::array<float, Quantities>& values)
    {
        for (std::size_t q = 0; q < Quantities; ++q)
        {
            auto& slot = rings[q][writeIndex];
            nonZero[q] += (values[q] != 0.0f ? 1 : 0) - (slot != 0.0f ? 1 : 0);
            sums[q] += (double) (values[q] - slot);
            slot = values[q];

            // A window of nothing but zeros sums to zero exactly, whatever rounding came before.
            if (nonZero[q] == 0)
                sums[q] = 0.0;
        }

        if (++writeIndex == Size)
        {
            writeIndex = 0;
            for (std::size_t q = 0; q < Quantities; ++q)
            {
                double exact = 0.0;
                for (auto v : rings[q])
                    exact += (double) v;
                sums[q] = exact;
            }
        }
    }

    double sum (std::size_t quantity) const noexcept { return sums[quantity]; }
    std::size_t getWriteIndex() const noexcept { return writeIndex; }

private:
    std::array<std::array<float, Size>, Quantities> rings {};
    std::array<double, Quantities> sums {};
    std::array<int, Quantities> nonZero {};
    std::size_t writeIndex = 0;
};

/** Uncentred correlation coefficient of the last 512 pairs: +1 identical, -1 opposite. */
class CorrelationStatistics
{
public:
    static constexpr std::size_t windowSize = 512;

    /** Non-finite samples count as 0, each channel on its own. */
    void add (float left, float right);

    /** Sum(LR) / sqrt(Sum(L^2) Sum(R^2)), 0 for a window without energy, within -1..1. */
    float target() const;

    const SlidingSums<windowSize, 3>& sums() const noexcept { return window; }

private:
    SlidingSums<windowSize, 3> window; // L*R, L^2, R^2
};

/** Balance of the last 256 pairs' RMS levels: -1 left only, 0 centred, +1 right only. */
class BalanceStatistics
{
public:
    static constexpr std::size_t windowSize = 256;

    void add (float left, float right);
    float target() const;

    const SlidingSums<windowSize, 2>& sums() const noexcept { return window; }

private:
    SlidingSums<windowSize, 2> window; // L^2, R^2
};

/** Both meters' windows for one stereo-field view, fed with every pair the view takes (on
    whatever thread takes them), and the targets they give. */
class StereoMeterStatistics
{
public:
    /** What the meters follow: both targets and how many pairs gave them (it wraps). */
    struct Targets
    {
        float correlation = 0.0f, balance = 0.0f;
        std::uint32_t pairs = 0;
    };

    /** Non-finite samples count as 0, each channel on its own. */
    void add (float left, float right)
    {
        correlation.add (left, right);
        balance.add (left, right);
        ++pairs;
    }

    Targets targets() const { return { correlation.target(), balance.target(), pairs }; }

private:
    CorrelationStatistics correlation;
    BalanceStatistics balance;
    std::uint32_t pairs = 0;
};

/** The value a meter shows: it moves towards the target with a time constant that is short
    for large jumps and long for small ones, and only on updates that follow new samples. */
class SmoothedMeterValue
{
public:
    enum class Kind { correlation, balance };

    explicit SmoothedMeterValue (Kind meterKind) : kind (meterKind) {}

    void markNewSamples() noexcept { hasNewSamples = true; }
    bool hasPendingSamples() const noexcept { return hasNewSamples; }

    /** One update at the given time (ms); nothing happens without new samples since the last
        one. The first step counts as 16 ms, steps are limited to 1..100 ms. */
    void update (float target, double nowMs);

    /** Time constant (ms) for a jump of the given size. */
    static float timeConstantMs (Kind kind, float jump);

    float getValue() const noexcept { return value; }
    double getLastUpdateMs() const noexcept { return lastUpdateMs; }

private:
    Kind kind;
    float value = 0.0f;
    double lastUpdateMs = 0.0;
    bool hasNewSamples = false;
};
} // namespace SharedMetering
