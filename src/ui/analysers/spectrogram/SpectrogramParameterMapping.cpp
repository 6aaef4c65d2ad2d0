/*
 * Maps plain parameter values to entries of fixed lists and writes them to the analyser or the
 * view. Control enters through apply, which refuses values that are not finite and then branches
 * on the identifier. Most choice values are rounded to an index and clamped into their list, while
 * averaging and release times go through an optional lookup that gives nothing for an index
 * outside it. The lists are function-local statics, built on first use, so the references handed
 * out stay valid while the program runs.
 */
#include "ui/analysers/spectrogram/SpectrogramParameterMapping.h"

#include "ui/analysers/spectrogram/SpectrogramAnalyser.h"
#include "ui/analysers/spectrogram/SpectrogramViewModel.h"

#include <cmath>

namespace SpectrogramParameters
{
namespace
{
// The nearest index, with values far outside any list pinned first so rounding stays exact.
int roundedIndex (float value)
{
    // The lower pin is -2 rather than 0, so a clearly negative value still gives a negative index
    // that pickIfInList can refuse. A value of 5000 becomes 4096, past the end of every list here.
    return juce::roundToInt (juce::jlimit (-2.0f, 4096.0f, value));
}

// Clamps to the first count entries, which may be fewer than the list holds. A history value of 20
// with a count of 14 gives index 13, which is 540. The count must be at least 1, or the clamp has
// no valid range.
template <typename Value>
Value pick (const juce::Array<Value>& list, int count, float value)
{
    return list[juce::jlimit (0, count - 1, roundedIndex (value))];
}

// Refuses where pick would clamp, so a bad index changes nothing. With the eight averaging times,
// 7.4 rounds to 7 and gives 1.0, while 9 gives no value.
template <typename Value>
std::optional<float> pickIfInList (const juce::Array<Value>& list, float value)
{
    const int index = roundedIndex (value);
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return (float) list[index];
}

// The parameter reaches the entries up to 540; the drop-down offers the rest as well. Inserting an
// entry earlier in historyItems would change what the later parameter indices mean.
constexpr int historyParameterChoices = 14;
} // namespace

// Each identifier needs a branch of the same spelling in apply, which returns false for one it
// does not know.
const juce::StringArray& listenedParameterIds()
{
    static const juce::StringArray ids { "spectrogram_history", "spectrogram_slices", "spectrogram_fade",
                                         "spectrogram_intensity", "spectrogram_projection", "spectrogram_placement",
                                         "spectrogram_yaw", "spectrogram_pitch", "spectrogram_roll",
                                         "spectrogram_depth", "spectrogram_perspective", "spectrogram_averaging",
                                         "spectrogram_release" };
    return ids;
}

const juce::Array<int>& historyItems()
{
    static const juce::Array<int> items { 30, 45, 60, 75, 90, 120, 150, 180, 240, 300, 360, 420, 480, 540, 660, 780, 900, 1080 };
    return items;
}

const juce::Array<int>& sliceItems()
{
    static const juce::Array<int> items { 40, 60, 80, 100, 120, 160, 200, 240, 280, 320, 360 };
    return items;
}

const juce::Array<float>& averagingTimes()
{
    static const juce::Array<float> items { 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };
    return items;
}

const juce::Array<float>& releaseTimes()
{
    static const juce::Array<float> items { 0.01f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f };
    return items;
}

const juce::Array<float>& fadeOpacities()
{
    static const juce::Array<float> items { 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.38f,
                                            0.40f, 0.45f, 0.50f, 0.60f, 0.70f, 0.80f, 0.90f, 1.0f };
    return items;
}

const juce::Array<float>& dbFloorItems()
{
    static const juce::Array<float> items { -40.0f, -60.0f, -80.0f, -100.0f, -120.0f };
    return items;
}

int historyFramesFromParameterValue (float value)
{
    return pick (historyItems(), historyParameterChoices, value);
}

int renderedSlicesFromParameterValue (float value)
{
    return pick (sliceItems(), sliceItems().size(), value);
}

float fadeOpacityFromParameterValue (float value)
{
    return pick (fadeOpacities(), fadeOpacities().size(), value);
}

float intensityAlphaFromParameterValue (float value)
{
    // A value of 3.4 rounds to index 3 and gives 0.7; 9 is clamped to the last entry, 1.0.
    static const juce::Array<float> items { 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f };
    return pick (items, items.size(), value);
}

std::optional<float> averagingTimeFromParameterValue (float value)
{
    return pickIfInList (averagingTimes(), value);
}

std::optional<float> releaseTimeFromParameterValue (float value)
{
    return pickIfInList (releaseTimes(), value);
}

bool apply (const juce::String& id, float value, SpectrogramAnalyser& analysis, SpectrogramViewModel& view)
{
    // This has to come first: a NaN fails both comparisons of a clamp and would pass through it
    // into the rounding and the view angles.
    if (! std::isfinite (value))
        return false;

    if (id == "spectrogram_history")
        view.visibleHistoryFrames = juce::jlimit (8, SpectrogramAnalyser::historyCapacity, historyFramesFromParameterValue (value));
    else if (id == "spectrogram_slices")
        view.renderedSlices = juce::jlimit (40, 360, renderedSlicesFromParameterValue (value));
    else if (id == "spectrogram_fade")
        view.fadeOpacity = juce::jlimit (0.05f, 1.0f, fadeOpacityFromParameterValue (value));
    else if (id == "spectrogram_intensity")
        view.intensityAlpha = juce::jlimit (0.0f, 1.0f, intensityAlphaFromParameterValue (value));
    else if (id == "spectrogram_averaging")
    {
        // An index outside the list leaves the analyser's time as it was. The result is false even
        // when the time was set, because no view field changed.
        if (auto seconds = averagingTimeFromParameterValue (value))
            analysis.setAveragingTime (*seconds);
        return false;
    }
    else if (id == "spectrogram_release")
    {
        if (auto seconds = releaseTimeFromParameterValue (value))
            analysis.setReleaseTime (*seconds);
        return false;
    }
    else if (id == "spectrogram_projection")
        view.projectionMode = value >= 0.5f ? ProjectionModel::trueThreeD : ProjectionModel::classic;
    else if (id == "spectrogram_placement")
        view.placementMode = (ViewPlacementMode) juce::jlimit (0, 3, roundedIndex (value));
    else if (id == "spectrogram_yaw" || id == "spectrogram_pitch" || id == "spectrogram_roll" || id == "spectrogram_depth")
    {
        // The raw value is stored first and then limited by clampViewAngles, which handles all
        // four fields at once: a yaw of 200 ends as 180, a roll of -10 as 0.
        if (id == "spectrogram_yaw")
            view.viewYaw = value;
        else if (id == "spectrogram_pitch")
            view.viewPitch = value;
        else if (id == "spectrogram_roll")
            view.viewRoll = value;
        else
            view.viewDepth = value;

        view.clampViewAngles();
    }
    else if (id == "spectrogram_perspective")
        view.viewPerspective = juce::jlimit (0.5f, 2.5f, value);
    else
        return false;

    return true;
}
} // namespace SpectrogramParameters
