#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace Gui
{
/** The bar meter of every meter section: two channels of a translucent peak bar, a dense
    average bar over it, the held peak as text and an optional readout number.

    It owns no clock and reads no audio: each of its owners' frames pulls the channel values
    from getters and advances the ballistics by one step, so the time constants hold at 60
    frames per second. A frame repaints only the channels whose drawing changed by a visible
    amount, so a meter resting at silence costs no paint at all; paint only draws the state.
    Levels are dB with -100 meaning silence; -99 or lower counts as no signal.
    It takes no mouse clicks, for itself or its children. */
class CompositeMeter : public juce::Component
{
public:
    enum class Mode
    {
        Mono = 0, // left channel only
        Stereo = 1
    };

    struct ChannelSources
    {
        std::function<float()> peakSource;    // translucent bar and the held value text
        std::function<float()> averageSource; // dense bar (RMS, or a mean gain reduction)
        std::function<float()> readoutSource; // the whole number in the readout rectangle
    };

    /** Smoothed level, a slowly falling peak and the peak sampled every fifth frame. The
        factors are 1 - exp(-(1/60) / tau) for tau = 5 ms, 200 ms and 380 ms. */
    struct MeterLayerState
    {
        explicit MeterLayerState (float minDb = -100.0f) noexcept : level (minDb), peak (minDb), heldValue (minDb) {}

        /** One frame's step towards the input. A non-finite input counts as the floor, so a
            bad value never sticks in the state. */
        void advance (float input, float minDb) noexcept;

        float level;
        float peak;
        float heldValue;
        std::int32_t frameCounter = 0;
        double riseCoefficient = 0.9643260066527476;
        double fallCoefficient = 0.07995558537067671;
        double peakFallCoefficient = 0.04291172377393171;
    };

    /** What a channel's paint draws, at the precision the eye sees: bar ends in half pixels,
        texts and their colours. Two equal looks paint the same pixels. */
    struct ChannelLook
    {
        int peakBarHalfPixels = 0, averageBarHalfPixels = 0;
        bool valueTextShown = false;
        juce::String valueText;
        juce::uint32 valueTextArgb = 0;
        juce::String readoutText;
        juce::uint32 readoutArgb = 0;

        bool operator== (const ChannelLook& other) const noexcept;
        bool operator!= (const ChannelLook& other) const noexcept { return ! operator== (other); }
    };

    struct ChannelState
    {
        ChannelSources sources;
        MeterLayerState peakLayer, averageLayer, textLayer;
        float lastReadout = -100.0f;
        ChannelLook look;
    };

    /** Where one layer's bar lies inside its meter rectangle. */
    struct BarGeometry
    {
        juce::Rectangle<float> inner;  // the area the bar may fill (after the inverted cut)
        juce::Rectangle<float> bar;    // the filled part; empty for no bar
        juce::Point<float> gradientStart, gradientEnd;
    };

    CompositeMeter (Mode mode, ChannelSources left, ChannelSources right, bool showReadout, bool invertedFill,
                    bool reductionReadout, float minDb, float maxDb, bool horizontal);

    /** Bar and readout rectangles of both channels, in the meter's own coordinates. An empty
        rectangle hides what would be drawn in it. */
    void setChannelBounds (juce::Rectangle<int> leftBar, juce::Rectangle<int> rightBar,
                           juce::Rectangle<int> leftReadout, juce::Rectangle<int> rightReadout);

    /** One frame: reads the getters, steps the ballistics of every shown channel and repaints
        the channels whose look changed. Returns whether it asked for a repaint. */
    bool advanceFrame();

    void paint (juce::Graphics& g) override;

    const ChannelState& getLeft() const noexcept { return left; }
    const ChannelState& getRight() const noexcept { return right; }
    juce::Rectangle<int> getMeterBounds (int channel) const noexcept { return meterBounds[channel & 1]; }
    juce::Rectangle<int> getReadoutBounds (int channel) const noexcept { return readoutBounds[channel & 1]; }
    float getMinDb() const noexcept { return minDb; }
    float getMaxDb() const noexcept { return maxDb; }
    bool isInvertedFill() const noexcept { return invertedFill; }
    bool isReductionReadout() const noexcept { return reductionReadout; }
    bool isShowingReadout() const noexcept { return showReadout; }
    bool isHorizontal() const noexcept { return horizontal; }

    /** Whether some layer still shows a bar or a value; a meter fed the floor needs frames
        until this turns false. */
    bool isShowingSignal() const noexcept;

    //==============================================================================
    // The drawing rules as plain functions.

    /** "-inf" at -99 and below (and for non-finite values), else the value rounded to a whole
        number, halves away from zero. */
    static juce::String readoutText (float value);

    /** The held value with exactly one decimal ("-12.3", "0.0"). */
    static juce::String valueText (float heldValue);

    static BarGeometry barGeometry (juce::Rectangle<int> meterArea, float level, float minDb, float maxDb,
                                    bool horizontal, bool invertedFill);

    static juce::Colour valueTextColour (float level, float heldValue, bool invertedFill, bool reductionReadout);
    static juce::Colour readoutColour (float value, bool reductionReadout);

    /** Gradient of a bar: purple, mid and pink stops with the given alpha. */
    static juce::ColourGradient barGradient (const BarGeometry& geometry, juce::uint8 alpha);

private:
    bool advanceChannel (ChannelState& channel, juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea);
    ChannelLook lookOf (const ChannelState& channel, juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea) const;
    bool readoutShown (juce::Rectangle<int> readoutArea) const noexcept;
    juce::Colour channelReadoutColour (const ChannelState& channel) const;
    void paintChannel (juce::Graphics& g, const ChannelState& channel, juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea);
    void paintMeterLayer (juce::Graphics& g, const MeterLayerState& layer, juce::Rectangle<int> meterArea, bool strongFill,
                          bool noFill, bool drawValueText);
    juce::Font readoutFont();

    Mode mode;
    ChannelState left, right;
    bool showReadout;
    bool invertedFill;
    bool reductionReadout;
    float minDb, maxDb;
    bool horizontal;
    juce::Rectangle<int> meterBounds[2];
    juce::Rectangle<int> readoutBounds[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompositeMeter)
};
} // namespace Gui
