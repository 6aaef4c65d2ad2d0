/*
 * Builds a panel of five loudness sections and keeps their figures moving. On a measuring timer
 * tick, twelve published values pass through ramp smoothers into displayed, and the sections pull
 * from that array through getters handed over at construction. The getters also test the enable
 * parameter, so switching off changes what is shown without touching the stored values. displayed
 * must be up to date before refreshSections runs. The timer runs only while the panel is on
 * screen.
 */
#include "ui/analysers/meters/LoudnessMeterContainer.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/drawing/AnalyserIcons.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"

#include <array>
#include <limits>
#include <utility>

namespace
{
// Per side: momentary, short-term, integrated, range, true peak left, right.
constexpr size_t outputOffset = 6;
// Counted from a side's first value, with the right channel next: the input pair is 4 and 5, the
// output pair 10 and 11.
constexpr size_t truePeakLeft = 4;

// Five sections in one row need 5 * 101 + 4 * 6 + 35 = 564 px; a narrower panel wraps them in
// resized.
constexpr int sectionWidth = 101, sectionGap = 6;
constexpr int switchColumn = 35; // the gap before the switch and reset column, and the column
constexpr int scrollBarThickness = 8;
} // namespace

LoudnessMeterContainer::LoudnessMeterContainer (const juce::String& panelName, ZAROLimiterAudioProcessor& owner,
                                                juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel*, Source sourceToUse,
                                                bool flag)
    : source (sourceToUse),
      panelFlag (flag),
      name (panelName),
      processor (owner),
      processorAlive (owner.processorAliveFlag),
      valueTreeState (tree),
      displayed (LoudnessPanelValues::initial())
{
    juce::ignoreUnused (source, panelFlag);
    setName (panelName);

    LocaleManager::getInstance().addLocaleListener (this);
    followScreen();

    // The false keeps ownership here: sectionArea is a member, so the viewport must not delete it.
    sectionView.setViewedComponent (&sectionArea, false);
    sectionView.setScrollBarsShown (true, false);
    sectionView.setScrollBarThickness (scrollBarThickness);
    addAndMakeVisible (sectionView);

    inputSection = std::make_unique<LoudnessQuadValueSection> ("INPUT", displayedGetter (0), displayedGetter (1), displayedGetter (2),
                                                               displayedGetter (3));
    sectionArea.addAndMakeVisible (*inputSection);
    inputTruePeakSection = makeTruePeakSection ("INPUT", truePeakLeft);

    outputSection = std::make_unique<LoudnessQuadValueSection> ("OUTPUT", displayedGetter (outputOffset),
                                                                displayedGetter (outputOffset + 1), displayedGetter (outputOffset + 2),
                                                                displayedGetter (outputOffset + 3));
    sectionArea.addAndMakeVisible (*outputSection);
    outputTruePeakSection = makeTruePeakSection ("OUTPUT", outputOffset + truePeakLeft);

    deltaSection = std::make_unique<LoudnessQuadValueSection> ("DELTA", deltaGetter (0), deltaGetter (1), deltaGetter (2), deltaGetter (3));
    sectionArea.addAndMakeVisible (*deltaSection);

    enableSwitch = std::make_unique<ToggleButtonContainer> (juce::String());
    enableSwitch->setTooltip ("Enable/disable loudness metering");
    // Without the parameter the switch stays unattached, and measuringEnabled then reports true.
    if (valueTreeState.getParameter (enabledParameterId) != nullptr)
        enableAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, enabledParameterId,
                                                                                                   enableSwitch->toggleButton);
    addAndMakeVisible (*enableSwitch);

    resetButton = std::make_unique<ToggleButtonContainer> (juce::String());
    resetButton->toggleButton.setIconFromSvg (AnalyserIcons::refresh());
    resetButton->setTooltip ("Reset all loudness measurements");
    resetButton->toggleButton.onClick = [safe = juce::Component::SafePointer<LoudnessMeterContainer> (this)]
    {
        if (safe != nullptr)
            safe->resetLoudness();
    };
    addAndMakeVisible (*resetButton);
}

