/*
 * Runs the commands of the Options menu by passing their item ids to the window, then reads the
 * outcome from the state files, the recording processor and the open alerts or dialogs. The
 * fixture puts a function in place of the file chooser: it stores each request and answers at once
 * with the file the test has picked, so save and load finish within the call. The fakes have to
 * exist before the window and outlast it. The last test needs no window and lays out the settings
 * component directly on a holder.
 */
#include <gtest/gtest.h>

#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/StandaloneSettingsComponent.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"

namespace standalone_options_commands_test
{
using namespace mendora::test;

// Members are built in the order they are declared, so the fakes are in place before the
// constructor body makes the window, and they are removed last.
struct OptionsCommands : public ::testing::Test
{
    OptionsCommands()
    {
        window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
        // The answer is read from nextChoice at the time of the call, so a test sets it before
        // each command. An empty file stands for a cancelled chooser.
        holder().chooserBypassForTests = [this] (const CustomStandalonePluginHolder::ChooserRequest& request)
        {
            requests.push_back (request);
            return nextChoice;
        };
    }

    // Members are destroyed in reverse order, which would take requests and nextChoice away before
    // the window. Closing the window here keeps what the chooser function uses alive for as long
    // as the holder.
    ~OptionsCommands() override { window.reset(); }

    CustomStandalonePluginHolder& holder() { return *window->pluginHolder; }
    // Looked up on each call, because the reset command replaces the processor and a kept
    // reference would then point to a deleted one.
    RecordingProcessor& processor() { return StandaloneFakesScope::recorder (holder()); }
    // The two markers tell a missing or unreadable file from one that merely lacks the attribute,
    // so a failed comparison shows which it was.
    juce::String lastStateFileAttribute()
    {
        auto xml = juce::parseXML (StandaloneFakesScope::stateFile ("window_state.xml"));
        return xml != nullptr ? xml->getStringAttribute ("lastStateFile", "<absent>") : "<no file>";
    }

    // Checks both the alert on screen and the options it was made from, since the message and icon
    // are read from the latter. A missing alert ends only this helper, and the calling test
    // carries on.
    void expectAlert (const juce::String& title, const juce::String& message)
    {
        auto* alert = holder().getOpenAlertWindow();
        ASSERT_NE (alert, nullptr);
        EXPECT_TRUE (alert->isShowing());
        EXPECT_EQ (alert->getName(), title);
        EXPECT_EQ (alert->getNumButtons(), 1);
        const auto& options = holder().messageBox.getOptions();
        EXPECT_EQ (options.getTitle(), title);
        EXPECT_EQ (options.getMessage(), message);
        EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (options.getButtonText (0), "OK");
    }

    StandaloneFakesScope fakes;
    std::unique_ptr<CustomStandaloneFilterWindow> window;
    std::vector<CustomStandalonePluginHolder::ChooserRequest> requests;
    juce::File nextChoice;
    // Only a path. Tests that need the folder create it themselves.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("states");
};

TEST_F (OptionsCommands, SaveThenLoadAStateFile)
{
    folder.createDirectory();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    nextChoice = folder.getChildFile ("mine.state");
    // Seven bytes: a zero, the five letters and 0xff. The leading zero would cut the state short
    // if it were handled as text anywhere on the way to the file and back.
    processor().state = juce::MemoryBlock ("\x00saved\xff", 7);

    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::saveStateItem);

    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save current state");
    EXPECT_TRUE (requests[0].isSaving);
    // No file has been remembered yet, so the chooser starts in the documents folder. The load
    // below starts at the file just saved.
    EXPECT_EQ (requests[0].initialFile, documents);
    EXPECT_EQ (requests[0].filePatterns, "");
    juce::MemoryBlock written;
    ASSERT_TRUE (nextChoice.loadFileAsData (written));
    EXPECT_EQ (written, processor().state);
    EXPECT_EQ (lastStateFileAttribute(), nextChoice.getFullPathName());
    EXPECT_EQ (holder().getOpenAlertWindow(), nullptr);

