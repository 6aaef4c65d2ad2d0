/*
 * Paints the spectrogram in two parts: a chart layer (floor, grid, box, axes, labels) that is kept
 * between paints, and slices that are computed anew each time. paint prepares the layer under a
 * key made from what it is drawn from, lets drawSlices add its lines to the same frame, then draws
 * the frame. Chart and slices use the same projection context, so they stay aligned. drawSlices
 * also records the row counter, the slice count and the bounds it covered, which the repaint clock
 * and getSliceArea use afterwards.
 */
#include "ui/analysers/spectrogram/SpectrogramComponent.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TC = TemplateConstantsV2;

namespace
{
// Used for both the grid lines and the frequency labels. The order matters: the first and last
// entries are treated as the ends of the axis.
constexpr std::array<float, 9> spectrogramGridFrequencies { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 5000.0f, 10000.0f, 20000.0f };

// Projection can yield NaN or infinity, so points are tested with this before they enter a path,
// become integers or widen the slice bounds.
bool isFinitePoint (juce::Point<float> p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}

/** Clips to the area rounded outwards to whole pixels and cut to the component. */
bool clipToArea (juce::Graphics& g, juce::Rectangle<float> area, juce::Rectangle<int> bounds)
{
    // The result is false when nothing is left to draw. The clip stays reduced, so callers save
    // the graphics state first.
    return g.reduceClipRegion (area.getSmallestIntegerContainer().getIntersection (bounds));
}

// Each segment is a subpath of its own, so leaving out one with an unusable end does not disturb
// the others.
void addSpectrogramSegment (juce::Path& path, juce::Point<float> a, juce::Point<float> b)
{
    if (! isFinitePoint (a) || ! isFinitePoint (b))
        return;
    path.startNewSubPath (a);
    path.lineTo (b);
}

void addSpectrogramPolygon (juce::Path& path, std::initializer_list<juce::Point<float>> corners)
{
    // All corners are tested before the path is touched, so a bad corner drops the whole shape
    // instead of leaving part of it.
    for (auto p : corners)
        if (! isFinitePoint (p))
            return;

    bool first = true;
    for (auto p : corners)
    {
        if (first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        first = false;
    }
    path.closeSubPath();
}

/** Levels of the grid: 0 dB down in steps of 20 while at or above the floor. */
juce::Array<float> spectrogramGridLevels (float dbFloor)
{
    juce::Array<float> levels;
    // A floor of -50 gives 0, -20 and -40; a floor of -100 gives six levels with -100 included.
    // The bound of 64 steps ends the loop even for an extremely low floor.
    for (int step = 0; step < 64; ++step)
    {
        const float level = -20.0f * (float) step;
        if (level < dbFloor)
            break;
        levels.add (level);
    }
    return levels;
}

juce::String spectrogramFrequencyLabel (float hz)
{
    // 500 becomes "500" and 5000 becomes "5k". Rounding to whole thousands loses nothing for the
    // grid's frequencies, whose values from 1 kHz up are whole thousands.
    if (hz >= 1000.0f)
        return juce::String (juce::roundToInt (hz / 1000.0f)) + "k";
    return juce::String (juce::roundToInt (hz));
}
} // namespace

//==============================================================================
void SpectrogramComponent::paint (juce::Graphics& g)
{
    const auto layout = getChartLayout();
    const auto context = view.makeProjectionContext (layout);
    // Rounded outwards to whole pixels and cut to the component; the same rectangle bounds the
    // slices in the frame and in drawSlices.
    const auto chartClip = context.chartArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());

    juce::Path sliceClip;
    sliceClip.addRectangle (chartClip);
    const auto [key, extraKey] = chartLayerKey (layout);
    // The callback draws the chart when the layer has to be built; with an unchanged size and key
    // the stored layer serves again. Only the first of its two graphics contexts is used.
    frame.prepare (g, (float) getWidth(), (float) getHeight(), key, extraKey,
                   [this, &context, &layout] (juce::Graphics& under, juce::Graphics&) { paintChart (under, context, layout); },
                   sliceClip);
    // The slices go into the prepared frame, so this has to stand between prepare and draw.
    drawSlices (context, chartClip);
    frame.draw (g);
}

