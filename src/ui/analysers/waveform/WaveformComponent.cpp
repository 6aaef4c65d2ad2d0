/*
 * Shows level points from a sample ring as scrolling traces, and ties the intake, the history, the
 * toolbar and the parameters together. The intake moves records from the ring into the history; a
 * message-thread timer compares the history's point count with the one last shown and refreshes
 * callouts and plot when it differs. updateIntake decides from the switches, the pause state, the
 * ring and visibility whether reading and the timer run, so a change of pause or activation must
 * be followed by a call to it. While paused, the view looks back from the newest point by a scroll
 * offset in seconds; live, that offset is zero.
 */
#include "ui/analysers/waveform/WaveformComponent.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

// Painting lives in WaveformComponentPaint.cpp.

namespace
{
constexpr const char* yRangeParameterId = "waveform_y_range";
} // namespace

//==============================================================================
void WaveformYAxis::InteractionZone::mouseEnter (const juce::MouseEvent&)
{
    // The callbacks belong to the owner and may be unset; calling an empty std::function would
    // throw.
    if (onHoverChanged)
        onHoverChanged (true);
}

void WaveformYAxis::InteractionZone::mouseExit (const juce::MouseEvent&)
{
    if (onHoverChanged)
        onHoverChanged (false);
}

void WaveformYAxis::InteractionZone::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (onWheel)
        onWheel (wheel);
}

//==============================================================================
WaveformComponent::WaveformComponent()
{
    LocaleManager::getInstance().addLocaleListener (this);
    consumerMode = ConsumerMode::PopOutWindow;
    setLookAndFeel (&lookAndFeel);

    const auto makeTraceButton = [this] (const char* name)
    {
        auto button = std::make_unique<HorizontalButton> (name);
        button->setFontHeight (12.0f);
        addAndMakeVisible (*button);
        return button;
    };
    inputButton = makeTraceButton ("IN");
    outputButton = makeTraceButton ("OUT");
    gainReductionButton = makeTraceButton ("GR");

    onButton = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*onButton);

    // Holds the y-range parameter for the wheel and the attachment; never shown.
    yRangeSlider = std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    yRangeSlider->setRange (0.0, 9.0, 0.01);
    // A starting position for trees without the y-range parameter; with one, the attachment
    // replaces it.
    yRangeSlider->setValue (2.0, juce::dontSendNotification);
    yRangeSlider->setAlpha (0.0f);
    yRangeSlider->setInterceptsMouseClicks (false, false);
    yRangeSlider->addListener (this);
    addAndMakeVisible (*yRangeSlider);

    yAxisZone = std::make_unique<WaveformYAxis::InteractionZone>();
    yAxisZone->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    yAxisZone->onWheel = [this] (const juce::MouseWheelDetails& wheel) { applyWheel (wheel.deltaY); };
    yAxisZone->onHoverChanged = [this] (bool hovered)
    {
        // Repaints only when the state flips, so repeated reports of the same state cost nothing.
        if (hovered != yAxisHovered)
        {
            yAxisHovered = hovered;
            repaint();
        }
    };
    addAndMakeVisible (*yAxisZone);

    toolbar = std::make_unique<WaveformTransportToolbar>();
    toolbar->onPauseChanged = [this] (bool p) { applyPause (p); };
    toolbar->onStepBack = [this] { stepBack(); };
    toolbar->onStepForward = [this] { stepForward(); };
    toolbar->onZoomIn = [this] { zoomIn(); };
    toolbar->onZoomOut = [this] { zoomOut(); };
    toolbar->onReset = [this] { resetWaveformData(); };
    toolbar->setPaused (false);
    toolbar->setForwardEnabled (false);
    addAndMakeVisible (*toolbar);
}

WaveformComponent::~WaveformComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // The intake stops before anything else is taken apart, since the analysis thread may be
    // filling the history until then.
    intake.setRunning (false);
    juce::Timer::stopTimer();
    yRangeSlider->removeListener (this);
    // A component must not keep pointing at a look-and-feel that is destroyed with it, so the
    // member is detached here.
    setLookAndFeel (nullptr);

    // The attachments listen to the slider and the buttons and unregister from them on
    // destruction, so they go while those controls still exist.
    yRangeAttachment.reset();
    onAttachment.reset();
    gainReductionAttachment.reset();
    outputAttachment.reset();
    inputAttachment.reset();
    toolbar.reset();
}