    // Has the same length as the saved state, so only the contents can show that the load brought
    // the old state back.
    processor().state = juce::MemoryBlock ("changed", 7);
    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::loadStateItem);

    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[1].title, "Load a saved state");
    EXPECT_FALSE (requests[1].isSaving);
    EXPECT_EQ (requests[1].initialFile, nextChoice);
    EXPECT_EQ (processor().state, written);
}

TEST_F (OptionsCommands, CancelledChooserChangesNothing)
{
    // Written after the fixture has opened the window, so the command must read the remembered
    // file when it runs and not once at the start.
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<WindowState lastStateFile=\"/data/old.state\"/>");
    nextChoice = juce::File();

    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::saveStateItem);
    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::loadStateItem);

    EXPECT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].initialFile, juce::File ("/data/old.state"));
    EXPECT_EQ (lastStateFileAttribute(), "/data/old.state");
    // Counts restores instead of comparing states, so a restore that happened to bring in equal
    // data would still be noticed.
    EXPECT_EQ (processor().stateRestores, 0);
    EXPECT_EQ (holder().getOpenAlertWindow(), nullptr);
}

TEST_F (OptionsCommands, LoadingAnEmptyFileHandsOverAZeroLengthState)
{
    folder.createDirectory();
    nextChoice = folder.getChildFile ("empty.state");
    ASSERT_TRUE (nextChoice.create());

    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::loadStateItem);

    // An empty file is a valid choice: it is handed over once with size 0, unlike a cancelled
    // chooser or an unreadable file, which lead to no restore.
    EXPECT_EQ (processor().stateRestores, 1);
    EXPECT_EQ (processor().state.getSize(), 0u);
    EXPECT_EQ (holder().getOpenAlertWindow(), nullptr);
}

// Failed commands alert in the program's own words; the file is remembered all the same, and
// a newer alert replaces the older one.
TEST_F (OptionsCommands, FailuresShowTheSaveAndLoadAlerts)
{
    // The parent folder does not exist, so the file cannot be created and the save fails.
    nextChoice = folder.getChildFile ("missing-folder/mine.state");
    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::saveStateItem);

    expectAlert ("Error whilst saving", "Couldn't write to the specified file!");
    EXPECT_EQ (lastStateFileAttribute(), nextChoice.getFullPathName());
    // A safe pointer turns null when its component is deleted. That shows later that the older
    // alert is gone and not merely hidden behind the new one.
    juce::Component::SafePointer<juce::AlertWindow> firstAlert (holder().getOpenAlertWindow());

    nextChoice = folder.getChildFile ("does-not-exist.state");
    // A marker that must still be there after the failed load.
    processor().state = juce::MemoryBlock ("kept", 4);
    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::loadStateItem);

    expectAlert ("Error whilst loading", "Couldn't read from the specified file!");
    EXPECT_EQ (firstAlert.getComponent(), nullptr);
    EXPECT_EQ (lastStateFileAttribute(), nextChoice.getFullPathName());
    EXPECT_EQ (processor().stateRestores, 0);
    EXPECT_EQ (processor().state.toString(), "kept");

    // A folder and an oversized file are refused the same way.
    for (const auto& bad : { folder, folder.getChildFile ("huge.state") })
    {
        folder.createDirectory();

        if (bad != folder)
        {
            bad.create();
            juce::FileOutputStream out (bad);
            // Moving to the limit and writing one byte makes the file exactly one byte too long,
            // without filling it first. The stream ends with this block, so the file is closed
            // before the load opens it.
            ASSERT_TRUE (out.setPosition (StateFileIO::maxStateBlobBytes));
            out.writeByte (1);
        }

        nextChoice = bad;
        window->handleOptionsMenuResult (CustomStandaloneFilterWindow::loadStateItem);
        expectAlert ("Error whilst loading", "Couldn't read from the specified file!");
        // The count is for the whole test, so it also shows that none of the earlier failures
        // reached the processor.
        EXPECT_EQ (processor().stateRestores, 0);
    }

    // Deleting the window (and with it the holder) closes the alert.
    juce::Component::SafePointer<juce::AlertWindow> lastAlert (holder().getOpenAlertWindow());
    window.reset();
    EXPECT_EQ (lastAlert.getComponent(), nullptr);
    folder.deleteRecursively();
}