// Everything drawn here ends up in the stored layer. A value that is read here but missing from
// chartLayerKey would leave an outdated chart on screen when it changes.
void SpectrogramComponent::paintChart (juce::Graphics& g, const SpectrogramProjectionContext& context,
                                       const SpectrogramChartLayout& layout)
{
    const auto bounds = getLocalBounds();

    {
        juce::Graphics::ScopedSaveState chartState (g);
        if (clipToArea (g, context.chartArea, bounds) && view.drawsGridAndBox())
            drawGridAndBox (g, context);
    }

    drawWarpStripHighlight (g);

    {
        juce::Graphics::ScopedSaveState axesState (g);
        // Negative trims widen the area: a chart from x 100 to 400 becomes 28 to 472, with 56 more
        // pixels below. The axis labels stand in that margin, outside the clip of the grid.
        const auto widened = context.chartArea.withTrimmedLeft (-72.0f).withTrimmedRight (-72.0f).withTrimmedBottom (-56.0f);
        if (clipToArea (g, widened, bounds))
            drawSpectrogramDebugAxes (g, context, layout);
    }
}

std::pair<juce::uint32, float> SpectrogramComponent::chartLayerKey (const SpectrogramChartLayout& layout) const
{
    // Everything the chart layer is drawn from, hashed twice (FNV-1a 32 and a 24-bit sum that
    // a float holds exactly), so that a changed view or theme builds the layer again.
    juce::uint32 hash = 2166136261u, sum = 0;
    const auto add = [&hash, &sum] (const void* data, size_t size)
    {
        const auto* bytes = static_cast<const juce::uint8*> (data);
        for (size_t i = 0; i < size; ++i)
        {
            hash = (hash ^ bytes[i]) * 16777619u;
            // Adding 1 makes zero bytes count: one zero byte gives 1 and two give 32, where a
            // plain sum would stay at 0. The mask keeps the value below 2^24, the range in which a
            // float represents every integer.
            sum = (sum * 31u + bytes[i] + 1u) & 0xffffffu;
        }
    };
    // Hashes the raw bytes, so it suits plain values without padding, such as floats, integers and
    // pointers.
    const auto addValue = [&add] (const auto& value) { add (&value, sizeof (value)); };

    // Width and height are absent because paint passes them to prepare separately.
    for (const auto value : { view.viewYaw, view.viewPitch, view.viewRoll, view.viewDepth, view.viewPerspective,
                              view.dbFloor, view.dbCeiling, view.gridWarp, layout.labelSize })
        addValue (value);
    for (const auto value : { (int) view.projectionMode, (int) view.placementMode, (int) warpStripHovered })
        addValue (value);
    for (const auto& colour : { TC::Graph::PLOT_BACKGROUND, TC::Graph::VECTORSCOPE_POINT, TC::Graph::GRID_LINE,
                                TC::Graph::HOVER_HIGHLIGHT, TC::Text::PRIMARY })
        addValue (colour.getARGB());
    // The labels follow the interface typeface, which may be installed after the first paint.
    const auto* typeface = axisLabelFont (layout).getTypefacePtr().get();
    // Just the address goes into the hash; the typeface is not accessed through this pointer.
    addValue (typeface);

    return { hash, (float) sum };
}

