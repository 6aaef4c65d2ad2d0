#include "ui/analysers/drawing/ThinLineCoverage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr int maxSpan = 8;

/** floor() for values well inside the int range, without a library call. */
inline int floorToInt (float x) noexcept
{
    const auto truncated = (int) x;
    return x < (float) truncated ? truncated - 1 : truncated;
}

/** A pixel's share of a cell is the integral of its overlap with the band over the cell; with
    ramp (x) the integral of a pixel's overlap with [.., x] (x measured from the pixel's start: 0
    below it, x^2 / 2 within it, x - 1/2 above it) it is (G (centre at the cell's end) - G (centre
    at its start)) / rise, where G (c) = ramp (c + half) - ramp (c - half). G is worked out for
    four pixels from `base` on at a time. Where the centre stands still over a cell, its share is
    the band's overlap times the cell's length. */
#if defined(__SSE2__)
using Quad = __m128;

inline Quad ramp (Quad x) noexcept
{
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto inside = _mm_min_ps (_mm_max_ps (x, zero), one);
    return _mm_add_ps (_mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), inside), inside), _mm_max_ps (_mm_sub_ps (x, one), zero));
}

inline Quad bandIntegral (float centre, int base, float half) noexcept
{
    const auto c = _mm_sub_ps (_mm_set1_ps (centre - (float) base), _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f));
    const auto halves = _mm_set1_ps (half);
    return _mm_sub_ps (ramp (_mm_add_ps (c, halves)), ramp (_mm_sub_ps (c, halves)));
}

inline void sharesBetween (float* shares, Quad from, Quad to, float perRise) noexcept
{
    _mm_storeu_ps (shares, _mm_mul_ps (_mm_set1_ps (perRise), _mm_sub_ps (to, from)));
}

/** The shares of pixels base and base + 1 for a band that never reaches a third pixel: G of
    both ends is worked out in one go, two pixels for each. */
inline void twoSharesBetween (float* shares, float centreA, float centreB, int base, float half, float perRise) noexcept
{
    const auto fromA = centreA - (float) base, fromB = centreB - (float) base;
    const auto c = _mm_sub_ps (_mm_setr_ps (fromA, fromA, fromB, fromB), _mm_setr_ps (0.0f, 1.0f, 0.0f, 1.0f));
    const auto halves = _mm_set1_ps (half);
    const auto g = _mm_sub_ps (ramp (_mm_add_ps (c, halves)), ramp (_mm_sub_ps (c, halves)));
    const auto rise = _mm_sub_ps (_mm_movehl_ps (g, g), g);
    _mm_storel_pi (reinterpret_cast<__m64*> (shares), _mm_mul_ps (_mm_set1_ps (perRise), rise));
}

inline void stillShares (float* shares, int base, float centre, float half, float cellLength) noexcept
{
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), halves = _mm_set1_ps (half);
    const auto middle = _mm_sub_ps (_mm_set1_ps (centre - (float) base), _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f));
    const auto top = _mm_min_ps (_mm_max_ps (_mm_add_ps (middle, halves), zero), one);
    const auto bottom = _mm_min_ps (_mm_max_ps (_mm_sub_ps (middle, halves), zero), one);
    _mm_storeu_ps (shares, _mm_mul_ps (_mm_set1_ps (cellLength), _mm_sub_ps (top, bottom)));
}
#else
struct Quad
{
    float v[4];
};

inline float ramp (float x) noexcept
{
    const auto inside = std::min (std::max (x, 0.0f), 1.0f);
    return 0.5f * inside * inside + std::max (x - 1.0f, 0.0f);
}

inline Quad bandIntegral (float centre, int base, float half) noexcept
{
    Quad g;
    for (int p = 0; p < 4; ++p)
    {
        const auto c = centre - (float) (base + p);
        g.v[p] = ramp (c + half) - ramp (c - half);
    }
    return g;
}

inline void sharesBetween (float* shares, Quad from, Quad to, float perRise) noexcept
{
    for (int p = 0; p < 4; ++p)
        shares[p] = perRise * (to.v[p] - from.v[p]);
}

