/*
 * Draws the level and frequency grid and turns mouse input on the left strip into pans and zooms
 * of the level range. Requests from the owner and from the user are both stored in asked, and
 * showAskedRange() derives the shown limits and step from it, again at each layout when the unit
 * is dB. resized() works out plotBounds, on which painting, frequency mapping and drags depend, so
 * new margins move the plot only at the next layout. The warp slider feeds frequencyWarp, which
 * shifts grid lines and labels alike through frequencyToX().
 */
#include "ui/correction/GridComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/correction/GridAxisMath.h"

#include <cmath>
#include <limits>
#include <vector>

namespace TC = TemplateConstantsV2;

GridComponent::GridComponent()
{
    setOpaque (false);

    lockButton = std::make_unique<LockButtonComponent>();
    lockButton->setTooltip ("Lock Y-axis to prevent automatic resizing");
    // Unlocking also clears yRangeSet, so isYRangeSet() reads false until the owner or the user
    // sets a range again.
    lockButton->toggleButton.onClick = [this]
    {
        yAxisLocked = lockButton->toggleButton.getToggleState();
        if (! yAxisLocked)
            yRangeSet = false;
    };
    addAndMakeVisible (*lockButton);

    warpSlider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    warpSlider->setRange (-1.0, 1.0, 0.01);
    // Matches the initial frequencyWarp of 0, so nothing has to be announced before the listener
    // is added.
    warpSlider->setValue (0.0, juce::dontSendNotification);
    warpSlider->addListener (this);
    addAndMakeVisible (*warpSlider);
}

GridComponent::~GridComponent()
{
    warpSlider->removeListener (this);
    lockButton->toggleButton.onClick = nullptr;
}

float GridComponent::chooseDbGridStep (float span, bool fine) const
{
    return GridAxisMath::chooseDbGridStep (span, fine, plotBounds.getHeight());
}

float GridComponent::frequencyToX (float hz) const
{
    return GridAxisMath::frequencyToX (hz, xAxis.minHz, xAxis.maxHz, frequencyWarp, plotBounds.getX(), plotBounds.getWidth());
}

// Writes the shown values and leaves asked untouched; snapping an already snapped range at each
// layout could widen it step by step. With -7 .. 13 dB asked by the owner on a 300 px plot the
// step is 2 and the axis shows -8 .. 14. The same range from a user also gets step 2 but stays -7
// .. 13, with its lines counted from -7.
void GridComponent::showAskedRange()
{
    const auto oldMin = yMin, oldMax = yMax, oldStep = yStep;
    yMin = asked.min;
    yMax = asked.max;

    // Other units show the range as asked and keep the step given to configureYAxis().
    if (yUnit == "dB")
    {
        yStep = chooseDbGridStep (asked.max - asked.min, ! asked.snapped);
        if (asked.snapped)
        {
            yMin = std::floor (asked.min / yStep) * yStep;
            yMax = std::ceil (asked.max / yStep) * yStep;
        }
    }

    if (yMin != oldMin || yMax != oldMax || yStep != oldStep)
        repaint();
}

// The lock is not consulted here: an owner that respects it asks isYAxisLocked() before calling.
// Non-finite limits leave the axis as it was, and an empty or reversed range becomes one unit
// high, starting at min.
void GridComponent::setYAxisRange (float min, float max, bool interactive)
{
    if (! std::isfinite (min) || ! std::isfinite (max))
        return;

    if (! (max > min))
        max = min + 1.0f;

    yRangeSet = true;
    asked = { min, max, ! interactive };
    showAskedRange();
}

void GridComponent::configureYAxis (float min, float max, float step, const juce::String& unit, bool autoLock)
{
    // Shown as given until the next layout, which works it out like an owner's snapped range.
    asked = { min, max, true };
    // yRangeSet keeps its value: configuring the axis does not count as setting a range.
    yMin = min;
    yMax = max;
    yStep = step;
    yUnit = unit;
    autoLockOnUserChange = autoLock;
    repaint();
}

void GridComponent::setLabelColour (juce::Colour colour)
{
    hasLabelColour = true;
    labelColour = colour;
    repaint();
}