// Paints from the bottom up: the shaded floor (in the trueThreeD model only), five upright grids,
// the lines running into the depth, and the box on top.
void SpectrogramComponent::drawGridAndBox (juce::Graphics& g, const SpectrogramProjectionContext& c)
{
    // x runs from 0 to 1 along the frequency axis, y is a level in dB, and z goes from 0 at the
    // front to depthUnits at the back.
    const auto project = [this, &c] (float x, float y, float z) { return view.projectSpectrogramPointFast (x, y, z, c); };
    const float ref = c.referenceDb, ceiling = view.dbCeiling, depth = c.depthUnits;

    {
        juce::Graphics::ScopedSaveState gridState (g);
        g.reduceClipRegion (c.chartArea.getSmallestIntegerContainer().getIntersection (getLocalBounds()));

        if (c.projectionModel == ProjectionModel::trueThreeD)
        {
            // The two gradients serve as lookup tables: only getColourAtPosition reads them, so
            // their end points have no effect on the picture. Position 0 stands for the back of
            // the floor and 1 for the front. The vignette stays transparent up to 0.41 and then
            // grows more opaque towards the front.
            juce::ColourGradient shade (TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x4C), 0.0f, 0.0f,
                                        TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x14), 1.0f, 0.0f, false);
            shade.addColour (0.4, TC::Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0x12));
            juce::ColourGradient vignette (TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0), 0.0f, 0.0f,
                                           TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x38), 1.0f, 0.0f, false);
            vignette.addColour (0.41, TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0));

            for (int i = 0; i < 24; ++i)
            {
                const float z0 = depth * (float) i / 24.0f, z1 = depth * (float) (i + 1) / 24.0f;
                juce::Path strip;
                addSpectrogramPolygon (strip, { project (0.0f, ref, z0), project (1.0f, ref, z0), project (1.0f, ref, z1), project (0.0f, ref, z1) });
                // This is the middle of the strip, counted from the back: strip 0 gives 1 - 1/48,
                // about 0.98, and strip 23 gives 1 - 47/48, about 0.02.
                const double u = 1.0 - (2.0 * i + 1.0) / 48.0; // near strips sit close to 1
                g.setColour (shade.getColourAtPosition (u));
                g.fillPath (strip);
                g.setColour (vignette.getColourAtPosition (u));
                g.fillPath (strip);
            }

            juce::Path outline;
            addSpectrogramPolygon (outline, { project (0.0f, ref, 0.0f), project (1.0f, ref, 0.0f), project (1.0f, ref, depth), project (0.0f, ref, depth) });
            g.setColour (TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x42));
            g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }

        const auto levels = spectrogramGridLevels (view.dbFloor);

        // Upright grids at 0, 25, 50, 75 and 100% of the depth. Their opacity falls by 0.07 per
        // step, from 0.42 at the front to 0.14 at the back, so distant lines recede.
        for (int i = 0; i <= 4; ++i)
        {
            const float z = (float) i / 4.0f * depth;
            juce::Path wall;
            for (auto level : levels)
                addSpectrogramSegment (wall, project (0.0f, level, z), project (1.0f, level, z));
            for (auto hz : spectrogramGridFrequencies)
            {
                const float x = view.frequencyAxisPosition (hz);
                addSpectrogramSegment (wall, project (x, view.dbFloor, z), project (x, ceiling, z));
            }
            g.setColour (TC::Graph::GRID_LINE.withAlpha ((juce::uint8) SpectrogramRenderPlan::nearest (255.0 * (0.42 - 0.07 * i))));
            g.strokePath (wall, juce::PathStrokeType (0.8f));
        }

        // One line runs from front to back for each crossing of a grid frequency with a grid
        // level. With the floor at -100 dB that is 9 times 6, or 54 lines.
        juce::Path lattice;
        for (auto hz : spectrogramGridFrequencies)
        {
            const float x = view.frequencyAxisPosition (hz);
            for (auto level : levels)
                addSpectrogramSegment (lattice, project (x, level, 0.0f), project (x, level, depth));
        }
        g.setColour (TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x52));
        g.strokePath (lattice, juce::PathStrokeType (0.65f));
    }

    // The eight corners of the box. If one cannot be projected, just the faces and edges that use
    // it are missing.
    const auto frontBottomLeft = project (0.0f, ref, 0.0f), frontBottomRight = project (1.0f, ref, 0.0f);
    const auto frontTopLeft = project (0.0f, ceiling, 0.0f), frontTopRight = project (1.0f, ceiling, 0.0f);
    const auto backBottomLeft = project (0.0f, ref, depth), backBottomRight = project (1.0f, ref, depth);
    const auto backTopLeft = project (0.0f, ceiling, depth), backTopRight = project (1.0f, ceiling, depth);

    juce::Path front, back, edges;
    addSpectrogramPolygon (front, { frontBottomLeft, frontBottomRight, frontTopRight, frontTopLeft });
    addSpectrogramPolygon (back, { backBottomLeft, backBottomRight, backTopRight, backTopLeft });
    addSpectrogramSegment (edges, frontBottomLeft, backBottomLeft);
    addSpectrogramSegment (edges, frontBottomRight, backBottomRight);
    addSpectrogramSegment (edges, frontTopRight, backTopRight);
    addSpectrogramSegment (edges, frontTopLeft, backTopLeft);

    const auto stroke = [&g] (const juce::Path& path, juce::Colour colour, float width)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    // The shadow is the front face moved down by 0.9 and stroked more than twice as wide. It is
    // drawn first, and the front face last, so the nearest lines lie on top.
    auto shadow = front;
    shadow.applyTransform (juce::AffineTransform::translation (0.0f, 0.9f));
    stroke (shadow, TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x6B), 2.6f);
    stroke (back, TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x4C), 0.9f);
    stroke (edges, TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x66), 0.95f);
    stroke (front, TC::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x99), 1.2f);
}