// Needs the tree from setValueTreeState first. Each control is attached only if the tree has its
// parameter; otherwise it keeps working unattached. The slider is attached before the floor is
// read, so both start from the parameter's value.
void WaveformComponent::attachToParameters()
{
    if (valueTreeState == nullptr)
        return;

    auto& tree = *valueTreeState;
    const auto attachButton = [&tree] (juce::Button& button, const char* id) -> std::unique_ptr<ButtonAttachment>
    {
        if (tree.getParameter (id) == nullptr)
            return {};
        return std::make_unique<ButtonAttachment> (tree, id, button);
    };

    inputAttachment = attachButton (*inputButton, "waveformInputRaw");
    outputAttachment = attachButton (*outputButton, "waveformOutput");
    gainReductionAttachment = attachButton (*gainReductionButton, "waveformGainReduction");
    onAttachment = attachButton (*onButton, "waveformON");

    if (tree.getParameter (yRangeParameterId) != nullptr)
    {
        yRangeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, yRangeParameterId, *yRangeSlider);
        // The attachment takes the parameter's continuous range; the wheel keeps to a 0.01 grid.
        yRangeSlider->setRange (0.0, 9.0, 0.01);
    }

    // The floor from the parameter, or from the slider when the tree has none.
    const auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter (yRangeParameterId));
    const double position = floatParameter != nullptr ? (double) floatParameter->get() : yRangeSlider->getValue();
    // The floor is set here directly as well, because sliderValueChanged does not run when the
    // slider already held this value.
    dbFloor = WaveformModel::floorFromPosition (position);
    intake.setFloor (dbFloor);
    repaint();
}

//==============================================================================
void WaveformComponent::setConsumerMode (ConsumerMode mode) noexcept
{
    consumerMode = mode;
    // Ring and mode are passed on together by both setters, so they can be called in either order.
    // Neither starts the intake: that is left to the next updateIntake.
    intake.setSource (sampleRing, (int) consumerMode);
}

void WaveformComponent::setSampleRing (WaveformSampleRing* ring) noexcept
{
    sampleRing = ring;
    intake.setSource (sampleRing, (int) consumerMode);
}

void WaveformComponent::setAnalysisThread (ZAROVisualization::AnalysisThread* thread)
{
    intake.setThread (thread);
    updateIntake();
}

void WaveformComponent::updateIntake()
{
    // The clock (pointer, callouts, repaints) runs while the view is switched on and on screen.
    if (! (intakeActive.load() && onScreen.isOnScreen()))
        juce::Timer::stopTimer();
    else if (! juce::Timer::isTimerRunning())
        juce::Timer::startTimer (clockMs);

    // Paused, switched off or out of sight the view reads nothing: the ring may overrun the
    // cursor, which the intake then shows as a gap.
    const auto on = onButton == nullptr || onButton->getToggleState();
    // Every condition must hold at once. The timer above needs just the first and the last, so it
    // goes on running while the view is paused or its on button is off, and can notice when the
    // button changes.
    intake.setRunning (intakeActive.load() && on && ! paused.load() && sampleRing != nullptr && onScreen.isOnScreen());
}

void WaveformComponent::setEnabled (bool active)
{
    // exchange hands back the previous state, so a repeated call with the same value neither skips
    // waiting records nor touches the timer.
    if (intakeActive.exchange (active) == active)
        return;

    if (active)
    {
        // What waited in the ring while switched off is stale.
        intake.restartAtNewest();
    }
    // Comes after the move to the newest record, or a restarted intake could read stale ones
    // first.
    updateIntake();
}

void WaveformComponent::setSampleRate (double rate)
{
    // Zero, negative, infinite and NaN rates are ignored and the previous rate stays in force.
    if (rate > 0.0 && std::isfinite (rate))
        sampleRate.store (rate);
}

void WaveformComponent::timerCallback()
{
    if (getParentComponent() == nullptr || ! intakeActive.load())
        return;

    checkHover();
    updateIntake(); // the on switch follows a parameter

    // With the on button off, intake, scroll limit and callouts stand still; the hover check has
    // already run, so the toolbar still fades.
    if (onButton != nullptr && ! onButton->getToggleState())
        return;

    intakeTick();
}

void WaveformComponent::checkHover()
{
    // Integer division sets the pace: with a quotient of 2, two ticks return here and the third
    // does the check.
    if (hoverTickCount++ < 40 / clockMs)
        return;
    hoverTickCount = 0;

    // The argument true counts the child components, so the pointer over a button or the toolbar
    // is still inside.
    const bool inside = isMouseOverOrDragging (true);
    if (inside == mouseInside)
        return;

    mouseInside = inside;
    if (toolbar != nullptr)
        toolbar->setTargetAlpha (inside ? 1.0f : 0.0f);
}

