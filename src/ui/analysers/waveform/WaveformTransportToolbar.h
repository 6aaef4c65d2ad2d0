#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <functional>
#include <memory>

/** The translucent bar over the waveform plot: rewind, pause/play and forward (rewind and
    forward step again and again while held), zoom out, zoom in and reset. It keeps no
    waveform state: every action is a callback into the view, which tells it back whether it
    is paused and whether it can step forward. It fades in while the mouse is over the view
    and takes no clicks while mostly faded. Message thread only. */
class WaveformTransportToolbar : public RoundedPanelBase,
                                 public Theme::ThemeRefreshable,
                                 public juce::Timer
{
public:
    WaveformTransportToolbar();
    ~WaveformTransportToolbar() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override;
    void timerCallback() override;

    /** Shows play while paused, pause otherwise. */
    void setPaused (bool shouldBePaused);

    /** Enables and dims the forward button; disabling it ends a running forward repeat. */
    void setForwardEnabled (bool shouldBeEnabled);

    /** Starts a fade towards the opacity. */
    void setTargetAlpha (float alpha);

    std::function<void (bool)> onPauseChanged;
    std::function<void()> onStepBack;
    std::function<void()> onStepForward;
    std::function<void()> onZoomIn;
    std::function<void()> onZoomOut;
    std::function<void()> onReset;

    bool isPaused() const noexcept { return paused; }
    bool isForwardEnabled() const noexcept { return forwardEnabled; }
    bool isHoldActive() const noexcept { return holdActive; }
    bool isHoldForward() const noexcept { return holdForward; }
    float getCurrentAlpha() const noexcept { return currentAlpha; }
    float getTargetAlpha() const noexcept { return targetAlpha; }

    ToggleIconButtonComponent& getRewindButton() const noexcept { return *rewindButton; }
    ToggleIconButtonComponent& getPauseButton() const noexcept { return *pauseButton; }
    ToggleIconButtonComponent& getForwardButton() const noexcept { return *forwardButton; }
    ToggleIconButtonComponent& getZoomOutButton() const noexcept { return *zoomOutButton; }
    ToggleIconButtonComponent& getZoomInButton() const noexcept { return *zoomInButton; }
    ToggleIconButtonComponent& getResetButton() const noexcept { return *resetButton; }

    /** Ticks from a press to the first repeat, and between repeats. */
    static constexpr int firstRepeatTicks = 18;
    static constexpr int repeatTicks = 3;
    /** Below this opacity the toolbar takes no clicks. */
    static constexpr float clickableAlpha = 0.35f;

private:
    std::unique_ptr<ToggleIconButtonComponent> makeIconButton (const juce::String& svg, ToggleIconButtonComponent::DesignStyle style,
                                                               float inset);
    void holdStateChanged (ToggleIconButtonComponent& button, bool forward);
    void startTimerUnlessRunning();

    std::unique_ptr<ToggleIconButtonComponent> rewindButton, pauseButton, forwardButton, zoomOutButton, zoomInButton, resetButton;
    bool paused = false;
    bool forwardEnabled = true; // the constructor disables it
    bool holdActive = false;
    bool holdForward = false;
    bool rewindHeld = false;
    bool forwardHeld = false;
    int repeatCountdown = 0;
    float currentAlpha = 1.0f;
    float targetAlpha = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformTransportToolbar)
};
