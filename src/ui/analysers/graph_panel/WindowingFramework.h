#pragma once

#include "ui/editor/WindowManagerHints.h"
#include "ui/analysers/graph_panel/GraphKind.h"
#include "ui/foundation/FrameClock.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/WindowRendererLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AnalyserFeedTarget;
class EventDrivenTooltip;
class ZAROLimiterAudioProcessor;

namespace ZAROWindowing
{
class StandaloneGraphWindowHost;

/** Base of every pop-out analyser window: a resizable document window with the native title
    bar and all three title-bar buttons, that follows the theme. The processor owns the open
    windows and deletes them on the message thread or with the message manager locked.
    Every window is listed in activeWindows under its type while it is alive. */
class ZAROMeterWindow : public juce::DocumentWindow,
                        public Theme::ThemeRefreshable,
                        public juce::ChangeListener
{
public:
    enum WindowType
    {
        Vectorscope = 0,
        PolarSample = 1,
        PolarLevel = 2,
        Spectrum = 3,
        Metering = 7,
        Waveform = 8,
        LoudnessMeter = 9,
        Spectrogram = 10
    };

    ZAROMeterWindow (const juce::String& title, WindowType type, int width, int height);
    ~ZAROMeterWindow() override;

    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void minimisationStateChanged (bool isNowMinimised) override;
    void paintOverChildren (juce::Graphics& g) override;
    /** Hides the window; the analyser windows ask for their deletion instead. */
    void closeButtonPressed() override;

    void refreshThemeColours() override;
    virtual void createContentComponent() = 0;
    virtual void updateFromMeteringData() = 0;
    virtual void setupWindowProperties() = 0;
    /** The background a theme refresh applies: the colour the window got when it was made. */
    virtual juce::Colour getLiveWindowBackgroundColour() const;
    virtual void updateFromSharedData();
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    const WindowType windowType;

    /** The open windows by type. Message thread, or with the message manager locked. */
    static std::map<WindowType, std::vector<ZAROMeterWindow*>> activeWindows;

    /** While the editor's window is minimised the windows show nothing, but each native window
        keeps the window system's frame clock running: true has every open window let go of its
        native window (shown or hidden), false gives them back, at the frame position, size,
        size hints and stacking order they had and kept above the window they were kept above.
        Message thread. */
    static void setNativeWindowsReleased (bool release);

    /** Whether the window has let go of its native window until setNativeWindowsReleased (false). */
    bool isNativeWindowReleased() const noexcept { return releasedFrameTopLeft.has_value(); }

private:
    /** Tells the window manager the constrainer's limits and aspect ratio. */
    void applySizeLimits();

    // The window's picture is painted by the editor window's renderer: the cached layers under
    // a view that repaints many times a second are put back by row loops.
    WindowRendererLookAndFeel windowLookAndFeel;
    WindowManagerHints::PaintPauseWatch paintPauseWatch;
    // Where the frame was when the native window went: a window manager places a new window's
    // frame, not the window inside it, at the position asked.
    std::optional<juce::Point<int>> releasedFrameTopLeft;
    bool releasedWhileKeptAbove = false;
    int releasedStackIndex = -1;

    void releaseNativeWindow();
    void restoreNativeWindow();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAROMeterWindow)
};

/** What the eight analyser windows share: the processor and tree they show, their analyser
    container (in a frame for all but the metering window), their size constraints, the two
    callbacks the processor installs, and the switch of the analyser with the window's
    visibility. The container is built by the one analyser container factory. */
class AnalyserPopOutWindow : public ZAROMeterWindow
{
public:
    AnalyserPopOutWindow (const juce::String& title, WindowType type, int width, int height, GraphKind kind,
                          ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);
    ~AnalyserPopOutWindow() override;

    /** Asks for deletion on the next message-loop turn, through a copy of onCloseRequested (the
        call deletes this window and the stored callback with it). */
    void closeButtonPressed() override;
    /** The container inside a frame, as non-owned content. */
    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void updateFromSharedData() override;
    void visibilityChanged() override;

    GraphKind getKind() const noexcept { return kind; }
    const char* getButtonParameterId() const noexcept;
    /** The analyser container, wherever the window keeps it. */
    juce::Component* getContainer() const noexcept { return container != nullptr ? container.get() : getContentComponent(); }
    StandaloneGraphWindowHost* getFrame() const noexcept { return frame.get(); }
    AnalyserFeedTarget* getFeedTarget() const noexcept;

    /** For a processor going away without the message manager lock, on any thread: the window
        stops its feed and never calls into the processor again; nothing else is touched. Its
        deletion is posted to the message thread, with what of the processor its content
        still holds kept alive until then. */
    void detachFromProcessor();
    bool isDetachedFromProcessor() const noexcept { return detached.load(); }

    /** Sets the window's button parameter: (parameter id, shown). */
    std::function<void (const juce::String&, bool)> onButtonStateChange;
    std::function<void()> onCloseRequested;

    std::unique_ptr<juce::ComponentBoundsConstrainer> sizeConstrainer;
    std::unique_ptr<EventDrivenTooltip> tooltip;

protected:
    /** Final size with a fixed aspect ratio of that size and the limits, centred. */
    void setFixedAspectSize (int width, int height, int minWidth, int maxWidth, int minHeight, int maxHeight);
    /** Deletes the tooltip, the frame and the container. */
    void releaseContent();
    /** Whether visibility changes switch the analyser (not for the meters and loudness). */
    virtual bool switchesAnalyserWithVisibility() const { return true; }

    ZAROLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& tree;
    std::unique_ptr<juce::Component> container;
    std::unique_ptr<StandaloneGraphWindowHost> frame;

private:
    const GraphKind kind;
    std::atomic<bool> detached { false };

    JUCE_DECLARE_WEAK_REFERENCEABLE (AnalyserPopOutWindow)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalyserPopOutWindow)
};

/** The six windows fed from a ring or given the sample rate: fed on the editor's frame clock
    while the window is on screen, with nothing running while it is hidden or minimised. */
class TimedAnalyserWindow : public AnalyserPopOutWindow
{
public:
    using AnalyserPopOutWindow::AnalyserPopOutWindow;
    ~TimedAnalyserWindow() override;

    /** Whether frames feed the window now. */
    bool isFeeding() const noexcept { return frames.isTicking(); }

private:
    FrameClock::Subscription frames { *this, [this] { updateFromSharedData(); } };
};
} // namespace ZAROWindowing