void GridComponent::configureXAxis (const XAxisConfig& config)
{
    xAxis = config;
    repaint();
}

void GridComponent::setDrawPlotPanel (bool shouldDraw)
{
    if (drawPlotPanel == shouldDraw)
        return;
    drawPlotPanel = shouldDraw;
    repaint();
}

void GridComponent::setMargins (float left, float top, float right, float bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

// Takes effect at the next resized(); an empty rectangle selects the default 18 px square at (3,
// 4).
void GridComponent::setLockButtonBounds (juce::Rectangle<int> bounds)
{
    lockButtonBounds = bounds;
}

juce::Rectangle<int> GridComponent::getWarpSliderBox() const
{
    return { (int) (leftMargin - 5.0f), getHeight() - 25, 100, 20 };
}

juce::Rectangle<int> GridComponent::getFrequencyLabelArea() const
{
    // Each label is centred in a box 40 px wide and 20 px high, 5 px under the plot.
    const auto plot = plotBounds.toNearestIntEdges();
    // The boxes are centred on their frequencies, so those at the plot's two edges stick out 20 px
    // to either side, hence the extra 40 px of width.
    return { plot.getX() - 20, (int) (plotBounds.getBottom() + 5.0f), plot.getWidth() + 40, 20 };
}

juce::String GridComponent::frequencyLabel (float hz)
{
    if (hz < 1000.0f)
        return juce::String ((int) hz);

    const float k = hz / 1000.0f;
    // Within 1 Hz of a whole kHz the decimal is dropped: 1999.5 Hz reads "2k", while 1500 Hz goes
    // on to "1.5k".
    if (std::abs (k - std::round (k)) < 0.001f)
        return juce::String ((int) std::round (k)) + "k";
    return juce::String (k, 1) + "k";
}

juce::String GridComponent::levelLabel (float value, float step, const juce::String& unit)
{
    const auto number = step < 1.0f ? juce::String (value, 1) : juce::String ((int) value);
    return number + " " + unit;
}

void GridComponent::drawGrid (juce::Graphics& g)
{
    const auto plot = plotBounds;
    g.setColour (TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x80));

    // Positions are cut to whole pixels so that a line one pixel wide stays sharp instead of being
    // smeared over two columns.
    for (auto hz : xAxis.gridFrequencies)
        if (hz >= xAxis.minHz && hz <= xAxis.maxHz)
            g.fillRect ((float) (int) frequencyToX (hz), plot.getY(), 1.0f, plot.getHeight());

    const float span = yMax - yMin;
    if (yStep > 0.0f && span > 0.0f)
    {
        for (const auto v : GridAxisMath::levelGridValues (yMin, yMax, yStep))
        {
            // Zero is left to the thicker line drawn below.
            if (std::abs (v) < 1e-4f)
                continue;
            // Levels are measured up from the bottom edge: on a -8 .. 14 axis 220 px high, 4 dB
            // lies 12 / 22 of the height, or 120 px, above it.
            const float y = plot.getBottom() - (v - yMin) / span * plot.getHeight();
            if (y >= plot.getY() && y <= plot.getBottom())
                g.fillRect (plot.getX(), (float) (int) y, plot.getWidth(), 1.0f);
        }
    }

    // Drawn independently of the step, so zero is marked even when a panned range such as -7 .. 13
    // with step 2 has no grid value there.
    if (yMin <= 0.0f && 0.0f <= yMax && span > 0.0f)
    {
        const float y = plot.getBottom() - (0.0f - yMin) / span * plot.getHeight() + 0.5f;
        juce::Path zero;
        zero.startNewSubPath (plot.getX(), y);
        zero.lineTo (plot.getRight(), y);
        g.setColour (TC::Graph::ZERO_LINE);
        g.strokePath (zero, juce::PathStrokeType (2.0f));
    }
}

