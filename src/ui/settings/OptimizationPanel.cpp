/*
 * Shows the processor's CPU load, block time, latency and fault counts as rows of labels, with a
 * status text below. updateMetricsDisplay loads the values from the processor one by one, writes
 * the texts and picks colours by severity, fitted to the picture behind the panel. That picture is
 * taken again only while backdropStale is set, for instance after resizing or when the panel comes
 * into view. The two reset buttons store zeros straight into the processor's own counters, so
 * whatever else reads those sees the reset too.
 */
#include "ui/settings/OptimizationPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TextBackdrop.h"
#include "ui/settings/OptimizationReadout.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

namespace
{
// The strongest channel decides, as with the value in HSV, so pure blue counts as fully bright
// although it looks dark.
float brightnessOfOptimizationColour (juce::Colour c)
{
    return (float) juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) / 255.0f;
}

/** HSB hue and saturation in 0..1 (hue 0 for greys). */
void hueAndSaturationOf (juce::Colour c, float& hue, float& saturation)
{
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    const auto high = juce::jmax (r, g, b), low = juce::jmin (r, g, b), range = high - low;
    saturation = high > 0.0f ? range / high : 0.0f;
    hue = 0.0f;
    // Greys have no hue, and the divisions below would be by zero.
    if (range <= 0.0f)
        return;
    if (high == r)
        hue = (g - b) / range;
    else if (high == g)
        hue = 2.0f + (b - r) / range;
    else
        hue = 4.0f + (r - g) / range;
    // Up to here the hue counts sixths of the colour circle: pure green gives 2, hence 0.333. Reds
    // that lean to blue come out negative and are wrapped round: red 1, green 0, blue 0.5 gives
    // -0.5, then -0.083, and finally 0.917.
    hue /= 6.0f;
    if (hue < 0.0f)
        hue += 1.0f;
}

juce::String percentText (double value) { return juce::String (value, 1) + "%"; }
} // namespace

// Fits a status colour to the theme, judged by the primary text colour. Bright text means a dark
// theme, and the colour is returned unchanged. Dark text means a light theme, where bright colours
// are darkened to stand out.
juce::Colour OptimizationPanel::getContrastingMetricColour (juce::Colour c)
{
    const auto primary = TC::Text::PRIMARY;
    if (brightnessOfOptimizationColour (primary) >= 0.5f)
        return c;

    c = c.withAlpha (1.0f);
    if (brightnessOfOptimizationColour (c) > 0.42f)
    {
        float hue = 0.0f, saturation = 0.0f;
        hueAndSaturationOf (c, hue, saturation);
        // Hue is kept and the value is set to 0.38. An amber of 255, 200, 0 becomes about 97, 76,
        // 0. The lower limit on saturation keeps pale colours from ending up as a near grey.
        c = juce::Colour::fromHSV (hue, juce::jlimit (0.45f, 1.0f, saturation), 0.38f, 1.0f);
    }
    // A step of 18 percent towards the text colour, also for colours that were dark enough
    // already.
    return c.interpolatedWith (primary, 0.18f);
}

