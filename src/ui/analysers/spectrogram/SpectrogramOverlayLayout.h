#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the spectrogram container puts its gear button, settings card and view-control panel,
    as plain integer geometry of the container size. */
namespace SpectrogramOverlayLayout
{
constexpr int settingsRowCount = 11;
constexpr int viewRowCount = 5;

struct Settings
{
    juce::Rectangle<int> settingsButton;
    juce::Rectangle<int> card;
    juce::Rectangle<int> closeButton;
    std::array<juce::Rectangle<int>, settingsRowCount> labels;
    std::array<juce::Rectangle<int>, settingsRowCount> dropdowns;
};

/** Gear button in the top-right corner; below it one card with the close button in its top
    row and the eleven rows in a grid of three columns, or four or six where the width gives
    columns of columnWidthToFit (the width the widest caption or choice needs). */
Settings layoutSettings (int width, int height, int columnWidthToFit = 0);

/** The view-control panel needs at least 360 x 260. */
bool viewControlsFit (int width, int height) noexcept;

struct ViewPanel
{
    juce::Rectangle<int> panel;
    std::array<juce::Rectangle<int>, viewRowCount> rows; // in panel coordinates
};

/** Panel at the right edge below the top row, with its five rows; empty when it does not fit. */
/** rowWidthToFit: the width the widest row needs for its name and value; the panel widens to
    it as far as the component allows. */
ViewPanel layoutViewPanel (int width, int height, int rowWidthToFit = 0);

struct ViewRow
{
    juce::Rectangle<int> name, value, slider;
};

/** A view row: name left, value right (as wide as its text needs), slider below both. */
ViewRow layoutViewRow (int width, int height, int measuredValueTextWidth);
} // namespace SpectrogramOverlayLayout
