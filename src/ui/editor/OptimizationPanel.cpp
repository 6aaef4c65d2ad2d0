/*
 * Shows the processor's load and block diagnostics as a status line, a list of rows and two reset
 * buttons. refreshMetrics() copies the counters into strings and a status colour, and paint()
 * draws only those copies, so painting never reads the processor. The timer, the reset buttons and
 * a language change all go through that same method. updateTimer() keeps the polling tied to
 * whether the component is showing.
 */
#include "ui/editor/OptimizationPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

namespace TC = TemplateConstantsV2;

namespace
{

// Shared by paint() and resized(), which must agree on them or the buttons would overlap the rows.
constexpr int statusHeight = 30;
constexpr int rowHeight = 26;
constexpr int buttonRowHeight = 34;

// One decimal place: 12.34 becomes "12.3 %".
juce::String percent (double value) { return juce::String (value, 1) + " %"; }
} // namespace

OptimizationPanel::OptimizationPanel (juce::AudioProcessorValueTreeState&, ZAROLimiterAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setOpaque (false);
    LocaleManager::getInstance().addLocaleListener (this);

    // These are plain push buttons: with toggling off, a click fires onClick and leaves no lasting
    // state.
    for (auto* button : { &resetCpuButton, &resetGlitchButton })
    {
        button->setClickingTogglesState (false);
        addAndMakeVisible (*button);
    }
    resetCpuButton.onClick = [this]
    {
        // Refreshing straight after the reset shows the cleared figures without waiting for the
        // next timer tick.
        processor.cpuLoad.clear();
        refreshMetrics();
    };
    resetGlitchButton.onClick = [this]
    {
        // Clears the flags as well as the counts, because refreshMetrics() picks the status from
        // both; a flag left set would keep the warning up beside zeroed rows. Block time and
        // buffer use are not touched.
        auto& d = processor.blockDiagnostics;
        for (auto* flag : { &d.issueDetected, &d.dropoutDetected, &d.clipDetected, &d.overrunDetected, &d.glitchCaptured })
            flag->store (false);
        for (auto* count : { &d.dropoutCount, &d.clipCount, &d.overrunCount })
            count->store (0);
        refreshMetrics();
    };

    // Also runs refreshMetrics(), so the rows and status are filled before the first paint.
    localeChanged();
    refreshThemeColours();
}

OptimizationPanel::~OptimizationPanel()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
}

void OptimizationPanel::refreshMetrics()
{
    const auto& cpu = processor.cpuLoad;
    const auto& d = processor.blockDiagnostics;

    // The list is rebuilt whole, labels included, which is how a new language reaches the rows.
    // Each figure is loaded on its own, so one refresh may mix values from neighbouring blocks.
    // resized() reserves room for exactly seven rows; a row added here needs the factor there
    // changed too.
    metrics = {
        { localeText ("optimizationpanel_cpu_load"), percent (cpu.cpuLoadPercent.load()) },
        { localeText ("optimizationpanel_avg_cpu"), percent (cpu.cpuLoadAveragePercent.load()) },
        { localeText ("optimizationpanel_peak_cpu"), percent (cpu.cpuLoadPeakPercent.load()) },
        { localeText ("optimizationpanel_block_time"), juce::String (d.lastBlockMillis.load(), 3) + " ms" },
        { localeText ("optimizationpanel_buffer_util"), percent (d.blockLoadPercent.load()) },
        { localeText ("optimizationpanel_dropouts"), juce::String (d.dropoutCount.load()) },
        { localeText ("optimizationpanel_overruns"), juce::String (d.overrunCount.load()) },
    };

    // The most serious state is tested first: a captured glitch with three dropouts shows the
    // danger status, while three dropouts alone show the warning.
    if (d.glitchCaptured.load())
    {
        statusText = localeText ("optimizationpanel_status_glitch");
        statusColour = TC::Status::DANGER;
    }
    else if (d.issueDetected.load() || d.dropoutCount.load() > 0 || d.overrunCount.load() > 0)
    {
        statusText = localeText ("optimizationpanel_status_issues");
        statusColour = TC::Status::WARNING;
    }
    else
    {
        statusText = localeText ("optimizationpanel_status_ok");
        statusColour = TC::Status::ACTIVE;
    }
    repaint();
}

