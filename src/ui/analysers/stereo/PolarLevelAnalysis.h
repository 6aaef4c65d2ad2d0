#pragma once

#include <array>
#include <cstdint>
#include <vector>

/** The numbers behind the polar level display: a ring of the last 512 analysed pairs with
    their magnitude and folded stereo angle, three decaying trails and the rays of one frame.
    No GUI code.

    The folded angle is 0 for mono, -pi/4 for left only, +pi/4 for right only and -+pi/2 for
    opposite polarity; bin i covers one degree of it, i = floor((pi/2 + angle) * 180/pi). */
class PolarLevelAnalysis
{
public:
    static constexpr int ringSize = 512;
    static constexpr int numBins = 180;
    static constexpr float trailDecay = 0.99f;

    struct Record
    {
        float left = 0.0f, right = 0.0f;
        float magnitude = 0.0f;
        float angle = 0.0f;
        int bin = 0;
        bool valid = false;
    };

    enum class Region { centre, leftOut, rightOut };

    /** One ray from the centre, already in component coordinates, with its drawing group. */
    struct Ray
    {
        float endX, endY;
        int level;     // 0..7
        bool inPhase;
    };

    /** What one paint draws: the three trail outlines (points in bin order, before the decay)
        and the glow and sharp rays. */
    struct Frame
    {
        std::array<std::vector<std::pair<float, float>>, 3> trails;
        std::vector<Ray> glowRays, sharpRays;
    };

    PolarLevelAnalysis();

    /** One pair; a NaN channel or a disabled analysis ignores it without moving the decimation. */
    void push (float left, float right);

    /** A change empties the ring and trails; false when the state was already so. */
    bool setEnabled (bool shouldBeEnabled);
    bool isEnabled() const noexcept { return enabled; }

    /** What a paint reads of the intake: the ring of analysed pairs. */
    using Snapshot = std::array<Record, ringSize>;
    void copyTo (Snapshot& snapshot) const { snapshot = records; }

    /** Computes one paint's trails and rays from a ring of analysed pairs (this analysis's own,
        or one taken in elsewhere) for a plot centred on (cx, cy) with radius r, and fades this
        analysis's trails by 1 %. */
    void computeFrame (const Snapshot& ring, float cx, float cy, float r, Frame& frame);
    void computeFrame (float cx, float cy, float r, Frame& frame) { computeFrame (records, cx, cy, r, frame); }

    /** A box (left, top, right, bottom) holding everything the next frame can draw beyond what
        the last one drew, for a plot centred on (cx, cy) with radius r: the centre and the
        trail points and ray ends the ring's analysed pairs reach. Trails only fade towards the
        centre, so what they held before lies in the last frame's box. */
    std::array<float, 4> reachOf (const Snapshot& ring, float cx, float cy, float r) const;

    static Region regionOf (float angle);
    static int binOf (float foldedAngle);
    /** The folded angle of a pair (mid/side direction, rear half folded onto the front). */
    static float foldedAngle (float left, float right);

    const std::array<Record, ringSize>& getRecords() const noexcept { return records; }
    const std::array<float, numBins>& getTrail (Region region) const noexcept { return trails[(std::size_t) region]; }
    int getWriteIndex() const noexcept { return writeIndex; }

private:
    void clear();

    std::array<Record, ringSize> records {};
    int writeIndex = 0;
    int decimationCounter = 0;
    bool enabled = true;
    std::array<std::array<float, numBins>, 3> trails {};

    // Per bin: sin and cos of theta_i = i pi / 179 - pi/2 and of its double, and the in-phase flag.
    std::array<float, numBins> sinTheta {}, cosTheta {}, sinPhi {}, cosPhi {};
    std::array<bool, numBins> binInPhase {};

    std::array<float, numBins> frameMaxima {}, frameAngles {};
};
