/*
 * Turns stereo pairs into the points and rays of a polar level display. push thins the input and
 * writes magnitude, angle and bin into a ring; computeFrame takes the loudest record of each bin,
 * lifts the trails to it, emits the trail points, fades the trails and then builds the rays. The
 * trails carry over from frame to frame, so each call to computeFrame changes what the next one
 * draws. reachOf repeats the same placing formulas without changing anything, so the two have to
 * be kept in step.
 */
#include "ui/analysers/stereo/PolarLevelAnalysis.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float polarLevelPi = 3.14159265358979f;
constexpr float polarLevelQuarterPi = polarLevelPi / 4.0f;

// Finite input can still give coordinates too large to draw, so points beyond the limit are
// dropped, not clamped.
bool isDrawablePolarLevelPoint (float x, float y)
{
    constexpr float limit = 1073741824.0f; // 2^30
    return std::isfinite (x) && std::isfinite (y) && std::abs (x) <= limit && std::abs (y) <= limit;
}
} // namespace

PolarLevelAnalysis::PolarLevelAnalysis()
{
    for (int i = 0; i < numBins; ++i)
    {
        // Dividing by 179 puts bin 0 at exactly the left end and bin 179 at the right end of the
        // half circle. The in-phase flag tests the doubled angle, so it holds for theta within
        // pi/8, a narrower range than the pi/4 that regionOf uses.
        const auto theta = (float) i * polarLevelPi / 179.0f - polarLevelPi / 2.0f;
        const auto phi = 2.0f * theta;
        sinTheta[(size_t) i] = std::sin (theta);
        cosTheta[(size_t) i] = std::cos (theta);
        sinPhi[(size_t) i] = std::sin (phi);
        cosPhi[(size_t) i] = std::cos (phi);
        binInPhase[(size_t) i] = std::abs (phi) <= polarLevelQuarterPi;
    }
}

// Inverting both channels gives the same result. Left only at 1 has alpha = pi/4 and gives -pi/4;
// at -1 alpha is -3 pi/4, and the rear fold brings it to -pi/4 again.
float PolarLevelAnalysis::foldedAngle (float left, float right)
{
    const auto mid = (left + right) / 2.0f, sideValue = (left - right) / 2.0f;
    const auto alpha = std::atan2 (sideValue, mid);
    if (alpha > polarLevelPi / 2.0f)
        return polarLevelPi - alpha;
    if (alpha < -polarLevelPi / 2.0f)
        return -polarLevelPi - alpha;
    return -alpha;
}

int PolarLevelAnalysis::binOf (float angle)
{
    // An angle of +pi/2 would give 180, one past the last bin, so the clamp is needed.
    return std::clamp ((int) std::floor ((polarLevelPi / 2.0f + angle) * 180.0f / polarLevelPi), 0, numBins - 1);
}

PolarLevelAnalysis::Region PolarLevelAnalysis::regionOf (float angle)
{
    if (std::abs (angle) <= polarLevelQuarterPi)
        return Region::centre;
    return angle < 0.0f ? Region::leftOut : Region::rightOut;
}

void PolarLevelAnalysis::push (float left, float right)
{
    if (std::isnan (left) || std::isnan (right) || ! enabled)
        return;

    // Keeps every second pair: the first of two only sets the counter, the second is stored.
    if (decimationCounter == 0)
    {
        decimationCounter = 1;
        return;
    }
    decimationCounter = 0;

    auto& record = records[(size_t) writeIndex];
    record = {};
    record.left = left;
    record.right = right;

    // An infinite channel, or a sum or square that overflows, still takes a ring slot, but its
    // record stays invalid and is skipped by the readers.
    if (std::isfinite (left) && std::isfinite (right))
    {
        const auto mid = (left + right) / 2.0f, sideValue = (left - right) / 2.0f;
        const auto magnitude = std::sqrt (mid * mid + sideValue * sideValue);
        const auto angle = foldedAngle (left, right);
        if (std::isfinite (magnitude) && std::isfinite (angle))
        {
            record.magnitude = magnitude;
            record.angle = angle;
            record.bin = binOf (angle);
            record.valid = true;
        }
    }

    writeIndex = (writeIndex + 1) % ringSize;
}

bool PolarLevelAnalysis::setEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == enabled)
        return false;

    enabled = shouldBeEnabled;
    // Runs on switching either way, so no old pairs or trails show after switching on again.
    clear();
    return true;
}

void PolarLevelAnalysis::clear()
{
    records.fill ({});
    writeIndex = 0;
    decimationCounter = 0;
    for (auto& trail : trails)
        trail.fill (0.0f);
}

