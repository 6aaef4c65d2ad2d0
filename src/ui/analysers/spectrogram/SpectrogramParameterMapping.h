#pragma once

#include <juce_core/juce_core.h>

#include <optional>

class SpectrogramAnalyser;
class SpectrogramViewModel;

/** How the spectrogram's host parameters become analysis and view values. The parameter value
    is the plain one: a choice parameter's index, a float parameter's value. */
namespace SpectrogramParameters
{
/** The thirteen parameters the spectrogram listens to, in the order they are registered and
    first applied. FFT size, window and dB floor are not among them: they reach the spectrogram
    through the settings drop-downs only. */
const juce::StringArray& listenedParameterIds();

/** The list value of a choice index (rounded to the nearest integer, clamped to the list). */
int historyFramesFromParameterValue (float value);
int renderedSlicesFromParameterValue (float value);
float fadeOpacityFromParameterValue (float value);
float intensityAlphaFromParameterValue (float value);

/** Averaging and release times in seconds; an index outside the list gives nothing. */
std::optional<float> averagingTimeFromParameterValue (float value);
std::optional<float> releaseTimeFromParameterValue (float value);

/** The settings drop-downs' own lists (the history list goes on past the parameter's last
    choice, 540, up to the full ring). */
const juce::Array<int>& historyItems();
const juce::Array<int>& sliceItems();
const juce::Array<float>& averagingTimes();
const juce::Array<float>& releaseTimes();
const juce::Array<float>& fadeOpacities();
const juce::Array<float>& dbFloorItems();

/** Writes one parameter into the analysis and the view. Identifiers other than the thirteen,
    and values that are not finite, are ignored. Returns true when the view should repaint. */
bool apply (const juce::String& parameterId, float value, SpectrogramAnalyser& analysis, SpectrogramViewModel& view);
} // namespace SpectrogramParameters