// Part of the chart layer, which is drawn again on hover because warpStripHovered belongs to its
// key.
void SpectrogramComponent::drawWarpStripHighlight (juce::Graphics& g)
{
    if (! warpStripHovered)
        return;

    g.setColour (TC::Graph::HOVER_HIGHLIGHT.withAlpha ((juce::uint8) 0x05));
    g.fillRoundedRectangle (SpectrogramRenderPlan::warpStripBounds (getHeight()).toFloat(), 2.0f);
}

void SpectrogramComponent::drawSpectrogramDebugAxes (juce::Graphics& g, const SpectrogramProjectionContext& c,
                                                     const SpectrogramChartLayout& layout)
{
    const auto project = [this, &c] (float x, float y, float z) { return view.projectSpectrogramPointFast (x, y, z, c); };
    const float ref = c.referenceDb, ceiling = view.dbCeiling, depth = c.depthUnits;
    // With a positive yaw the level axis is drawn along the back edge. axisLabelCandidates makes
    // the same test, and the two must agree or the level labels would stand away from their axis.
    const bool levelAxisAtBack = view.viewYaw > 0.0f;

    // A is the left front corner of the floor, where the axes start: B lies to its right, C above
    // it and E behind it. F is above E, G is behind B, and M is halfway from A to E.
    const auto A = project (0.0f, ref, 0.0f), B = project (1.0f, ref, 0.0f), C = project (0.0f, ceiling, 0.0f);
    const auto E = project (0.0f, ref, depth), F = project (0.0f, ceiling, depth), G = project (1.0f, ref, depth);
    const auto M = project (0.0f, ref, depth / 2.0f);

    juce::Path axes;
    addSpectrogramSegment (axes, A, B);
    if (levelAxisAtBack)
        addSpectrogramSegment (axes, E, F);
    else
        addSpectrogramSegment (axes, A, C);
    addSpectrogramSegment (axes, A, E);
    addSpectrogramSegment (axes, B, G);

    const juce::PathStrokeType axisStroke (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    auto shadow = axes;
    shadow.applyTransform (juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (TC::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x6B));
    g.strokePath (shadow, juce::PathStrokeType (2.35f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x75));
    g.strokePath (axes, axisStroke);

    const auto metrics = SpectrogramRenderPlan::AxisLabelMetrics::forLabelSize (layout.labelSize);
    g.setFont (axisLabelFont (layout));
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x9E));

    // Fetched before the depth labels are drawn, because the boxes of the level labels decide on
    // which side those go.
    const auto labels = axisLabels (c, layout);

    // Depth labels, moved beside the axis when they would cover a level label.
    if (isFinitePoint (M) && isFinitePoint (E))
    {
        // With the level axis at the back, its lowest label also sits at E, so the depth labels
        // move down by one text offset and one label height.
        const int drop = levelAxisAtBack ? metrics.textOffset + metrics.height : 0;
        const auto boxAt = [&metrics, drop] (juce::Point<float> p, int x)
        { return juce::Rectangle<int> (x, (int) p.y - metrics.height / 2 + drop, metrics.width, metrics.height); };

        const auto half = boxAt (M, (int) M.x - metrics.gap);
        const auto full = boxAt (E, (int) E.x - metrics.gap);
        bool overlaps = false;
        for (const auto& label : labels)
        {
            if (label.axis != levelAxis)
                continue;
            // Negative trims add 2 pixels at the left and right, and expanded adds 1 above and
            // below, so labels that nearly touch count as overlapping too.
            const auto widened = label.box.withTrimmedLeft (-2).withTrimmedRight (-2).expanded (0, 1);
            overlaps = overlaps || widened.intersects (half) || widened.intersects (full);
        }

        // Both depth labels change sides together, even if just one of them is in the way.
        if (overlaps)
        {
            g.drawText ("50%", boxAt (M, (int) M.x + metrics.sideOffset), juce::Justification::centredLeft, false);
            g.drawText ("100%", boxAt (E, (int) E.x + metrics.sideOffset), juce::Justification::centredLeft, false);
        }
        else
        {
            g.drawText ("50%", half, juce::Justification::centredRight, false);
            if (levelAxisAtBack)
                g.drawText ("100%", boxAt (E, (int) E.x - metrics.width / 2), juce::Justification::centred, false);
            else
                g.drawText ("100%", full, juce::Justification::centredRight, false);
        }
    }

    // Frequencies first, then the levels, as they always were drawn.
    for (const auto axis : { frequencyAxis, levelAxis })
        for (const auto& label : labels)
            if (label.axis == axis)
                g.drawText (label.text, label.box, label.justification, false);
}

