#pragma once

#include "ui/foundation/OnScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The one display clock of the editor and its windows: views that move with the audio (meters,
    the graph panel's feed, the pop-out windows) take a frame from it instead of running timers
    of their own, so the process wakes once per frame however many views are showing.

    Frames ride the vertical blank of the window of a ticking view: the window system wakes the
    process for it anyway, so a frame costs no wake-up of its own. They come every
    frameIntervalMs on average, never more than one per blank (a 60 Hz display gives one per
    blank).

    A view subscribes for as long as it lives. Its frames come only while the subscription is
    enabled and the view is on screen (every parent visible, its window not minimised); the
    clock itself runs only while at least one subscription is ticking, so a hidden page, a view
    covered by another page or a minimised window costs no wake-ups at all.

    Message thread only. */
class FrameClock : private juce::ComponentPeer::VBlankListener
{
public:
    static constexpr int frameIntervalMs = 16;

    class Subscription
    {
    public:
        /** onFrame runs on every frame while the subscription ticks. The subscription must not
            outlive the view. */
        Subscription (juce::Component& view, std::function<void()> onFrame, bool startEnabled = true);
        ~Subscription();

        /** The owner's own switch (a page that is off, meters that are not requested). */
        void setEnabled (bool shouldBeEnabled);
        bool isEnabled() const noexcept { return enabled; }

        /** Enabled and on screen: frames arrive. */
        bool isTicking() const noexcept { return ticking; }

        /** Reads the view's on-screen state again at once (as a visibility change would). */
        void update() { watcher.update(); refresh(); }

        FrameClock& getClock() noexcept { return *clock; }

    private:
        friend class FrameClock;
        void refresh();

        juce::SharedResourcePointer<FrameClock> clock;
        std::function<void()> onFrame;
        bool enabled;
        bool ticking = false;
        OnScreenWatcher watcher;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Subscription)
    };

    FrameClock() = default;
    ~FrameClock() override;

    /** Frames are coming: attached to the vertical blank of a ticking view's window. */
    bool isRunning() const noexcept { return blankSource != nullptr; }
    int getNumTicking() const noexcept { return ticking.size(); }

    /** Delivers one frame now, as a vertical blank would when a frame is due. */
    void deliverFrame();

    /** Whether a vertical blank at nowMs delivers a frame; moves the next due time on when it
        does. A blank that comes late after a pause starts the schedule afresh. */
    bool takeFrameDueAt (double nowMs) noexcept;

private:
    void onVBlank() override;
    void setTicking (Subscription& subscription, bool shouldTick);
    void attachToBlankOf (Subscription* source);
    void followPeerOf (Subscription& subscription);

    juce::Array<Subscription*> ticking;
    Subscription* blankSource = nullptr;
    juce::ComponentPeer* blankPeer = nullptr;
    juce::uint32 blankPeerId = 0;
    double nextFrameMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameClock)
};
