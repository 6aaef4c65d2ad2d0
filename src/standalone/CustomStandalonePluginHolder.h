#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include "standalone/SettledChange.h"
#include "ui/widgets/ScopedMessageBox.h"

#include <atomic>
#include <functional>
#include <memory>

/** The standalone program's audio host: owns the processor and the audio device manager,
    runs the processor from the device callback behind the input mute, and keeps the device
    and processor state files between runs. */
class CustomStandalonePluginHolder : public juce::AudioIODeviceCallback,
                                     private juce::Value::Listener,
                                     private juce::Timer
{
public:
    class SettingsComponent;

    /** Lets a test put its own device type in place of the system's, so no real device is
        opened; it runs before the device manager is first initialised. */
    using DeviceTypeFactory = std::function<std::unique_ptr<juce::AudioIODeviceType>()>;
    static DeviceTypeFactory& deviceTypeFactoryForTests();

    /** Lets a test observe the processor's side of the holder through a processor of its own. */
    using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;
    static ProcessorFactory& processorFactoryForTests();

    CustomStandalonePluginHolder();
    ~CustomStandalonePluginHolder() override;

    void createProcessor();
    void prepareProcessorForDevice (juce::AudioIODevice* device);
    void releaseProcessor();

    void savePluginState();

    /** How long the processor or device state must stay unchanged before it is written
        while the program runs, so an unclean end loses seconds of work, not a session. */
    static constexpr int settledStateMillis = 2000;
    static constexpr int statePollMillis = 500;

    /** Writes the processor and device state files when they changed and have settled;
        called by the holder's poll timer, and by tests with their own clock. */
    void writeSettledState (juce::int64 nowMillis);

    /** While the window is minimised nothing is edited there: the poll runs only every half
        settledStateMillis, which still writes a change within twice settledStateMillis (seen
        within half of it, settled, then found by the next poll even if the timer runs late). */
    void setPollingSlowly (bool slowly);

    static juce::File getStateDirectory();
    static juce::File getPluginStateFile();
    static juce::File getAudioDeviceStateFile();
    static juce::File getWindowStateFile();

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                           float* const* outputs, int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    //==============================================================================
    // State commands of the options menu.
    void askUserToSaveState (const juce::String& fileSuffix);
    void askUserToLoadState (const juce::String& fileSuffix);

    /** What a state chooser asks for; given to chooserBypassForTests. */
    struct ChooserRequest
    {
        juce::String title;
        juce::File initialFile;
        juce::String filePatterns;
        bool isSaving = false;
    };

    /** When set, the state commands ask this instead of showing a file chooser; it returns
        the chosen file, or an empty file for a cancelled chooser. */
    std::function<juce::File (const ChooserRequest&)> chooserBypassForTests;

    /** Completions of the two choosers (the chosen file is never the empty file). */
    void saveStateToChosenFile (const juce::File& file);
    void loadStateFromChosenFile (const juce::File& file);

    juce::File getLastFile() const;
    void setLastFile (const juce::FileChooser& chooser);
    void setLastFile (const juce::File& chosenFile);

    /** The error alert most recently shown by a state command, while it is open. */
    juce::AlertWindow* getOpenAlertWindow() const { return messageBox.getAlertWindow(); }

    //==============================================================================
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioDeviceManager deviceManager;
    bool hasPotentialFeedbackLoop = true;
    std::atomic<bool> muteInputFlag { true };
    juce::Value shouldMuteInput { juce::var (true) };
    juce::AudioBuffer<float> processingBuffer;
    juce::MidiMessageCollector midiCollector;
    juce::CriticalSection callbackLock;
    bool processorPrepared = false;
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    std::unique_ptr<juce::FileChooser> stateFileChooser;
    ScopedMessageBox messageBox;

private:
    void valueChanged (juce::Value& value) override;
    void timerCallback() override;
    juce::MemoryBlock deviceStateSnapshot() const;

    void restoreDeviceState();
    void restoreProcessorState();
    void storeDeviceState();
    void getBufferChannelCounts (int& ins, int& outs) const;
    void showStateError (const juce::String& title, const juce::String& message);

    SettledChange pluginStateChange { settledStateMillis }, deviceStateChange { settledStateMillis };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandalonePluginHolder)
};
