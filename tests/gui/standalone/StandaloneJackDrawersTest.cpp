/*
 * Runs the standalone program against a live JACK server and follows a tone from its input to the
 * diagnostics panel. A prepared state file makes the window start on JACK with its input muted,
 * and an external client is then wired to the program's ports. The test reads silence in the data
 * drawer, un-mutes in the audio drawer, and expects the tone in both the input and output peaks.
 * The steps build on each other, so their order matters, and each wait pumps the message loop.
 * Snapshots of the drawers are saved on the way.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"
#include "ui/settings/OptimizationDataPanel.h"
#include "ui/settings/SettingsGeneralPanel.h"

#include <gtest/gtest.h>

namespace standalone_jack_drawers_test
{
using namespace mendora::test;

/** The program's own JACK input ports ("<client>:in_1", "<client>:in_2"). */
juce::StringArray ownJackInputs()
{
    juce::StringArray inputs;
    // jack_lsp prints one port per line. For example "system:in_1" is dropped for its prefix, and
    // "jack_simple_client:output1" for its ending.
    for (auto line : juce::StringArray::fromLines (runToEnd ("jack_lsp")))
    {
        line = line.trim();
        if ((line.endsWith (":in_1") || line.endsWith (":in_2")) && ! line.startsWith ("system:"))
            inputs.add (line);
    }
    return inputs;
}