void GridComponent::paint (juce::Graphics& g)
{
    const auto plot = plotBounds;
    const bool panel = drawPlotPanel && plot.getWidth() > 1.0f && plot.getHeight() > 1.0f;
    const float radius = std::min (std::min (plot.getWidth(), plot.getHeight()) / 2.0f, 15.0f);

    if (panel)
    {
        juce::Path rounded;
        rounded.addRoundedRectangle (plot, radius);

        juce::ColourGradient body (TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x57), 0.0f, plot.getY(),
                                   TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x14), 0.0f, plot.getBottom(), false);
        body.addColour (0.42, TC::Graph::LEFT_CHANNEL.withAlpha ((juce::uint8) 0x14));
        body.addColour (1.0, TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x2e));
        g.setGradientFill (body);
        g.fillPath (rounded);

        juce::ColourGradient glow (TC::Graph::LEFT_CHANNEL.withAlpha ((juce::uint8) 0x12), 0.0f, plot.getY(),
                                   juce::Colours::transparentBlack, 0.0f, plot.getY() + plot.getHeight() * 0.36f, false);
        g.setGradientFill (glow);
        g.fillPath (rounded);

        // The saved state ends with this block and takes the rounded clip with it; the axis labels
        // drawn afterwards lie outside the plot and would otherwise be cut away.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (rounded);
        drawGrid (g);
    }
    else
    {
        drawGrid (g);
    }

    const auto textColour = hasLabelColour ? labelColour : TC::Graph::AXIS_LABEL.withAlpha ((juce::uint8) 0xcc);
    g.setColour (textColour);
    const juce::Font labelFont (12.0f);
    g.setFont (labelFont);

    // The labels share their row with the warp slider, and crowd together on a narrow plot:
    // a label that the slider would cover, or that would touch the one before it, is left out.
    const auto sliderArea = warpSlider->isVisible() && ! sliderHasOwnRow ? warpSlider->getBounds().toFloat() : juce::Rectangle<float>();
    // The lowest float lets the first label pass the comparison with its predecessor.
    float lastLabelRight = std::numeric_limits<float>::lowest();

    for (auto hz : xAxis.gridFrequencies)
    {
        if (hz < xAxis.minHz || hz > xAxis.maxHz)
            continue;
        const int x = (int) (frequencyToX (hz) - 20.0f);
        const int y = (int) (plot.getBottom() + 5.0f);
        const auto text = frequencyLabel (hz);
        const float textWidth = std::min (labelFont.getStringWidthFloat (text), 40.0f);
        const juce::Rectangle<float> drawn ((float) x + 20.0f - textWidth * 0.5f - 2.0f, (float) y, textWidth + 4.0f, 20.0f);
        // A label left out does not move lastLabelRight, so the next is compared with the last one
        // really drawn. This relies on gridFrequencies being in ascending order: a lower frequency
        // after a higher one would be dropped.
        if (drawn.getX() < lastLabelRight || drawn.intersects (sliderArea))
            continue;
        lastLabelRight = drawn.getRight();
        g.drawText (text, x, y, 40, 20, juce::Justification::centred, true);
    }

    const float span = yMax - yMin;
    if (yStep > 0.0f && span > 0.0f)
    {
        std::vector<std::pair<float, juce::String>> levels;
        for (const auto v : GridAxisMath::levelGridValues (yMin, yMax, yStep))
        {
            const float y = plot.getBottom() - (v - yMin) / span * plot.getHeight();
            if (y < plot.getY() || y > plot.getBottom())
                continue;
            // Values this close to zero are rounding residue; printing an exact zero keeps a minus
            // sign off the label.
            const float shown = std::abs (v) < 1e-4f ? 0.0f : v;
            levels.emplace_back (y, levelLabel (shown, yStep, yUnit));
        }

        // The labels fill the margin from its left edge to 8 px before the plot (the warp
        // slider's box starts 5 px before it); where the widest ("-120 dB") needs more, the
        // whole axis takes a smaller font rather than cutting it.
        const int boxWidth = juce::jmax (0, (int) leftMargin - 8);
        float widest = 0.0f;
        for (const auto& level : levels)
            widest = std::max (widest, labelFont.getStringWidthFloat (level.second));
        // With a 50 px margin the box is 42 px wide; a widest label of 50 px brings the font from
        // 12 down to about 10.1. Below a height of 9 it shrinks no further.
        const auto levelFont = widest > (float) boxWidth && widest > 0.0f
                                   ? labelFont.withHeight (std::max (9.0f, labelFont.getHeight() * (float) boxWidth / widest))
                                   : labelFont;
        g.setFont (levelFont);
        for (const auto& [y, text] : levels)
            g.drawText (text, 0, (int) (y - 10.0f), boxWidth, 20, juce::Justification::centredRight, true);
        g.setFont (labelFont);
    }

    if (hoverAxis)
    {
        g.setColour (TC::Graph::HOVER_HIGHLIGHT.withAlpha ((juce::uint8) 0x08));
        g.fillRect (0.0f, 0.0f, leftMargin, (float) getHeight());
        g.setColour (TC::Graph::HOVER_BORDER.withAlpha ((juce::uint8) 0x26));
        g.drawLine (leftMargin, 0.0f, leftMargin, (float) getHeight(), 0.5f);
    }

    if (hoverWarpSlider)
    {
        g.setColour (TC::Graph::HOVER_HIGHLIGHT.withAlpha ((juce::uint8) 0x05));
        g.fillRoundedRectangle (getWarpSliderBox().toFloat(), 2.0f);
    }

    if (panel)
    {
        const auto border = plot.withSizeKeepingCentre (plot.getWidth() - 1.0f, plot.getHeight() - 1.0f);
        juce::ColourGradient outline (TC::RoundedPanel::BORDER_GRADIENT_1, plot.getX(), plot.getY(),
                                      TC::RoundedPanel::BORDER_GRADIENT_4, plot.getRight(), plot.getBottom(), false);
        outline.addColour (0.08, TC::RoundedPanel::BORDER_GRADIENT_2);
        outline.addColour (0.87, TC::RoundedPanel::BORDER_GRADIENT_3);
        g.setGradientFill (outline);
        g.drawRoundedRectangle (border, radius, 1.4f);
    }
}

