#pragma once

#include <juce_graphics/juce_graphics.h>

/** How a waterfall point becomes a pixel: `classic` shears the time axis sideways and up,
    `trueThreeD` rotates the box and looks at it through a camera. */
enum class ProjectionModel : int
{
    classic = 0,
    trueThreeD = 1
};

/** Where the box turns about (its centre or its front-bottom-left corner) and whether the floor,
    walls and box are drawn. */
enum class ViewPlacementMode : int
{
    envelopeGrid = 0,
    envelopeFit = 1,
    frontGrid = 2,
    frontAnchor = 3
};

/** A projected point in model space (y grows downwards) and its distance from the viewer. */
struct SpectrogramProjectedPoint
{
    float x = 0.0f, y = 0.0f, depth = 0.0f;
};

/** Everything a paint needs to project many points: the fitted box, the camera and the angles. */
struct SpectrogramProjectionContext
{
    juce::Rectangle<float> chartArea;
    juce::Rectangle<float> projectedBounds;
    juce::Point<float> screenOffset;
    float screenScale = 1.0f;
    float referenceDb = -100.0f;
    float depthUnits = 1.0f;
    float cameraDistance = 1.0f;
    int modelWidth = 1;
    int modelHeight = 1;
    ProjectionModel projectionModel = ProjectionModel::trueThreeD;
    float pivotX = 0.0f, pivotY = 0.0f, pivotZ = 0.0f;
    float cosYaw = 1.0f, sinYaw = 0.0f, cosPitch = 1.0f, sinPitch = 0.0f, cosRoll = 1.0f, sinRoll = 0.0f;
    float baselineOffset = 0.0f;

    /** A model-space point as component pixels. */
    juce::Point<float> toScreen (float modelX, float modelY) const noexcept
    {
        return { screenScale * modelX + screenOffset.x, screenScale * modelY + screenOffset.y };
    }
};

/** Sizes the paint derives from the component size: the chart area that clips the waterfall and
    the fit area the projected box is centred in. */
struct SpectrogramChartLayout
{
    float sizeFactor = 1.0f;
    float inset = 4.0f;
    float labelSize = 12.0f;
    int modelWidth = 1;
    int modelHeight = 1;
    juce::Rectangle<float> chartArea;
    float leftMargin = 48.0f;
    juce::Rectangle<float> fitArea;

    static SpectrogramChartLayout forSize (int width, int height);
};

/** The spectrogram's view: the values the parameters and view controls set, and the projection
    of (frequency position 0..1, level dB, time depth) points into the component.

    Time depth is measured in depth units of 179 history frames; 0 is the newest row, at the
    front of the box. */
class SpectrogramViewModel
{
public:
    static constexpr float oneKilohertzPosition = 0.56632334f;
    static constexpr float framesPerDepthUnit = 179.0f;

    float viewYaw = -60.0f;
    float viewPitch = 25.0f;
    float viewRoll = 0.0f;
    float viewDepth = 320.0f;
    float viewPerspective = 1.15f;
    ProjectionModel projectionMode = ProjectionModel::trueThreeD;
    ViewPlacementMode placementMode = ViewPlacementMode::envelopeGrid;
    float dbFloor = -100.0f;
    float dbCeiling = 0.0f;
    float gridWarp = 0.0f;
    int visibleHistoryFrames = 360;
    int renderedSlices = 160;
    float fadeOpacity = 1.0f;
    float intensityAlpha = 1.0f;

    /** Yaw and pitch to -180..180, roll to 0..360, depth to 0..540. */
    void clampViewAngles();

    bool drawsGridAndBox() const noexcept
    {
        return placementMode == ViewPlacementMode::envelopeGrid || placementMode == ViewPlacementMode::frontGrid;
    }

    /** Level as 0..1 of the floor-to-ceiling range; not-a-number and an empty range read as 0. */
    float levelFraction (float db) const noexcept;

    /** Level of the floor plane: the floor, but never below -100 dB. */
    float referenceDb() const noexcept;

    /** Depth of the box in depth units: at least 1. */
    float depthUnits() const noexcept;

    /** The axis position of a frequency before the warp: log scale, 20 Hz = 0, 20 kHz = 1. */
    static float unwarpedFrequencyPosition (float hz) noexcept;

    /** Bends an unwarped position so that 1 kHz lands at 0.35 - 0.34 x warp, through a monotone
        two-piece cubic Hermite curve that keeps both ends in place. */
    static float warpPosition (float unwarped, float warp) noexcept;

    /** The warped axis position of a frequency, 0..1. */
    float frequencyAxisPosition (float hz) const noexcept;

    /** Projects with explicit view values; reads only the level range from the model. */
    SpectrogramProjectedPoint projectSpectrogramLocalPointForView (float x, float y, float z, int modelWidth, int modelHeight,
                                                                   float referenceDb, float depthUnits, float yaw, float pitch,
                                                                   float roll, float depth, float perspective,
                                                                   ProjectionModel model, ViewPlacementMode placement) const noexcept;

    /** The same with the model's current view values. */
    SpectrogramProjectedPoint projectLocal (float x, float y, float z, int modelWidth, int modelHeight) const noexcept;

    /** Fits the projected box into the layout's fit area and precomputes the camera. */
    SpectrogramProjectionContext makeProjectionContext (const SpectrogramChartLayout& layout) const noexcept;

    /** A point in component pixels through a prepared context. */
    juce::Point<float> projectSpectrogramPointFast (float x, float y, float z, const SpectrogramProjectionContext& context) const noexcept;

    /** The same for count points of one depth (a slice's points: x[i], y[i]) into out, in one
        loop, as a paint projects over a hundred thousand of them. */
    void projectSpectrogramPointsFast (const float* x, const float* y, int count, float z, const SpectrogramProjectionContext& context,
                                       juce::Point<float>* out) const noexcept;
};