void OptimizationPanel::timerCallback() { refreshMetrics(); }

void OptimizationPanel::updateTimer()
{
    // isShowing() also depends on the parents, so this runs on a change of hierarchy as well as of
    // visibility. A running timer is left alone, since starting it again would restart its
    // interval.
    if (isShowing())
    {
        if (! isTimerRunning())
            startTimer (refreshIntervalMs);
    }
    else
    {
        stopTimer();
    }
}

void OptimizationPanel::visibilityChanged() { updateTimer(); }

void OptimizationPanel::parentHierarchyChanged() { updateTimer(); }

void OptimizationPanel::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().reduced (4, 0);
    auto status = area.removeFromTop (statusHeight);
    g.setColour (statusColour);
    g.fillEllipse (status.removeFromLeft (12).withSizeKeepingCentre (8, 8).toFloat());
    status.removeFromLeft (6);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.setColour (TC::Text::PRIMARY);
    g.drawText (statusText, status, juce::Justification::centredLeft, true);

    area.removeFromTop (6);
    for (size_t i = 0; i < metrics.size(); ++i)
    {
        auto row = area.removeFromTop (rowHeight);
        // Tints rows 0, 2, 4 and 6 to make the list easier to follow across.
        if (i % 2 == 0)
        {
            g.setColour (TC::Text::PRIMARY.withAlpha (0.04f));
            g.fillRoundedRectangle (row.toFloat(), 6.0f);
        }
        row.reduce (8, 0);
        g.setFont (juce::Font (12.5f));
        g.setColour (TC::Text::SECONDARY);
        // Label and value share one rectangle, aligned to opposite edges, so a long label can run
        // into its value in a narrow panel.
        g.drawText (metrics[i].label, row, juce::Justification::centredLeft, true);
        g.setColour (TC::Text::PRIMARY);
        g.drawText (metrics[i].value, row, juce::Justification::centredRight, true);
    }
}

void OptimizationPanel::resized()
{
    auto area = getLocalBounds().reduced (4, 0);
    // Skips what paint() draws above: 30 + 6 + 26 * 7 + 10 = 228, so the buttons span y 228 to
    // 262.
    area.removeFromTop (statusHeight + 6 + rowHeight * 7 + 10);
    auto buttons = area.removeFromTop (buttonRowHeight);
    // Taking the halves from opposite edges keeps the gap in the middle: a 300 wide row gives two
    // buttons of 145 with 10 between, and an odd spare pixel joins the gap.
    const auto half = (buttons.getWidth() - 10) / 2;
    resetCpuButton.setBounds (buttons.removeFromLeft (half));
    resetGlitchButton.setBounds (buttons.removeFromRight (half));
}

void OptimizationPanel::refreshThemeColours()
{
    resetCpuButton.refreshThemeColours();
    resetGlitchButton.refreshThemeColours();
    repaint();
}

void OptimizationPanel::localeChanged()
{
    // Both state texts are the same because the button never toggles.
    resetCpuButton.setStateTexts (localeText ("optimizationpanel_cpu_load") + " " + localeText ("optimizationpanel_reset_cpu"),
                                  localeText ("optimizationpanel_cpu_load") + " " + localeText ("optimizationpanel_reset_cpu"));
    resetGlitchButton.setStateTexts (localeText ("optimizationpanel_dropouts") + " " + localeText ("optimizationpanel_reset_glitch"),
                                     localeText ("optimizationpanel_dropouts") + " " + localeText ("optimizationpanel_reset_glitch"));
    resetCpuButton.updateButtonText();
    resetGlitchButton.updateButtonText();
    refreshMetrics();
}