void GridComponent::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float left = std::min (w, leftMargin);
    const float top = std::min (h, topMargin);
    // Each margin is cut to the space that is left, so a very small component gives an empty plot
    // and not one of negative size.
    float remainingW = w - left, remainingH = h - top;
    remainingW -= std::min (remainingW, rightMargin);
    remainingH -= std::min (remainingH, bottomMargin);

    // The warp slider sits in the frequency labels' row at the left and hides the labels it
    // covers. On a narrow plot that is everything up to about 1 kHz, so there the slider gets
    // a row of its own under the labels, where the plot is high enough to give it.
    sliderHasOwnRow = remainingW < (float) minimumPlotWidthSharingSliderRow
                      && remainingH - (float) sliderRowHeight >= (float) minimumPlotHeightBesideSliderRow;
    // With the default margins a 400 x 300 component leaves 330 x 240: narrower than 500 and still
    // 220 high after giving up the row, so the slider gets it.
    if (sliderHasOwnRow)
        remainingH -= std::min (remainingH, (float) sliderRowHeight);

    plotBounds = { left, top, remainingW, remainingH };

    // The plot height limits the line density, so the step, and with it a snapped range, has to be
    // worked out again for the new size.
    if (yUnit == "dB" && plotBounds.getHeight() > 0.0f)
        showAskedRange();

    if (lockButtonBounds.getWidth() > 0 && lockButtonBounds.getHeight() > 0)
        lockButton->setBounds (lockButtonBounds);
    else
        lockButton->setBounds (3, 4, 18, 18);

    // The slider's look draws its thumb and tick marks below the track, which sits at the
    // middle of the slider: 5 px more above and below the box keep them inside the slider
    // (the track stays where the box puts it).
    warpSlider->setBounds (getWarpSliderBox().expanded (0, 5).getIntersection (getLocalBounds()));
}

void GridComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != warpSlider.get())
        return;

    const auto value = (float) slider->getValue();
    if (value != frequencyWarp)
    {
        frequencyWarp = value;
        repaint();
    }
}

bool GridComponent::inLevelStrip (juce::Point<int> p) const
{
    return (float) p.x <= leftMargin;
}