LoudnessMeterContainer::~LoudnessMeterContainer()
{
    // The timer and the locale listener go first, so that neither calls into a half-destroyed
    // panel. The attachment is released while the button it refers to still exists.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    resetButton->toggleButton.onClick = nullptr;
    enableAttachment.reset();
}

// With the switch off nothing is measured: the readouts show "---" (not a frozen or initial
// figure that reads like a measurement) and the true-peak bars stay empty.
std::function<float()> LoudnessMeterContainer::displayedGetter (size_t index) const
{
    // Reads displayed at call time, so a changed value needs no new getter. The captured this
    // stays valid because the panel owns the sections that use it.
    return [this, index] { return measuringEnabled() ? displayed[index] : std::numeric_limits<float>::quiet_NaN(); };
}

std::function<float()> LoudnessMeterContainer::deltaGetter (size_t index) const
{
    return [this, index]
    {
        // Output minus input of the same quantity, both from the same tick: -14 out and -20 in
        // show 6.
        return measuringEnabled() ? displayed[outputOffset + index] - displayed[index] : std::numeric_limits<float>::quiet_NaN();
    };
}

std::function<float()> LoudnessMeterContainer::truePeakGetter (size_t index) const
{
    // Off gives the floor rather than NaN, because the meter needs a level for its bars to fall
    // towards.
    return [this, index] { return measuringEnabled() ? displayed[index] : LoudnessPanelValues::floorFor (index); };
}

std::unique_ptr<MeterSectionWithSlider> LoudnessMeterContainer::makeTruePeakSection (const juce::String& title, size_t left)
{
    auto leftPeak = truePeakGetter (left);
    auto rightPeak = truePeakGetter (left + 1);
    auto section = std::make_unique<MeterSectionWithSlider> (title, processor, leftPeak, rightPeak, leftPeak, rightPeak, leftPeak,
                                                             rightPeak, nullptr, juce::String(), false, false, "True Peak");
    sectionArea.addAndMakeVisible (*section);
    return section;
}

bool LoudnessMeterContainer::measuringEnabled() const
{
    if (auto* parameter = valueTreeState.getParameter (enabledParameterId))
        return parameter->getValue() > 0.5f;
    return true;
}

void LoudnessMeterContainer::timerCallback()
{
    if (getParentComponent() == nullptr)
        return;

    // Switched off, the sections are shown once more, empty, and the true-peak bars are drawn
    // until they have fallen away; the displayed values stay as they were, for the ramps to
    // resume from.
    if (! measuringEnabled())
    {
        // Read before the refresh below: a tick that finds bars showing still draws, and one that
        // finds none can go idle.
        const bool barsShowing = inputTruePeakSection->getMeter().isShowingSignal()
                                 || outputTruePeakSection->getMeter().isShowingSignal();
        // The exchange stands left of || so that it always runs; on the right, a showing bar would
        // short-circuit it and leave the flag set.
        if (std::exchange (showingMeasurements, false) || barsShowing)
            refreshSections();
        return;
    }

    if (! processorAlive->load())
        return;

    showingMeasurements = true;

    const auto measured = LoudnessPanelValues::readSanitised (processor.loudnessDisplayValues);
    for (size_t i = 0; i < LoudnessPanelValues::count; ++i)
    {
        // An unchanged target leaves a running ramp alone; a changed one starts six steps from the
        // present value. From a settled -20 to a target of -14 the ticks show -19, -18 and so on,
        // with exactly -14 on the sixth.
        smoothers[i].setTarget (measured[i]);
        displayed[i] = smoothers[i].next();
    }

    refreshSections();
}

void LoudnessMeterContainer::refreshSections()
{
    if (getParentComponent() == nullptr)
        return;

    inputSection->updateValueDisplay (true);
    inputTruePeakSection->refreshMeterDisplay();
    outputSection->updateValueDisplay (true);
    outputTruePeakSection->refreshMeterDisplay();
    deltaSection->updateValueDisplay (true);
}

