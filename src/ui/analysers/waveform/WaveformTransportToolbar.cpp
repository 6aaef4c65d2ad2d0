/*
 * Lays out six icon buttons and turns presses into callbacks: rewind and forward step at once and
 * repeat while held, the others act on a click. holdStateChanged records which direction is held,
 * and a single 16 ms timer both repeats that step and fades the bar towards its target alpha.
 * Either need starts the timer, which stops itself when the fade has arrived and no hold is
 * active. setPaused changes only the flag and the icon; onPauseChanged is called from the click
 * handler.
 */
#include "ui/analysers/waveform/WaveformTransportToolbar.h"

#include "ui/analysers/drawing/AnalyserIcons.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace
{
namespace Palette = TemplateConstantsV2;
using Style = ToggleIconButtonComponent::DesignStyle;

juce::Colour scaleAlpha (juce::Colour colour, float factor)
{
    // The byte cast selects the 0..255 overload of withAlpha rather than the 0..1 float one. An
    // opaque colour at 0.48 gets alpha 122.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}
} // namespace

WaveformTransportToolbar::WaveformTransportToolbar()
{
    setCornerRadius (15.0f);
    setTransparentFill (true);
    setBorderThickness (0.0f);

    rewindButton = makeIconButton (AnalyserIcons::rewind(), Style::DarkDisc, 6.0f);
    pauseButton = makeIconButton (AnalyserIcons::pause(), Style::PinkDisc, 6.0f);
    forwardButton = makeIconButton (AnalyserIcons::fastForward(), Style::DarkDisc, 6.0f);
    zoomOutButton = makeIconButton (AnalyserIcons::zoomOut(), Style::Flat, 4.0f);
    zoomInButton = makeIconButton (AnalyserIcons::zoomIn(), Style::Flat, 4.0f);
    resetButton = makeIconButton (AnalyserIcons::refresh(), Style::Flat, 4.0f);

    // These two use onStateChange because onClick comes on release, too late to start a hold.
    rewindButton->onStateChange = [this] { holdStateChanged (*rewindButton, false); };
    forwardButton->onStateChange = [this] { holdStateChanged (*forwardButton, true); };
    pauseButton->onClick = [this]
    {
        // Switched before the callback, so the listener is given the new state.
        setPaused (! paused);
        if (onPauseChanged)
            onPauseChanged (paused);
    };
    zoomOutButton->onClick = [this]
    {
        if (onZoomOut)
            onZoomOut();
    };
    zoomInButton->onClick = [this]
    {
        if (onZoomIn)
            onZoomIn();
    };
    resetButton->onClick = [this]
    {
        if (onReset)
            onReset();
    };

    setForwardEnabled (false);
}

WaveformTransportToolbar::~WaveformTransportToolbar()
{
    // The handlers capture this, so the timer and every handler are disconnected before the
    // members are destroyed.
    stopTimer();
    for (auto* button : { rewindButton.get(), pauseButton.get(), forwardButton.get(), zoomOutButton.get(), zoomInButton.get(),
                          resetButton.get() })
    {
        button->onClick = nullptr;
        button->onStateChange = nullptr;
    }
}

std::unique_ptr<ToggleIconButtonComponent> WaveformTransportToolbar::makeIconButton (const juce::String& svg, Style style, float inset)
{
    auto button = std::make_unique<ToggleIconButtonComponent>();
    button->designStyle = style;
    button->setIconFromSvg (svg);
    button->iconPadding = inset;
    // The pause state lives in paused and is shown by the icon, so the button must not keep a
    // toggle state of its own.
    button->setClickingTogglesState (false);
    // This makes the button a child without handing over ownership; the returned pointer must be
    // kept for as long as it is shown.
    addAndMakeVisible (*button);
    return button;
}

void WaveformTransportToolbar::resized()
{
    // Buttons in a group are 29 px apart. The wider gap from 91 to 101 leaves room for the divider
    // that paintContent draws at 96.
    rewindButton->setBounds (7, 6, 26, 26);
    pauseButton->setBounds (36, 6, 26, 26);
    forwardButton->setBounds (65, 6, 26, 26);
    zoomOutButton->setBounds (101, 6, 26, 26);
    zoomInButton->setBounds (130, 6, 26, 26);
    resetButton->setBounds (159, 6, 26, 26);
}

void WaveformTransportToolbar::setPaused (bool shouldBePaused)
{
    if (paused != shouldBePaused)
        paused = shouldBePaused;

    // The icon shows what the next click will do: play while paused, pause while running.
    pauseButton->setIconFromSvg (paused ? AnalyserIcons::play() : AnalyserIcons::pause());
}

void WaveformTransportToolbar::setForwardEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == forwardEnabled)
        return;

    forwardEnabled = shouldBeEnabled;
    forwardButton->setEnabled (forwardEnabled);
    forwardButton->setAlpha (forwardEnabled ? 1.0f : 0.4f);

    // Ends a forward hold in progress, or the timer would go on stepping with the button disabled.
    // A rewind hold is left alone.
    if (! forwardEnabled && holdActive && holdForward)
    {
        holdActive = false;
        forwardHeld = false;
    }
}