// Repeats the numbers of getWarpSliderBox(), so a change to one has to be made in the other. The
// box begins 5 px inside the level strip; where the two overlap, callers let the slider win.
bool GridComponent::inWarpSliderBox (juce::Point<int> p) const
{
    const int x0 = (int) (leftMargin - 5.0f);
    return p.x >= x0 && p.x < x0 + 100 && p.y >= getHeight() - 25 && p.y < getHeight() - 5;
}

void GridComponent::updateHover (juce::Point<int> p)
{
    const bool axis = inLevelStrip (p);
    const bool slider = inWarpSliderBox (p);

    if (slider)
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    else if (axis)
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);

    if (axis != hoverAxis)
    {
        hoverAxis = axis;
        // Two pixels past the margin take in the border line drawn on it.
        repaint (0, 0, (int) leftMargin + 2, getHeight());
    }
    if (slider != hoverWarpSlider)
    {
        hoverWarpSlider = slider;
        repaint (getWarpSliderBox().expanded (2));
    }
}

void GridComponent::mouseMove (const juce::MouseEvent& e)
{
    updateHover (e.getPosition());
}

void GridComponent::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the component: highlight and cursor stay until mouseUp() works them out
    // afresh.
    if (dragging)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        return;
    }

    if (hoverAxis)
    {
        hoverAxis = false;
        repaint (0, 0, (int) leftMargin + 2, getHeight());
    }
    if (hoverWarpSlider)
    {
        hoverWarpSlider = false;
        repaint (getWarpSliderBox().expanded (2));
    }
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void GridComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (! inLevelStrip (p) || inWarpSliderBox (p))
        return;

    dragging = true;
    dragStartY = p.y;
    // The drag starts from the limits on screen, not from asked, so a snapped axis does not jump
    // at the first movement. mouseDrag() goes back to these start values for each event, which
    // keeps rounding from adding up.
    dragStartMin = yMin;
    dragStartMax = yMax;
    hoverAxis = true;
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    repaint();
}

// Common end of drags and wheel zooms. The range is stored as not snapped, so it follows the
// pointer smoothly and may use the finer steps for spans up to 20 dB.
void GridComponent::applyUserRange (float newMin, float newMax)
{
    if (! std::isfinite (newMin) || ! std::isfinite (newMax))
        return;

    if (! (newMax > newMin))
        newMax = newMin + 1.0f;

    yRangeSet = true;
    asked = { newMin, newMax, false };
    showAskedRange();

    // The first change by the user locks the axis when configured so. The button is set silently,
    // so its onClick does not run, and yAxisLocked has to be set by hand.
    if (autoLockOnUserChange && ! yAxisLocked)
    {
        yAxisLocked = true;
        lockButton->toggleButton.setToggleState (true, juce::dontSendNotification);
    }
}

void GridComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const float startSpan = dragStartMax - dragStartMin;
    if (! (plotBounds.getHeight() > 0.0f) || ! (startSpan > 0.0f))
        return;

    const auto range = GridAxisMath::panRange (dragStartMin, dragStartMax, (float) (e.getPosition().y - dragStartY), plotBounds.getHeight());
    applyUserRange (range.min, range.max);
}

void GridComponent::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    const auto p = e.getPosition();
    hoverAxis = inLevelStrip (p) && ! inWarpSliderBox (p);
    updateHover (p);
    repaint();
}

void GridComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto p = e.getPosition();

    if (inWarpSliderBox (p))
    {
        // Wheel up lowers the warp: a deltaY of 0.4 takes off 0.1. frequencyWarp itself changes
        // later, when the asynchronous notification reaches sliderValueChanged().
        const double value = juce::jlimit (-1.0, 1.0, warpSlider->getValue() - 0.25 * wheel.deltaY);
        warpSlider->setValue (value, juce::sendNotificationAsync);
        return;
    }

    if (inLevelStrip (p))
    {
        const auto range = GridAxisMath::zoomRange (yMin, yMax, wheel.deltaY);
        applyUserRange (range.min, range.max);
        repaint();
        return;
    }

    // Elsewhere the wheel belongs to the parent, which needs the event in its own coordinates.
    if (auto* parent = getParentComponent())
        parent->mouseWheelMove (e.getEventRelativeTo (parent), wheel);
}