// The standalone program on a JACK server with a tone at its input: it starts with the input
// muted, so the diagnostics report silence; un-muting in the audio settings drawer lets the tone
// through. Run by the standalone_drawers_jack test, which starts the dummy JACK server.
TEST (StandaloneOnJack, UnmutingInTheAudioDrawerBringsTheToneToTheDiagnostics)
{
    if (juce::SystemStats::getEnvironmentVariable ("MENDORA_JACK_SERVER_UP", {}).isEmpty())
        GTEST_SKIP() << "needs the JACK server that the standalone_drawers_jack test starts";

    DeliverableKind::ScopedOverride kind (true);
    LocaleManager::getInstance().setTableSource ({});
    // The status texts matched below, such as "SILENT!", are English, so the language is fixed
    // first.
    LocaleManager::getInstance().loadLocale ("en");

    const auto stateFolder = CustomStandalonePluginHolder::getStateDirectory();
    // Guards the recursive delete below: the test stops here unless the state folder lies in the
    // test home, so a user's own settings are not wiped.
    ASSERT_TRUE (stateFolder.getFullPathName().contains ("mendora-test-home"));
    stateFolder.deleteRecursively();
    stateFolder.createDirectory();
    // Has to be written before the window is built, since the window takes its device and mute
    // state from it at start.
    stateFolder.getChildFile ("audio_device_state.xml")
        .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                          "audioInputDeviceName=\"system\" shouldMuteInput=\"1\"/>\n");

    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    auto& deviceManager = window->pluginHolder->deviceManager;
    ASSERT_NE (deviceManager.getCurrentAudioDevice(), nullptr) << deviceManager.getCurrentAudioDeviceType();
    EXPECT_EQ (deviceManager.getCurrentAudioDeviceType(), "JACK");
    EXPECT_TRUE (window->isInputMuted());

    juce::ChildProcess tone;
    // The flags of 0 ask for none of the child's output, so there is no pipe that the test would
    // have to read.
    ASSERT_TRUE (tone.start ("jack_simple_client", 0));
    juce::StringArray inputs;
    // Waits for both sides, the program's two inputs and the client's first output, because
    // jack_connect needs the ports at both ends to exist.
    pumpUntil ([&] { return (inputs = ownJackInputs()).size() == 2 && runToEnd ("jack_lsp").contains ("jack_simple_client:output1"); },
               20'000);
    ASSERT_EQ (inputs.size(), 2) << runToEnd ("jack_lsp");
    // Wires output1 to inputs[0] and output2 to inputs[1]; JACK numbers the client's ports from 1,
    // hence i + 1.
    for (int i = 0; i < 2; ++i)
        runToEnd ("jack_connect jack_simple_client:output" + juce::String (i + 1) + " " + inputs[i]);
    EXPECT_TRUE (runToEnd ("jack_lsp -c jack_simple_client:output1").contains (inputs[0])) << runToEnd ("jack_lsp -c");

    auto* master = dynamic_cast<MasterEditor*> (window->getContentComponent());
    ASSERT_NE (master, nullptr);
    auto& main = *master->getMainEditor();
    auto& processor = dynamic_cast<ZAROLimiterAudioProcessor&> (*window->pluginHolder->processor);

    // Muted input: the DATA drawer reports silence.
    main.openOptimizationDataDrawer();
    auto* data = dynamic_cast<OptimizationDataPanel*> (main.getOptimizationDataSlot().panel);
    ASSERT_NE (data, nullptr);
    // This reference is used again after other drawers have been opened, so the test relies on the
    // panel staying alive until the end.
    auto& status = data->optimizationPanel->statusLabel;
    pumpUntil ([&] { return status.getText().startsWith ("SILENT!"); }, 20'000);
    // The wait's own result is ignored; this check repeats the condition so that a timeout shows
    // the actual text.
    EXPECT_TRUE (status.getText().startsWith ("SILENT!")) << status.getText();
    // More than 100 processed blocks show that audio is running, so the silence comes from the
    // mute and not from a stalled device.
    EXPECT_GT (processor.blockDiagnostics.processedBlockCount.load(), 100u);
    // Waits until the drawer has slid in fully, or the snapshot would catch it half open.
    pumpUntil ([&] { return main.getOptimizationDataSlot().host->progress >= 1.0f; }, 5'000);
    ui::snapshotToPng (*master, "standalone_jack_drawer_data_silent");

    // The top bar's audio button opens the audio settings drawer; its toggle un-mutes.
    main.getTopBar()->getAudioSettingsButton()->triggerClick();
    // triggerClick() acts through the message loop, so the panel appears only after some pumping.
    pumpUntil ([&] { return main.getAudioSettingsSlot().panel != nullptr; }, 5'000);
    auto* audio = dynamic_cast<AudioSettingsDrawerPanel*> (main.getAudioSettingsSlot().panel);
    ASSERT_NE (audio, nullptr);
    EXPECT_TRUE (main.getAudioSettingsSlot().host->isOpen);
    // On means muted, so the click below turns the toggle off to let the input through.
    EXPECT_TRUE (audio->card->muteInputToggle.getToggleState());
    EXPECT_NE (audio->card->deviceSelector, nullptr);
    audio->card->muteInputToggle.triggerClick();
    pumpUntil ([&] { return ! window->isInputMuted(); }, 2'000);
    EXPECT_FALSE (window->isInputMuted());
    EXPECT_FALSE (main.getTopBar()->getMuteIndicator()->isVisible());
    pumpUntil ([&] { return main.getAudioSettingsSlot().host->progress >= 1.0f; }, 5'000);
    ui::snapshotToPng (*master, "standalone_jack_drawer_audio");

    main.openSettingsGeneralDrawer();
    pumpUntil ([&] { return main.getSettingsGeneralSlot().host->progress >= 1.0f; }, 5'000);
    ui::snapshotToPng (*master, "standalone_jack_drawer_general");

    // The tone reaches the output. The JACK server here runs without real-time scheduling, so on
    // a busy machine the audio thread can be preempted past a block's deadline: the panel then
    // rightly reports the overrun instead of "OK", and the tone shows in the block counters.
    main.openOptimizationDataDrawer();
    const auto overrunText = LocaleStrings::getLocalizedText (LocaleStrings::optimizationpanel_status_glitch, processor.getValueTreeState());
    const auto& diagnostics = processor.blockDiagnostics;
    // A peak of 0.01 is -40 dB of full scale (20 * log10 (0.01)). Both peaks must exceed it, so
    // the tone has to arrive and also leave the processor.
    const auto toneThrough = [&] { return diagnostics.lastInputPeak.load() > 0.01f && diagnostics.lastOutputPeak.load() > 0.01f; };
    pumpUntil ([&] { return toneThrough() && (status.getText().startsWith ("OK | Blk:") || status.getText().startsWith (overrunText)); },
               20'000);
    // The label keeps changing while audio runs, so one copy is taken and the checks below all
    // judge the same text.
    const auto shown = status.getText();
    EXPECT_TRUE (toneThrough()) << shown << "\n" << runToEnd ("jack_lsp -c");
    EXPECT_FALSE (diagnostics.glitchCaptured.load()) << shown;
    // An overrun message is accepted only with evidence: a counted overrun or a peak load of at
    // least 90 percent. With any other text the status has to be the OK line.
    if (shown.startsWith (overrunText))
        EXPECT_TRUE (diagnostics.overrunCount.load() > 0 || processor.cpuLoad.cpuLoadPeakPercent.load() >= 90.0)
            << shown << ": reported with no block measured late";
    else
        EXPECT_TRUE (shown.startsWith ("OK | Blk:")) << shown << "\n" << runToEnd ("jack_lsp -c");
    pumpUntil ([&] { return main.getOptimizationDataSlot().host->progress >= 1.0f; }, 5'000);
    ui::snapshotToPng (*master, "standalone_jack_drawer_data_ok");

    tone.kill();
    // The window goes before its state folder, so that nothing it may write while closing is left
    // behind.
    window.reset();
    stateFolder.deleteRecursively();
}
} // namespace standalone_jack_drawers_test