TEST_F (OptionsCommands, ResetGivesAFreshProcessorAndDropsOnlyItsStateFile)
{
    // All three files are present beforehand, so the checks can tell that the reset removes just
    // the processor's own.
    StandaloneFakesScope::writeStateFile ("plugin_state.bin", "stored");
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<WindowState lastStateFile=\"/data/a.state\"/>");
    StandaloneFakesScope::writeStateFile ("audio_device_state.xml", "<DEVICESETUP/>");
    // A serial number is compared because a new processor could be given the address of the
    // deleted one.
    const auto oldSerial = processor().serial;
    auto* device = holder().deviceManager.getCurrentAudioDevice();
    const auto position = window->getPosition();

    window->handleOptionsMenuResult (CustomStandaloneFilterWindow::resetStateItem);

    EXPECT_FALSE (StandaloneFakesScope::stateFile ("plugin_state.bin").exists());
    EXPECT_TRUE (StandaloneFakesScope::stateFile ("window_state.xml").existsAsFile());
    EXPECT_TRUE (StandaloneFakesScope::stateFile ("audio_device_state.xml").existsAsFile());
    // One live instance means that the old processor was deleted and not kept beside the new one.
    EXPECT_EQ (RecordingProcessor::liveInstances, 1);
    EXPECT_NE (processor().serial, oldSerial);
    EXPECT_EQ (processor().state.toString(), "default state");
    EXPECT_EQ (holder().deviceManager.getCurrentAudioDevice(), device);
    // The device keeps running through the reset, so the new processor has to be prepared for it:
    // exactly once, with the device's current rate and block size.
    ASSERT_EQ (processor().preparations.size(), 1u);
    EXPECT_EQ (processor().preparations.back(), std::make_pair (device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples()));
    EXPECT_TRUE (holder().processorPrepared);
    EXPECT_EQ (window->getContentComponent(), holder().processor->getActiveEditor());
    EXPECT_NE (window->getContentComponent(), nullptr);
    EXPECT_EQ (window->getPosition(), position);

    // Closing writes a fresh state file from the new processor.
    window.reset();
    // The stored text from the start of the test must not come back. The file is written again
    // from the state of the new processor.
    EXPECT_EQ (StandaloneFakesScope::stateFile ("plugin_state.bin").loadFileAsString(), "default state");
}

// Keeps the values in the order they arrive, so a test can check both what was reported and how
// often.
struct RecordingListener : public CustomStandaloneFilterWindow::MuteInputListener
{
    void muteInputStateChanged (bool isMuted) override { calls.push_back (isMuted); }
    std::vector<bool> calls;
};

