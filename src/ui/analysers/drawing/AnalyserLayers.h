#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the analyser views share for their static layers: grids, gradients and outlines drawn
    once into images at the display's physical pixel scale and blitted on every paint. */
namespace AnalyserLayers
{
/** The context's physical pixel scale; 1 when it reports 0 or less. */
float physicalPixelScale (juce::Graphics& g);

/** Pixel size of a layer for a component size and scale: rounded, at least 1 each. */
juce::Point<int> layerPixelSize (float width, float height, float scale);

/** Key of the three palette colours the stereo-field views' layers are drawn from:
    VECTORSCOPE_GRID * 0x9E3779B1 ^ PLOT_BACKGROUND ^ VECTORSCOPE_POINT * 0x9E37 (mod 2^32). */
juce::uint32 stereoFieldColourKey();

/** Draws a layer image over a component of the given size. */
void drawLayer (juce::Graphics& g, const juce::Image& image, float width, float height);

/** The upper half disc standing on the diameter at y = centreY, 48 segments, closed. */
juce::Path halfDiscPath (float centreX, float centreY, float radius);

/** The half-disc plots' two layers around (cx, cy) with radius r: under the data the filled
    disc with its rings, spokes and baseline; over it the shade towards the baseline and the
    outline. */
void paintHalfDiscLayers (juce::Graphics& under, juce::Graphics& over, float cx, float cy, float r);

/** Two layer images (under and over the data) with the key they were drawn for. */
class LayerPair
{
public:
    struct Key
    {
        int pixelWidth = 0, pixelHeight = 0;
        juce::uint32 colourKey = 0;
        float extra = 0.0f; // anything else the layers depend on (a dB floor, say)

        bool operator== (const Key& other) const noexcept
        {
            return pixelWidth == other.pixelWidth && pixelHeight == other.pixelHeight
                && colourKey == other.colourKey && extra == other.extra;
        }
    };

    using Painter = std::function<void (juce::Graphics& under, juce::Graphics& over)>;

    /** Rebuilds both layers when there are none or the key changed: each painter context is
        scaled so that component units map onto the image pixels. */
    void prepare (juce::Graphics& g, float width, float height, juce::uint32 colourKey, float extra,
                  const Painter& painter);

    void drawUnder (juce::Graphics& g, float width, float height) const { drawLayer (g, under, width, height); }
    void drawOver (juce::Graphics& g, float width, float height) const { drawLayer (g, over, width, height); }

    void release() { under = {}; over = {}; }
    bool isValid() const noexcept { return under.isValid(); }
    int getBuildCount() const noexcept { return buildCount; }
    const juce::Image& getUnder() const noexcept { return under; }
    const juce::Image& getOver() const noexcept { return over; }
    const Key& getKey() const noexcept { return key; }

private:
    juce::Image under, over;
    Key key;
    int buildCount = 0;
};

/** Places of a stereo-field container's four children: the title, the display (aspect wide
    for each unit of height), the correlation meter at its right and the balance meter below,
    as a centred block of (aspect * s + 48) x (s + 72). */
struct StereoFieldLayout
{
    juce::Rectangle<int> title, display, correlation, balance;
};

StereoFieldLayout stereoFieldLayout (int width, int height, int aspect);

/** Applies a layout to the four children. */
void applyStereoFieldLayout (const StereoFieldLayout& layout, juce::Component& title, juce::Component& display,
                             juce::Component& correlation, juce::Component& balance);
} // namespace AnalyserLayers