// One clock step. Paused, it only keeps the scroll limit and the forward button up to date. Live,
// it takes in records if no thread does, pins the view to the newest point and repaints if the
// point count changed.
void WaveformComponent::intakeTick()
{
    if (paused.load())
    {
        // Nothing is read while paused: a ring that overruns the cursor meanwhile shows as a
        // gap once reading resumes.
        recomputeScrollLimit();
        if (toolbar != nullptr)
            toolbar->setForwardEnabled (scrollOffsetSeconds.load() > 0.0 && maxScrollOffsetSeconds.load() > 0.0);
        return;
    }

    // Without the analysis thread the clock takes the records in itself.
    if (! intake.isRunning() && getParentComponent() != nullptr)
        intake.takeWaiting();

    // Follows the intake above, so that the limit already counts the points just taken in.
    recomputeScrollLimit();
    scrollOffsetSeconds.store (0.0);
    if (toolbar != nullptr)
        toolbar->setForwardEnabled (false);

    // A paint only for new points.
    const auto points = history.inputPointsWritten();
    if (points != pointsShown)
    {
        pointsShown = points;
        // New points move only what lies inside the plot: the traces and the callouts.
        updatePeakCallouts();
        repaint (plotArea (getWidth(), getHeight()));
    }
}

void WaveformComponent::viewChanged()
{
    updatePeakCallouts();
    repaint();
}

// Also pulls the current offset into the new range: with an offset of 15 s and a limit that is now
// 12 s, the offset becomes 12 s.
void WaveformComponent::recomputeScrollLimit()
{
    const auto limit = WaveformModel::scrollLimit (history.inputPointsWritten(), pointsPerSecond(), windowSeconds);
    maxScrollOffsetSeconds.store (limit);
    scrollOffsetSeconds.store (juce::jlimit (0.0, limit, scrollOffsetSeconds.load()));
}

//==============================================================================
void WaveformComponent::applyPause (bool shouldPause)
{
    // The flag is stored first because syncToolbar, updateIntake and the callouts all read it.
    // Resuming also drops the offset, so the view jumps back to the newest points.
    paused.store (shouldPause);
    if (! shouldPause)
        scrollOffsetSeconds.store (0.0);
    syncToolbar();
    updateIntake();
    viewChanged();
}

// Moves towards older points by raising the offset, and pauses the view if it was live. Without
// anything to scroll to it does nothing, not even pause. The offset stops at the limit: 9 s plus a
// step of 2 s under a limit of 10 s gives 10 s.
void WaveformComponent::stepBack()
{
    const auto limit = maxScrollOffsetSeconds.load();
    if (limit <= 0.0)
        return;

    paused.store (true);
    scrollOffsetSeconds.store (juce::jmax (0.0, juce::jmin (limit, scrollOffsetSeconds.load() + WaveformModel::stepSeconds (windowSeconds))));
    syncToolbar();
    updateIntake();
    viewChanged();
}

// The mirror of stepBack: an offset of 1 s less a step of 2 s ends at 0. The view stays paused
// there, at the newest point; live running returns only through applyPause or a reset.
void WaveformComponent::stepForward()
{
    const auto limit = maxScrollOffsetSeconds.load();
    if (limit <= 0.0)
        return;

    paused.store (true);
    scrollOffsetSeconds.store (juce::jmax (0.0, juce::jmin (limit, scrollOffsetSeconds.load() - WaveformModel::stepSeconds (windowSeconds))));
    syncToolbar();
    updateIntake();
    viewChanged();
}

// The factor is the inverse of the one in zoomOut, so a step in and a step out cancel unless the
// clamp steps in: 8 s becomes 6 s, then 8 s again.
void WaveformComponent::zoomIn()
{
    windowSeconds = WaveformModel::clampWindow (0.75 * windowSeconds);
    syncToolbar();
    viewChanged();
}

void WaveformComponent::zoomOut()
{
    windowSeconds = WaveformModel::clampWindow (windowSeconds * 4.0 / 3.0);
    syncToolbar();
    viewChanged();
}

void WaveformComponent::syncToolbar()
{
    if (toolbar == nullptr)
        return;

    toolbar->setPaused (paused.load());
    toolbar->setForwardEnabled (paused.load() && scrollOffsetSeconds.load() > 0.0 && maxScrollOffsetSeconds.load() > 0.0);
}

// The reset is posted to the message queue, so it runs after the toolbar callback that asked for
// it has returned. The view may be deleted meanwhile; the SafePointer is then null and nothing
// happens.
void WaveformComponent::resetWaveformData()
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<WaveformComponent> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->runReset();
                                     });
}

// Empties the history while the intake is held, so the analysis thread does not write into it
// halfway through, then drops the callouts that refer to the old points. Clearing the pause flag
// before updateIntake lets reading resume at once.
void WaveformComponent::runReset()
{
    if (getParentComponent() == nullptr)
        return;

    // The ring cursor stays where it is: only the view forgets.
    intake.whileHeld ([this] { history.reset (dbFloor); });
    callouts = {};
    paused.store (false);
    scrollOffsetSeconds.store (0.0);
    maxScrollOffsetSeconds.store (0.0);

    if (toolbar != nullptr)
    {
        toolbar->setPaused (false);
        toolbar->setForwardEnabled (false);
    }
    updateIntake();
    repaint();
}

