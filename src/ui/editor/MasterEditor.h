#pragma once

#include "ui/editor/CompactLayoutProvider.h"
#include "ui/editor/WindowEventDrain.h"
#include "ui/foundation/DelayedCall.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class ZAROLimiterAudioProcessor;
class ZAROLimiterAudioProcessorEditorV2;

/** The editor the processor hands out: shows the main editor, or a blackout view in which the
    main editor with all its panels and timers is destroyed. Keeps the size inside the display
    and stores it per view in the main tree. */
class MasterEditor : public juce::AudioProcessorEditor,
                     public CompactLayoutProvider
{
public:
    enum class ActiveView
    {
        Main = 0,
        Blackout = 1
    };

    explicit MasterEditor (ZAROLimiterAudioProcessor& processor);
    ~MasterEditor() override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    bool isCompactMode() const override { return false; }

    /** Any thread; posted when not on the message thread. */
    void switchToBlackout();
    void switchToMain();

    ActiveView getActiveView() const noexcept { return static_cast<ActiveView> (activeView.load()); }
    ZAROLimiterAudioProcessorEditorV2* getMainEditor() const noexcept { return mainEditor.get(); }

    /** True once the posted first layout on screen has run; until then it may still restore
        the saved size over any size set before it. */
    bool hasSyncedInitialLayout() const noexcept { return initialLayoutSynced; }
    juce::Component* getBlackoutOverlay() const noexcept { return blackoutOverlay.get(); }

    /** The stored Main size when it is valid (900..2550 x 560..2040, ratio 1.0..2.4). */
    bool getSavedSizeForView (ActiveView view, int& width, int& height) const;

    void persistCurrentViewSize();

    /** Whether a saved Main size is acceptable. */
    static bool isValidMainSize (int width, int height);

private:
    void performViewSwitch (ActiveView view);
    void scheduleInitialLayoutSync();
    void schedulePersistCurrentViewSize();
    /** sizeToKeep: a size the limits allow whatever the display, so a view switch, which keeps
        the editor's size, never shrinks it. */
    void applyResizeLimits (juce::Point<int> sizeToKeep = {});
    void restoreMainSize (juce::Point<int> sizeToKeep = {});
    juce::ValueTree stateTree() const;

    ZAROLimiterAudioProcessor& processor;
    std::atomic<int> activeView { (int) ActiveView::Main };
    std::unique_ptr<ZAROLimiterAudioProcessorEditorV2> mainEditor;
    std::unique_ptr<juce::Component> blackoutOverlay;
    // The size is written 250 ms after the last resize.
    DelayedCall sizePersistCall { 250, [this] { persistCurrentViewSize(); } };
    int lastPersistedWidth[2] {};
    int lastPersistedHeight[2] {};
    bool initialLayoutSyncPending = false;
    bool initialLayoutSynced = false;
    // Window events Xlib has read but nobody dispatched (a closed dialog's exposure) go out
    // within a frame.
    WindowEventDrain windowEventDrain { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterEditor)
};