OptimizationPanel::OptimizationPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processorToShow)
    : state (tree), processor (processorToShow)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setBorderThickness (1.4f);
    setLookAndFeel (&panelLookAndFeel);

    const auto setUp = [this] (juce::Label& label, const juce::String& initial, juce::Colour colour)
    {
        addAndMakeVisible (label);
        label.setText (initial, juce::dontSendNotification);
        label.setFont (juce::Font (14.0f));
        label.setColour (juce::Label::textColourId, colour);
        label.setJustificationType (juce::Justification::centredLeft);
        // Longer translations may be squeezed to 60 percent of their width before the label
        // shortens them.
        label.setMinimumHorizontalScale (0.6f);
    };

    using namespace LocaleStrings;
    const auto name = TC::Text::SECONDARY, value = TC::Text::PRIMARY;
    setUp (cpuLoadName, text (optimizationpanel_cpu_load), name);
    setUp (cpuLoadValue, "0.0%", value);
    setUp (peakCpuName, text (optimizationpanel_peak_cpu), name);
    setUp (peakCpuValue, "0.0%", value);
    setUp (averageCpuName, text (optimizationpanel_avg_cpu), name);
    setUp (averageCpuValue, "0.0%", value);
    setUp (blockTimeName, text (optimizationpanel_block_time), name);
    setUp (blockTimeValue, "0.00ms", value);
    setUp (bufferUtilName, text (optimizationpanel_buffer_util), name);
    setUp (bufferUtilValue, "0.0%", value);
    // This caption is a fixed text, which is why localeChanged has no line for it.
    setUp (latencyName, "LATENCY", name);
    setUp (latencyValue, "-", value);
    setUp (dropoutsName, text (optimizationpanel_dropouts), name);
    setUp (dropoutsValue, "0", value);
    setUp (spikesName, text (optimizationpanel_spikes), name);
    setUp (spikesValue, "0", value);
    setUp (overrunsName, text (optimizationpanel_overruns), name);
    setUp (overrunsValue, "0", value);
    setUp (statusLabel, text (optimizationpanel_status_ok), TC::Status::SUCCESS);
    // Has to follow setUp, which gives every label the plain font.
    statusLabel.setFont (juce::Font (14.0f, juce::Font::bold));

    for (auto* button : { &glitchResetButton, &cpuResetButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&panelLookAndFeel);
        button->setClickingTogglesState (false);
    }
    // The handlers hold a SafePointer, so a click that arrives after the panel is gone does
    // nothing.
    glitchResetButton.onClick = [safe = juce::Component::SafePointer<OptimizationPanel> (this)]
    {
        if (safe != nullptr)
            safe->resetGlitchCounters();
    };
    cpuResetButton.onClick = [safe = juce::Component::SafePointer<OptimizationPanel> (this)]
    {
        if (safe != nullptr)
            safe->resetCpuStatistics();
    };
    setTranslatedTexts();

    timer.startTimer (refreshIntervalMs);
}

// The buttons and the panel let go of panelLookAndFeel here, because it is a member and is
// destroyed right after this body. Listener and timer go first, so that neither calls into a half
// dismantled panel.
OptimizationPanel::~OptimizationPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    timer.stopTimer();
    glitchResetButton.onClick = nullptr;
    cpuResetButton.onClick = nullptr;
    glitchResetButton.setLookAndFeel (nullptr);
    cpuResetButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

juce::String OptimizationPanel::text (const char* const* table) const
{
    // getLocalizedText takes a non-const tree, hence the cast. The constructor receives the tree
    // as non-const, so the object itself was not declared const to this class.
    return LocaleStrings::getLocalizedText (table, const_cast<juce::AudioProcessorValueTreeState&> (state));
}

void OptimizationPanel::setTranslatedTexts()
{
    using namespace LocaleStrings;
    // Clicks do not toggle these buttons, so both states carry the same caption.
    glitchResetButton.setStateTexts (text (optimizationpanel_reset_glitch), text (optimizationpanel_reset_glitch));
    cpuResetButton.setStateTexts (text (optimizationpanel_reset_cpu), text (optimizationpanel_reset_cpu));
    glitchResetButton.updateButtonText();
    cpuResetButton.updateButtonText();
}