// Recomputes the callouts from the output points now in the window. Seconds become points through
// the point rate: a window of 8 s at 100 points per second asks for 800 points, at most
// historyCapacity, and a paused offset of 2.5 s skips the newest 250.
void WaveformComponent::updatePeakCallouts()
{
    const auto pps = pointsPerSecond();
    const auto window = WaveformModel::clampWindow (windowSeconds);
    const auto offsetPoints = paused.load() ? WaveformModel::nearest (scrollOffsetSeconds.load() * pps) : 0;
    const auto count = (int) juce::jlimit ((std::int64_t) 0, (std::int64_t) WaveformModel::historyCapacity,
                                           WaveformModel::nearest (window * pps));

    calloutPoints.resize ((size_t) count);
    std::int64_t pointsWritten = 0;
    const int n = history.copyOutput (count, offsetPoints, calloutPoints.data(), pointsWritten);
    // Examines just the n points copied, and uses the written count that came with them, since the
    // analysis thread may have added more by now.
    WaveformModel::updateCallouts (callouts, calloutPoints.data(), n, pointsWritten, offsetPoints, window, pps, dbFloor);
}

//==============================================================================
void WaveformComponent::applyWheel (float deltaY)
{
    if (yRangeSlider == nullptr)
        return;

    // The wheel step is taken on the floor, not on the slider position, hence the conversion there
    // and back; the result is limited to the slider's 0 to 9 range.
    const auto floorNow = WaveformModel::floorFromPosition (yRangeSlider->getValue());
    const auto newFloor = WaveformModel::floorAfterWheel (floorNow, deltaY);
    const auto position = juce::jlimit (0.0, 9.0, WaveformModel::positionFromFloor (newFloor));

    // The attachment takes it to the parameter, and sliderValueChanged to the floor.
    yRangeSlider->setValue (position, juce::sendNotificationAsync);
}

void WaveformComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != yRangeSlider.get())
        return;

    // Reached from the wheel and, through the attachment, from parameter changes, so both move the
    // axis by the same path.
    dbFloor = WaveformModel::floorFromPosition (slider->getValue());
    intake.setFloor (dbFloor);
    repaint();
}

void WaveformComponent::localeChanged()
{
    // When the call is handed over to the message thread, this run ends here and the lambda calls
    // the method again there.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (WaveformComponent& view) { view.localeChanged(); }))
        return;

    // Without a parameter tree the language cannot be looked up, so the English fallback is used.
    const auto textFor = [this] (const char* const* table, const char* fallback)
    {
        return valueTreeState != nullptr ? LocaleStrings::getLocalizedText (table, *valueTreeState) : juce::String (fallback);
    };

    const std::pair<HorizontalButton*, juce::String> texts[] {
        { inputButton.get(), textFor (LocaleStrings::waveformcontainer_input_short, "IN") },
        { outputButton.get(), textFor (LocaleStrings::waveformcontainer_output_short, "OUT") },
        { gainReductionButton.get(), textFor (LocaleStrings::waveformcontainer_gain_reduction_short, "GR") },
    };

    for (const auto& [button, text] : texts)
        if (button->getButtonText() != text)
        {
            button->setStateTexts (text, text);
            button->repaint();
        }

    repaint();
}

void WaveformComponent::refreshThemeColours()
{
    inputButton->refreshThemeColours();
    outputButton->refreshThemeColours();
    gainReductionButton->refreshThemeColours();
    onButton->refreshThemeColours();
    if (toolbar != nullptr)
        toolbar->refreshThemeColours();
    repaint();
}

void WaveformComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    yAxisZone->setBounds (0, 0, 65, h);
    yAxisZone->toFront (false);

    // The trace buttons are centred as a group 275 wide: at width 800, a is 262 and IN starts at
    // 335. In narrower views than 275 the group starts at 0 instead of sliding off to the left.
    const int a = juce::jmax (0, (w - 275) / 2);
    inputButton->setBounds (a + 73, 5, 46, 30);
    outputButton->setBounds (a + 125, 5, 54, 30);
    gainReductionButton->setBounds (a + 185, 5, 50, 30);
    onButton->setBounds (w - 40, 5, 30, 30);

    if (toolbar != nullptr)
    {
        // Ends 10 pixels from the right edge, level with the on button: at width 800 it spans 598
        // to 790. The minimum of 65 keeps it clear of the axis zone in narrow views.
        toolbar->setBounds (juce::jmax (65, w - 202), 40, 192, 38);
        toolbar->toFront (false);
    }
}
