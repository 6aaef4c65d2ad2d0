#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the spectrogram container puts its gear button, settings card and view-control panel,
    as plain integer geometry of the container size. */
namespace SpectrogramOverlayLayout
{
constexpr int settingsRowCount = 11;
constexpr int viewRowCount = 5;

constexpr int settingsScrollBarThickness = 8;

struct Settings
{
    juce::Rectangle<int> settingsButton;
    juce::Rectangle<int> card;
    juce::Rectangle<int> closeButton;
    /** The part of the card that shows the rows (with the scroll bar at its right when the
        rows scroll), and the rows' whole area, which starts at the same point. */
    juce::Rectangle<int> rowsView;
    juce::Rectangle<int> rowsContent;
    /** Where each row lies with the rows scrolled to their top, container coordinates. */
    std::array<juce::Rectangle<int>, settingsRowCount> labels;
    std::array<juce::Rectangle<int>, settingsRowCount> dropdowns;

    bool rowsScroll() const noexcept { return rowsContent.getHeight() > rowsView.getHeight(); }
};

/** Gear button in the top-right corner; below it one card with the close button in its top
    row and the eleven rows in a grid of three columns, or four or six where the width gives
    columns of columnWidthToFit (the width the widest caption or choice needs). A card that
    would take more than half the view's height and half its width is held to one of them,
    whichever leaves more of the plot in sight, and its rows scroll. */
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