inline void twoSharesBetween (float* shares, float centreA, float centreB, int base, float half, float perRise) noexcept
{
    for (int p = 0; p < 2; ++p)
    {
        const auto a = centreA - (float) (base + p), b = centreB - (float) (base + p);
        shares[p] = perRise * ((ramp (b + half) - ramp (b - half)) - (ramp (a + half) - ramp (a - half)));
    }
}

inline void stillShares (float* shares, int base, float centre, float half, float cellLength) noexcept
{
    for (int p = 0; p < 4; ++p)
    {
        const auto middle = centre - (float) (base + p);
        shares[p] = cellLength * (std::clamp (middle + half, 0.0f, 1.0f) - std::clamp (middle - half, 0.0f, 1.0f));
    }
}
#endif
} // namespace

void ThinLineCoverage::setSize (int newWidth, int newHeight)
{
    // Touched pixels are listed with 16 bits per coordinate.
    width = std::clamp (newWidth, 0, 0xffff);
    height = std::clamp (newHeight, 0, 0xffff);
    cells.assign ((size_t) width * (size_t) height, 0.0f);
    // A pixel is listed once, when it first takes coverage, so the list never outgrows the grid.
    touched.assign (cells.size() + 1, 0u); // and one beyond: entries are written before they count
    touchedCount = 0;
}

void ThinLineCoverage::addLine (float x0, float y0, float x1, float y1, float lineWidth) noexcept
{
    addSegment (x0, y0, x1, y1, lineWidth);
}

void ThinLineCoverage::addPolyline (const juce::Point<float>* points, int count, float scale, float lineWidth) noexcept
{
    const auto scaledWidth = lineWidth * scale;
    for (int i = 1; i < count; ++i)
        addSegment (points[i - 1].x * scale, points[i - 1].y * scale, points[i].x * scale, points[i].y * scale, scaledWidth);
}

template <bool alongX>
inline void ThinLineCoverage::addFourShares (const float* shares, float* pixel, std::uint32_t entry) noexcept
{
    // Pixels across the major axis lie a row apart (or next to each other), and so do their
    // entries in the list of touched pixels.
    [[maybe_unused]] const auto pixelStep = (size_t) width;
    constexpr auto entryStep = alongX ? (std::uint32_t) 1 << 16 : (std::uint32_t) 1;

    // Shares that are not above zero (beyond the band, or not numbers) add nothing; the list
    // takes an entry only for a pixel that had no coverage before. Every entry is written, and
    // counted only when it is new.
#if defined(__SSE2__)
    const auto zero = _mm_setzero_ps();
    const auto share = _mm_max_ps (_mm_loadu_ps (shares), zero);
    __m128 before;
    if constexpr (alongX)
        before = _mm_setr_ps (pixel[0], pixel[pixelStep], pixel[2 * pixelStep], pixel[3 * pixelStep]);
    else
        before = _mm_loadu_ps (pixel);
    const auto fresh = (unsigned) _mm_movemask_ps (_mm_and_ps (_mm_cmpeq_ps (before, zero), _mm_cmpgt_ps (share, zero)));
    const auto after = _mm_add_ps (before, share);
    if constexpr (alongX)
    {
        alignas (16) float sums[4];
        _mm_store_ps (sums, after);
        for (size_t p = 0; p < 4; ++p)
            pixel[p * pixelStep] = sums[p];
    }
    else
    {
        _mm_storeu_ps (pixel, after);
    }
#else
    const auto step = alongX ? pixelStep : (size_t) 1;
    unsigned fresh = 0;
    for (size_t p = 0; p < 4; ++p)
    {
        const auto share = shares[p] > 0.0f ? shares[p] : 0.0f;
        const auto before = pixel[p * step];
        fresh |= (unsigned) (before == 0.0f && share > 0.0f) << p;
        pixel[p * step] = before + share;
    }
#endif
    auto* list = touched.data();
    auto count = touchedCount;
    list[count] = entry;
    count += fresh & 1u;
    list[count] = entry + entryStep;
    count += (fresh >> 1) & 1u;
    list[count] = entry + 2 * entryStep;
    count += (fresh >> 2) & 1u;
    list[count] = entry + 3 * entryStep;
    count += (fresh >> 3) & 1u;
    touchedCount = count;
}