TEST_F (OptionsCommands, SettingsDialogContentAndMuteToggle)
{
    RecordingListener listener;
    window->addMuteInputListener (&listener);

    // The menu command returns no window, so the dialog is searched for among the top-level
    // windows, starting from the last. The lambda runs at once and gives null if there is none,
    // which the next check reports.
    juce::Component::SafePointer<juce::DialogWindow> dialog (
        [this] { window->handleOptionsMenuResult (CustomStandaloneFilterWindow::audioSettingsItem);
                 for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
                     if (auto* d = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                         return d;
                 return static_cast<juce::DialogWindow*> (nullptr); }());
    ASSERT_NE (dialog.getComponent(), nullptr);
    EXPECT_EQ (dialog->getName(), "Audio/MIDI Settings");
    EXPECT_TRUE (dialog->isUsingNativeTitleBar());
    EXPECT_FALSE (dialog->isResizable());

    auto* content = dynamic_cast<CustomStandalonePluginHolder::SettingsComponent*> (dialog->getContentComponent());
    ASSERT_NE (content, nullptr);
    EXPECT_TRUE (content->isOpaque());
    EXPECT_EQ (content->muteToggle.getButtonText(), "Mute audio input");
    EXPECT_EQ (content->muteLabel.getText(), "Feedback Loop:");
    EXPECT_EQ (content->muteLabel.getName(), "Feedback Loop:");
    EXPECT_TRUE (content->muteToggle.isVisible());
    EXPECT_TRUE (content->muteLabel.isVisible());
    EXPECT_EQ (content->muteLabel.getAttachedComponent(), &content->muteToggle);

    // The toggle shows the mute and switches it; the mute panels hear about it too.
    EXPECT_TRUE (content->muteToggle.getToggleState());
    // triggerClick() posts a message instead of switching at once, so the flag is waited for.
    content->muteToggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! holder().muteInputFlag.load(); }, 2000));
    EXPECT_FALSE ((bool) holder().shouldMuteInput.getValue());
    EXPECT_EQ (listener.calls, std::vector<bool> { false });

    // The other direction: a mute set on the window has to move the toggle and reach the listener
    // once more.
    window->setMuteInput (true);
    EXPECT_TRUE (content->muteToggle.getToggleState());
    EXPECT_EQ (listener.calls, (std::vector<bool> { false, true }));

    // The listener is local to this test while the window lives on in the fixture, so it has to be
    // taken off before it goes out of scope.
    window->removeMuteInputListener (&listener);
    delete dialog.getComponent();
}

// The dialog's device selector listens to the holder's device manager: closing the program
// with the dialog open must not leave it behind on a deleted manager.
TEST_F (OptionsCommands, OpenSettingsDialogGoesWithTheWindow)
{
    juce::Component::SafePointer<juce::DialogWindow> first (window->showAudioSettingsDialog());
    ASSERT_NE (first.getComponent(), nullptr);

    // A second call opens another dialog and leaves the first one open, so closing the window has
    // two to take along.
    juce::Component::SafePointer<juce::DialogWindow> second (window->showAudioSettingsDialog());
    ASSERT_NE (second.getComponent(), nullptr);
    EXPECT_NE (first.getComponent(), nullptr);

    window.reset();
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (second.getComponent(), nullptr);
    // Delivers messages still queued after the deletion, so one that reaches for a deleted dialog
    // would do it inside this test.
    pumpMessages (20);
}

// The device selector fits its own height to its rows, so only its top, left and width are
// the layout's.
TEST (StandaloneSettingsComponent, Layout)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;

    {
        CustomStandalonePluginHolder::SettingsComponent content (holder, holder.deviceManager, 2, 2);
        content.setSize (500, 550);

        const auto itemHeight = content.deviceSelector.getItemHeight();
        // At a width of 500 the toggle starts at 175 and is 300 wide. With a row height of 24 it
        // spans 12 to 36, and the selector starts right below it, at 24 + 12 = 36.
        EXPECT_EQ (content.muteToggle.getBounds(), juce::Rectangle<int> (175, itemHeight / 2, 300, itemHeight));
        EXPECT_EQ (content.deviceSelector.getPosition(), juce::Point<int> (0, itemHeight + itemHeight / 2));
        EXPECT_EQ (content.deviceSelector.getWidth(), 500);
        EXPECT_EQ (content.muteLabel.getRight(), content.muteToggle.getX());
    }

    // Set before the second component is built, since the constructor decides whether the mute
    // controls are added. Without them the selector moves up to the top.
    holder.hasPotentialFeedbackLoop = false;
    CustomStandalonePluginHolder::SettingsComponent content (holder, holder.deviceManager, 2, 2);
    content.setSize (500, 550);

    EXPECT_EQ (content.muteToggle.getParentComponent(), nullptr);
    EXPECT_EQ (content.muteLabel.getParentComponent(), nullptr);
    EXPECT_EQ (content.deviceSelector.getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (content.deviceSelector.getWidth(), 500);
}
} // namespace standalone_options_commands_test