void LoudnessMeterContainer::resetLoudness()
{
    // The processor hands the restarts to the loudness workers and the audio thread and
    // publishes the reset values itself.
    if (! processorAlive->load())
        return;
    processor.resetLoudnessMeters();

    if (getParentComponent() != nullptr)
    {
        // The array and the smoothers both jump to the reset values. With only the array set, the
        // next tick would overwrite it from the old ramp.
        displayed = LoudnessPanelValues::initial();
        for (size_t i = 0; i < LoudnessPanelValues::count; ++i)
            smoothers[i].setCurrentAndTarget (displayed[i]);

        refreshSections();
        if (isVisible())
            repaint();
    }

    // Returns the button to its off state without notifying, so this change does not set off
    // another reset.
    resetButton->toggleButton.setToggleState (false, juce::dontSendNotification);
}

void LoudnessMeterContainer::localeChanged()
{
    // A true result ends this call because the lambda runs the method again on the message thread,
    // where the components below may be touched.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (LoudnessMeterContainer& panel) { panel.localeChanged(); }))
        return;

    if (getParentComponent() == nullptr)
        return;

    inputSection->title = localeText ("loudnessmeter_input");
    inputSection->refreshLocalizedText();

    for (auto [section, key] : { std::pair (inputTruePeakSection.get(), "loudnessmeter_input"),
                                 std::pair (outputTruePeakSection.get(), "loudnessmeter_output") })
    {
        section->title = localeText (key);
        section->updateValueDisplay (true);
        section->resized();
        section->setBadgeText (localeText ("loudnessmeter_true_peak"));
        section->repaint();
    }

    outputSection->title = localeText ("loudnessmeter_output");
    outputSection->refreshLocalizedText();
    deltaSection->title = localeText ("loudnessmeter_delta");
    deltaSection->refreshLocalizedText();
    repaint();
}

void LoudnessMeterContainer::resized()
{
    const std::array<juce::Component*, 5> sections { inputSection.get(), inputTruePeakSection.get(), outputSection.get(),
                                                     outputTruePeakSection.get(), deltaSection.get() };
    constexpr int count = (int) sections.size();
    const int w = getWidth(), h = getHeight();

    // One row as tall as the panel where the width holds it; otherwise as many columns as
    // fit beside the scroll bar, in rows at the sections' least height, so no section is
    // cut off at the right edge (the strip used to show "OUTP..." and nothing after it).
    int columns = count;
    // Counting one extra gap makes each column cost 107 px. At 400 px, (400 - 35 - 8 + 6) / 107
    // gives 3 columns, hence two rows. The lower limit of 1 keeps a very narrow panel from causing
    // a division by zero below.
    if (w < count * sectionWidth + (count - 1) * sectionGap + switchColumn)
        columns = juce::jlimit (1, count, (w - switchColumn - scrollBarThickness + sectionGap) / (sectionWidth + sectionGap));
    const int rows = (count + columns - 1) / columns;
    const int sectionHeight = rows == 1 ? h : LoudnessQuadValueSection::minimumHeight;

    // Fills row by row: with three columns, index 4 lands in column 1 of row 1, at x = 107.
    for (int i = 0; i < count; ++i)
        sections[(size_t) i]->setBounds ((i % columns) * (sectionWidth + sectionGap), (i / columns) * (sectionHeight + sectionGap),
                                         sectionWidth, sectionHeight);

    const int contentWidth = columns * sectionWidth + (columns - 1) * sectionGap;
    const int contentHeight = rows * sectionHeight + (rows - 1) * sectionGap;
    sectionArea.setSize (contentWidth, contentHeight);
    // A single row is exactly h tall and does not scroll; only wrapped rows can exceed the height.
    const bool scrolls = contentHeight > h;
    sectionView.setBounds (0, 0, juce::jmin (w, contentWidth + (scrolls ? scrollBarThickness : 0)), h);

    // The 5 px gap and the 30 px wide buttons together make up switchColumn.
    const int x = sectionView.getRight() + 5;
    const int t = juce::jmin (h, 30);

    enableSwitch->setBounds (x, 0, 30, 40);
    resetButton->setBounds (x, t + juce::jmin (h - t, 10), 30, 40);
    enableSwitch->repaint();
    resetButton->repaint();
}

// Can be called repeatedly: a running timer is left alone, so its interval is not restarted. While
// it is stopped, displayed and the ramps hold their place.
void LoudnessMeterContainer::followScreen()
{
    if (! onScreen.isOnScreen())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (16);
}
