/*
 * Draws a level meter of one or two channels: a translucent peak bar, a stronger average bar over
 * it, a value text and an optional readout. The owner calls advanceFrame, which pulls the sources,
 * smooths them and reduces the result to a ChannelLook; a repaint is asked for only when that look
 * differs from the last one. Painting changes no state, so the speed of the bars depends on how
 * often frames are advanced and not on how often the meter is painted. The look and the painting
 * share the same geometry, text and colour helpers and must keep agreeing, or a visible change
 * would go unpainted.
 */
#include "ui/analysers/meters/CompositeMeter.h"

#include "ui/analysers/meters/MeterTextFormat.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace Gui
{
namespace
{
namespace Palette = TemplateConstantsV2;

// A level at or below this draws no bar. The readout floor lies under it, so an unread readout
// counts as silence.
constexpr float noSignalDb = -99.0f;
constexpr float readoutFloor = -100.0f;
constexpr float invertedCutFraction = 0.042f;

float readOr (const std::function<float()>& source, float fallback)
{
    // Calling an empty std::function throws, so a source that was not supplied yields the
    // fallback.
    return source ? source() : fallback;
}
} // namespace

void CompositeMeter::MeterLayerState::advance (float input, float floorDb) noexcept
{
    // One NaN or infinity would stay in the smoothed level for good, so such input counts as the
    // floor.
    const float x = std::isfinite (input) ? input : floorDb;

    // The level covers a fraction k of the remaining distance per call: with k at 0.5, a step from
    // -60 to -20 reaches -40, then -30. Rising and falling use different fractions.
    const auto k = (float) (x > level ? riseCoefficient : fallCoefficient);
    level = level + k * (x - level);

    // The peak jumps up with the level at once but closes only a fraction of the gap on the way
    // down.
    if (level > peak)
        peak = level;
    else
        peak = peak + (level - peak) * (float) peakFallCoefficient;

    // The text would flicker if it followed every paint: it samples the peak every fifth one.
    if (frameCounter++ >= 4)
    {
        // Counting from zero, the calls see 0, 1, 2, 3 and 4; the fifth takes the sample and
        // restarts the count.
        frameCounter = 0;
        heldValue = peak;
    }
}

CompositeMeter::CompositeMeter (Mode modeToUse, ChannelSources leftSources, ChannelSources rightSources, bool shouldShowReadout,
                                bool shouldInvertFill, bool isReductionReadout, float minimumDb, float maximumDb, bool isHorizontal)
    : mode (modeToUse),
      showReadout (shouldShowReadout),
      invertedFill (shouldInvertFill),
      reductionReadout (isReductionReadout),
      minDb (minimumDb),
      maxDb (maximumDb),
      horizontal (isHorizontal)
{
    left.sources = std::move (leftSources);
    right.sources = std::move (rightSources);

    for (auto* channel : { &left, &right })
    {
        // All layers start at the bottom of the range, so the first frames rise from there.
        channel->peakLayer = channel->averageLayer = channel->textLayer = MeterLayerState (minDb);
        channel->lastReadout = readoutFloor;
    }

    // Mouse clicks pass through to whatever lies under the meter.
    setInterceptsMouseClicks (false, false);
}

void CompositeMeter::setChannelBounds (juce::Rectangle<int> leftBar, juce::Rectangle<int> rightBar,
                                       juce::Rectangle<int> leftReadout, juce::Rectangle<int> rightReadout)
{
    // An empty bar rectangle switches its channel off entirely, while an empty readout rectangle
    // hides just the readout. The second pair is used in stereo mode only.
    meterBounds[0] = leftBar;
    meterBounds[1] = rightBar;
    readoutBounds[0] = leftReadout;
    readoutBounds[1] = rightReadout;
}

bool CompositeMeter::ChannelLook::operator== (const ChannelLook& other) const noexcept
{
    // Whatever paint takes from the channel's changing state has to be compared here; a field left
    // out would change without a repaint.
    return peakBarHalfPixels == other.peakBarHalfPixels && averageBarHalfPixels == other.averageBarHalfPixels
           && valueTextShown == other.valueTextShown && valueText == other.valueText && valueTextArgb == other.valueTextArgb
           && readoutText == other.readoutText && readoutArgb == other.readoutArgb;
}

bool CompositeMeter::advanceFrame()
{
    bool repainted = advanceChannel (left, meterBounds[0], readoutBounds[0]);

    // The call stands left of the || on purpose: the other way round, a repaint of the left
    // channel would skip the right one and freeze its smoothing for that frame.
    if (mode == Mode::Stereo)
        repainted = advanceChannel (right, meterBounds[1], readoutBounds[1]) || repainted;

    return repainted;
}

bool CompositeMeter::readoutShown (juce::Rectangle<int> readoutArea) const noexcept
{
    return showReadout && readoutArea.getWidth() > 0 && readoutArea.getHeight() > 0;
}

bool CompositeMeter::advanceChannel (ChannelState& channel, juce::Rectangle<int> meterArea, juce::Rectangle<int> readoutArea)
{
    // A channel without an area is not advanced, so its layers keep their values until it has one.
    if (meterArea.getWidth() <= 0 || meterArea.getHeight() <= 0)
        return false;

    // The value text follows the same peak as the translucent bar: one read serves both.
    const float peak = readOr (channel.sources.peakSource, minDb);
    channel.peakLayer.advance (peak, minDb);
    channel.averageLayer.advance (readOr (channel.sources.averageSource, minDb), minDb);
    channel.textLayer.advance (peak, minDb);

    // The source is read only while the readout is visible; otherwise the last value stays.
    if (readoutShown (readoutArea))
        channel.lastReadout = readOr (channel.sources.readoutSource, readoutFloor);

    // A steady signal ends here without a repaint once its bars and texts stop changing.
    auto look = lookOf (channel, meterArea, readoutArea);
    if (look == channel.look)
        return false;

    channel.look = std::move (look);
    // The vertical value text sits 4 px above the bar's rectangle.
    auto dirty = meterArea.getUnion (meterArea.translated (0, -4));
    // With a bar from y 10 to 110 the dirty area already spans 6 to 110; the readout's rectangle
    // joins it when shown.
    if (readoutShown (readoutArea))
        dirty = dirty.getUnion (readoutArea);
    repaint (dirty);
    return true;
}

juce::Colour CompositeMeter::channelReadoutColour (const ChannelState& channel) const
{
    // In a stereo level meter a silent channel beside one with a reading shows its floor
    // reading: without it its column would stand empty, and the pair would read as one meter
    // whose single bar sits beside the slider. (Silence on both sides stays unlabelled.)
    const auto silent = [] (float value) { return ! std::isfinite (value) || value <= noSignalDb; };
    // The channel is recognised by its address, so callers must pass the left or right member
    // itself. A copy of the left one would be taken for the right.
    const auto& other = &channel == &left ? right : left;
    // With the left at -100 and the right at -12, the left column shows "-inf" in the normal text
    // colour.
    if (mode == Mode::Stereo && ! reductionReadout && silent (channel.lastReadout) && ! silent (other.lastReadout))
        return Palette::Text::PRIMARY;
    return readoutColour (channel.lastReadout, reductionReadout);
}

CompositeMeter::ChannelLook CompositeMeter::lookOf (const ChannelState& channel, juce::Rectangle<int> meterArea,
                                                    juce::Rectangle<int> readoutArea) const
{
    const auto halfPixels = [&] (const MeterLayerState& layer)
    {
        // Written as a negated comparison so that NaN also counts as no bar, matching the fill
        // test in paintMeterLayer.
        if (! (layer.level > noSignalDb))
            return 0;
        const auto bar = barGeometry (meterArea, layer.level, minDb, maxDb, horizontal, invertedFill).bar;
        // Lengths are compared in half pixels: 50.2 px gives 100 and 50.3 px gives 101, so smaller
        // movements cost no repaint.
        return juce::roundToInt (2.0f * juce::jmax (0.0f, horizontal ? bar.getWidth() : bar.getHeight()));
    };

    ChannelLook look;
    look.peakBarHalfPixels = halfPixels (channel.peakLayer);
    look.averageBarHalfPixels = halfPixels (channel.averageLayer);

    const auto& text = channel.textLayer;
    const auto textBar = barGeometry (meterArea, text.level, minDb, maxDb, horizontal, invertedFill).bar;
    // Mirrors the early return in paintMeterLayer, which draws no text for an empty bar. While
    // hidden, the text fields stay at their defaults, and a changing held value causes no repaint.
    look.valueTextShown = textBar.getWidth() > 0.0f && textBar.getHeight() > 0.0f;
    if (look.valueTextShown)
    {
        look.valueText = valueText (text.heldValue);
        look.valueTextArgb = valueTextColour (text.level, text.heldValue, invertedFill, reductionReadout).getARGB();
    }

    if (readoutShown (readoutArea))
    {
        look.readoutText = readoutText (channel.lastReadout);
        look.readoutArgb = channelReadoutColour (channel).getARGB();
    }
    return look;
}

void CompositeMeter::paint (juce::Graphics& g)
{
    paintChannel (g, left, meterBounds[0], readoutBounds[0]);

    if (mode == Mode::Stereo)
        paintChannel (g, right, meterBounds[1], readoutBounds[1]);
}

bool CompositeMeter::isShowingSignal() const noexcept
{
    // Looks at the smoothed layers, not the sources, so it stays true while bars are still falling
    // after the input went quiet.
    for (const auto* channel : { &left, &right })
        for (const auto* layer : { &channel->peakLayer, &channel->averageLayer, &channel->textLayer })
            if (layer->level > noSignalDb)
                return true;
    return false;
}

void CompositeMeter::paintChannel (juce::Graphics& g, const ChannelState& channel, juce::Rectangle<int> meterArea,
                                   juce::Rectangle<int> readoutArea)
{
    if (meterArea.getWidth() <= 0 || meterArea.getHeight() <= 0)
        return;

    // Drawn from back to front: the translucent peak bar, the average bar over it, then the value
    // text without a fill of its own.
    paintMeterLayer (g, channel.peakLayer, meterArea, false, false, false);
    paintMeterLayer (g, channel.averageLayer, meterArea, true, false, false);
    paintMeterLayer (g, channel.textLayer, meterArea, false, true, true);

    if (! readoutShown (readoutArea))
        return;

    g.setFont (readoutFont());
    g.setColour (channelReadoutColour (channel));
    g.drawText (readoutText (channel.lastReadout), readoutArea, juce::Justification::centredBottom, true);
}

void CompositeMeter::paintMeterLayer (juce::Graphics& g, const MeterLayerState& layer, juce::Rectangle<int> meterArea,
                                      bool strongFill, bool noFill, bool drawValueText)
{
    const auto geometry = barGeometry (meterArea, layer.level, minDb, maxDb, horizontal, invertedFill);
    // An empty bar also suppresses the value text, not just the fill.
    if (geometry.bar.getWidth() <= 0.0f || geometry.bar.getHeight() <= 0.0f)
        return;

    if (! noFill && layer.level > noSignalDb)
    {
        g.setGradientFill (barGradient (geometry, 0xbf));
        g.fillRoundedRectangle (geometry.bar, 3.0f);

        // The second coat makes the average bar stand out: alphas of 0.75 and 0.90 together cover
        // about 0.975 of what lies beneath.
        if (strongFill)
        {
            g.setGradientFill (barGradient (geometry, 0xe6));
            g.fillRoundedRectangle (geometry.bar, 3.0f);
        }
    }

    if (! drawValueText)
        return;

    g.setColour (valueTextColour (layer.level, layer.heldValue, invertedFill, reductionReadout));
    const auto text = valueText (layer.heldValue);
    const auto area = horizontal ? meterArea.withWidth (juce::jmin (meterArea.getWidth(), 80)) : meterArea.translated (0, -4);
    // A value wider than a narrow column ("-10.5") is drawn smaller rather than cut to "-10...",
    // which reads as another level.
    juce::Font font (18.0f);
    const auto width = font.getStringWidthFloat (text);
    // A text 40 px wide in a 30 px column gives 18 * 30 / 40 = 13.5, floored to 13. Below a height
    // of 10 it shrinks no further, and drawText may then still shorten it.
    if (width > (float) area.getWidth() && width > 0.0f)
        font = font.withHeight (juce::jmax (10.0f, std::floor (18.0f * (float) area.getWidth() / width)));
    g.setFont (font);
    g.drawText (text, area, horizontal ? juce::Justification::centredLeft : juce::Justification::centredBottom, true);
}

juce::Font CompositeMeter::readoutFont()
{
    // The application look-and-feel's readout font is the same 18-point plain face, so one
    // font serves whichever look-and-feel the meter is given.
    return juce::Font (18.0f, juce::Font::plain);
}

//==============================================================================
juce::String CompositeMeter::readoutText (float value)
{
    if (! std::isfinite (value) || value <= noSignalDb)
        return "-inf";

    // Readouts are levels and gains in dB; anything beyond a few thousand is not a reading.
    const auto rounded = (long long) std::round (juce::jlimit (-1.0e9f, 1.0e9f, value));
    // Halves round away from zero, so -12.5 prints "-13"; the integer has no negative zero, so
    // -0.4 prints "0".
    return juce::String (rounded);
}

juce::String CompositeMeter::valueText (float heldValue)
{
    // Unlike the readout, a finite value under the no-signal level is still formatted as a number;
    // hiding it is left to valueTextColour.
    if (! std::isfinite (heldValue))
        return "-inf";

    return MeterTextFormat::oneDecimal (heldValue);
}

CompositeMeter::BarGeometry CompositeMeter::barGeometry (juce::Rectangle<int> meterArea, float level, float minimumDb,
                                                         float maximumDb, bool isHorizontal, bool isInverted)
{
    BarGeometry geometry;
    const auto area = meterArea.toFloat();
    // An inset of 2 px on each side, held at zero so that a tiny area gives an empty rectangle and
    // not a negative one.
    auto inner = juce::Rectangle<float> (area.getX() + 2.0f, area.getY() + 2.0f, juce::jmax (area.getWidth() - 4.0f, 0.0f),
                                         juce::jmax (area.getHeight() - 4.0f, 0.0f));

    const float length = isHorizontal ? inner.getWidth() : inner.getHeight();
    if (isInverted)
    {
        // For a 200 px meter the inner length is 196, the cut about 8.2 and the rest about 187.8.
        const float cut = juce::jmin (length, invertedCutFraction * length);
        if (isHorizontal)
            inner.removeFromRight (cut);
        else
            inner.removeFromTop (cut);
    }

    geometry.inner = inner;

    // The gradient spans the whole inner rectangle, not the bar, so a colour keeps its place while
    // the bar grows. It starts at the end the bar grows from.
    if (isHorizontal)
    {
        geometry.gradientStart = { isInverted ? inner.getRight() : inner.getX(), inner.getY() };
        geometry.gradientEnd = { isInverted ? inner.getX() : inner.getRight(), inner.getY() };
    }
    else
    {
        geometry.gradientStart = { inner.getX(), isInverted ? inner.getY() : inner.getBottom() };
        geometry.gradientEnd = { inner.getX(), isInverted ? inner.getBottom() : inner.getY() };
    }

    float v = std::isfinite (level) ? level : minimumDb;
    // The bounds are sorted first because jlimit needs the lower one first; a range given from
    // high to low still works, as its negative span cancels the sign.
    v = juce::jlimit (juce::jmin (minimumDb, maximumDb), juce::jmax (minimumDb, maximumDb), v);

    // Scaled on the whole meter rectangle but cut to the inner one: a bar is full slightly
    // below the top of the range.
    const float full = isHorizontal ? area.getWidth() : area.getHeight();
    const float span = maximumDb - minimumDb;
    // On a 200 px meter from -60 to 0, a level of -30 gives 100 px, while -1 gives 196.7 and is
    // cut to the inner 196. A zero span gives an empty bar instead of a division by zero.
    float barLength = span != 0.0f ? juce::jmax ((v - minimumDb) * full / span, 0.0f) : 0.0f;
    barLength = juce::jmin (barLength, isHorizontal ? inner.getWidth() : inner.getHeight());

    // One edge stays fixed: normal bars grow from the left or the bottom, inverted ones from the
    // right or the top.
    if (isHorizontal)
        geometry.bar = isInverted ? inner.withLeft (inner.getRight() - barLength) : inner.withWidth (barLength);
    else
        geometry.bar = isInverted ? inner.withHeight (barLength) : inner.withTop (inner.getBottom() - barLength);

    return geometry;
}

juce::Colour CompositeMeter::valueTextColour (float level, float heldValue, bool isInverted, bool isReductionReadout)
{
    // No signal hides the text, and an inverted meter also hides it until the held value rises
    // above zero.
    if (! (level > noSignalDb) || (isInverted && ! (heldValue > 0.0f)))
        return Palette::Meter::TEXT_HIDDEN;
    // Values above 0.01 get the positive colour except on a reduction meter, where positive values
    // are ordinary readings.
    if (! isReductionReadout && heldValue > 0.01f)
        return Palette::Meter::TEXT_POSITIVE;
    return Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0xe6);
}

juce::Colour CompositeMeter::readoutColour (float value, bool isReductionReadout)
{
    // The text is still drawn but invisible. A reduction of zero is hidden too, so an idle
    // reduction meter shows no number.
    if (! std::isfinite (value) || value <= noSignalDb || (isReductionReadout && value <= 0.0f))
        return Palette::Button::TRANSPARENT_BG;
    return Palette::Text::PRIMARY;
}

juce::ColourGradient CompositeMeter::barGradient (const BarGeometry& geometry, juce::uint8 alpha)
{
    // The last argument makes the gradient linear. All three stops carry the same alpha, so the
    // transparency is even along the bar.
    juce::ColourGradient gradient (Palette::Meter::GRADIENT_PURPLE.withAlpha (alpha), geometry.gradientStart,
                                   Palette::Meter::GRADIENT_PINK.withAlpha (alpha), geometry.gradientEnd, false);
    gradient.addColour (0.5, Palette::Meter::GRADIENT_MID.withAlpha (alpha));
    return gradient;
}
} // namespace Gui