void OptimizationPanel::resized()
{
    // A new size means a different piece of the background, so the next update while showing takes
    // the picture again.
    backdropStale = true;
    const auto w = getWidth(), h = getHeight();
    const auto content = juce::jmax (w - 28, 0);
    // The value column is a third of the content, 118 at most, once the content is 246 wide; below
    // that it is a fixed 82. A panel 300 wide has 272 of content and gives the values 90; one 200
    // wide has 172 and gives them 82.
    const auto valueWidth = (w - 28 >= 246) ? juce::jmin (content, juce::jmin (content / 3, 118)) : juce::jmin (content, 82);
    const auto bottom = h - 12;
    auto y = 12;

    // Hands out height from top to bottom and never goes past the bottom margin. With a height of
    // 100 the bottom is 88: three rows end at 86, the gap after them shrinks to 2, and everything
    // further down gets no height. All rows fit in full from a height of 418.
    const auto take = [&] (int wanted)
    {
        const auto height = juce::jmax (0, juce::jmin (wanted, bottom - y));
        const auto top = y;
        y += height;
        return std::pair<int, int> { top, height };
    };
    const auto row = [&] (juce::Label& name, juce::Label& value)
    {
        const auto [top, height] = take (22);
        name.setBounds (14, top, content - valueWidth, height);
        value.setBounds (14 + content - valueWidth, top, valueWidth, height);
    };
    const auto button = [&] (HorizontalButton& b)
    {
        const auto [top, height] = take (32);
        // 96 wide, or as wide as a longer language's caption needs to clear the pill's ends.
        const auto width = juce::jmin (content, b.getWidthForCaption (height, 96));
        b.setBounds (14 + content - width, top, width, height);
    };

    row (cpuLoadName, cpuLoadValue);
    take (4);
    row (peakCpuName, peakCpuValue);
    take (4);
    row (averageCpuName, averageCpuValue);
    take (4);
    row (blockTimeName, blockTimeValue);
    take (4);
    row (bufferUtilName, bufferUtilValue);
    take (4);
    {
        const auto [top, height] = take (22);
        // The latency text is longer than a single figure, so the name gets 70 at most and the
        // value all the rest.
        const auto nameWidth = juce::jmin (content, 70);
        latencyName.setBounds (14, top, nameWidth, height);
        latencyValue.setBounds (14 + nameWidth, top, content - nameWidth, height);
    }
    take (4);
    button (cpuResetButton);
    take (12);
    row (dropoutsName, dropoutsValue);
    take (4);
    row (spikesName, spikesValue);
    take (4);
    row (overrunsName, overrunsValue);
    take (4);
    button (glitchResetButton);
    take (12);
    // Room for a status text of several lines.
    const auto [top, height] = take (72);
    statusLabel.setBounds (14, top, content, height);
}