template <bool alongX>
inline void ThinLineCoverage::addTwoShares (const float* shares, float* pixel, std::uint32_t entry) noexcept
{
    // As addFourShares, for the two pixels a thin band covers at most.
    const auto pixelStep = alongX ? (size_t) width : (size_t) 1;
    constexpr auto entryStep = alongX ? (std::uint32_t) 1 << 16 : (std::uint32_t) 1;
    auto* list = touched.data();
    auto count = touchedCount;
#if defined(__SSE2__)
    if constexpr (! alongX)
    {
        // Side by side in a row: both at once (the upper two lanes stay empty).
        const auto zero = _mm_setzero_ps();
        const auto share = _mm_max_ps (_mm_loadl_pi (zero, reinterpret_cast<const __m64*> (shares)), zero);
        const auto before = _mm_loadl_pi (zero, reinterpret_cast<const __m64*> (pixel));
        const auto fresh = (unsigned) _mm_movemask_ps (_mm_and_ps (_mm_cmpeq_ps (before, zero), _mm_cmpgt_ps (share, zero)));
        _mm_storel_pi (reinterpret_cast<__m64*> (pixel), _mm_add_ps (before, share));
        list[count] = entry;
        count += fresh & 1u;
        list[count] = entry + entryStep;
        count += (fresh >> 1) & 1u;
        touchedCount = count;
        return;
    }
#endif
    for (size_t p = 0; p < 2; ++p)
    {
        const auto share = shares[p] > 0.0f ? shares[p] : 0.0f;
        auto& sum = pixel[p * pixelStep];
        const auto fresh = sum == 0.0f && share > 0.0f;
        sum += share;
        list[count] = entry + (std::uint32_t) p * entryStep;
        count += fresh ? 1u : 0u;
    }
    touchedCount = count;
}

inline void ThinLineCoverage::addSegment (float x0, float y0, float x1, float y1, float lineWidth) noexcept
{
    const auto dx = x1 - x0, dy = y1 - y0;
    const auto length = std::sqrt (dx * dx + dy * dy);
    if (! (length > 0.0f) || ! std::isfinite (length) || ! (lineWidth > 0.0f) || width == 0 || height == 0)
        return;

    const bool alongX = std::abs (dx) >= std::abs (dy);
    double u0 = alongX ? x0 : y0, v0 = alongX ? y0 : x0;
    double u1 = alongX ? x1 : y1, v1 = alongX ? y1 : x1;
    if (u0 > u1)
    {
        std::swap (u0, u1);
        std::swap (v0, v1);
    }

    const auto cellsAlong = alongX ? width : height, cellsAcross = alongX ? height : width;
    const auto slope = (v1 - v0) / (u1 - u0);
    const auto half = 0.5f * lineWidth * length / (float) (u1 - u0);

    // Cut to the grid along the major axis (in double, as the ends may lie far outside), so
    // that what is left spans at most the grid's extent across it too.
    if (u1 <= 0.0 || u0 >= (double) cellsAlong)
        return;
    if (u0 < -1.0)
    {
        v0 += slope * (-1.0 - u0);
        u0 = -1.0;
    }
    if (u1 > (double) cellsAlong + 1.0)
    {
        v1 -= slope * (u1 - (double) cellsAlong - 1.0);
        u1 = (double) cellsAlong + 1.0;
    }
    if (std::max (v0, v1) + half <= 0.0 || std::min (v0, v1) - half >= (double) cellsAcross)
        return;

    CellRun run;
    run.start0 = (float) u0;
    run.end1 = (float) u1;
    run.centre0 = (float) v0;
    run.slope = (float) slope;
    run.perRise = 1.0f / run.slope; // a cell's length over its centre's rise, where it rises
    run.half = half;
    run.firstCell = std::max (0, floorToInt (run.start0));
    run.endCell = std::min (cellsAlong, -floorToInt (-run.end1));
    run.cellsAcross = cellsAcross;

    // The centre moves at most a pixel per cell along the major axis: a band that with its
    // rise over a cell stays below one pixel covers at most two pixels of any cell, and one
    // below two pixels at most four (with a margin for rounding).
    const auto reach = std::abs (run.slope) + 2.0f * half;
    const auto lanes = reach <= 0.99f ? 2 : (reach <= 2.0f ? 4 : 0);
    if (alongX)
        lanes == 2 ? addCells<true, 2> (run) : (lanes == 4 ? addCells<true, 4> (run) : addCells<true, 0> (run));
    else
        lanes == 2 ? addCells<false, 2> (run) : (lanes == 4 ? addCells<false, 4> (run) : addCells<false, 0> (run));
}

