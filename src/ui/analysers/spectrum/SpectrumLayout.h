#pragma once

#include "ui/analysers/drawing/AxisLabelThinning.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** Geometry of the spectrum view and its settings overlay, as plain functions of the size. */
namespace SpectrumLayout
{
/** The view's control row and plot for a component of width x height. */
struct ViewGeometry
{
    float scale = 1.0f;
    int top = 6, rowHeight = 22;
    juce::Rectangle<int> dropDown;
    std::array<juce::Rectangle<int>, 5> buttons; // stereo, left, right, mid, side
    float buttonFontHeight = 11.0f;
    juce::Rectangle<int> titleArea; // before the check that the text fits
    juce::Rectangle<float> plot;    // may be empty: then nothing is drawn
    float cornerRadius = 4.0f;
    float labelFontHeight = 9.5f;
};

ViewGeometry viewGeometry (int width, int height);

/** y of a level in dB over a plot whose bottom is the floor (a negative dB value). */
float levelToY (float db, juce::Rectangle<float> plot, float floorDb);

/** y of a curve's column value: silence (a value that is not finite) reads as -100 dB, and the
    place is held within the plot. */
float curveY (float db, juce::Rectangle<float> plot, float floorDb);

/** x of a frequency on the 20 Hz .. 20 kHz axis, unrounded. */
float frequencyToX (float hz, juce::Rectangle<float> plot);

/** The grid's frequencies, whether each is a strong line, and their labels. */
struct GridFrequency
{
    float hz;
    bool strong;
    const char* label;
};
const std::array<GridFrequency, 9>& gridFrequencies();

/** The frequency labels under the plot and the dB labels left of it, in the given font, as
    many as fit without touching: both ends of each axis always, then the strong frequencies
    and the inner dB steps, then the other frequencies. */
std::vector<AxisLabelThinning::Label> axisLabels (int width, int height, float floorDb, const juce::Font& font);

/** One value per pixel column: the highest level among the points each of c = min(L, w + 1)
    columns covers, so narrow peaks survive a plot narrower than the curve. */
void columnMaxima (const std::vector<float>& levels, float plotWidth, std::vector<float>& columns);

/** The settings overlay of the container. */
struct OverlayGeometry
{
    juce::Rectangle<int> settingsButton, panel, closeButton;
    std::array<juce::Rectangle<int>, 5> captions, dropDowns; // size, window, average, attack, release
};

OverlayGeometry overlayGeometry (int width, int height);
} // namespace SpectrumLayout