void WaveformTransportToolbar::setTargetAlpha (float alpha)
{
    if (std::abs (alpha - targetAlpha) < 0.001f)
        return;

    targetAlpha = alpha;
    startTimerUnlessRunning();
}

void WaveformTransportToolbar::startTimerUnlessRunning()
{
    // Starting a running timer again would put off its next tick and so delay a fade or repeat
    // already under way.
    if (! isTimerRunning())
        startTimer (16);
}

void WaveformTransportToolbar::holdStateChanged (ToggleIconButtonComponent& button, bool forward)
{
    // State changes also arrive for hovering, so this flag tells a new press from further
    // notifications during the same one.
    auto& held = forward ? forwardHeld : rewindHeld;
    const bool down = button.getState() == juce::Button::buttonDown;

    if (down && button.isEnabled() && ! held)
    {
        // isEnabled is false when any parent is disabled too.
        held = true;
        holdActive = true;
        holdForward = forward;
        repeatCountdown = firstRepeatTicks;

        // Stepping here gives a short click exactly one step. The hold is recorded first, so a
        // callback that calls setForwardEnabled (false) can cancel it.
        if (forward ? (bool) onStepForward : (bool) onStepBack)
            (forward ? onStepForward : onStepBack)();

        startTimerUnlessRunning();
        return;
    }

    if (held && ! down)
    {
        held = false;
        // Only the direction that owns the repeat may end it; releasing one button must not stop a
        // hold begun later on the other.
        if (holdActive && holdForward == forward)
            holdActive = false;
    }
}

void WaveformTransportToolbar::timerCallback()
{
    const bool fading = std::abs (currentAlpha - targetAlpha) > 0.001f;
    if (fading)
    {
        // A fade from 0 to 1 takes nine ticks, about 144 ms; the limits stop the last step from
        // overshooting the target.
        currentAlpha = targetAlpha > currentAlpha ? juce::jmin (targetAlpha, currentAlpha + 0.12f)
                                                  : juce::jmax (targetAlpha, currentAlpha - 0.12f);
        setAlpha ((float) alphaByte (currentAlpha) / 255.0f);

        const bool clickable = currentAlpha > clickableAlpha;
        // Below the threshold, clicks pass through the bar and its buttons to whatever lies
        // behind.
        setInterceptsMouseClicks (clickable, clickable);
    }

    if (! holdActive)
    {
        // fading was worked out before this tick's step, so the distance is tested again to stop
        // in the tick that arrives.
        if (! fading || std::abs (currentAlpha - targetAlpha) <= 0.001f)
            stopTimer();
        return;
    }

    // Compares the value before the decrement, so a countdown of 3 fires on the third tick.
    if (repeatCountdown-- <= 1)
    {
        repeatCountdown = repeatTicks;
        auto& step = holdForward ? onStepForward : onStepBack;
        if (step)
            step();
    }
}

void WaveformTransportToolbar::paintContent (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w < 2.0f || h < 2.0f)
        return;

    // Limited to half the shorter side, so a bar 20 px high gets a radius of 10.
    const float radius = juce::jmin (15.0f, juce::jmin (w, h) * 0.5f);

    g.setGradientFill (juce::ColourGradient (scaleAlpha (Palette::RoundedPanel::BG_GRADIENT_1, 0.48f), 0.0f, 0.0f,
                                             scaleAlpha (Palette::RoundedPanel::BG_GRADIENT_2, 0.48f), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, radius);

    juce::ColourGradient border (scaleAlpha (Palette::RoundedPanel::BORDER_GRADIENT_1, 0.72f), 0.0f, 0.0f,
                                 scaleAlpha (Palette::RoundedPanel::BORDER_GRADIENT_4, 0.72f), w, h, false);
    border.addColour (0.08, scaleAlpha (Palette::RoundedPanel::BORDER_GRADIENT_2, 0.72f));
    border.addColour (0.87, scaleAlpha (Palette::RoundedPanel::BORDER_GRADIENT_3, 0.72f));
    g.setGradientFill (border);
    // The half-pixel inset keeps most of the 1.4 px stroke inside the bounds, where it is not
    // clipped.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), radius, 1.4f);

    if (h - 10.0f > 0.0f)
    {
        g.setColour (Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0x3d));
        g.fillRect (96.0f, 5.0f, 1.0f, h - 10.0f);
    }
}

void WaveformTransportToolbar::refreshThemeColours()
{
    // The buttons need their own refresh, while paintContent reads the palette each time it runs,
    // so a repaint is enough for the bar.
    for (auto* button : { rewindButton.get(), pauseButton.get(), forwardButton.get(), zoomOutButton.get(), zoomInButton.get(),
                          resetButton.get() })
        button->refreshThemeColours();
    repaint();
}