// Collects the labels before thinning, each with its box, its axis and a rank: 0 for the ends of
// an axis, higher numbers for labels that matter less. Points that cannot be projected get no
// label.
std::vector<AxisLabelThinning::Label> SpectrogramComponent::axisLabelCandidates (const SpectrogramProjectionContext& c,
                                                                                const SpectrogramChartLayout& layout) const
{
    const auto project = [this, &c] (float x, float y, float z) { return view.projectSpectrogramPointFast (x, y, z, c); };
    const float ref = c.referenceDb, ceiling = view.dbCeiling, depth = c.depthUnits;
    const bool levelAxisAtBack = view.viewYaw > 0.0f;
    const auto metrics = SpectrogramRenderPlan::AxisLabelMetrics::forLabelSize (layout.labelSize);
    std::vector<AxisLabelThinning::Label> labels;

    // Level labels: every 20 dB from the ceiling down to the floor plane, which is labelled too.
    juce::Array<float> values;
    // A ceiling of 0 and a floor plane at -90 give 0, -20, -40, -60 and -80.
    for (int step = 0; step < 64; ++step)
    {
        const float value = ceiling - 20.0f * (float) step;
        if (value < ref)
            break;
        values.add (value);
    }
    // In that case -90 is added as the last value. If the steps end on the floor plane itself, as
    // at -100, nothing is added and the label does not appear twice.
    if (values.isEmpty() || values.getLast() != ref)
        values.add (ref);

    for (auto value : values)
    {
        // This matters when the floor plane lies above the ceiling: the list then holds just the
        // floor value, and it is skipped.
        if (value < ref || value > ceiling)
            continue;
        const auto p = project (0.0f, value, levelAxisAtBack ? depth : 0.0f);
        if (! isFinitePoint (p))
            continue;
        const int x = (int) p.x, y = (int) p.y;
        // The floor label marks the corner where the level and frequency axes meet: the first
        // frequency label gives way to it there.
        const auto isEnd = value == ceiling || value == ref;
        labels.push_back ({ juce::String (juce::roundToInt (value)), { x - metrics.gap, y - metrics.height / 2, metrics.width, metrics.height },
                            juce::Justification::centredRight, isEnd ? 0 : 1, levelAxis });
    }

    for (size_t i = 0; i < spectrogramGridFrequencies.size(); ++i)
    {
        const auto hz = spectrogramGridFrequencies[i];
        // A position left of the axis is pulled to its start, so the label does not wander out of
        // the chart.
        const auto p = project (std::max (view.frequencyAxisPosition (hz), 0.0f), ref, 0.0f);
        if (! isFinitePoint (p))
            continue;
        const auto isEnd = i == 0 || i + 1 == spectrogramGridFrequencies.size();
        // 100 Hz, 1 kHz and 10 kHz get rank 1; 50, 200, 500 and 5000 Hz get rank 2. Exact
        // comparison works because the values come unchanged from the table above.
        const auto isStrong = hz == 100.0f || hz == 1000.0f || hz == 10000.0f;
        labels.push_back ({ spectrogramFrequencyLabel (hz),
                            { (int) p.x - metrics.width / 2, (int) p.y + metrics.textOffset, metrics.width, metrics.height },
                            juce::Justification::centred, isEnd ? 0 : (isStrong ? 1 : 2), frequencyAxis });
    }

    return labels;
}