void OptimizationPanel::updateMetricsDisplay()
{
    using namespace OptimizationReadout;
    const auto& cpu = processor.cpuLoad;
    const auto& d = processor.blockDiagnostics;

    // Each value is loaded on its own while the audio may be running, so the figures of one pass
    // can stem from different blocks. That will do for a display, but do not derive exact
    // relations from them.
    const auto load = cpu.cpuLoadPercent.load();
    const auto peak = cpu.cpuLoadPeakPercent.load();
    const auto average = cpu.cpuLoadAveragePercent.load();
    // The processing time of the last measured block and its share of the block's duration,
    // the same figure as the load.
    const auto blockTime = cpu.lastProcessingMillis.load();
    const auto bufferUse = cpu.cpuLoadLatestPercent.load();

    AudioHealth health;
    health.cpuOverloaded = cpu.cpuLoadHigh.load();
    health.dropoutCount = d.dropoutCount.load();
    // The row named spikes shows clipCount, the same counter that resetGlitchCounters clears.
    health.spikeCount = d.clipCount.load();
    health.overrunCount = d.overrunCount.load();

    cpuLoadValue.setText (percentText (load), juce::dontSendNotification);
    peakCpuValue.setText (percentText (peak), juce::dontSendNotification);
    averageCpuValue.setText (percentText (average), juce::dontSendNotification);
    blockTimeValue.setText (juce::String (blockTime, 2) + "ms", juce::dontSendNotification);
    bufferUtilValue.setText (percentText (bufferUse), juce::dontSendNotification);

    Latency latency;
    latency.sampleRate = processor.getSampleRate();
    latency.reportedSamples = processor.reportedLatencySamples.load();
    latency.pendingSamples = processor.pendingLatencySamples.load();
    latency.convolutionSamples = processor.convolutionLatencySamples.load();
    latency.limiterSamples = processor.limiterLatencySamples.load();
    latency.correctionSamples = processor.correctionLatencySamples.load();
    latency.crossfeedSamples = processor.crossfeedLatencySamples.load();
    // The lookup may give null; biquadCascadeActive then keeps the default from its struct.
    if (const auto* engine = processor.findPostDSPEQProcessor())
        latency.biquadCascadeActive = engine->isBiquadCascadeActive();
    latencyValue.setText (describeLatency (latency), juce::dontSendNotification);

    // Colours are chosen against the picture the panel really stands on: its card over the
    // drawer's frosted backdrop. It is painted again after a change of size, theme or showing,
    // once the drawer has slid in.
    const bool showing = isShowing();
    backdropStale = backdropStale || (showing && ! wasShowing);
    wasShowing = showing;
    // The mark stays set until a picture has been taken, so a panel still sliding in simply tries
    // again at the next update.
    if (backdropStale && showing && Theme::TextBackdrop::liesWithinWindow (*this))
    {
        Theme::TextBackdrop::setPictureBehind (*this, Theme::TextBackdrop::pictureUnderChildren (*this, 0.5f));
        backdropStale = false;
    }
    // The colour depends on the label and the picture behind it, so this must be used after the
    // picture has been renewed above.
    const auto setTextColour = [] (juce::Label& label, juce::Colour colour)
    { label.setColour (juce::Label::textColourId, Theme::TextBackdrop::textColourFor (label, colour)); };

    // Warns while a pending latency differs from the reported one. Without a valid sample rate the
    // comparison is skipped and the text stays plain.
    setTextColour (latencyValue, latency.sampleRate > 0.0 && latency.pendingSamples != latency.reportedSamples
                                     ? getContrastingMetricColour (TC::Status::WARNING)
                                     : TC::Text::PRIMARY);

    dropoutsValue.setText (juce::String (health.dropoutCount), juce::dontSendNotification);
    spikesValue.setText (juce::String (health.spikeCount), juce::dontSendNotification);
    overrunsValue.setText (juce::String (health.overrunCount), juce::dontSendNotification);

    const auto colourOf = [] (Severity severity)
    {
        switch (severity)
        {
            case Severity::success: return getContrastingMetricColour (TC::Status::SUCCESS);
            case Severity::warning: return getContrastingMetricColour (TC::Status::WARNING);
            case Severity::danger: return getContrastingMetricColour (TC::Status::DANGER);
            // Leaves the switch for the diagnostic colour below, which also serves any value
            // outside the listed ones.
            case Severity::diagnostic: break;
        }
        return getContrastingMetricColour (TC::Status::DIAGNOSTIC);
    };
    const auto countColour = [] (std::int64_t count)
    { return count > 0 ? getContrastingMetricColour (TC::Status::DANGER) : TC::Text::PRIMARY; };

    setTextColour (cpuLoadValue, colourOf (cpuLoadSeverity (load)));
    // The limits are exclusive: a peak of exactly 80 percent or an average of exactly 70 percent
    // keeps the plain colour.
    setTextColour (peakCpuValue, peak > 80.0 ? getContrastingMetricColour (TC::Status::DANGER) : TC::Text::PRIMARY);
    setTextColour (averageCpuValue, average > 70.0 ? getContrastingMetricColour (TC::Status::WARNING) : TC::Text::PRIMARY);
    setTextColour (dropoutsValue, countColour (health.dropoutCount));
    setTextColour (spikesValue, countColour (health.spikeCount));
    setTextColour (overrunsValue, countColour (health.overrunCount));

    // These fields are not needed for the rows above, but describeAudioHealth receives the whole
    // record, so they must be filled before that call.
    health.processedBlockCount = d.processedBlockCount.load();
    // Cut to 32 bits to match juce::Time::getMillisecondCounter, whose value is passed along as
    // the present time.
    health.lastAudioCallbackMs = static_cast<std::uint32_t> (d.lastBlockMillisecondCounter.load());
    health.lastInputPeak = d.lastInputPeak.load();
    health.lastOutputPeak = d.lastOutputPeak.load();
    health.consecutiveSilentBlocks = d.silentBlockRun.load();
    health.totalSilentBlocks = d.silentBlockTotal.load();
    health.silenceGlitchLatched = d.glitchCaptured.load();
    health.silenceGlitchInputPeak = d.glitchInputPeak.load();
    health.silenceGlitchOutputPeak = d.glitchOutputPeak.load();
    health.silenceGlitchBlock = d.glitchBlockIndex.load();

    const auto status = describeAudioHealth (health, juce::Time::getMillisecondCounter(),
                                             text (LocaleStrings::optimizationpanel_status_glitch),
                                             text (LocaleStrings::optimizationpanel_status_issues));
    statusLabel.setText (status.text, juce::dontSendNotification);
    setTextColour (statusLabel, colourOf (status.severity));
}

