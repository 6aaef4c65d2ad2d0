#pragma once

#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/NativeWindowLossWatch.h"
#include "ui/editor/WindowManagerHints.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/StandaloneHostLink.h"
#include "ui/foundation/WindowRendererLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The standalone program's one top-level window: owns the plug-in holder, shows the
    processor's editor, carries the Options menu and the input-mute services, and keeps its
    position in "window_state.xml": the top-left corner of its frame, which is where a window
    manager puts the frame of a window asked to open at that position. */
class CustomStandaloneFilterWindow : public juce::DocumentWindow,
                                     public juce::Button::Listener,
                                     public StandaloneHostLink,
                                     private juce::Timer
{
public:
    /** Told when the input mute changes through setMuteInput or the settings dialog. */
    using MuteInputListener = StandaloneHostLink::MuteInputListener;

    CustomStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour);
    ~CustomStandaloneFilterWindow() override;

    /** The one window of the process; null before it is built and after it is gone. */
    static CustomStandaloneFilterWindow*& getInstanceRef();

    void resized() override;
    void moved() override;
    void paintOverChildren (juce::Graphics& g) override;
    void closeButtonPressed() override;
    void buttonClicked (juce::Button* button) override;

    //==============================================================================
    bool isInputMuted() const override;
    void setMuteInput (bool shouldMute) override;
    void addMuteInputListener (MuteInputListener* listener) override;
    void removeMuteInputListener (MuteInputListener* listener) override;
    void notifyMuteInputListeners (bool isMuted);
    juce::AudioDeviceManager* getAudioDeviceManager() override;

    //==============================================================================
    // Options menu.
    enum OptionsMenuItem
    {
        audioSettingsItem = 1,
        saveStateItem = 2,
        loadStateItem = 3,
        resetStateItem = 4
    };

    static juce::PopupMenu createOptionsMenu();
    void handleOptionsMenuResult (int itemId);
    juce::DialogWindow* showAudioSettingsDialog() override;
    void resetToDefaultState();

    /** Height of the strip above the content that holds the Options button while the native
        title bar leaves no room for it. */
    static constexpr int optionsStripHeight = 28;

    std::unique_ptr<CustomStandalonePluginHolder> pluginHolder;
    juce::CriticalSection muteInputListenersLock;
    juce::Array<MuteInputListener*> muteInputListeners;
    juce::TextButton optionsButton { "Options" };

protected:
    juce::BorderSize<int> getContentComponentBorder() override;

private:
    void placeWindow();
    void writeWindowState();
    /** Writes "window_state.xml" once a move has settled, so an unclean end keeps it. */
    void timerCallback() override;
    juce::MemoryBlock positionSnapshot() const;
    /** Tells the window manager the editor's smallest and largest size plus the window's
        own strip, so the window cannot be made smaller than its editor. */
    void applySizeLimits();
    WindowManagerHints::PaintPauseWatch paintPauseWatch;

    /** Minimised, the window shows nothing of the program: the pop-out windows let go of their
        native windows, the position poll rests (a minimised window does not move) and the
        state poll slows; all come back with the window. */
    void onScreenChanged();
    std::unique_ptr<OnScreenWatcher> onScreenWatch;

    SettledChange positionChange { CustomStandalonePluginHolder::settledStateMillis };

    // Settings dialogs opened from here: their device selectors listen to the holder's device
    // manager, so any still open must go before the holder does.
    juce::Array<juce::Component::SafePointer<juce::DialogWindow>> settingsDialogs;

    // The window's picture is painted by the renderer that draws cached pictures by row loops.
    WindowRendererLookAndFeel windowLookAndFeel;

    // Made on the message thread at construction, so other threads may copy it.
    juce::Component::SafePointer<CustomStandaloneFilterWindow> safeThis { this };

    // A window destroyed from outside leaves nothing to quit the program with: it quits as the
    // close button does.
    std::unique_ptr<NativeWindowLossWatch> windowLossWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterWindow)
};