std::vector<AxisLabelThinning::Label> SpectrogramComponent::axisLabels (const SpectrogramProjectionContext& c,
                                                                       const SpectrogramChartLayout& layout) const
{
    // Thinning gets the same font that the labels are drawn with, so the widths it works with fit
    // the drawn text.
    return AxisLabelThinning::keepClear (axisLabelCandidates (c, layout), axisLabelFont (layout));
}

juce::Font SpectrogramComponent::axisLabelFont (const SpectrogramChartLayout& layout)
{
    return juce::Font (SpectrogramRenderPlan::AxisLabelMetrics::forLabelSize (layout.labelSize).fontSize);
}

std::vector<AxisLabelThinning::Label> SpectrogramComponent::getAxisLabels (bool thinned) const
{
    const auto layout = getChartLayout();
    const auto context = view.makeProjectionContext (layout);
    return thinned ? axisLabels (context, layout) : axisLabelCandidates (context, layout);
}

juce::Rectangle<int> SpectrogramComponent::getSliceArea() const
{
    const auto context = makeProjectionContext();
    const auto chartClip = context.chartArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());
    const auto& box = context.projectedBounds;
    // Two opposite corners are enough, whichever way the screen mapping turns them, since the
    // rectangle is built from their smaller and larger coordinates.
    const auto corner = context.toScreen (box.getX(), box.getY()), opposite = context.toScreen (box.getRight(), box.getBottom());

    // Two pixels beyond the box and the last slices take in the width of the lines.
    auto area = juce::Rectangle<float> (corner, opposite).getUnion (lastSliceBounds);
    // Coordinates that are not finite cannot be converted to whole pixels, so the whole chart area
    // is repainted instead.
    if (! (std::isfinite (area.getX()) && std::isfinite (area.getY()) && std::isfinite (area.getRight()) && std::isfinite (area.getBottom())))
        return chartClip;
    return area.expanded (2.0f).getSmallestIntegerContainer().getIntersection (chartClip);
}

