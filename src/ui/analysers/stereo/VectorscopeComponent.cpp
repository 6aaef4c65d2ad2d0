/*
 * Draws stereo pairs as dots in a diamond and repaints just the areas where dots come or go. Pairs
 * enter the feed from the ring tap or through pushSample; a 33 ms timer takes the newest snapshot
 * and invalidates the bands around its dots and around those painted last. paint draws the dots
 * together with an under and an over layer, and records the pair count and the bands it showed for
 * the next tick to compare with. Activation, visibility and a new tap all lead to updateRunning,
 * which starts or stops intake and timer together.
 */
#include "ui/analysers/stereo/VectorscopeComponent.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <vector>

namespace
{
namespace Graph = TemplateConstantsV2::Graph;

// r runs from the centre to each corner, not to the sides; the same shape fills, clips and
// outlines the scope.
juce::Path diamond (float cx, float cy, float r)
{
    juce::Path path;
    path.startNewSubPath (cx, cy - r);
    path.lineTo (cx + r, cy);
    path.lineTo (cx, cy + r);
    path.lineTo (cx - r, cy);
    path.closeSubPath();
    return path;
}
} // namespace

VectorscopeComponent::VectorscopeComponent()
{
    setInterceptsMouseClicks (false, false);
}

VectorscopeComponent::~VectorscopeComponent()
{
    feed.setRunning (false);
    stopTimer();
}

void VectorscopeComponent::pushSample (float left, float right)
{
    const juce::ScopedNoDenormals noDenormals;
    feed.pushSample (left, right);
}

void VectorscopeComponent::analyseFrom (ZAROVisualization::StereoRingTap& tap)
{
    feed.setTap (&tap);
    updateRunning();
}

void VectorscopeComponent::updateRunning()
{
    // Points are taken in and painted only while the scope is switched on and on screen.
    const auto run = isActive() && onScreen.isOnScreen();
    feed.setRunning (run);
    if (! run)
        stopTimer();
    else if (! isTimerRunning())
        startTimer (33);
}

bool VectorscopeComponent::setActive (bool shouldBeActive)
{
    // The switch runs under the feed's lock, so no delivery lands between changing the state and
    // emptying the ring. It has to precede updateRunning, which reads the new state through
    // isActive.
    if (! feed.change ([shouldBeActive] (auto& model) { return model.view.setActive (shouldBeActive); }))
        return false;

    updateRunning();
    return true;
}

void VectorscopeComponent::timerCallback()
{
    // Only new points are worth a paint, and only where dots come or go: the corners outside
    // the diamond and the rows no dot reaches stay as they are.
    if (! hasNewPairs())
        return;

    // The bands of the last paint are joined in because dots that have moved away must be erased
    // too.
    auto area = dotBands (feed.latest().view);
    area.add (paintedBands);
    for (const auto& band : area)
        repaint (band);
}

juce::RectangleList<int> VectorscopeComponent::dotBands (const VectorscopePoints::Snapshot& points) const
{
    constexpr int bandHeight = 16;
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The extra band takes the remainder: a height of 100 gives 7 bands covering rows 0 to 111,
    // trimmed to the bounds below.
    const auto bands = getHeight() / bandHeight + 1;
    const auto cx = w / 2.0f, cy = h / 2.0f;
    const auto r = VectorscopePoints::diamondRadius (w, h);
    const auto reach = VectorscopePoints::dotDiameter (w, h) + 1.0f;

    // Each band starts reversed, left at the full width and right at 0, so its first dot sets both
    // ends and an untouched band fails the test right > left.
    std::vector<std::pair<float, float>> extents ((size_t) bands, { w, 0.0f });
    for (const auto& p : points)
    {
        if (VectorscopePoints::isNearSilence (p))
            continue;
        const auto [x, y] = VectorscopePoints::dotCentre (p, cx, cy, r);
        // A dot can straddle bands: with y 47 and reach 2.85 it spans 44.15 to 49.85, so bands 2
        // and 3 both widen.
        for (auto band = std::max (0, (int) ((y - reach) / (float) bandHeight));
             band <= std::min (bands - 1, (int) ((y + reach) / (float) bandHeight)); ++band)
        {
            auto& [left, right] = extents[(size_t) band];
            left = std::min (left, x - reach);
            right = std::max (right, x + reach);
        }
    }

    juce::RectangleList<int> area;
    for (int band = 0; band < bands; ++band)
        if (const auto [left, right] = extents[(size_t) band]; right > left)
            area.add (juce::Rectangle<float> (left, (float) (band * bandHeight), right - left, (float) bandHeight)
                          .getSmallestIntegerContainer()
                          .getIntersection (getLocalBounds()));
    return area;
}

void VectorscopeComponent::paintLayers (juce::Graphics& under, juce::Graphics& over, float w, float h) const
{
    const auto cx = w / 2.0f, cy = h / 2.0f;
    const auto r = VectorscopePoints::diamondRadius (w, h);
    const auto shape = diamond (cx, cy, r);

    juce::ColourGradient fill (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x4C), cx, cy - r,
                               Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x14), cx, cy + r, false);
    fill.addColour (0.4, Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0x12));
    fill.addColour (1.0, Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x2E));
    under.setGradientFill (fill);
    under.fillPath (shape);
    {
        const juce::Graphics::ScopedSaveState state (under);
        under.reduceClipRegion (shape);
        under.setColour (Graph::VECTORSCOPE_GRID.withAlpha ((juce::uint8) 0x77));
        under.drawLine (cx, cy - r, cx, cy + r, 0.8f);
        under.drawLine (cx - r, cy, cx + r, cy, 0.8f);
    }

    {
        const juce::Graphics::ScopedSaveState state (over);
        over.reduceClipRegion (shape);
        over.setGradientFill (juce::ColourGradient (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0), cx, cy - 0.18f * r,
                                                    Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x38), cx, cy + r, false));
        over.fillPath (shape);
    }
    // The clips have ended with their blocks, because half of each stroke's width lies outside the
    // diamond and would be cut off.
    const juce::PathStrokeType stroke (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    over.setColour (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x7A));
    over.strokePath (shape, stroke, juce::AffineTransform::translation (0.0f, 0.8f));
    over.setColour (Graph::VECTORSCOPE_GRID.withAlpha ((juce::uint8) 0xB8));
    over.strokePath (shape, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void VectorscopeComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;

    const auto cx = w / 2.0f, cy = h / 2.0f;
    const auto r = VectorscopePoints::diamondRadius (w, h);
    frame.prepare (g, w, h, AnalyserLayers::stereoFieldColourKey(), 0.0f,
                   [this, w, h] (juce::Graphics& under, juce::Graphics& over) { paintLayers (under, over, w, h); },
                   diamond (cx, cy, r));

    const auto d = VectorscopePoints::dotDiameter (w, h);
    // One reference serves the count, the bands and the dots: another latest() could bring in a
    // newer snapshot, and the count would no longer match what is drawn.
    const auto& snapshot = feed.latest();
    pairsPainted = snapshot.meters.pairs;
    paintedBands = dotBands (snapshot.view);
    for (const auto& p : snapshot.view)
    {
        if (VectorscopePoints::isNearSilence (p))
            continue;
        const auto [x, y] = VectorscopePoints::dotCentre (p, cx, cy, r);
        frame.addDot (x, y, d);
    }
    frame.fill (Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0xE0));
    frame.draw (g);
}
