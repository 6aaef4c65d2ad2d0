#pragma once

#include <vector>

/** The filter graph's automatic level range. It keeps its own unsnapped range and the last
    maximum, and moves the axis only when the curve rose out of it or left more than 2 dB of
    room on a side, so small changes leave the axis still. */
class GraphAutoRange
{
public:
    struct Decision
    {
        bool apply = false;
        float min = 0.0f, max = 0.0f;
    };

    /** True when the set can be drawn and ranged: all three vectors non-empty, of one length,
        and every value finite. Anything else is shown as incomplete. */
    static bool isDrawable (const std::vector<float>& frequencies,
                            const std::vector<float>& left,
                            const std::vector<float>& right);

    /** Smallest and largest level over both channels. */
    static void levelExtent (const std::vector<float>& left, const std::vector<float>& right, float& lo, float& hi);

    /** Decides on new data with levels lo .. hi. locked: the user locked the axis; rangeSet:
        the grid's range has been set since construction or the last unlock. */
    Decision update (float lo, float hi, bool locked, bool rangeSet);

    float getMin() const { return autoRangeMin; }
    float getMax() const { return autoRangeMax; }
    float getLastMax() const { return autoRangeLastMax; }

private:
    float autoRangeLastMax = 0.0f;
    float autoRangeMin = -2.0f;
    float autoRangeMax = 10.0f;
};