// Turns the newest rows into thin lines, farthest first: copy the rows, choose slices, sort them
// by depth, thin out the points, then project, trace and colour one slice after another.
void SpectrogramComponent::drawSlices (const SpectrogramProjectionContext& c, juce::Rectangle<int> chartClip)
{
    // Reset before any early return, so that a paint without slices reports none and leaves no old
    // bounds behind.
    lastDrawnSliceCount = 0;
    lastSliceBounds = {};
    paintSlices.clear();

    int pointsPerRow = 0;
    // Read before the rows are copied. A row that arrives in between makes the counter differ at
    // the next tick and causes one more paint; read afterwards, it could be taken as painted
    // without having been drawn.
    paintedRows = analysis.getRowsWritten();
    const int n = analysis.copyNewestRows (view.visibleHistoryFrames, paintRows, pointsPerRow);
    if (n <= 0)
        return;

    if (chartClip.isEmpty())
        return;

    const float ref = c.referenceDb, ceiling = view.dbCeiling;
    const float middleLevel = (ref + ceiling) / 2.0f;

    SpectrogramRenderPlan::chooseSlices (n, view.renderedSlices, paintSlices);
    for (auto& slice : paintSlices)
    {
        // One point stands for the slice: the middle of the frequency axis at the level halfway
        // between floor plane and ceiling, -50 for -100 and 0. Its depth sets the drawing order,
        // and its screen position shows which slices coincide.
        slice.sortDepth = view.projectLocal (0.5f, middleLevel, slice.age, c.modelWidth, c.modelHeight).depth;
        slice.centre = view.projectSpectrogramPointFast (0.5f, middleLevel, slice.age, c);
    }

    // Far slices first. Depths that are not numbers sort as farthest so the order stays strict.
    const auto key = [] (float depth) { return std::isnan (depth) ? std::numeric_limits<float>::max() : depth; };
    std::sort (paintSlices.begin(), paintSlices.end(), [&key] (const auto& a, const auto& b) { return key (a.sortDepth) > key (b.sortDepth); });

    const int B = pointsPerRow;
    // One point makes no line, and the frequency formula below divides by B - 1.
    if (B <= 1)
        return;

    const auto project = [this, &c] (float x, float y, float z) { return view.projectSpectrogramPointFast (x, y, z, c); };
    // The longer of the box's two front edges, in pixels, determines how many points a slice is
    // worth. If it cannot be measured, the length counts as infinite.
    const float bottomEdge = project (0.0f, ref, 0.0f).getDistanceFrom (project (1.0f, ref, 0.0f));
    const float topEdge = project (0.0f, ceiling, 0.0f).getDistanceFrom (project (1.0f, ceiling, 0.0f));
    const float edgeLength = std::isfinite (bottomEdge) && std::isfinite (topEdge) ? std::max (bottomEdge, topEdge)
                                                                                   : std::numeric_limits<float>::infinity();
    const int stride = SpectrogramRenderPlan::pointStride (B, SpectrogramRenderPlan::pointCount (B, edgeLength));

    sampledPointIndices.clearQuick();
    sampledPointPositions.clearQuick();
    // The spacing is logarithmic: halfway along the row the frequency is 20 times the square root
    // of 1000, about 632 Hz. The positions are the same for every slice, so they are worked out
    // once.
    for (int i = 0; i < B; i += stride)
    {
        // The drawing spreads the row from 20 Hz up to exactly 20 kHz.
        const double hz = 20.0 * std::pow (1000.0, std::min (1.0, (double) i / (double) (B - 1)));
        sampledPointIndices.add (i);
        sampledPointPositions.add (std::isfinite (hz) && hz > 0.0 ? view.frequencyAxisPosition ((float) hz) : 0.0f);
    }

    const auto& bounds = c.projectedBounds;
    // The gradient runs between opposite corners of the projected box, so a slice's hue depends on
    // where it lies on the screen, not on its level.
    juce::ColourGradient fill (juce::Colours::transparentBlack, c.toScreen (bounds.getX(), bounds.getY()),
                               juce::Colours::transparentBlack, c.toScreen (bounds.getRight(), bounds.getBottom()), false);
    const std::array<std::pair<double, juce::Colour>, 8> stops { { { 0.0, TC::CorePalette::ACCENT_PURPLE },
                                                                   { 0.16, TC::CorePalette::PURPLE_VARIANT },
                                                                   { 0.33, TC::CorePalette::WAVEFORM_PURPLE },
                                                                   { 0.5, TC::CorePalette::PURPLE_MAGENTA },
                                                                   { 0.67, TC::CorePalette::ACCENT_PINK },
                                                                   { 0.8, TC::CorePalette::WAVEFORM_PINK },
                                                                   { 0.9, TC::CorePalette::ACCENT_PINK_BRIGHT },
                                                                   { 1.0, TC::CorePalette::HOVER_PINK } } };
    // The placeholder colours go first. The stops are listed in ascending order, so their index in
    // the gradient equals their index in the array, which the setColour loop below relies on.
    fill.clearColours();
    for (const auto& stop : stops)
        fill.addColour (stop.first, stop.second);

    // Each slice is a thin line, written into the frame's coverage piece by piece.
    constexpr float sliceWidth = 0.45f;
    const int sampledCount = sampledPointIndices.size();
    sliceLevels.resize ((size_t) sampledCount);
    projectedPoints.resize ((size_t) sampledCount);
    auto& points = slicePoints;
    juce::Point<float> lastCentre;
    bool drawnAny = false;
    // Starting from reversed extremes lets the first point set all four sides.
    float sliceLeft = std::numeric_limits<float>::max(), sliceTop = sliceLeft;
    float sliceRight = std::numeric_limits<float>::lowest(), sliceBottom = sliceRight;

    for (size_t order = 0; order < paintSlices.size(); ++order)
    {
        const auto& slice = paintSlices[order];
        const bool isLast = order + 1 == paintSlices.size();

        // Skips a slice whose centre is less than a pixel from the last one drawn, since it would
        // cover nearly the same line. The distance is taken from the last drawn slice, not the
        // last examined: of centres at 100, 100.4, 100.8 and 101.2 the first and the fourth are
        // drawn. The final slice, nearest the viewer, is exempt.
        if (drawnAny && ! isLast && isFinitePoint (slice.centre) && slice.centre.getDistanceFrom (lastCentre) < 1.0f)
            continue;

        // The rows lie one after another in paintRows, B levels each.
        const float* row = paintRows.data() + (size_t) slice.frameIndex * (size_t) B;
        for (int j = 0; j < sampledCount; ++j)
        {
            const int from = sampledPointIndices.getUnchecked (j);
            // Each sampled point takes the maximum of the levels up to the next one, so a narrow
            // peak between points is not lost. With 10 levels and a stride of 4, the groups are 0
            // to 3, 4 to 7, and 8 and 9.
            const int to = j + 1 < sampledCount ? sampledPointIndices.getUnchecked (j + 1) : B;
            float v = row[from];
            for (int i = from + 1; i < to; ++i)
                v = std::max (v, row[i]);
            sliceLevels[(size_t) j] = v;
        }
        view.projectSpectrogramPointsFast (sampledPointPositions.getRawDataPointer(), sliceLevels.data(), sampledCount,
                                           slice.depthPosition, c, projectedPoints.data());

        points.clearQuick();
        float peak = view.dbFloor;
        bool started = false;
        int floorRun = 0;

        for (int j = 0; j < sampledCount; ++j)
        {
            const auto p = projectedPoints[(size_t) j];
            if (! isFinitePoint (p))
            {
                // The point is left out. Ending the run makes the next floor point an added one,
                // so it does not overwrite the point before the gap.
                floorRun = 0;
                continue;
            }

            // Points at or below the floor (or not a number) all sit on the floor's edge at the
            // slice's depth, one straight line: a run of them is drawn as one piece from its
            // first point to its last, which covers what the pieces between them would.
            const float v = sliceLevels[(size_t) j];
            // Written as a negation so that NaN, for which every comparison is false, counts as
            // floor.
            const bool atFloor = ! (v > view.dbFloor);
            // The first two points of a run are added, and each later one replaces the second.
            // Five floor points in a row leave the first and the fifth.
            if (atFloor && floorRun >= 2)
                points.getReference (points.size() - 1) = p;
            else
                points.add (p);
            floorRun = atFloor ? floorRun + 1 : 0;
            started = true;

            // Feeds just the peak, which sets the slice's opacity; the line's shape comes from the
            // projected points. The inner maximum keeps the upper limit from falling below the
            // lower one.
            const float level = std::isfinite (v) ? juce::jlimit (view.dbFloor, std::max (view.dbFloor, ceiling), v) : view.dbFloor;
            peak = std::max (peak, level);
        }

        if (! started)
            continue;

        // A slice has a single opacity, found from its peak, its age and the two view settings.
        // The gradient is reused, with the new alpha written into all its stops.
        const float alpha = SpectrogramRenderPlan::sliceAlpha (view.levelFraction (peak), view.intensityAlpha, slice.age, view.fadeOpacity);
        const auto alphaByte = SpectrogramRenderPlan::alphaByte (alpha);
        for (int s = 0; s < (int) stops.size(); ++s)
            fill.setColour (s, stops[(size_t) s].second.withAlpha (alphaByte));

        // The line's coverage goes into the frame first, and fillLinear then colours it. Doing
        // both per slice lets every slice have its own opacity, with nearer ones over farther
        // ones.
        frame.addThinPolyline (points.getRawDataPointer(), points.size(), sliceWidth);
        for (const auto& p : points)
        {
            // Bounds of the points alone; getSliceArea adds the margin for the width of the line.
            sliceLeft = std::min (sliceLeft, p.x);
            sliceTop = std::min (sliceTop, p.y);
            sliceRight = std::max (sliceRight, p.x);
            sliceBottom = std::max (sliceBottom, p.y);
        }
        frame.fillLinear (fill);

        lastCentre = slice.centre;
        drawnAny = true;
        ++lastDrawnSliceCount;
    }

    // Without a drawn slice the four sides still hold their starting extremes, so the bounds stay
    // empty.
    if (drawnAny)
        lastSliceBounds = { sliceLeft, sliceTop, sliceRight - sliceLeft, sliceBottom - sliceTop };
}