// Clears just the three counts shown as rows. The record of a captured silence glitch stays, and
// is cleared by resetCpuStatistics. The labels show the zeros at the next updateMetricsDisplay.
void OptimizationPanel::resetGlitchCounters()
{
    auto& d = processor.blockDiagnostics;
    d.dropoutCount.store (0);
    d.clipCount.store (0);
    d.overrunCount.store (0);
}

// Clears the peak, the load history, the overload flag and the captured silence glitch with its
// figures. The current load, the average and the block time are left as they are, so their rows
// keep the last values until the processor writes new ones.
void OptimizationPanel::resetCpuStatistics()
{
    auto& cpu = processor.cpuLoad;
    auto& d = processor.blockDiagnostics;
    cpu.cpuLoadPeakPercent.store (0.0);
    cpu.cpuLoadHistoryIndex.store (0);
    {
        // The history is filled as a whole, so it needs the mutex; the other fields are single
        // values stored without it.
        const std::lock_guard<std::mutex> lock (cpu.cpuLoadHistoryMutex);
        cpu.cpuLoadHistory.fill (0.0);
    }
    cpu.cpuLoadHigh.store (false);
    d.glitchCaptured.store (false);
    d.glitchInputPeak.store (0.0f);
    d.glitchOutputPeak.store (0.0f);
    d.glitchBlockIndex.store (0);
    d.silentBlockTotal.store (0);
}

void OptimizationPanel::localeChanged()
{
    if (! MessageThreadDeferral::isMessageThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<OptimizationPanel> (this)]
                                         {
                                             // By the time this runs the panel may be gone or
                                             // taken out of its parent, and in both cases the
                                             // update is dropped.
                                             if (safe != nullptr && safe->getParentComponent() != nullptr)
                                                 safe->localeChanged();
                                         });
        return;
    }

    using namespace LocaleStrings;
    setTranslatedTexts();
    cpuLoadName.setText (text (optimizationpanel_cpu_load), juce::dontSendNotification);
    peakCpuName.setText (text (optimizationpanel_peak_cpu), juce::dontSendNotification);
    averageCpuName.setText (text (optimizationpanel_avg_cpu), juce::dontSendNotification);
    blockTimeName.setText (text (optimizationpanel_block_time), juce::dontSendNotification);
    bufferUtilName.setText (text (optimizationpanel_buffer_util), juce::dontSendNotification);
    dropoutsName.setText (text (optimizationpanel_dropouts), juce::dontSendNotification);
    spikesName.setText (text (optimizationpanel_spikes), juce::dontSendNotification);
    overrunsName.setText (text (optimizationpanel_overruns), juce::dontSendNotification);
    // The status text is translated in there, so without this call it would stay in the old
    // language until the next refresh.
    updateMetricsDisplay();
    repaint();
}