void PolarLevelAnalysis::computeFrame (const Snapshot& ring, float cx, float cy, float r, Frame& frame)
{
    for (auto& trail : frame.trails)
        trail.clear();
    frame.glowRays.clear();
    frame.sharpRays.clear();

    frameMaxima.fill (0.0f);
    frameAngles.fill (0.0f);
    float overall = 0.0f;

    for (const auto& record : ring)
    {
        // Only a record louder than its bin's maximum so far counts, so frameAngles ends up with
        // the angle of the loudest one. Silent pairs never pass, as the maxima start at 0.
        if (! record.valid || record.magnitude <= frameMaxima[(size_t) record.bin])
            continue;

        frameMaxima[(size_t) record.bin] = record.magnitude;
        frameAngles[(size_t) record.bin] = record.angle;
        // A pair lifts its trail again in every frame while it stays in the ring; the fading shows
        // only once it has been overwritten.
        auto& trailValue = trails[(size_t) regionOf (record.angle)][(size_t) record.bin];
        trailValue = std::max (trailValue, record.magnitude);
        overall = std::max (overall, record.magnitude);
    }

    for (size_t t = 0; t < trails.size(); ++t)
    {
        for (int i = 0; i < numBins; ++i)
        {
            const auto v = trails[t][(size_t) i];
            if (v > 0.001f)
            {
                const auto x = cx + r * v * sinTheta[(size_t) i], y = cy - r * v * cosTheta[(size_t) i];
                if (isDrawablePolarLevelPoint (x, y))
                    frame.trails[t].emplace_back (x, y);
            }
        }
    }

    // Must follow the trail points, which show the values before the fade, and precede the sharp
    // rays, which use the faded ones.
    for (auto& trail : trails)
        for (auto& v : trail)
            v *= trailDecay;

    for (int i = 0; i < numBins; ++i)
    {
        const auto m = frameMaxima[(size_t) i];
        if (m <= 0.001f)
            continue;

        // Glow ray at the doubled angle, only where it stays above the baseline.
        if (cosPhi[(size_t) i] >= 0.0f)
        {
            // m = 0.5 gives t = 0.4, so the ray is 0.4 r long and falls in level 3.
            const auto t = std::min (1.0f, 0.8f * m);
            const auto length = r * t;
            const auto x = cx + length * sinPhi[(size_t) i], y = cy - length * cosPhi[(size_t) i];
            if (isDrawablePolarLevelPoint (x, y))
                frame.glowRays.push_back ({ x, y, std::min (7, (int) std::floor (8.0f * t)), binInPhase[(size_t) i] });
        }

        // Sharp ray at the folded angle, as long as the faded trail allows, quieter bins shorter.
        const auto a = frameAngles[(size_t) i];
        const auto inPhase = std::abs (a) <= polarLevelQuarterPi;
        const auto trailValue = trails[(size_t) regionOf (a)][(size_t) i];
        const auto k = inPhase ? 0.45f : 0.35f;
        // Bins below k times the loudest one shrink by the square: in phase with overall = 1, m =
        // 0.225 is half the threshold and g is 0.25. The level below still follows m, not the
        // shortened length.
        const auto g = m < k * overall ? std::pow (m / (k * overall), 2.0f) : 1.0f;
        const auto length = std::min (trailValue, m) * r * g;
        const auto x = cx + length * std::sin (a), y = cy - length * std::cos (a);
        if (isDrawablePolarLevelPoint (x, y))
            frame.sharpRays.push_back ({ x, y, std::min (7, (int) std::floor (8.0f * std::min (1.0f, m))), inPhase });
    }
}

std::array<float, 4> PolarLevelAnalysis::reachOf (const Snapshot& ring, float cx, float cy, float r) const
{
    std::array<float, 4> box { cx, cy, cx, cy };
    const auto include = [&box] (float x, float y)
    {
        if (! isDrawablePolarLevelPoint (x, y))
            return;
        box[0] = std::min (box[0], x);
        box[1] = std::min (box[1], y);
        box[2] = std::max (box[2], x);
        box[3] = std::max (box[3], y);
    };

    // Takes in each valid record above the drawing threshold, not just the loudest per bin, so the
    // box may be larger than the frame needs but not smaller than its new points.
    for (const auto& record : ring)
    {
        if (! record.valid || record.magnitude <= 0.001f)
            continue;
        const auto bin = (size_t) record.bin;
        const auto length = r * record.magnitude;
        include (cx + length * sinTheta[bin], cy - length * cosTheta[bin]);                 // trail point
        include (cx + length * std::sin (record.angle), cy - length * std::cos (record.angle)); // sharp ray, at most this long
        if (cosPhi[bin] >= 0.0f)
        {
            const auto glow = r * std::min (1.0f, 0.8f * record.magnitude);
            include (cx + glow * sinPhi[bin], cy - glow * cosPhi[bin]);
        }
    }
    return box;
}