template <bool alongX, int lanes>
inline void ThinLineCoverage::addCells (const CellRun& run) noexcept
{
    const auto start0 = run.start0, end1 = run.end1, centre0 = run.centre0, slope = run.slope, half = run.half;
    const auto cellsAcross = run.cellsAcross;
    const auto pixelStep = alongX ? (size_t) width : (size_t) 1;
    const auto entryStep = alongX ? (std::uint32_t) 1 << 16 : (std::uint32_t) 1;
    alignas (16) float shares[maxSpan];

    for (int cell = run.firstCell; cell < run.endCell; ++cell)
    {
        const auto start = std::max (start0, (float) cell), end = std::min (end1, (float) (cell + 1));
        const auto cellLength = end - start;
        if (cellLength <= 0.0f)
            continue;

        const auto centreA = centre0 + slope * (start - start0), centreB = centre0 + slope * (end - start0);
        const auto base = floorToInt (std::min (centreA, centreB) - half);
        const auto spanOf = [&] { return std::min (maxSpan, floorToInt (std::max (centreA, centreB) + half) - base + 1); };
        // Narrow bands work out their two or four pixels whatever their span (it is no more).
        const auto span = lanes != 0 ? lanes : spanOf();

        if (std::abs (centreB - centreA) < 1.0e-4f)
        {
            for (int lane = 0; lane < span; lane += 4)
                stillShares (shares + lane, base + lane, 0.5f * (centreA + centreB), half, cellLength);
        }
        else if constexpr (lanes == 2)
        {
            twoSharesBetween (shares, centreA, centreB, base, half, run.perRise);
        }
        else
        {
            // Worked out afresh at both ends: carrying G over from the cell before saved little
            // and cost a branch that went wrong whenever the band crossed a pixel.
            for (int lane = 0; lane < span; lane += 4)
                sharesBetween (shares + lane, bandIntegral (centreA, base + lane, half), bandIntegral (centreB, base + lane, half), run.perRise);
        }

        // Most cells cover a few pixels well inside the grid: they are written without a branch
        // per pixel, which the band's wandering makes hard to predict.
        const auto written = lanes == 2 ? 2 : 4;
        if (base >= 0 && base + written <= cellsAcross && (lanes != 0 || span <= 4))
        {
            const auto firstX = alongX ? cell : base, firstY = alongX ? base : cell;
            auto* pixel = cells.data() + (size_t) firstY * (size_t) width + (size_t) firstX;
            const auto entry = (std::uint32_t) firstY << 16 | (std::uint32_t) firstX;
            if constexpr (lanes == 2)
                addTwoShares<alongX> (shares, pixel, entry);
            else
                addFourShares<alongX> (shares, pixel, entry);
            continue;
        }

        const auto firstPixel = std::max (0, -base), endPixel = std::min (lanes != 0 ? std::min (lanes, spanOf()) : span, cellsAcross - base);
        if (firstPixel >= endPixel)
            continue;

        const auto firstX = alongX ? cell : base + firstPixel, firstY = alongX ? base + firstPixel : cell;
        auto* pixel = cells.data() + (size_t) firstY * (size_t) width + (size_t) firstX;
        auto entry = (std::uint32_t) firstY << 16 | (std::uint32_t) firstX;
        for (int p = firstPixel; p < endPixel; ++p, pixel += pixelStep, entry += entryStep)
        {
            const auto share = shares[p];
            if (! (share > 0.0f))
                continue;
            if (*pixel == 0.0f)
                touched[touchedCount++] = entry;
            *pixel += share;
        }
    }
}

void ThinLineCoverage::resolveInto (CoverageAccumulator& target)
{
    for (size_t i = 0; i < touchedCount; ++i)
    {
        const auto x = (int) (touched[i] & 0xffffu), y = (int) (touched[i] >> 16);
        auto& cell = cells[(size_t) y * (size_t) width + (size_t) x];
        target.addCoverage (&cell, 1, 1, x, y);
        cell = 0.0f;
    }
    touchedCount = 0;
}
