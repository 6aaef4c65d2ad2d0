#include "ui/analysers/stereo/PolarLevelComponent.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
namespace Graph = TemplateConstantsV2::Graph;

/** Strokes rays from the centre grouped by phase and level: in-phase levels 0..7, then the rest. */
void strokeRayGroups (LayeredFrame& frame, const std::vector<PolarLevelAnalysis::Ray>& rays, float cx, float cy,
                      float width, const juce::uint8 (&alphas)[8])
{
    for (const auto inPhase : { true, false })
    {
        for (int level = 0; level < 8; ++level)
        {
            juce::Path path;
            for (const auto& ray : rays)
            {
                if (ray.inPhase != inPhase || ray.level != level)
                    continue;
                path.startNewSubPath (cx, cy);
                path.lineTo (ray.endX, ray.endY);
            }
            if (path.isEmpty())
                continue;
            frame.addStroke (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            frame.fill ((inPhase ? Graph::VECTORSCOPE_POINT : Graph::POLAR_OUT_OF_PHASE).withAlpha (alphas[level]));
        }
    }
}
} // namespace

PolarLevelComponent::PolarLevelComponent()
{
    setInterceptsMouseClicks (false, false);
}

PolarLevelComponent::~PolarLevelComponent()
{
    feed.setRunning (false);
    stopTimer();
}

juce::Path PolarLevelComponent::createHalfCirclePlotPath (float centreX, float centreY, float radius)
{
    return AnalyserLayers::halfDiscPath (centreX, centreY, radius);
}

void PolarLevelComponent::pushSample (float left, float right)
{
    const juce::ScopedNoDenormals noDenormals;
    feed.pushSample (left, right);
}

void PolarLevelComponent::analyseFrom (ZAROVisualization::StereoRingTap& tap)
{
    feed.setTap (&tap);
    updateRunning();
}

void PolarLevelComponent::updateRunning()
{
    // Pairs are taken in and painted only while the display is switched on and on screen.
    const auto run = isAnalysing() && onScreen.isOnScreen();
    feed.setRunning (run);
    if (! run)
        stopTimer();
    else if (! isTimerRunning())
        startTimer (16);
}

void PolarLevelComponent::setEnabled (bool shouldBeEnabled)
{
    if (! feed.change ([shouldBeEnabled] (auto& model) { return model.view.setEnabled (shouldBeEnabled); }))
        return;
    trails.setEnabled (shouldBeEnabled);
    updateRunning();
    repaint();
}

void PolarLevelComponent::timerCallback()
{
    // Each paint fades the trails: paint when pairs came, freeze when none come. The rays and
    // trails are clipped to the half disc, so only its box changes.
    if (! hasNewPairs())
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = std::min (0.85f * h - 10.0f, 0.45f * w);
    const auto cx = 0.5f * w, cy = 0.85f * h;
    if (r <= 0.0f)
        return;

    // Only where the frames since the last tick drew (a paint of part of the view shows only
    // that part of its frame) and the next one can draw changes; the window behind the view is
    // composed again wherever it repaints.
    const auto [left, top, right, bottom] = trails.reachOf (feed.latest().view, cx, cy, r);
    const auto reach = juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom).expanded (1.0f).getUnion (drawnSinceTick);
    drawnSinceTick = {};
    repaint (reach.expanded (strokeReach)
                 .getIntersection (createHalfCirclePlotPath (cx, cy, r).getBounds().expanded (2.0f))
                 .getSmallestIntegerContainer());
}

juce::Rectangle<float> PolarLevelComponent::drawnArea (float cx, float cy) const
{
    auto left = cx, top = cy, right = cx, bottom = cy;
    const auto include = [&] (float x, float y)
    {
        left = std::min (left, x);
        top = std::min (top, y);
        right = std::max (right, x);
        bottom = std::max (bottom, y);
    };
    for (const auto& points : rays.trails)
        for (const auto& [x, y] : points)
            include (x, y);
    for (const auto* group : { &rays.glowRays, &rays.sharpRays })
        for (const auto& ray : *group)
            include (ray.endX, ray.endY);
    // At least a pixel each way, so that the box is never empty where unions would drop it.
    return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom).expanded (1.0f);
}

void PolarLevelComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = std::min (0.85f * h - 10.0f, 0.45f * w);
    const auto cx = 0.5f * w, cy = 0.85f * h;
    if (r <= 0.0f || w < 1.0f || h < 1.0f)
        return;

    frame.prepare (g, w, h, AnalyserLayers::stereoFieldColourKey(), 0.0f,
                   [cx, cy, r] (juce::Graphics& under, juce::Graphics& over)
                   { AnalyserLayers::paintHalfDiscLayers (under, over, cx, cy, r); },
                   createHalfCirclePlotPath (cx, cy, r));

    const auto& snapshot = feed.latest();
    pairsPainted = snapshot.meters.pairs;
    trails.computeFrame (snapshot.view, cx, cy, r, rays);
    drawnSinceTick = drawnSinceTick.getUnion (drawnArea (cx, cy));

    const juce::PathStrokeType trailStroke (0.85f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    for (size_t t = 0; t < rays.trails.size(); ++t)
    {
        const auto& points = rays.trails[t];
        if (points.empty())
            continue;

        juce::Path trail;
        trail.startNewSubPath (points.front().first, points.front().second);
        for (size_t i = 1; i < points.size(); ++i)
            trail.lineTo (points[i].first, points[i].second);
        trail.lineTo (cx, cy);
        trail.closeSubPath();

        const auto colour = t == (size_t) PolarLevelAnalysis::Region::centre ? Graph::VECTORSCOPE_POINT : Graph::POLAR_OUT_OF_PHASE;
        frame.addStroke (trail, trailStroke);
        frame.fill (colour.withAlpha ((juce::uint8) 0xB8));
    }

    static constexpr juce::uint8 glowAlphas[8] = { 0x0a, 0x0d, 0x10, 0x12, 0x15, 0x18, 0x1b, 0x1d };
    static constexpr juce::uint8 sharpAlphas[8] = { 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0 };
    strokeRayGroups (frame, rays.glowRays, cx, cy, 2.4f, glowAlphas);
    strokeRayGroups (frame, rays.sharpRays, cx, cy, 1.0f, sharpAlphas);

    frame.draw (g);
}
